/*
 * Lists one pupil's practical-training items and lets them be added, edited, viewed, deleted and
 * reordered. LoadList sets up the columns, reads the rows and counts the printed ones; that count
 * and the selection then decide which moves are allowed. Printed items can be viewed but not
 * edited or deleted. Successful changes requery the rows and recount, so the tools follow the new
 * state.
 */
#include "training/TFPraktykaUczen.h"

#include "controls/ListEditKeys.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"
#include "training/TFPraktyka.h"
#include "training/TrainingCodes.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
constexpr int ListId = 7;

namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

wxString Cell(const wxString& column, const wxString& value)
{
    // Columns are matched by source name or alias, so the formatting holds whichever name the list
    // passes. Other columns are returned unchanged.
    if (column == "TYP")
        return TrainingKindText(StrToLongOrZero(value), KindPlace::PupilList);
    if (column == "WYDRUKOWANE" || column == "ARKUSZ_WYDRUKOWANA")
        return PrintedText(value, KindPlace::PupilList);
    if (column == "OKRES" || column == "ID_OKRES")
        return FormatSchoolPeriod(StrToLongOrZero(value));
    return value;
}
} // namespace SZK_LOCAL
} // namespace

TFPraktykaUczen::TFPraktykaUczen(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, winid, _(L"Zajęcia praktyczne"), pos, size, style)
{
    toolbar = new TListaToolBar(this);
    toolbar->ShowPreviewTool(true);
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    toolbar->Realize();
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // Moves exchange neighbouring rows, so the rows must stay in the order they were read; sorting
    // by a header would make the neighbour a different item.
    list->noHeaderSort = true;
    list->SetColumnCaptions(
        L"TYP:Typ,WYDRUKOWANE:Wydrukowane,DATA_OD:Data od,DATA_DO:Data do,NAZWA:Pracodawca,"
        L"LICZBA_GODZIN:Liczba godzin,OKRES:Okres");
    auto* main = new wxFlexGridSizer(1, 0, 0);
    main->AddGrowableCol(0);
    // Row 2 is the list: the toolbar is row 0 and the spacer row 1, so adding a row above means
    // changing this index.
    main->AddGrowableRow(2);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(5, 5);
    main->Add(list, 1, wxEXPAND | wxALL, 5);
    main->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(main);
    SetSize(size);
    CentreOnParent(wxBOTH);
    SetEscapeId(wxID_CANCEL);

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Add(); }, ListToolAdd);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Edit(); }, ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Delete(); }, ListToolDelete);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { View(); }, ListToolPreview);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveUp(); }, ListToolUp);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveDown(); }, ListToolDown);
    // The move tools are re-evaluated through update events, so a selection change needs no
    // explicit call to refresh them.
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanMoveUp()); }, ListToolUp);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanMoveDown()); }, ListToolDown);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { View(); });
    BindListEditKeys(
        list, [this] { Edit(); }, [this] { Delete(); }, [this] { Add(); });
}

bool TFPraktykaUczen::LoadList(long id)
{
    pupilId = id;
    list->SetColumnAliases("ARKUSZ_WYDRUKOWANA:WYDRUKOWANE,ID_OKRES:OKRES");
    list->SetColumns("TYP,WYDRUKOWANE,DATA_OD,DATA_DO,NAZWA,LICZBA_GODZIN,OKRES");
    list->SetColumnWidths("TYP:120,NAZWA:150,OKRES:200");
    list->SetCellFormatter(&SZK_LOCAL::Cell);
    // The key column supplies the row ids that editing, deleting and moving later use. Columns and
    // formatter are set before this call, so they are in place when the rows arrive.
    if (!list->LoadWithKey(FormatCommand("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" ID_UCZEN=\"%ld\" />", pupilId),
                           "ID_PRAKTYKA", true, false))
        return false;
    CountPrinted();
    return true;
}

void TFPraktykaUczen::CountPrinted()
{
    printedCount = 0;
    const int column = list->FindColumn("WYDRUKOWANE");
    // TYP takes index 0, so a found WYDRUKOWANE column lies above it. An index of 0 or less skips
    // the loop and leaves the count at zero.
    for (long row = 0; column > 0 && row < list->GetItemCount(); ++row)
    {
        if (list->GetCellText(row, column) == "T")
            ++printedCount;
    }
}

bool TFPraktykaUczen::RefreshRows()
{
    if (!list->Requery(true, false))
        return false;
    // The count must follow each successful requery, as CanMoveUp would otherwise work with the
    // number from the old rows.
    CountPrinted();
    return true;
}

bool TFPraktykaUczen::SelectedPrinted() const
{
    return list->GetSelectedIndex() >= 0 && list->GetSelectedText("WYDRUKOWANE") == "T";
}

