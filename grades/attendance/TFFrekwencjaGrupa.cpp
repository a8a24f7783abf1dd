/*
 * Edits who was present on one day, either in a stored list or in a new one made from the group's
 * learners. Load fills a check list and leaves the engine's answer in a working table; every
 * change of a mark is copied into that table by client id. OK checks the chosen day, builds the
 * save command from the table and hands it to the shared save helper together with a way to read
 * the list again. Two tables exist, and the list id decides which one is in use, so that id must
 * be set before any row is written.
 */
#include "grades/attendance/TFFrekwencjaGrupa.h"
#include "core/CategoryLists.h"

#include "controls/SessionDatePicker.h"
#include "controls/WindowHelpers.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/AttendanceCommands.h"
#include "grades/attendance/AttendanceFigures.h"
#include "lists/TFGToolbar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kCheckListId = 7;
} // namespace SZK_LOCAL
} // namespace

TFFrekwencjaGrupa::TFFrekwencjaGrupa(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    toolbar = new TFGToolbar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
    auto* dateLabel = new wxStaticText(this, wxID_ANY, _("Data"));
    datePicker = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                       wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    auto* periodLabel = new wxStaticText(this, wxID_ANY, _("              Okres:"));
    periodText = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    checkList =
        new wxCheckedListCtrl(this, SZK_LOCAL::kCheckListId, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    auto* okButton = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_(L"Ewidencja frekwencji dla daty"));
    periodText->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    checkList->SetMinSize(wxSize(499, 488));

    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->Add(toolbar, 0, wxEXPAND);
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateRow->Add(datePicker, 0, wxALIGN_CENTER_VERTICAL);
    dateRow->Add(periodLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateRow->Add(periodText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(dateRow, 0, wxEXPAND | wxALL, 5);
    grid->Add(checkList, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    // Row 2 holds the check list, which takes the extra height when the dialog grows.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    SetSizer(grid);
    grid->SetSizeHints(this);
    Layout();
    Centre(wxBOTH);

    SetSearchAccelerator(this);
    checkList->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    checkList->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 400);

    Bind(wxEVT_BUTTON, &TFFrekwencjaGrupa::OnOk, this, wxID_OK);
    // Accelerator keys arrive as menu events, so the same handler is bound for both kinds.
    Bind(wxEVT_MENU, &TFFrekwencjaGrupa::OnOk, this, wxID_OK);
    Bind(wxEVT_TOOL, &TFFrekwencjaGrupa::CheckAll, this, FGToolCheckAll);
    Bind(wxEVT_TOOL, &TFFrekwencjaGrupa::UncheckAll, this, FGToolUncheckAll);
    // Checking and unchecking share a handler because it reads the new state from the box itself.
    Bind(wxEVT_LIST_ITEM_CHECKED, &TFFrekwencjaGrupa::OnCheckChanged, this, SZK_LOCAL::kCheckListId);
    Bind(wxEVT_LIST_ITEM_UNCHECKED, &TFFrekwencjaGrupa::OnCheckChanged, this, SZK_LOCAL::kCheckListId);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFFrekwencjaGrupa::ToggleSelected, this, SZK_LOCAL::kCheckListId);
}

bool TFFrekwencjaGrupa::Load(long list, long group, long period, TEngineRecordset* lists)
{
    if (!ReadList(list, group, period, lists))
        return false;
    // What was read, so that a refused save lists only what was changed here.
    TakeValuesAsRead(this, ShownPresence());
    return true;
}

// Fills the dialog from a stored list, or from the group's active learners when the id is 0. Rows
// are appended to the check list and never cleared here, so a caller that reads again must empty
// it first. On a failed request it returns false with the fields already changed.
bool TFFrekwencjaGrupa::ReadList(long list, long group, long period, TEngineRecordset* lists)
{
    listId = list;
    groupId = group;
    periodCode = period;
    // Only the pointer is kept: the opener's recordset must outlive this dialog's use of it, and
    // the date check moves its current row.
    periodLists = lists;
    // AddRow uses this as the insert position, so a second read has to start again from 0.
    rowCount = 0;
    periodText->SetLabel(FormatSchoolPeriod(periodCode));
    if (listId != 0)
    {
        if (!storedRequest.Execute(
                FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", listId)))
            return false;
        // The counter and day must be taken now, since the same request object is executed again
        // below for the persons. The counter goes back with the save as ZMIANA_NR.
        listCounter = storedRequest.GetField("ZMIANA_NR");
        storedDay = ParseDate(storedRequest.GetField("DATA"));
        if (storedDay.IsValid())
            datePicker->SetValue(storedDay);
        if (!storedRequest.Execute(
                FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", listId)))
            return false;
        storedTable.AttachQuery(storedRequest);
        for (storedTable.First(); !storedTable.Eof(); storedTable.Next())
        {
            AddRow(storedTable.GetField("NAZWISKO") + " " + storedTable.GetField("IMIE"),
                   StrToLong(storedTable.GetField("ID_KLIENT")));
            // AddRow has already raised the count, so the row just added is one below it.
            if (storedTable.GetField("STATUS") == "1")
                checkList->Check(rowCount - 1, true);
        }
    }
    else
    {
        if (!groupRequest.Execute(AttendanceLearnersCommand(groupId)))
            return false;
        groupTable.AttachQuery(groupRequest);
        // The learners' answer brings a STATUS of its own, which is the learner's and not a
        // presence mark. It is overwritten with 0 for everyone before anything is shown, so a new
        // list starts with all absent and the save cannot send the learner status as presence.
        for (groupTable.First(); !groupTable.Eof(); groupTable.Next())
            groupTable.SetField(groupTable.GetCurrentRow(), "STATUS", "0");
        for (groupTable.First(); !groupTable.Eof(); groupTable.Next())
            AddRow(groupTable.GetField("NAZWISKO") + " " + groupTable.GetField("IMIE"),
                   StrToLong(groupTable.GetField("ID_KLIENT")));
    }
    return true;
}

void TFFrekwencjaGrupa::AddRow(const wxString& text, long clientId)
{
    const long item = checkList->InsertItem(rowCount, " ");
    // The client id travels with the row and is the link back to the working table.
    checkList->SetItemData(item, clientId);
    checkList->SetItem(item, 1, text);
    ++rowCount;
}

// Copies one box into the working table. The record is found by client id and not by row number,
// so the two need not be in the same order. This moves the table's current row; when the id is not
// found the operator is told and the table stays unchanged.
void TFFrekwencjaGrupa::WriteRowState(long row)
{
    const wxString state = checkList->IsChecked(row) ? "1" : "0";
    TEngineRecordset& table = WorkingTable();
    if (!table.Locate("ID_KLIENT", LongToStr(long(checkList->GetItemData(row)))))
    {
        wxMessageBox(_(L"Błąd znalezienia id słuchacza na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    table.SetField(table.GetCurrentRow(), "STATUS", state);
}

void TFFrekwencjaGrupa::CheckAll(wxCommandEvent&)
{
    checkList->CheckAll(true);
    // The boxes are set first, because each write reads the box. Writing every row here means the
    // table does not depend on the control sending an event for each one.
    for (long row = 0; row < checkList->GetItemCount(); ++row)
        WriteRowState(row);
}

void TFFrekwencjaGrupa::UncheckAll(wxCommandEvent&)
{
    checkList->CheckAll(false);
    for (long row = 0; row < checkList->GetItemCount(); ++row)
        WriteRowState(row);
}

void TFFrekwencjaGrupa::ToggleSelected(wxListEvent&)
{
    // Gives -1 when no row is selected, in which case nothing is toggled.
    const long row = checkList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        return;
    checkList->Check(row, !checkList->IsChecked(row));
    WriteRowState(row);
}

void TFFrekwencjaGrupa::OnCheckChanged(wxListEvent& event)
{
    // The row whose box was clicked, selected or not.
    const long row = event.GetIndex();
    if (row >= 0 && row < checkList->GetItemCount())
        WriteRowState(row);
}

int TFFrekwencjaGrupa::CountPresent() const
{
    return checkList->GetCheckedCount();
}

// Decides whether the chosen day may be saved. It first looks for another list of the same day
// among the opener's lists, if any were given, and then asks the engine which period the day
// belongs to. A false answer, including a failed request, keeps the dialog open.
bool TFFrekwencjaGrupa::CheckDate()
{
    const wxDateTime chosen = datePicker->GetValue();
    if (periodLists)
        for (periodLists->First(); !periodLists->Eof(); periodLists->Next())
        {
            // A stored list must not collide with its own day when it is edited.
            if (StrToLong(periodLists->GetField("ID_KL_LISTA")) == listId)
                continue;
            const wxDateTime day = ParseDate(periodLists->GetField("DATA"));
            if (day.IsValid() && chosen.IsValid() && day.IsSameDate(chosen))
            {
                wxMessageBox(_(L"Lista frekwencji dla wybranej daty jest już zapisana"), _(L"Błąd"),
                             wxOK | wxICON_EXCLAMATION, this);
                return false;
            }
        }
    // The day lies in the list's period, whose figures count it (a stored
    // list may keep its own day).
    if (!chosen.IsValid() || (storedDay.IsValid() && chosen.IsSameDate(storedDay)))
        return true;
    // A query of its own leaves the answer behind the working table untouched.
    TEngineQuery period;
    if (!period.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\" DATA=\"%s\"/>",
                                      groupId, FormatDate(chosen))))
        return false;
    if (period.GetFieldLong("ID_OKRES") != periodCode)
    {
        wxMessageBox(
            wxString::Format(_(L"Wybrana data nie należy do okresu: %s"), FormatSchoolPeriod(periodCode)),
            _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

// Builds the whole save text: the list's own element first, then one KLIENT element per person
// beside it, all closed by the last line. The summary counts the boxes while the persons come from
// the working table, so the two agree only as long as each change of a mark is also written to the
// table. With 2 of 3 present the summary carries 66,67 and the table holds two rows with STATUS 1.
wxString TFFrekwencjaGrupa::BuildSaveCommand()
{
    const wxString summary = DailyAttendanceSummary(checkList->GetItemCount(), CountPresent(),
                                                    LearnersGenitive(GroupPersonKind(groupId)));
    const wxString day = FormatDate(datePicker->GetValue());
    wxString command;
    // An edit names the list and returns the counter that was read; a new list has neither yet.
    if (listId != 0)
        command = FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" "
                                "ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" "
                                "TYP=\"%d\" STATUS=\"%d\" OPIS=\"%s\" DATA=\"%s\" ZMIANA_NR=\"%s\"/>",
                                listId, periodCode, groupId, kDailyAttendanceListType, 1, summary, day,
                                listCounter);
    else
        command = FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                                "ID_KATEGORIA=\"%ld\" TYP=\"%d\" STATUS=\"%d\" "
                                "OPIS=\"%s\" DATA=\"%s\"/>",
                                periodCode, groupId, kDailyAttendanceListType, 1, summary, day);
    TEngineRecordset& table = WorkingTable();
    // Positions count from 1 in the order of the table, not of the check list.
    long position = 1;
    for (table.First(); !table.Eof(); table.Next())
        command += FormatCommand("<KLIENT ID_KLIENT=\"%s\" POZYCJA=\"%ld\" STATUS=\"%s\" NAZWISKO=\"%s\" "
                                 "IMIE=\"%s\"/>",
                                 table.GetField("ID_KLIENT"), position++, table.GetField("STATUS"),
                                 table.GetField("NAZWISKO"), table.GetField("IMIE"));
    return command + "</KL_LISTA>";
}

void TFFrekwencjaGrupa::OnOk(wxCommandEvent&)
{
    if (!CheckDate())
        return;
    // Used when the list has to be read again. The rows are removed first because ReadList only
    // appends. ReadList is called and not Load, so this step does not itself replace the values
    // noted as read.
    const auto reload = [this]
    {
        checkList->DeleteAllItems();
        return ReadList(listId, groupId, periodCode, periodLists);
    };
    // The dialog closes only when the helper reports success; otherwise it stays open with what it
    // shows.
    if (SaveEditOrOfferReload(this, BuildSaveCommand(), nullptr, reload, [this] { return ShownPresence(); }))
        EndDialogWith(*this, wxID_OK);
}

// Lists each person under the client id, with the name as label and the presence in words as
// value. Load notes this as the starting state and the save passes the same function, so both
// sides are compared in one form. The id as key keeps two persons of the same name apart.
std::vector<TShownValue> TFFrekwencjaGrupa::ShownPresence()
{
    std::vector<TShownValue> out;
    for (long i = 0; i < checkList->GetItemCount(); ++i)
        out.push_back({LongToStr(long(checkList->GetItemData(i))), checkList->GetItemText(i, 1),
                       checkList->IsChecked(i) ? _(L"obecny") : _(L"nieobecny")});
    return out;
}
} // namespace szk
