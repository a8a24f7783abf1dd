/*
 * Shows one month's attendance percentages of a group in a grid and saves them as one list
 * command. Load comes first: a stored list brings its own header, persons and fixed month, while a
 * new one needs the months from SetMonths and takes its rows from the group's learners. Both paths
 * fill personTable, which the grid edits and which is walked again for the save and the conflict
 * report. OK commits the open cell, settles the date, looks for a list of the same month and then
 * sends the command.
 */
#include "grades/attendance/TFFrekwencjaMiesGrupa.h"

#include "controls/TDecimalCellEditor.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlGrid.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/SchoolPeriod.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/AttendanceCommands.h"
#include "grades/attendance/AttendanceFigures.h"
#include "grades/attendance/TMonthlyAttendanceRules.h"
#include "grades/attendance/wxXmlGridTable_FMG.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFFrekwencjaMiesGrupa::TFFrekwencjaMiesGrupa(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* monthLabel = new wxStaticText(this, wxID_ANY, _(L"Miesiąc"));
    const wxString empty[] = {wxString()};
    monthChoice = new wxComboBoxId(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1, empty,
                                   wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    auto* periodLabel = new wxStaticText(this, wxID_ANY, _("              Okres:"));
    // The 44 underscores give the label its width while the sizer computes the dialog's minimum
    // size; Load puts the real period text in later.
    periodText = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    grid = new wxXmlGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    auto* okButton = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_(L"Frekwencja miesięczna dla grupy"));
    monthChoice->SetMinSize(wxSize(150, -1));
    monthChoice->SetSelection(wxNOT_FOUND);
    periodText->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    grid->SetMinSize(wxSize(613, 474));

    auto* sizer = new wxFlexGridSizer(1, 0, 0);
    sizer->Add(20, 20);
    auto* monthRow = new wxBoxSizer(wxHORIZONTAL);
    monthRow->Add(monthLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    monthRow->Add(monthChoice, 0, wxALIGN_CENTER_VERTICAL);
    monthRow->Add(periodLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    monthRow->Add(periodText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Add(monthRow, 0, wxEXPAND | wxALL, 5);
    sizer->Add(grid, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    // Rows count from 0: spacer, month row, grid, buttons. Row 2 is therefore the grid, which
    // takes the extra height.
    sizer->AddGrowableRow(2);
    sizer->AddGrowableCol(0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    Centre(wxBOTH);

    // Load fetches this table through GetXmlTable to set captions and columns, so it has to be in
    // place before the first Load.
    grid->ReplaceTable(new wxXmlGridTable_FMG());
    // OnOk doesn't skip the event, so the dialog's own OK handling never runs and a refused save
    // leaves the window open with the typed figures.
    Bind(wxEVT_BUTTON, &TFFrekwencjaMiesGrupa::OnOk, this, wxID_OK);
    // A refused save lists only what was typed since the dialog was shown.
    KeepValuesAsRead(this, [this] { return ShownPercentages(); });
}

// Returns false as soon as a request fails or no month is offered, and the callers then don't show
// the dialog. OnOk calls it again to reread the data, so it resets what an earlier call left
// behind.
bool TFFrekwencjaMiesGrupa::Load(long list, long group, long period)
{
    listId = list;
    groupId = group;
    periodCode = period;
    rowCount = 0;
    if (listId != 0)
    {
        if (!personRequest.Execute(
                FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", listId)))
            return false;
        // The header fields are taken now because the person query below reuses personRequest and
        // replaces this answer. Period and group come from the list itself, which is why callers
        // may pass 0 for both.
        listCounter = personRequest.GetField("ZMIANA_NR");
        date = ParseDate(personRequest.GetField("DATA"));
        periodCode = personRequest.GetFieldLong("ID_OKRES");
        groupId = personRequest.GetFieldLong("ID_KATEGORIA");
        periodText->SetLabel(FormatSchoolPeriod(periodCode));
        monthChoice->Clear();
        // A stored list keeps its month: the choice holds just that one entry and is disabled, and
        // date stays as read. Without a readable date the choice stays empty.
        if (date.IsValid())
        {
            const int month = int(date.GetMonth()) + 1;
            monthChoice->AppendWithId(MonthName(month), month);
            monthChoice->SetSelection(0);
        }
        monthChoice->Disable();
        if (!personRequest.Execute(
                FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", listId)))
            return false;
        personTable.AttachQuery(personRequest);
    }
    else
    {
        periodText->SetLabel(FormatSchoolPeriod(periodCode));
        if (!FillMonths())
            return false;
        if (!personRequest.Execute("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"-1\"/>"))
            return false;
        personTable.AttachQuery(personRequest);
        personTable.SetSort(wxString());
        if (!groupRequest.Execute(AttendanceLearnersCommand(groupId)))
            return false;
        groupTable.AttachQuery(groupRequest);
        // The learners of the group become rows with no percentage yet; -1 tells AddPerson to
        // leave the entry unset.
        for (groupTable.First(); !groupTable.Eof(); groupTable.Next())
            AddPerson(groupTable.GetField("NAZWISKO"), groupTable.GetField("IMIE"),
                      StrToLong(groupTable.GetField("ID_KLIENT")), -1);
    }
    // The percentage is read and written as WARTOSC: the answer's own column
    // when it carries one (it tells an empty entry from 0), else its STATUS.
    if (personTable.GetColumnIndex("WARTOSC") == 0)
        personTable.SetColumnMap("STATUS:WARTOSC");
    wxXmlGridTable* table = grid->GetXmlTable();
    table->SetHeaderCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,WARTOSC:Frekwencja (%)");
    table->SetColumns("NAZWISKO,IMIE,WARTOSC");
    table->SetColumnWidths("NAZWISKO:35%,IMIE:35%,WARTOSC:20%");
    // The grid gets a pointer to the member table, not a copy, so typed values are found there by
    // ShownPercentages and BuildSaveCommand.
    grid->AttachRecordset(&personTable);
    grid->ShowTable();
    grid->SetColumnEditor("WARTOSC", new TDecimalCellEditor());
    return true;
}

// A percent of 0 or more is stored as given, and a negative one leaves the field untouched, so
// "not entered" stays apart from a real 0. rowCount counts appended rows and therefore stays 0 for
// a stored list.
void TFFrekwencjaMiesGrupa::AddPerson(const wxString& surname, const wxString& name, long clientId,
                                      long percent)
{
    wxXmlNode* row = personTable.AppendRow();
    personTable.SetField(row, "NAZWISKO", surname);
    personTable.SetField(row, "IMIE", name);
    personTable.SetField(row, "ID_KLIENT", LongToStr(clientId));
    // Load maps STATUS to WARTOSC after the rows are appended, so the column name has to be looked
    // up here.
    if (percent >= 0)
        personTable.SetField(row, personTable.GetColumnIndex("WARTOSC") != 0 ? "WARTOSC" : "STATUS",
                             LongToStr(percent));
    ++rowCount;
}

// Needs SetMonths beforehand; an empty offer shows an error and makes Load fail. The first offered
// month is preselected, and a single one can't be changed.
bool TFFrekwencjaMiesGrupa::FillMonths()
{
    if (months.empty())
    {
        wxMessageBox(_(L"Brak dostępnych miesięcy dla dodania listy frekwencji"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    monthChoice->Clear();
    // The month number is the entry's id, and ChosenMonthDate reads it back through GetSelectedId.
    for (int month : months)
        monthChoice->AppendWithId(MonthName(month), month);
    monthChoice->SetSelection(0);
    monthChoice->Enable(months.size() != 1);
    return true;
}

// Turns the chosen month into its first day within the school year: for a period starting in 2023,
// October gives 1 October 2023 and March gives 1 March 2024.
void TFFrekwencjaMiesGrupa::ChosenMonthDate()
{
    date = AttendanceMonthStart(periodCode, int(monthChoice->GetSelectedId()));
}

// Asks the engine again at save time, since another workstation may have stored the month after
// this dialog opened. A failed request also stops the save.
bool TFFrekwencjaMiesGrupa::CheckMonth()
{
    // A stored list can't change its month here, so it would just find itself and be refused.
    if (listId != 0 || !date.IsValid())
        return true;
    TEngineQuery check;
    if (!check.Execute(AttendanceListsCommand(groupId, periodCode, kMonthlyAttendanceListType)))
        return false;
    TEngineRecordset lists(check.GetAnswer());
    for (lists.First(); !lists.Eof(); lists.Next())
    {
        const wxDateTime day = ParseDate(lists.GetField("DATA"));
        // Compares whole days, which works because monthly lists are dated on the 1st. Rows
        // without a readable date are passed over.
        if (day.IsValid() && day.IsSameDate(date))
        {
            wxMessageBox(_(L"Lista frekwencji dla wybranego miesiąca jest już zapisana"), _(L"Błąd"),
                         wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
    }
    return true;
}

wxString TFFrekwencjaMiesGrupa::BuildSaveCommand()
{
    // The method is public and can be called without OnOk, so it derives the date of a new list
    // itself.
    if (listId == 0)
        ChosenMonthDate();
    const wxString day = FormatDate(date);
    wxString command;
    // An existing list is named by its id and sends back the change counter from Load; a new one
    // has neither.
    if (listId != 0)
        command = FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" "
                                "ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" "
                                "TYP=\"%d\" STATUS=\"%d\" OPIS=\"%s\" DATA=\"%s\" ZMIANA_NR=\"%s\"/>",
                                listId, periodCode, groupId, kMonthlyAttendanceListType, 1, wxString(), day,
                                listCounter);
    else
        command = FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                                "ID_KATEGORIA=\"%ld\" TYP=\"%d\" STATUS=\"%d\" "
                                "OPIS=\"%s\" DATA=\"%s\"/>",
                                periodCode, groupId, kMonthlyAttendanceListType, 1, wxString(), day);
    TEngineRecordset* table = grid->GetXmlTable()->GetRecordset();
    // Positions start at 1 and follow the row order of the grid's table. The percentage travels as
    // STATUS in hundredths, so 85.50% is sent as 8550.
    long position = 1;
    if (table)
        for (table->First(); !table->Eof(); table->Next())
            command += FormatCommand("<KLIENT ID_KLIENT=\"%s\" POZYCJA=\"%ld\" STATUS=\"%s\" NAZWISKO=\"%s\" "
                                     "IMIE=\"%s\"/>",
                                     table->GetField("ID_KLIENT"), position++, table->GetField("WARTOSC"),
                                     table->GetField("NAZWISKO"), table->GetField("IMIE"));
    return command + "</KL_LISTA>";
}

void TFFrekwencjaMiesGrupa::OnOk(wxCommandEvent&)
{
    // A cell still being edited isn't in the table yet; without this its last value would be
    // missing from the save.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    if (listId == 0)
        ChosenMonthDate();
    if (!CheckMonth())
        return;
    // Read again, the grid shows the other workstation's figures and takes
    // what is typed into them.
    const auto reload = [this]
    {
        // The editor is closed before Load replaces the rows beneath it.
        if (grid->IsCellEditControlEnabled())
            grid->DisableCellEditControl();
        if (!Load(listId, groupId, periodCode))
            return false;
        grid->GetXmlTable()->Repopulate();
        return true;
    };
    if (SaveEditOrOfferReload(this, BuildSaveCommand(), nullptr, reload,
                              [this] { return ShownPercentages(); }))
        EndDialogWith(*this, wxID_OK);
}

// Identifies each value by ID_KLIENT, with a readable label for messages. The walk moves
// personTable's current row and leaves it at the end, so no caller may rely on the position
// afterwards.
std::vector<TShownValue> TFFrekwencjaMiesGrupa::ShownPercentages()
{
    std::vector<TShownValue> out;
    for (personTable.First(); !personTable.Eof(); personTable.Next())
        out.push_back({personTable.GetField("ID_KLIENT"),
                       wxString::Format(_(L"%s %s, frekwencja (%%)"), personTable.GetField("NAZWISKO"),
                                        personTable.GetField("IMIE")),
                       HundredthsToPercentText(personTable.GetField("WARTOSC"))});
    return out;
}
} // namespace szk