long TFPraktykaUczen::Selected(const wxString& message) const
{
    // Zero doubles as the failure result, so callers stop on it without a message of their own;
    // the warning has been shown here.
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return list->GetSelectedId();
    SZK_LOCAL::Warn(const_cast<TFPraktykaUczen*>(this), message);
    return 0;
}

bool TFPraktykaUczen::CanMoveUp() const
{
    // The szk:: prefix is required: inside the class the plain name finds this member and hides
    // the free function.
    return szk::CanMoveUp(list->GetItemCount(), list->GetSelectedIndex(), printedCount, SelectedPrinted());
}

bool TFPraktykaUczen::CanMoveDown() const
{
    return szk::CanMoveDown(list->GetItemCount(), list->GetSelectedIndex(), SelectedPrinted());
}

void TFPraktykaUczen::Add()
{
    TFPraktyka dialog(this);
    // The steps run in order and stop at the first failure, so the dialog is shown only with both
    // pupil and period set.
    if (dialog.SetPupil(pupilId) && dialog.SetCurrentPeriod() && dialog.ShowModal() == wxID_OK)
        RefreshRows();
}

void TFPraktykaUczen::Edit()
{
    const long id = Selected(_(L"Żadna linia nie została wybrana"));
    if (id == 0)
        return;
    if (SelectedPrinted())
    {
        SZK_LOCAL::Warn(this, _(L"Pozycja była już wydrukowana na arkuszu ocen - edycja nie jest możliwa"));
        return;
    }
    TFPraktyka dialog(this);
    if (dialog.Load(id, 0) && dialog.ShowModal() == wxID_OK)
        RefreshRows();
}

void TFPraktykaUczen::Delete()
{
    const long id = Selected(_(L"Żadna linia nie została wybrana"));
    if (id == 0)
        return;
    // Refused before the question is asked, so nobody confirms a deletion that cannot happen.
    if (SelectedPrinted())
    {
        SZK_LOCAL::Warn(this,
                        _(L"Pozycja była już wydrukowana na arkuszu ocen - usunięcie nie jest możliwe"));
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrany rekord danych?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The refusal shown is this delete's own, never an earlier command's.
    TEngineQuery query;
    if (!query.ExecuteWrite(
            FormatCommand("<PRAKTYKA TYP_AKCJI=\"ZAPIS\" ><PRAKTYKA_USUN ID_PRAKTYKA=\"%ld\"/></PRAKTYKA>",
                          id),
            true, false))
        return;
    wxMessageBox(_(L"Dane zostały usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    RefreshRows();
}

void TFPraktykaUczen::View()
{
    const long id = Selected(_(L"Żadna linia nie została wybrana"));
    if (id == 0)
        return;
    TFPraktyka dialog(this);
    // Mode 1 saves nothing, so neither a printed check nor a refresh is needed.
    if (dialog.Load(id, 1))
        dialog.ShowModal();
}

// Takes a row index, not an id, and does not check it; callers make sure the row exists. With row
// 3 selected, MoveUp passes 2: the ids of rows 3 and 2 are sent for exchange, and row 2 is
// selected afterwards because the moved item now stands there.
void TFPraktykaUczen::Move(long neighbour)
{
    const long id = list->GetSelectedId();
    TEngineQuery query;
    if (!query.ExecuteWrite(
            FormatCommand("<PRAKTYKA TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PRAKTYKA1=\"%ld\" "
                          "ID_PRAKTYKA2=\"%ld\"%s/>",
                          id, list->GetIdAt(neighbour),
                          XmlFragment{ListBaseActions::ExchangeCounters(list, id, list->GetIdAt(neighbour))}),
            true, false))
        return;
    // The requery comes before the selection, so that the selection is made on the reloaded rows.
    RefreshRows();
    list->SelectRow(neighbour);
    list->EnsureVisible(neighbour);
}

void TFPraktykaUczen::MoveUp()
{
    if (Selected(_("Linia nie została wybrana")) == 0)
        return;
    // Tested here as well as in the tool's enabled state, because Move relies on a valid
    // neighbour.
    if (!CanMoveUp())
        return;
    Move(list->GetSelectedIndex() - 1);
}

void TFPraktykaUczen::MoveDown()
{
    if (Selected(_("Linia nie została wybrana")) == 0)
        return;
    if (!CanMoveDown())
        return;
    Move(list->GetSelectedIndex() + 1);
}

void ShowPupilTrainings(wxWindow* parent, long pupilId)
{
    TFPraktykaUczen dialog(parent);
    // When the list cannot be read, no window is shown.
    if (dialog.LoadList(pupilId))
        dialog.ShowModal();
}
} // namespace szk
