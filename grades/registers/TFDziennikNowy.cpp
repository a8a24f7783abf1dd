/*
 * Creates a class register from a group's members. LoadForGroup must run first: it sets the group
 * and period that the save needs and fills the list, one row per person with the client id as item
 * data. Ticking and moving rows then change only the list control, which is the sole store of the
 * choice, and Renumber rebuilds the position column after each change. OK validates, reads the
 * ticked rows back from the list and sends them to the engine as one command.
 */
#include "grades/registers/TFDziennikNowy.h"

#include "controls/WindowHelpers.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "grades/registers/TDziennikNowyToolbar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Column 0 holds only a blank text, so the data columns start at 1. The constructor must insert
// the columns at these same indexes.
constexpr int kNumberColumn = 1;
constexpr int kSurnameColumn = 2;
constexpr int kFirstNameColumn = 3;
constexpr wxWindowID kListId = 7;

void Error(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

wxString Cell(wxListCtrl* list, long row, int column)
{
    return list->GetItemText(row, column);
}
} // namespace SZK_LOCAL
} // namespace

TFDziennikNowy::TFDziennikNowy(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                               const wxSize& size, long)
    : wxDialog(parent, id, _("Utworzenie dziennika uczniów"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    toolbar = new TDziennikNowyToolbar(this);
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    periodText = new wxTextCtrl(this, wxID_ANY);
    periodText->SetMinSize(wxSize(300, -1));
    // Disabled because the period is set by LoadForGroup and not typed in.
    periodText->Enable(false);
    descriptionText = new wxTextCtrl(this, wxID_ANY);
    descriptionText->SetMinSize(wxSize(300, -1));
    list = new wxCheckedListCtrl(this, SZK_LOCAL::kListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    list->SetMinSize(wxSize(499, 488));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* sizer = new wxFlexGridSizer(4, 1, 0, 0);
    // Rows count from 0: toolbar, field box, list, buttons. Row 2, the list, therefore takes the
    // spare height.
    sizer->AddGrowableRow(2);
    sizer->AddGrowableCol(0);
    sizer->Add(toolbar, 0, wxEXPAND);
    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    auto* fields = new wxFlexGridSizer(2, 2, 0, 0);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, _("Okres szkolny")), 0, wxALL | wxALIGN_RIGHT, 5);
    fields->Add(periodText, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, _("Opis dziennika")), 0, wxALL | wxALIGN_RIGHT, 5);
    fields->Add(descriptionText, 1, wxEXPAND);
    boxSizer->Add(fields, 1, wxEXPAND);
    sizer->Add(boxSizer, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
    Layout();
    CentreOnScreen(wxBOTH);
    SetSearchAccelerator(this);

    list->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(SZK_LOCAL::kNumberColumn, _("L.p."), wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(SZK_LOCAL::kSurnameColumn, _("Nazwisko"), wxLIST_FORMAT_LEFT, 200);
    list->InsertColumn(SZK_LOCAL::kFirstNameColumn, _(L"Imię"), wxLIST_FORMAT_LEFT, 200);

    // Takes the place of the default OK handling, so the window closes only from OnOk after a
    // successful write.
    Bind(wxEVT_BUTTON, &TFDziennikNowy::OnOk, this, wxID_OK);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { CheckAll(); }, NewRegisterToolCheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { UncheckAll(); }, NewRegisterToolUncheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveUp(); }, NewRegisterToolUp);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveDown(); }, NewRegisterToolDown);
    // These two events cover ticks made directly in the list; the methods that set ticks
    // themselves also call Renumber.
    list->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent&) { Renumber(); });
    list->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent&) { Renumber(); });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ToggleSelected(); });
}

// A non-zero period is used as given. For 0 the engine is asked for the group's period by date,
// which supplies both the code and the description shown. A failed query returns false before any
// person is loaded.
bool TFDziennikNowy::LoadForGroup(long group, long period)
{
    groupId = group;
    if (period != 0)
        periodCode = period;
    else
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)))
            return false;
        periodText->SetValue(query.GetField("OPIS"));
        periodCode = query.GetFieldLong("ID_OKRES");
    }
    return LoadPersons();
}

bool TFDziennikNowy::LoadPersons()
{
    // Reset together with the rows, because AddRow inserts at rowCount and the two must agree.
    rowCount = 0;
    list->DeleteAllItems();
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"%ld\" "
                                     "ID_OKRES=\"%ld\"/>",
                                     groupId, periodCode)))
        return false;
    // Declared after the query it is attached to, so it is destroyed before that query.
    TEngineRecordset members;
    members.AttachQuery(query);
    // An empty group is reported and counts as failure, so the caller can tell that there is
    // nothing to offer.
    if (members.GetRowCount() == 0)
    {
        SZK_LOCAL::Error(this, _("Lista osob jest pusta"));
        return false;
    }
    for (members.First(); !members.Eof(); members.Next())
        AddRow(members.GetField("NAZWISKO"), members.GetField("IMIE"),
               StrToLong(members.GetField("ID_KLIENT")));
    return true;
}

// The client id travels as item data, from where OnOk reads it for the save. The number column is
// left unset here; Renumber fills it.
void TFDziennikNowy::AddRow(const wxString& surname, const wxString& firstName, long clientId)
{
    const long row = list->InsertItem(rowCount, " ");
    list->SetItemData(row, clientId);
    list->SetItem(row, SZK_LOCAL::kSurnameColumn, surname);
    list->SetItem(row, SZK_LOCAL::kFirstNameColumn, firstName);
    ++rowCount;
}

