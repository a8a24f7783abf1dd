/*
 * Decides from a status's code, name and options what the dialog may offer and propose, without
 * asking the engine or keeping state. Names are matched against fixed Polish texts, so a renamed
 * status loses its special treatment and its proposal becomes Keep.
 */
#include "web/WebStatusRules.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wchar_t NoAnswer[] = L"Nie odbiera";
const wchar_t NoContact[] = L"Brak kontaktu";
} // namespace SZK_LOCAL
} // namespace

bool OfferWebStatus(const wxString& code, const wxString& name, const wxString& options, int unanswered,
                    bool mayInactive, bool takenInStays)
{
    if (code == "3" && !mayInactive)
        return false;
    if (code == "2" && takenInStays)
        return false;
    if (options == "1")
        return false;
    // With the limit of 2, one unanswered call still offers "Nie odbiera"; the second swaps it for
    // the "Brak kontaktu" names.
    if (name == SZK_LOCAL::NoAnswer)
        return unanswered < WebUnansweredCallLimit;
    if (name.StartsWith(SZK_LOCAL::NoContact))
        return unanswered >= WebUnansweredCallLimit;
    return true;
}

NextContactProposal ProposeNextContact(const wxString& name)
{
    for (const wchar_t* next : {SZK_LOCAL::NoAnswer, L"Zainteresowany - kontakt w innym terminie",
                                L"Wysłany e-mail", L"Czeka na kontakt"})
    {
        if (name == next)
            return NextContactProposal::NextWorkingDay;
    }
    // The match must be exact: "Zainteresowany" is also the start of a status that gets the next
    // working day.
    for (const wchar_t* none : {L"Kandydat/Aktywny", L"Niezainteresowany", L"Zainteresowany"})
    {
        if (name == none)
            return NextContactProposal::None;
    }
    return name.StartsWith(SZK_LOCAL::NoContact) ? NextContactProposal::None : NextContactProposal::Keep;
}

wxDateTime NextWorkingDay(const wxDateTime& now)
{
    // Friday + 3, Saturday + 2 and Sunday + 1 all land on Monday; public holidays are not
    // considered.
    int days = 1;
    if (now.GetWeekDay() == wxDateTime::Fri)
        days = 3;
    else if (now.GetWeekDay() == wxDateTime::Sat)
        days = 2;
    return now.GetDateOnly() + wxDateSpan::Days(days);
}
} // namespace szk
