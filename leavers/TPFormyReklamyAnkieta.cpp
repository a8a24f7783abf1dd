/*
 * Builds the survey out of choice panels and gathers their ticks. Both ways of loading, for a
 * group or for a restriction, first fetch the items and then hand them to BuildPanels, which asks
 * for the types and lets AddChoicePanel make a panel for each type that has items. A load appends
 * to the panels already there. The panels are child windows, destroyed with this one, and the
 * vector only points to them. Ticks, answers and highlights are kept in the panels, so the later
 * methods just walk the vector.
 */
#include "leavers/TPFormyReklamyAnkieta.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "leavers/TPFormyReklamyWybor.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Without the hidden types the server leaves out those whose opcje is 1. The condition's unequal
// sign is written as entities because it stands inside an XML attribute.
wxString TypesCommand(bool withHidden)
{
    return withHidden
               ? FormatCommand(
                     "<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"FORMA_R_TYP\" KOLEJNOSC=\"id_wlasne\" />", 1)
               : FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"FORMA_R_TYP\" KOLEJNOSC=\"id_wlasne\" "
                               "WARUNEK_SQL=\"opcje &lt;&gt; 1\" />",
                               1);
}

wxString ListItemsCommand(long listId)
{
    return FormatCommand(
        "<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"%ld\" KOLEJNOSC=\"a.ID_WLASNE\"/>",
        listId);
}
} // namespace SZK_LOCAL
} // namespace

TPFormyReklamyAnkieta::TPFormyReklamyAnkieta(wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL | wxHSCROLL)
{
    // A scrolled window does not scroll until it has a nonzero scroll rate.
    SetScrollRate(10, 10);
    column = new wxFlexGridSizer(1);
    column->AddGrowableCol(0);
    SetSizer(column);
}

bool TPFormyReklamyAnkieta::LoadForGroup(long group, long person)
{
    return LoadForGroupWith(
        group, person, nullptr,
        FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PAR_GRUPA\" ID_KLIENT=\"%ld\" />", group));
}

bool TPFormyReklamyAnkieta::LoadForGroupWithAnswers(long group, long person, TEngineRecordset& answers)
{
    return LoadForGroupWith(
        group, person, &answers,
        FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PAR_GRUPA\" ID_KLIENT=\"%ld\"/>", group));
}

// Group 0 returns false without asking the server. The ids are stored first, so they are set even
// when the load fails. A null answers pointer means that nothing is ticked beforehand.
bool TPFormyReklamyAnkieta::LoadForGroupWith(long group, long person, TEngineRecordset* answers,
                                             const wxString& command)
{
    personId = person;
    groupId = group;
    if (group == 0)
        return false;
    TEngineQuery query;
    if (!query.Execute(command))
        return false;
    TEngineRecordset items;
    items.AttachQuery(query);
    if (items.GetRowCount() == 0)
        return false;
    // Nothing to ask when no panel came of it (every item of a hidden type).
    return BuildPanels(items, answers) && !panels.empty();
}

