// Rights of the web enrolments that no menu or side-tree item carries
// (numbers of the rights catalogue).
#pragma once

namespace szk
{
// "Pobranie listy kandydatów zapisanych on-line do arkusza kalk. (dla miasta)"
constexpr long RightWebListExport = 1505;
} // namespace szk
