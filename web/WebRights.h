// Rights of the web enrolments that no menu or side-tree item carries
// (numbers of the rights catalogue).
#pragma once

namespace szk
{
// "Pobranie listy kandydatów zapisanych on-line do arkusza kalk. (dla miasta)"
constexpr long RightWebListExport = 1505;
// "Pobranie wszystkich kandydatów zapisanych on-line do arkusza kalk."
constexpr long RightWebAllCitiesExport = 1506;
// The handling windows of web enrolments / enquiries: their contact columns,
// download, call, status list and quick notifications.
constexpr long RightWebEnrolmentContactData = 1720;
constexpr long RightWebContactContactData = 1791;
constexpr long RightWebEnrolmentsDownload = 1508;
constexpr long RightWebContactsDownload = 1794;
constexpr long RightWebEnrolmentCall = 1727;
constexpr long RightWebContactCall = 1792;
constexpr long RightWebEnrolmentStatuses = 1510;
constexpr long RightWebContactStatuses = 1788;
constexpr long RightWebEnrolmentNotifyRecipients = 1703;
constexpr long RightWebContactNotifyRecipients = 1789;
constexpr long RightWebEnrolmentNotifyOptions = 1776;
constexpr long RightWebContactNotifyOptions = 1790;
// Setting the inactive status (code 3).
constexpr long RightWebEnrolmentInactive = 1509;
constexpr long RightWebContactInactive = 1787;
} // namespace szk