// Panels follow the order of the types, not of the items. The items recordset is walked from the
// start again for each type, so its position is lost to the caller.
bool TPFormyReklamyAnkieta::BuildPanels(TEngineRecordset& items, TEngineRecordset* answers)
{
    TEngineQuery types;
    if (!types.Execute(SZK_LOCAL::TypesCommand(showHiddenTypes)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(types);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long type = 0;
        rows.GetField("ID_PARAMETR").ToLong(&type);
        AddChoicePanel(type, rows.GetField("OPIS"), items, answers);
    }
    // Recomputes the scrollable area from the sizer, now that the panels are in it.
    FitInside();
    column->SetSizeHints(this);
    Layout();
    return true;
}

// Unlike the group load, this one returns true even when no panel came of the items.
bool TPFormyReklamyAnkieta::LoadRestriction(long list)
{
    listId = list;
    TEngineQuery itemsQuery;
    if (!itemsQuery.Execute(FormatCommand(
            "<PARAMETR_LISTA GRUPA=\"FORMA_REKLAM\" STATUS=\"%d\" KOLEJNOSC=\"id_wlasne\"/>", 1)))
        return false;
    TEngineRecordset items;
    items.AttachQuery(itemsQuery);
    if (items.GetRowCount() == 0)
    {
        wxMessageBox(
            _(L"Brak zdefiniowanych dostępnych form reklamy.") + "\n" +
                _(L"Należy określić je wcześniej w opcji: Ustawienia / Listy parametrów / Formy reklamy"),
            _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    // Declared outside the condition because BuildPanels reads the ticks through a pointer to the
    // recordset after the block has ended.
    TEngineQuery chosenQuery;
    TEngineRecordset chosen;
    if (list != 0)
    {
        if (!chosenQuery.Execute(SZK_LOCAL::ListItemsCommand(list)))
            return false;
        chosen.AttachQuery(chosenQuery);
    }
    return BuildPanels(items, list != 0 ? &chosen : nullptr);
}

// Looks for a first matching item before it makes the window, so a type without items leaves no
// empty panel. With types 3 and 4 and all items carrying WARTOSC_INT 3, only type 3 gets a panel.
void TPFormyReklamyAnkieta::AddChoicePanel(long typeId, const wxString& caption, TEngineRecordset& items,
                                           TEngineRecordset* answers)
{
    bool any = false;
    for (items.First(); !items.Eof() && !any; items.Next())
    {
        long type = 0;
        any = items.GetField("WARTOSC_INT").ToLong(&type) && type == typeId;
    }
    if (!any)
        return;
    auto* panel = new TPFormyReklamyWybor(this);
    column->Add(panel, 0, wxEXPAND | wxBOTTOM, 2);
    // The type has to be set before Fill, which picks the rows by it.
    panel->SetType(typeId, caption);
    panel->Fill(items);
    if (answers && answers->GetRowCount() > 0)
        panel->CheckChosen(*answers);
    panels.push_back(panel);
}

// The result is a bare run of elements without a root, for the caller to wrap. It is empty when
// nothing is ticked.
wxString TPFormyReklamyAnkieta::GetAnswers() const
{
    wxString xml;
    for (const TPFormyReklamyWybor* panel : panels)
        xml += panel->GetChosenXml();
    return xml;
}

// One tick in any panel is enough; the panels are not checked one by one.
bool TPFormyReklamyAnkieta::Validate()
{
    int checked = 0;
    for (const TPFormyReklamyWybor* panel : panels)
        checked += panel->CountChecked();
    if (checked > 0)
        return true;
    wxMessageBox(_(L"Nie zaznaczono żadnego pola"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

// Only adds ticks: those already made stay, and ids found in no panel are passed over. List 0, a
// failed request or an empty list changes nothing.
void TPFormyReklamyAnkieta::ApplyList(long list)
{
    if (list == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(SZK_LOCAL::ListItemsCommand(list)))
        return;
    TEngineRecordset chosen;
    chosen.AttachQuery(query);
    if (chosen.GetRowCount() == 0)
        return;
    for (TPFormyReklamyWybor* panel : panels)
        panel->CheckChosen(chosen);
}

void TPFormyReklamyAnkieta::TickAll()
{
    for (TPFormyReklamyWybor* panel : panels)
        panel->CheckAll();
}

void TPFormyReklamyAnkieta::UntickAll()
{
    for (TPFormyReklamyWybor* panel : panels)
        panel->UncheckAll();
}

// A panel counts as highlighted when one of its lines is selected, and then all its lines are
// ticked or unticked, not just that line. The message appears only when no panel has a selection.
void TPFormyReklamyAnkieta::MarkHighlighted(bool tick)
{
    bool any = false;
    for (TPFormyReklamyWybor* panel : panels)
    {
        if (panel->GetSelection() < 0)
            continue;
        any = true;
        tick ? panel->CheckAll() : panel->UncheckAll();
    }
    if (!any)
        wxMessageBox(_(L"Żaden panel wyboru nie jest zaznaczony"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
}

void TPFormyReklamyAnkieta::TickHighlightedPanel()
{
    MarkHighlighted(true);
}

void TPFormyReklamyAnkieta::UntickHighlightedPanel()
{
    MarkHighlighted(false);
}

// Called by a panel when one of its lines is selected, so that the highlight stays in one type and
// MarkHighlighted acts on that type alone.
void TPFormyReklamyAnkieta::ClearOtherHighlights(long typeId)
{
    for (TPFormyReklamyWybor* panel : panels)
        if (panel->GetTypeId() != typeId)
            panel->ClearSelection();
}
} // namespace szk
