/*
 * Runs three administrative engine commands, each behind a yes/no question. Every operation asks
 * first and creates its query only after a yes, so a refusal sends nothing to the engine.
 */
#include "commands/SpecialOperations.h"

#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
bool SpecialOperationConfirmed(MainWindowHost& main, const wxString& question)
{
    // wxMessageBox answers with wxYES, not wxID_YES; closing the box any other way counts as a
    // refusal.
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, main.GetHostWindow()) == wxYES;
}
} // namespace

void SetSemesterSettlements(MainWindowHost& main)
{
    if (!SpecialOperationConfirmed(main, _(L"Czy ustawić tryb rozliczeń płatności na semastralny?")))
        return;
    TEngineQuery query;
    query.ExecuteWrite("<PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Rozliczenia_semestr\" WARTOSC_INT=\"1\"/>",
                       true, false);
}

void CheckGroupHasChildren(MainWindowHost& main)
{
    if (!SpecialOperationConfirmed(main, _(L"Czy uruchomić operację?")))
        return;
    TEngineQuery query;
    // The answer is shown only when the command succeeded; otherwise the current page stays as it
    // was.
    if (query.Execute("<TRANSAKCJA TYP=\"SPRAWDZ_MA_POTOMKA\"/>", true, true))
        main.ShowHtml(query.GetText());
}

void AssignSexAndBirthFromPesel(MainWindowHost& main)
{
    if (!SpecialOperationConfirmed(main, _(L"Czy uruchomić operację?")))
        return;
    TEngineQuery query;
    if (query.Execute("<TRANSAKCJA TYP=\"PRZYPISZ_PLEC\"/>", true, true))
        main.ShowHtml(query.GetText());
}
} // namespace szk
