/*
 * Edits, shows and prints a statement of pupil numbers per group. Rows come from the engine's
 * counts through FillTable and AddGroup, or from a stored statement through LoadStatement, and
 * pass through AppendRow, which keeps groupIds in step with the grid. After a load the first
 * storedRows rows are the stored ones, guarded by a right of their own. ResolvePeriod turns the
 * date into the period the counts are asked for, and the date is locked while the table has rows.
 * OnOk saves the grid as an XML body or, in view mode, prints it.
 */
#include "reports/statements/TFZestIlosciUczniow.h"

#include "controls/MyDatePicker.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "forms/ConflictReload.h"
#include "lists/TPWybGrupy.h"
#include "lists/TWyborGrupy.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/dateevt.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Rights of the statement's lines.
constexpr long kRightEditStoredLines = 1428;
constexpr long kRightAddLines = 1429;
constexpr long kRightRemoveLines = 1430;

constexpr long kStatementText = 1;
constexpr long kDistributionPeriod = 3;
// A4 landscape.
constexpr int kA4Landscape = 7;

// The order is that of the grid's captions and of the cells handed to the printout, so a new
// column needs its place in both. ColumnCount has to stay last, as it sizes the grid and ends the
// loops.
enum Column
{
    PathColumn,
    ActiveColumn,
    CandidatesColumn,
    TotalColumn,
    DeclaredColumn,
    ColumnCount,
};

void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, owner);
}

wxString Today()
{
    return FormatDate(wxDateTime::Today());
}

// True for an empty text as well, which is what lets a declared number be cleared again.
bool AllDigits(const wxString& text)
{
    return std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

// A count typed into a cell: only a digit starts the editing, the editor's
// validator keeps it to digits, and a value that is no count is not taken.
class CountEditor : public wxGridCellTextEditor
{
public:
    CountEditor() { SetValidator(wxTextValidator(wxFILTER_DIGITS)); }
    bool IsAcceptedKey(wxKeyEvent& event) override
    {
        // A digit is still passed to the base class, so its own conditions on the key hold too.
        // F2, Delete and Backspace are let through although they are no digits, so a cell can be
        // opened or cleared from the keyboard.
        const int key = event.GetUnicodeKey();
        if (key >= '0' && key <= '9')
            return wxGridCellTextEditor::IsAcceptedKey(event);
        return event.GetKeyCode() == WXK_F2 || event.GetKeyCode() == WXK_DELETE ||
               event.GetKeyCode() == WXK_BACK;
    }
    // Without this, a clone made by the base class would be a plain text editor that takes
    // letters.
    wxGridCellEditor* Clone() const override { return new CountEditor; }
};
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TFZestIlosciUczniow, wxDialog)
    EVT_BUTTON(wxID_OK, TFZestIlosciUczniow::OnOk)
    EVT_BUTTON(TFZestIlosciUczniow::FillId, TFZestIlosciUczniow::OnFill)
    EVT_BUTTON(TFZestIlosciUczniow::AddGroupId, TFZestIlosciUczniow::OnAddGroup)
    EVT_BUTTON(TFZestIlosciUczniow::RemoveId, TFZestIlosciUczniow::OnRemove)
    EVT_GRID_CMD_CELL_LEFT_CLICK(TFZestIlosciUczniow::GridId, TFZestIlosciUczniow::OnCellClick)
    EVT_DATE_CHANGED(TFZestIlosciUczniow::DateId, TFZestIlosciUczniow::OnDateChanged)
wxEND_EVENT_TABLE()

