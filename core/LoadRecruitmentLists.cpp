/*
 * Fills the two global period lists and the two period ids from the engine, then passes three
 * dictionaries to the second engine when one is loaded. List items are "id$text" strings, and "0$"
 * is the item without a text. A load clears and refills both lists, so a reference to an item must
 * not be kept across it.
 */
#include "core/LoadRecruitmentLists.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
wxArrayString ActiveRecruitmentChoices;
wxArrayString RecruitmentChoices;
long CurrentRecruitmentPeriodId = -1;
long SecondRecruitmentPeriodId = 0;

namespace
{
namespace SZK_LOCAL
{
// One "ID_OKRES$OPIS" item per row; false when the command failed.
bool Periods(const wxString& command, wxArrayString& list, bool readCurrent)
{
    TEngineQuery query;
    if (!query.Execute(command))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    bool any = false;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        any = true;
        const wxString id = rows.GetField("ID_OKRES");
        list.Add(id + "$" + rows.GetField("OPIS"));
        if (!readCurrent)
            continue;
        const wxString current = rows.GetField("BIEZACY");
        // With several rows marked alike the last one wins, as each overwrites the id before it.
        if (current == "1")
            CurrentRecruitmentPeriodId = StrToLong(id);
        else if (current == "2")
            SecondRecruitmentPeriodId = StrToLong(id);
    }
    // A failed command has returned above, so its list stays empty; "0$" is added only for an
    // answer without rows.
    if (readCurrent && !any)
        list.Add("0$");
    return true;
}
} // namespace SZK_LOCAL
} // namespace

void LoadRecruitmentLists()
{
    // Reset first, because Periods writes it only for a row with BIEZACY 1 and an earlier load's
    // id would otherwise remain.
    CurrentRecruitmentPeriodId = -1;
    ActiveRecruitmentChoices.Clear();
    SZK_LOCAL::Periods("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"1\"/>", ActiveRecruitmentChoices, true);

    RecruitmentChoices.Clear();
    SZK_LOCAL::Periods("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"0\"/>", RecruitmentChoices, false);
    RecruitmentChoices.Add("0$");

    if (IsSecondEngineLoaded())
    {
        for (const char* type : {"INNY_DOK", "PLEC", "OBYWATELSTWO"})
            SendDictionaryToSecondEngine(type, DictionaryChoices(type));
    }
}

void SendDictionaryToSecondEngine(const wxString& type, const wxArrayString& choices)
{
    if (choices.empty())
        return;
    wxString text = FormatCommand("<LISTA_PARAMETROW TYP=\"%s\">", type);
    for (const wxString& item : choices)
        text +=
            FormatCommand("<PAR WARTOSC=\"%s\" ID=\"%s\"/>", ChoiceItemText(item), ChoiceItemIdText(item));
    text += "</LISTA_PARAMETROW>";
    TEngineQuery query;
    query.ExecuteWriteSecond(text);
}
} // namespace szk

namespace szk
{
wxArrayString AllRecruitmentChoices()
{
    wxArrayString out;
    // Items without a text are dropped from both lists and a single "0$" is put at the end: "3$A"
    // with "2$B", "0$" gives "3$A", "2$B", "0$".
    for (const wxArrayString* list : {&ActiveRecruitmentChoices, &RecruitmentChoices})
        for (const wxString& item : *list)
            if (!ChoiceItemText(item).empty())
                out.Add(item);
    out.Add("0$");
    return out;
}
} // namespace szk