// Numbers the ticked rows from 1 in list order and blanks the others. With rows ticked, unticked,
// ticked the column reads "1", "", "2", since the counter advances only for a ticked row. These
// texts are saved as positions, so any change of order or ticks must end here.
void TFDziennikNowy::Renumber()
{
    long number = 0;
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItem(row, SZK_LOCAL::kNumberColumn,
                      list->IsChecked(row) ? wxString::Format("%ld", ++number) : wxString());
}

void TFDziennikNowy::CheckAll()
{
    list->CheckAll(true);
    Renumber();
}

void TFDziennikNowy::UncheckAll()
{
    list->CheckAll(false);
    Renumber();
}

// Returns -1 when no row is selected; the list is single-selection, so the first hit is the only
// one.
long TFDziennikNowy::FirstSelected() const
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Runs on double-click or Enter on a row, the list's activation event.
void TFDziennikNowy::ToggleSelected()
{
    const long row = FirstSelected();
    if (row < 0)
        return;
    list->Check(row, !list->IsChecked(row));
    Renumber();
}

// On row 0 nothing happens and no message appears; only a missing selection is reported.
void TFDziennikNowy::MoveUp()
{
    const long row = FirstSelected();
    if (row < 0)
        SZK_LOCAL::Error(this, _(L"Żadna linia nie jest wybrana"));
    else if (row > 0)
        SwapWithPrevious(row, false);
}

// Moving down is the same swap seen from the row below. With 5 rows and row 2 selected,
// SwapWithPrevious(3, true) exchanges rows 2 and 3 and selects row 3; for row 4 the test 4 + 1 < 5
// fails and nothing moves.
void TFDziennikNowy::MoveDown()
{
    const long row = FirstSelected();
    if (row < 0)
        SZK_LOCAL::Error(this, _(L"Żadna linia nie jest wybrana"));
    else if (row + 1 < list->GetItemCount())
        SwapWithPrevious(row + 1, true);
}

// Exchanges rows index - 1 and index, so index must be at least 1 and a valid row. Client id,
// names and tick move together, otherwise a name would be saved under another person's id. The
// number column is not swapped but recomputed at the end.
void TFDziennikNowy::SwapWithPrevious(long index, bool selectLower)
{
    const long upper = index - 1;
    // The upper row is copied out first, because the lower row's values overwrite it before it is
    // written back below.
    const long upperId = long(list->GetItemData(upper));
    const wxString upperSurname = SZK_LOCAL::Cell(list, upper, SZK_LOCAL::kSurnameColumn);
    const wxString upperFirst = SZK_LOCAL::Cell(list, upper, SZK_LOCAL::kFirstNameColumn);
    const bool upperChecked = list->IsChecked(upper);
    list->SetItemData(upper, list->GetItemData(index));
    list->SetItem(upper, SZK_LOCAL::kSurnameColumn, SZK_LOCAL::Cell(list, index, SZK_LOCAL::kSurnameColumn));
    list->SetItem(upper, SZK_LOCAL::kFirstNameColumn,
                  SZK_LOCAL::Cell(list, index, SZK_LOCAL::kFirstNameColumn));
    list->Check(upper, list->IsChecked(index));
    list->SetItemData(index, upperId);
    list->SetItem(index, SZK_LOCAL::kSurnameColumn, upperSurname);
    list->SetItem(index, SZK_LOCAL::kFirstNameColumn, upperFirst);
    list->Check(index, upperChecked);
    // The selection follows the moved person: the lower row after a move down, the upper one after
    // a move up. Repeated clicks thus keep moving the same person.
    const long selected = selectLower ? index : upper;
    const long other = selectLower ? upper : index;
    list->SetItemState(other, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(selected);
    Renumber();
}

// Has the signature of the virtual wxWindow::Validate and so overrides it. At least one tick and a
// non-empty description are required; the first rule that fails is reported and ends the check.
bool TFDziennikNowy::Validate()
{
    if (list->GetCheckedCount() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Nie zaznaczono żadnej osoby na liście"));
        return false;
    }
    if (descriptionText->GetValue().empty())
    {
        descriptionText->SetFocus();
        SZK_LOCAL::Error(this, _("Podaj opis dziennika"));
        return false;
    }
    return true;
}

// Builds one ZAPIS command with the register's header followed by a KLIENT element per ticked row;
// unticked persons are left out.
void TFDziennikNowy::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    wxString command = "<KL_LISTA TYP_AKCJI=\"ZAPIS\">";
    command += FormatCommand("<KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"%d\" STATUS=\"%d\" "
                             "OPIS=\"%s\"/>",
                             periodCode, groupId, 1, 1, descriptionText->GetValue());
    // Rows are written in list order, and POZYCJA is the text of the number column, so it is only
    // as current as the last Renumber.
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->IsChecked(row))
            command += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" STATUS=\"%d\" POZYCJA=\"%s\" NAZWISKO=\"%s\" "
                                     "IMIE=\"%s\" />",
                                     long(list->GetItemData(row)), 1,
                                     SZK_LOCAL::Cell(list, row, SZK_LOCAL::kNumberColumn),
                                     SZK_LOCAL::Cell(list, row, SZK_LOCAL::kSurnameColumn),
                                     SZK_LOCAL::Cell(list, row, SZK_LOCAL::kFirstNameColumn));
    command += "</KL_LISTA>";
    TEngineQuery query;
    // After a failed write the dialog stays open, with ticks, order and description kept for
    // another try.
    if (query.ExecuteWrite(command))
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