TFZestIlosciUczniow::TFZestIlosciUczniow(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Zestawienie ilości uczniów"), pos, size, style)
{
    auto* firstBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* first = firstBox->GetStaticBox();
    datePicker = new MyDatePicker(first, DateId);
    description = new wxTextCtrl(first, wxID_ANY);
    description->SetMinSize(wxSize(500, -1));
    firstBox->Add(new wxStaticText(first, wxID_ANY, _(L"Data")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    firstBox->Add(datePicker, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    firstBox->Add(new wxStaticText(first, wxID_ANY, _(L"Opis")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    firstBox->Add(description, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    groupChooser = new TPWybGrupy(this);
    groupChooser->SetSelectionMode(TGroupSelectionMode::Any);

    // These controls sit on a panel of their own so that SetViewMode can hide them with one call.
    groupsPanel = new wxPanel(this);
    auto* groupsBox = new wxStaticBoxSizer(wxHORIZONTAL, groupsPanel, _(L"Dane grup"));
    wxWindow* groupsParent = groupsBox->GetStaticBox();
    depth = new wxSpinCtrl(groupsParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, 0, 100, 1);
    fillButton = new wxButton(groupsParent, FillId, _(L"Wypełnij tabelę"));
    FitButtonToLabels(fillButton, fillButton->GetLabel(), 110);
    addButton = new wxButton(groupsParent, AddGroupId, _(L"Dodaj grupę"));
    FitButtonToLabels(addButton, addButton->GetLabel(), 110);
    removeButton = new wxButton(groupsParent, RemoveId, _(L"Usuń zaznaczone"));
    FitButtonToLabels(removeButton, removeButton->GetLabel(), 110);
    groupsBox->Add(new wxStaticText(groupsParent, wxID_ANY, _(L"Poziom rozwinięcia drzewa kierunków i grup")),
                   0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    groupsBox->Add(depth, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    groupsBox->Add(fillButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    groupsBox->Add(addButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    groupsBox->Add(removeButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    groupsPanel->SetSizerAndFit(groupsBox);

    grid = new wxGrid(this, GridId);
    grid->CreateGrid(0, SZK_LOCAL::ColumnCount);
    grid->SetMinSize(wxSize(800, 350));
    grid->SetRowLabelSize(0);
    const struct
    {
        const wchar_t* caption;
        int width;
    } columns[] = {{L"Grupa", 400},
                   {L"Il.aktywnych", 100},
                   {L"Il.kandydatów", 100},
                   {L"Il.razem", 100},
                   {L"Il.deklarowana", 100}};
    for (int c = 0; c < SZK_LOCAL::ColumnCount; ++c)
    {
        grid->SetColLabelValue(c, _(columns[c].caption));
        grid->SetColSize(c, columns[c].width);
    }
    // The declared number: digits only, or nothing.
    auto* declared = new wxGridCellAttr();
    // The attribute takes over the editor and the grid takes over the attribute, so neither is
    // deleted here.
    declared->SetEditor(new SZK_LOCAL::CountEditor);
    declared->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTER);
    grid->SetColAttr(SZK_LOCAL::DeclaredColumn, declared);
    // The validator filters typed keys; this check comes just before the cell changes and also
    // stops text that got in another way, such as by pasting. A veto keeps the old value: "12a"
    // entered over "12" leaves "12".
    grid->Bind(wxEVT_GRID_CELL_CHANGING,
               [](wxGridEvent& event)
               {
                   if (event.GetCol() == SZK_LOCAL::DeclaredColumn &&
                       !SZK_LOCAL::AllDigits(event.GetString()))
                   {
                       wxBell();
                       event.Veto();
                       return;
                   }
                   event.Skip();
               });

    okButton = new wxButton(this, wxID_OK, _(L"Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _(L"Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);

    auto* main = new wxFlexGridSizer(5, 1, 0, 0);
    main->AddGrowableCol(0);
    // Row 3, counted from 0, is the grid, so it takes the spare height. A part added above it
    // moves that number.
    main->AddGrowableRow(3);
    main->Add(firstBox, 0, wxEXPAND | wxALL, 5);
    main->Add(groupChooser, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    main->Add(groupsPanel, 0, wxEXPAND | wxALL, 5);
    main->Add(grid, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(main);
    Centre(wxBOTH);

    // Today counts as resolved from the start, so ResolvePeriod asks nothing for it, and periodId
    // goes out with its initial value until another date has been looked up.
    currentDate = lastResolvedDate = SZK_LOCAL::Today();
    datePicker->SetValueText(currentDate);
    datePicker->SetFocus();

    if (!OperatorMayUse(SZK_LOCAL::kRightAddLines))
    {
        fillButton->Disable();
        addButton->Disable();
        depth->Disable();
    }
    if (!OperatorMayUse(SZK_LOCAL::kRightRemoveLines))
        removeButton->Disable();
    mayEditStoredRows = OperatorMayUse(SZK_LOCAL::kRightEditStoredLines);
    SetSearchAccelerator(this);
    KeepControlValuesAsRead(this);
}

// Turns the dialog into a viewer whose OK button prints. It has to come before LoadStatement:
// AppendRow looks at the mode as it adds a row, so rows already in the grid would keep an editable
// declared number. The hidden panel leaves a gap, hence the new layout and fit.
void TFZestIlosciUczniow::SetViewMode()
{
    mode = Mode::View;
    okButton->SetLabel(_(L"Drukuj"));
    cancelButton->SetLabel(_(L"Zamknij"));
    groupsPanel->Hide();
    description->Disable();
    Layout();
    GetSizer()->Fit(this);
    Centre(wxBOTH);
}

// Reads a stored statement into the dialog; OnOk also hands it to SaveOrOfferReload as the way to
// reload. False means that the statement itself could not be read. The id is kept before the
// query, and with it set OnOk edits that statement instead of making a new one.
bool TFZestIlosciUczniow::LoadStatement(long id)
{
    storedId = id;
    // Filling replaces the whole table, stored rows included, so it is off without the right to
    // edit them. Adding a group only appends and stays as the constructor left it.
    if (!mayEditStoredRows)
    {
        fillButton->Disable();
        depth->Disable();
    }
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id)))
        return false;
    // Read again after another workstation's save: its lines replace these.
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    groupIds.clear();
    // The status and the change number go back with the next save, so a reload has to refresh
    // them.
    storedStatus = int(query.GetFieldLongOrZero("STATUS"));
    changeCounter = query.GetField("ZMIANA_NR");
    entryDate = query.GetField("DATA_WPISU");
    entryTime = query.GetField("CZAS_WPISU");
    description->SetValue(query.GetField("OPIS"));
    datePicker->SetValueText(query.GetField("DATA"));
    currentDate = datePicker->GetValueText();
    groupChooser->SetGroup(query.GetFieldLongOrZero("ID_ELEMENT"), false);

    // The body as stored: read once, by its own parse.
    std::vector<StatementLine> lines;
    // A body that is not well formed leaves lines empty: after the message the dialog goes on with
    // the other data and an empty table.
    if (!ParseStatementBody(FindXmlNodeText(query.GetAnswer(), "TEKST", false), lines))
        SZK_LOCAL::Error(this, _(L"Błąd w formacie XML zadanego ciągu"));
    for (const StatementLine& line : lines)
        AppendRow(line, true);
    // A row index below this number means a stored row; rows added later go behind them.
    storedRows = int(lines.size());

    // Only the printout needs this name, so a failed read does not fail the load.
    TEngineQuery who;
    if (who.Execute(
            FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", query.GetFieldLongOrZero("WPISAL"))))
        enteredBy = who.GetField("NAZWISKO") + " " + who.GetField("IMIE");
    UpdateDateLock();
    return true;
}

// Adds the grid row and its group id as a pair, so that row n of the grid belongs to groupIds[n].
// Only the declared number can be edited, and not in view mode; in a stored row it also needs the
// right to edit stored lines.
void TFZestIlosciUczniow::AppendRow(const StatementLine& line, bool stored)
{
    const int row = grid->GetNumberRows();
    grid->AppendRows(1);
    grid->SetCellValue(row, SZK_LOCAL::PathColumn, line.path);
    grid->SetCellValue(row, SZK_LOCAL::ActiveColumn, line.active);
    grid->SetCellValue(row, SZK_LOCAL::CandidatesColumn, line.candidates);
    grid->SetCellValue(row, SZK_LOCAL::TotalColumn, StatementTotal(line.active, line.candidates));
    grid->SetCellValue(row, SZK_LOCAL::DeclaredColumn, line.declared);
    for (int c = SZK_LOCAL::PathColumn; c < SZK_LOCAL::DeclaredColumn; ++c)
    {
        grid->SetReadOnly(row, c);
        if (c != SZK_LOCAL::PathColumn)
            grid->SetCellAlignment(row, c, wxALIGN_RIGHT, wxALIGN_CENTER);
    }
    grid->SetReadOnly(row, SZK_LOCAL::DeclaredColumn, mode == Mode::View || (stored && !mayEditStoredRows));
    groupIds.push_back(line.groupId);
}

void TFZestIlosciUczniow::AppendAnswerRow(TEngineRecordset& rows)
{
    AppendRow({rows.GetField("ID_KATEGORIA"), rows.GetField("SCIEZKA"), rows.GetField("IL_AKTYWNYCH"),
               rows.GetField("IL_KANDYDATOW"), wxEmptyString},
              false);
    // The total as the engine counted it.
    grid->SetCellValue(grid->GetNumberRows() - 1, SZK_LOCAL::TotalColumn, rows.GetField("RAZEM"));
}

// Makes periodId fit currentDate, asking the engine only when the date differs from the last one
// resolved. False stops the caller before it reads any counts. lastResolvedDate moves only on
// success, so a date without a period is asked about again next time.
bool TFZestIlosciUczniow::ResolvePeriod()
{
    if (currentDate == lastResolvedDate)
        return true;
    TEngineQuery query;
    long id = 0;
    // A failed read stops: numbers of another day are never taken.
    if (!query.GetId(FormatCommand("<OKRES TYP_AKCJI=\"ID\" TYP=\"%ld\" DATA1=\"%s\"/>",
                                   SZK_LOCAL::kDistributionPeriod, currentDate),
                     id))
        return false;
    if (id > 0)
    {
        periodId = id;
        lastResolvedDate = currentDate;
        return true;
    }
    SZK_LOCAL::Error(
        this,
        wxString::Format(_(L"Rozkład uczniów w grupach na dzień %s nie jest zapisany\nWprowadź inną datę"),
                         currentDate));
    datePicker->SetFocus();
    return false;
}

// Replaces the table with the counts for the chosen group at the chosen depth. The old rows go
// only after the query has succeeded, so a missing period or group, a "no" to the question or a
// failed query leaves the table as it was.
void TFZestIlosciUczniow::FillTable()
{
    if (!ResolvePeriod())
        return;
    if (groupChooser->GetGroupId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Grupa nie jest określona"));
        return;
    }
    if (grid->GetNumberRows() > 0 &&
        wxMessageBox(_(L"Wszystkie bieżące elementy tabeli zostaną usunięte\nCzy kontynuować?"),
                     _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"ILOSCI_UCZNIOW\" ID_GRUPA=\"%ld\" POZIOM=\"%d\" "
                                     "ID_OKRES=\"%ld\"/>",
                                     groupChooser->GetGroupId(), depth->GetValue(), periodId)))
        return;
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    groupIds.clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() > 0)
    {
        for (rows.First(); !rows.Eof(); rows.Next())
            AppendAnswerRow(rows);
        grid->SetFocus();
        grid->SetGridCursor(0, SZK_LOCAL::DeclaredColumn);
    }
    else
        SZK_LOCAL::Error(this,
                         _(L"Dla wybranej grupy, na podanym poziomie rozwinięcia, nie znajdują się żadne "
                           L"elementy"));
    UpdateDateLock();
}

// Appends a single group, asked for at level 0 whatever depth is set. Only the first row of the
// answer is used; an empty answer adds nothing and shows no message.
void TFZestIlosciUczniow::AddGroup()
{
    if (!ResolvePeriod())
        return;
    TWyborGrupy* picker = GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK || picker->GetSelectedId() == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"ILOSCI_UCZNIOW\" ID_GRUPA=\"%ld\" POZIOM=\"0\" "
                                     "ID_OKRES=\"%ld\"/>",
                                     picker->GetSelectedId(), periodId)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    rows.First();
    if (rows.Eof())
        return;
    // The id compared is the one AppendAnswerRow would store, so a group already in the table is
    // not added again.
    if (std::find(groupIds.begin(), groupIds.end(), rows.GetField("ID_KATEGORIA")) != groupIds.end())
        wxMessageBox(_(L"Wybrana grupa jest już na liście"), _(L"Informacja"), wxOK | wxICON_INFORMATION,
                     this);
    else
        AppendAnswerRow(rows);
    UpdateDateLock();
}

void TFZestIlosciUczniow::RemoveSelected()
{
    wxArrayInt selected = grid->GetSelectedRows();
    if (selected.empty())
    {
        SZK_LOCAL::Error(this, _(L"Nie wybrano żadnej linii"));
        return;
    }
    // One stored row in the selection is enough to refuse the whole removal: the method returns
    // before anything is deleted.
    if (!mayEditStoredRows)
        for (int row : selected)
            if (row < storedRows)
            {
                SZK_LOCAL::Error(this, _(L"Brak praw do edycji wcześniej zapisanych informacji"));
                return;
            }
    if (wxMessageBox(_(L"Czy usunąć wybrane linie?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, this) ==
        wxYES)
    {
        std::vector<int> rows(selected.begin(), selected.end());
        // Highest row first, so that a deletion does not move the rows still to go. With 2 stored
        // rows and rows 1 and 3 selected, row 3 goes and storedRows stays 2, then row 1 goes and
        // it drops to 1. In the other order the old row 3 would by then be row 2.
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
        {
            grid->DeleteRows(row, 1);
            groupIds.erase(groupIds.begin() + row);
            if (row < storedRows)
                --storedRows;
        }
    }
    UpdateDateLock();
}

// The counts in the table belong to the date they were read for, so the date can be changed only
// while there are no rows. Call this after adding or removing rows.
void TFZestIlosciUczniow::UpdateDateLock()
{
    datePicker->Enable(grid->GetNumberRows() == 0);
}

// Reads the grid, so typed declared numbers are picked up. The total is left out because AppendRow
// works it out again on loading.
std::vector<StatementLine> TFZestIlosciUczniow::Lines() const
{
    std::vector<StatementLine> lines;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        lines.push_back({groupIds[row], grid->GetCellValue(row, SZK_LOCAL::PathColumn),
                         grid->GetCellValue(row, SZK_LOCAL::ActiveColumn),
                         grid->GetCellValue(row, SZK_LOCAL::CandidatesColumn),
                         grid->GetCellValue(row, SZK_LOCAL::DeclaredColumn)});
    return lines;
}

void TFZestIlosciUczniow::PrintStatement()
{
    StatementPrintoutData data;
    data.group = groupChooser->GetGroupPath();
    data.date = datePicker->GetValueText();
    data.description = description->GetValue();
    data.enteredBy = enteredBy;
    data.enteredAt = entryDate + " " + entryTime;
    // The cells go over in grid order, total included, which is the order the printout's captions
    // expect.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < SZK_LOCAL::ColumnCount; ++c)
            cells.push_back(grid->GetCellValue(row, c));
        data.rows.push_back(cells);
    }
    lastPrintout = BuildStatementPrintout(data);
    ShowPrintout(this, lastPrintout, SZK_LOCAL::kA4Landscape, 1);
}

void TFZestIlosciUczniow::OnOk(wxCommandEvent&)
{
    if (mode == Mode::View)
    {
        PrintStatement();
        return;
    }
    // A number still being typed is in the cell's editor, not yet in the grid; without this call
    // Lines would give the old value.
    grid->SaveEditControlValue();
    if (groupChooser->GetGroupId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Grupa nie jest określona"));
        return;
    }
    if (datePicker->GetValueText().empty())
    {
        SZK_LOCAL::Error(this, _(L"Data nie jest określona"));
        datePicker->SetFocus();
        return;
    }
    if (grid->GetNumberRows() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Nie wpisano żadnych danych grup"));
        return;
    }
    // The body is a whole XML document with its own declaration, so it travels as CDATA text. The
    // mark that closes such a section would cut the body short if it stood inside, hence the
    // escaping.
    const wxString body = "<TEKST><![CDATA[" + EscapeCdataEnd(BuildStatementBody(Lines())) + "]]></TEKST>";
    wxString command;
    // No stored id means a new statement; otherwise the command names the id and carries the
    // status and change number of the last load. The body is appended after the formatting, so a
    // percent sign in it is not read as a format.
    if (storedId == 0)
        command =
            FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"%ld\" ID_ELEMENT=\"%ld\" DATA=\"%s\" "
                          "OPIS=\"%s\">",
                          SZK_LOCAL::kStatementText, groupChooser->GetGroupId(), datePicker->GetValueText(),
                          description->GetValue()) +
            body + "</TEKST_NOWY></TEKST>";
    else
        command =
            FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"%ld\" TYP=\"%ld\" "
                          "ID_ELEMENT=\"%ld\" DATA=\"%s\" OPIS=\"%s\" STATUS=\"%d\" ZMIANA_NR=\"%s\">",
                          storedId, SZK_LOCAL::kStatementText, groupChooser->GetGroupId(),
                          datePicker->GetValueText(), description->GetValue(), storedStatus, changeCounter) +
            body + "</TEKST_EDYTUJ></TEKST>";
    // On false the dialog stays open, so the user can go on from what the table then shows.
    if (!SaveOrOfferReload(this, command, [this] { return LoadStatement(storedId); }))
        return;
    wxMessageBox(_(L"Dane zostały zapisane"), _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
    EndModal(wxID_OK);
}

void TFZestIlosciUczniow::OnFill(wxCommandEvent&)
{
    FillTable();
}

void TFZestIlosciUczniow::OnAddGroup(wxCommandEvent&)
{
    AddGroup();
}

void TFZestIlosciUczniow::OnRemove(wxCommandEvent&)
{
    RemoveSelected();
}

// RemoveSelected works on whole selected rows, so a click selects the full row in place of the
// earlier selection and puts the cursor on the declared number. The event is not skipped, so the
// grid's own handling of the click does not follow.
void TFZestIlosciUczniow::OnCellClick(wxGridEvent& event)
{
    grid->SelectRow(event.GetRow());
    grid->SetGridCursor(event.GetRow(), SZK_LOCAL::DeclaredColumn);
}

// Only notes the date; the period is looked up when FillTable or AddGroup next needs it.
void TFZestIlosciUczniow::OnDateChanged(wxDateEvent&)
{
    currentDate = datePicker->GetValueText();
}
} // namespace szk
