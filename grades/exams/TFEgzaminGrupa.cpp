/*
 * Runs a dialog with pupils as rows and exam results as columns; derived classes supply the
 * columns, the loading order and their parts of the save command. Grid row r belongs to pupilTable
 * row r, and columns.Item(j) describes grid column j. gradeTable holds results by pupil, column
 * code and part kind: FillColumns shows them and RecordCellValue stores edits there, so edits
 * survive when rows or columns are rebuilt. The save command goes through the grid's rows, not
 * through gradeTable. SetGroupPeriod, SetRegisterList or SetGradeListPreview starts the load and
 * has to succeed before the window is shown.
 */
#include "grades/exams/TFEgzaminGrupa.h"

#include "controls/TDecimalCellEditor.h"
#include "controls/TDecimalCellRenderer.h"
#include "controls/TWholeCellEditor.h"
#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/GradeCodes.h"
#include "core/PrintoutViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "grades/grid/TGradeChoiceEditor.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/wxGrid1.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Page preset of the grid's printout: A4 landscape.
constexpr int kLandscapePreset = 7;
// The grid's least room; the window opens at 800 x 600.
constexpr int kLeastGridWidth = 400;
constexpr int kLeastGridHeight = 200;
// Room beside a name in a cell, each side.
constexpr int kNameCellPadding = 6;

// A wxFontInfo built from a wxSize takes pixels, not points: the height is 11 pixels, and width 0
// leaves the width to the font.
wxFont StruckFont()
{
    return wxFont(wxFontInfo(wxSize(0, 11)).FaceName("Arial").Strikethrough());
}

wxString Text(long value)
{
    return wxString::Format("%ld", value);
}
} // namespace SZK_LOCAL
} // namespace

TFEgzaminGrupa::TFEgzaminGrupa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style, const ToolbarMaker& makeToolbar)
    : wxDialog(parent, id, title, pos, size, style)
{
    // The fonts come first because BuildControls uses normalFont. The toolbar comes from a passed
    // function, as a virtual call made in this constructor would not reach a derived class.
    struckFont = SZK_LOCAL::StruckFont();
    normalFont = *wxNORMAL_FONT;
    BuildControls(makeToolbar);
    SetSearchAccelerator(this);
}

void TFEgzaminGrupa::BuildControls(const ToolbarMaker& makeToolbar)
{
    toolbar = makeToolbar(this);
    periodButton = new wxButton(this, 1, _("Okres"));
    periodField = new wxTextCtrl(this, wxID_ANY);
    periodField->SetMinSize(wxSize(300, -1));
    periodButton->Disable();
    periodField->Disable();

    grid = new wxGrid1(this, 1);
    // Starts with no rows and no columns: SetColumns and AddPupilRows add them once the lists are
    // read.
    grid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetColLabelSize(wxGRID_AUTOSIZE);
    grid->DisableDragRowSize();
    grid->SetDefaultRowSize(20);
    grid->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    grid->SetLabelFont(normalFont);
    // Serves columns whose attributes set no editor of their own. The '\0' escape character turns
    // escaping off in wxSplit, so a backslash in an entry stays as it is.
    grid->SetDefaultEditor(new TGradeChoiceEditor(wxSplit(ExamChoiceEntries(kGradeTypeScale), ',', '\0')));
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->SetRowLabelSize(170);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // The grid scrolls: its columns and rows never size the window.
    grid->SetMinSize(wxSize(SZK_LOCAL::kLeastGridWidth, SZK_LOCAL::kLeastGridHeight));

    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
    periodRow->Add(periodButton, 0, wxRIGHT, 5);
    periodRow->Add(periodField, 0);
    auto* gridRow = new wxBoxSizer(wxVERTICAL);
    gridRow->Add(grid, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (toolbar)
        sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(periodRow, 0, wxALL, 5);
    sizer->Add(gridRow, 1, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);
    SetSize(800, 600);
    Centre();

    Bind(wxEVT_BUTTON, &TFEgzaminGrupa::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFEgzaminGrupa::OnCancel, this, wxID_CANCEL);
    if (toolbar)
        toolbar->Bind(wxEVT_TOOL, &TFEgzaminGrupa::OnTool, this);
    grid->Bind(wxEVT_GRID_SELECT_CELL, &TFEgzaminGrupa::OnCellSelected, this);
    grid->Bind(wxEVT_GRID_CELL_CHANGED, &TFEgzaminGrupa::OnCellChanged, this);
    grid->Bind(wxEVT_GRID_EDITOR_HIDDEN, &TFEgzaminGrupa::OnEditorHidden, this);
}

bool TFEgzaminGrupa::SetGroupPeriod(long parentRegisterListId, long groupId, long periodId)
{
    // registerList is not set here; Save and BuildSaveCommand take 0 in it as a list still to be
    // created.
    parentRegisterList = parentRegisterListId;
    group = groupId;
    period = periodId;
    ShowPeriod();
    if (mode == ReadOnlyMode)
        grid->EnableEditing(false);
    return LoadNewList();
}

bool TFEgzaminGrupa::SetRegisterList(long registerListId)
{
    registerList = registerListId;
    // Editing is switched off here and not in SetPrintMode, so that method has to be called before
    // this one.
    if (mode == ReadOnlyMode)
        grid->EnableEditing(false);
    return LoadSavedList();
}

bool TFEgzaminGrupa::SetGradeListPreview(long gradeListId)
{
    // Set before LoadSavedList, where a non-zero gradeList means a preview: the vocational grid
    // then takes the register list and the pupil from it.
    gradeList = gradeListId;
    if (toolbar)
        toolbar->Hide();
    mode = ReadOnlyMode;
    okButton->Hide();
    cancelButton->SetLabel(_("Zamknij"));
    grid->EnableEditing(false);
    Layout();
    return LoadSavedList();
}

void TFEgzaminGrupa::SetPrintMode()
{
    mode = ReadOnlyMode;
    // The label is more than a caption: OnOk compares it with the same text to choose between
    // printing and saving, so both places must change together.
    okButton->SetLabel(_("Drukuj"));
    cancelButton->SetLabel(_("Zamknij"));
    Layout();
    Centre();
}

void TFEgzaminGrupa::ShowPeriod()
{
    periodField->SetValue(FormatSchoolPeriod(period));
}

void TFEgzaminGrupa::ShowError(const wxString& text)
{
    // While it loads the window is not shown yet: over its opener.
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_ERROR, MessageParent(this));
}

// ---------------------------------------------------------------- loading

bool TFEgzaminGrupa::ReadPreviewedList()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"DANE\" ID_OCENA_LISTA=\"%ld\"/>", gradeList)))
        return false;
    pupilFilter = query.GetFieldLongOrZero("ID_KLIENT");
    registerList = query.GetFieldLongOrZero("ID_KL_LISTA");
    return true;
}

bool TFEgzaminGrupa::ReadRegisterList()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", registerList)))
        return false;
    group = query.GetFieldLongOrZero("ID_KATEGORIA");
    period = query.GetFieldLongOrZero("ID_OKRES");
    // The change counter is sent back unaltered with a save. A reload reads it anew, so the next
    // save carries the current one.
    listCounter = query.GetField("ZMIANA_NR");
    // Kept for ReloadPupils, which takes the pupils again from the parent list, not from the
    // stored one.
    parentRegisterList = query.GetFieldLongOrZero("NADRZEDNA");
    ShowPeriod();
    return true;
}

bool TFEgzaminGrupa::LoadEmptyGrades()
{
    // Id -1 is used for a list not stored yet. The answer still has to be attached, since
    // RecordCellValue looks through gradeTable and appends to it from the first edit on.
    if (!gradeQuery.Execute("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"-1\"/>"))
        return false;
    gradeTable.AttachQuery(gradeQuery);
    return LoadLayoutRows(-1);
}

bool TFEgzaminGrupa::LoadLayoutRows(long list)
{
    return layoutQuery.Execute(
        FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", list));
}

bool TFEgzaminGrupa::LoadGrades()
{
    const wxString command =
        gradeList != 0
            ? FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_OCENA_LISTA=\"%ld\"/>", gradeList)
            : FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", registerList);
    if (!gradeQuery.Execute(command))
        return false;
    gradeTable.AttachQuery(gradeQuery);
    gradeTable.SetSort(wxEmptyString);
    FillColumns();
    return true;
}

void TFEgzaminGrupa::SetColumns(const std::vector<TExamColumnSpec>& specs)
{
    wxGridUpdateLocker batch(grid);
    // The descriptions and the grid columns are cleared and refilled together, in the same order,
    // to keep index j valid for both.
    columns.Clear();
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols());
    grid->AppendCols(int(specs.size()));
    for (size_t j = 0; j < specs.size(); ++j)
    {
        const TExamColumnSpec& spec = specs[j];
        columns.Add(new TGradeColumn(spec.code, kExamPartKind, spec.gradeType, 0, nullptr));
        grid->SetColLabelValue(int(j), spec.caption);
        grid->SetColSize(int(j), spec.width);
        // Comes last in the step: it reads the type from the description just added and starts
        // from the width just set.
        ApplyColumnAttributes(int(j));
    }
    // Also when the columns are built again in a shown window (the
    // subjects' refresh): each as wide as its caption.
    FitGridColumnsToLabels(grid);
}

void TFEgzaminGrupa::ApplyColumnAttributes(int column)
{
    const int type = columns.Item(column)->gradeType;
    auto* attr = new wxGridCellAttr();
    attr->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // Names for these two types come from the derived window. An empty answer leaves the column
    // without a list, and as neither branch below fits, it keeps the grid's default editor.
    const wxString entries = type == kGradeTypeSubjectChoice || type == kGradeTypeLanguageChoice
                                 ? NameChoices(type)
                                 : ExamChoiceEntries(type);
    if (!entries.empty())
    {
        attr->SetEditor(new TGradeChoiceEditor(wxSplit(entries, ',', '\0')));
        // A column of names is as wide as its longest name (a wider text
        // would spill over its neighbour).
        if (type == kGradeTypeSubjectChoice || type == kGradeTypeLanguageChoice)
        {
            const wxFont font = grid->GetDefaultCellFont();
            int widest = 0;
            for (const wxString& name : wxSplit(entries, ',', '\0'))
            {
                int width = 0;
                grid->GetTextExtent(name, &width, nullptr, nullptr, nullptr, &font);
                widest = std::max(widest, width);
            }
            // The column is only ever widened here: with a width of 80 and a longest name of 150
            // pixels, max(80, 150 + 2 * 6) gives 162; with a longest name of 60 it stays 80.
            grid->SetColSize(column,
                             std::max(grid->GetColSize(column), widest + 2 * SZK_LOCAL::kNameCellPadding));
        }
    }
    else if (type == kGradeTypeWhole)
    {
        attr->SetEditor(new TWholeCellEditor());
        attr->SetRenderer(new wxGridCellNumberRenderer());
    }
    else if (type == kGradeTypePercent)
    {
        attr->SetEditor(new TDecimalCellEditor());
        attr->SetRenderer(new TDecimalCellRenderer(2));
    }
    // The grid takes over the attribute together with its editor and renderer, so nothing is
    // deleted here.
    grid->SetColAttr(column, attr);
}

bool TFEgzaminGrupa::LoadPupils(long list)
{
    const wxString command =
        pupilFilter != 0
            ? FormatCommand(
                  "<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\" FILTR=\"p.ID_KLIENT=%ld\"/>", list,
                  pupilFilter)
            : FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", list);
    if (!pupilQuery.Execute(command))
        return false;
    pupilTable.AttachQuery(pupilQuery);
    pupilTable.SetSort(wxEmptyString);
    AddPupilRows();
    return true;
}

void TFEgzaminGrupa::AddPupilRows()
{
    wxGridUpdateLocker batch(grid);
    // Row numbers match pupilTable only if the grid had no rows before, which is why the reloads
    // call ClearRows first.
    const int first = grid->GetNumberRows();
    if (pupilTable.GetIndexCount() > 0)
        grid->AppendRows(pupilTable.GetIndexCount());
    for (int i = 0; i < pupilTable.GetIndexCount(); ++i)
        LabelPupilRow(first + i, i);
}

void TFEgzaminGrupa::LabelPupilRow(int r, int pupilIndex)
{
    wxXmlNode* pupil = pupilTable.RowAt(pupilIndex);
    grid->SetRowLabelValue(r, ExamRowLabel(r, pupilTable.GetFieldOfRow(pupil, "NAZWISKO"),
                                           pupilTable.GetFieldOfRow(pupil, "IMIE")));
    // The call names no row, so one font is added for each pupil in turn, normal ones included, to
    // keep fonts and rows in step.
    grid->AddRowLabelFont(IsStruckOffStatus(pupilTable.GetFieldOfRow(pupil, "STATUS")) ? &struckFont
                                                                                       : &normalFont);
}

void TFEgzaminGrupa::ClearRows()
{
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    // The fonts go with the rows: left in place, they would stand before those added for the new
    // pupils.
    grid->ClearRowLabelFonts();
}

void TFEgzaminGrupa::FillColumns()
{
    // The shown text of every record by (code, pupil, part kind); the last
    // record of a key in answer order wins.
    std::map<std::tuple<wxString, wxString, wxString>, wxString> shown;
    TEngineRecordset* names = DisplayNames();
    const int code = gradeTable.GetColumnIndex("ID_PRZEDMIOT"),
              client = gradeTable.GetColumnIndex("ID_KLIENT"), kind = gradeTable.GetColumnIndex("PRZEDM_TYP"),
              type = gradeTable.GetColumnIndex("TYP_OCENY"), value = gradeTable.GetColumnIndex("OCENA");
    // Index 0 is taken as a missing column. Without one of the five the records cannot be keyed or
    // shown, so the cells stay as they are and AfterFill is not run.
    if (code == 0 || client == 0 || kind == 0 || type == 0 || value == 0)
        return;
    for (gradeTable.First(); !gradeTable.Eof(); gradeTable.Next())
    {
        const wxString gradeType = gradeTable.GetFieldAt(type);
        wxString text;
        const bool named = gradeType == "6" || gradeType == "7";
        // The branch is empty because the condition itself fills text when ChoiceName finds the
        // name. It has to come first: the names table is asked only when the window knows no name.
        if (named && ChoiceName(int(StrToLong(gradeType)), gradeTable.GetFieldAt(value), text))
        {
        }
        else if (names && named)
        {
            // The current row is put back after the display call, so that Next goes on from this
            // record even if the call moved it.
            wxXmlNode* row = gradeTable.GetCurrentRow();
            text = GradeDisplayText(gradeTable, names);
            gradeTable.SetCurrentRow(row);
        }
        else
            text = GradeDisplayTextOf(gradeType, gradeTable.GetFieldAt(value));
        shown[std::make_tuple(gradeTable.GetFieldAt(code), gradeTable.GetFieldAt(client),
                              gradeTable.GetFieldAt(kind))] = std::move(text);
    }
    wxGridUpdateLocker batch(grid);
    for (int r = 0; r < grid->GetNumberRows() && r < pupilTable.GetIndexCount(); ++r)
    {
        const wxString client = pupilTable.GetFieldOfRow(pupilTable.RowAt(r), "ID_KLIENT");
        for (size_t j = 0; j < columns.GetCount(); ++j)
        {
            const TGradeColumn* c = columns.Item(j);
            // Keys are compared as text. A column with code 45 and part kind 1 looks for ("45",
            // pupil id, "1"), so the numbers must be formatted just as the records hold them.
            const auto found = shown.find(
                std::make_tuple(SZK_LOCAL::Text(c->subjectId), client, wxString::Format("%d", c->partKind)));
            // A pair without a record is not touched; the reloads build the rows anew before
            // refilling, so such a cell is blank.
            if (found != shown.end())
                grid->SetCellValue(r, int(j), found->second);
        }
    }
    AfterFill();
}

// ---------------------------------------------------------------- editing

wxString TFEgzaminGrupa::CellToValue(int row, int column)
{
    return ExamCellToValue(grid->GetCellValue(row, column), columns.Item(column)->gradeType,
                           [this](int type, const wxString& text, wxString& value)
                           { return LookUpName(type, text, value); });
}

bool TFEgzaminGrupa::LookUpName(int, const wxString&, wxString&)
{
    return false;
}

wxString TFEgzaminGrupa::NameChoices(int) const
{
    return wxString();
}

void TFEgzaminGrupa::RecordCellValue(int row, int column)
{
    if (row < 0 || row >= pupilTable.GetIndexCount() || column < 0 || size_t(column) >= columns.GetCount())
        return;
    const wxString client = pupilTable.GetFieldOfRow(pupilTable.RowAt(row), "ID_KLIENT");
    const TGradeColumn* c = columns.Item(column);
    const wxString code = SZK_LOCAL::Text(c->subjectId);
    const wxString kind = wxString::Format("%d", c->partKind);
    const wxString value = CellToValue(row, column);
    // The key is pupil, code and part kind. An existing record only gets a new OCENA, even an
    // empty one; otherwise a record is appended with all the fields FillColumns reads.
    for (gradeTable.First(); !gradeTable.Eof(); gradeTable.Next())
        if (gradeTable.GetField("ID_KLIENT") == client && gradeTable.GetField("ID_PRZEDMIOT") == code &&
            gradeTable.GetField("PRZEDM_TYP") == kind)
        {
            gradeTable.SetField(gradeTable.GetCurrentRow(), "OCENA", value);
            return;
        }
    wxXmlNode* added = gradeTable.AppendRow();
    gradeTable.SetField(added, "ID_KLIENT", client);
    gradeTable.SetField(added, "ID_PRZEDMIOT", code);
    gradeTable.SetField(added, "PRZEDM_TYP", kind);
    gradeTable.SetField(added, "TYP_OCENY", wxString::Format("%d", c->gradeType));
    gradeTable.SetField(added, "OCENA", value);
}

void TFEgzaminGrupa::TypeCell(int row, int column, const wxString& text)
{
    // wxGrid sends no cell-changed event for SetCellValue, so the value is recorded by hand.
    // Nothing is added to typedCells on this path.
    grid->SetCellValue(row, column, text);
    RecordCellValue(row, column);
}

void TFEgzaminGrupa::OnCellSelected(wxGridEvent& event)
{
    selectedRow = event.GetRow();
    event.Skip();
}

void TFEgzaminGrupa::OnCellChanged(wxGridEvent& event)
{
    RecordCellValue(event.GetRow(), event.GetCol());
    // Kept by pupil id and column code, not by row and column number, so TypedValues can find the
    // cell after the rows were rebuilt.
    if (event.GetRow() < pupilTable.GetIndexCount())
        typedCells.emplace(pupilTable.GetFieldOfRow(pupilTable.RowAt(event.GetRow()), "ID_KLIENT"),
                           columns.Item(event.GetCol())->subjectId);
}

std::vector<TShownValue> TFEgzaminGrupa::TypedValues()
{
    std::vector<TShownValue> out;
    for (const auto& [client, code] : typedCells)
    {
        // An entry whose pupil or column is gone gives nothing. For pupil 12 and code 45 the key
        // is "12/45", the description is the pupil's name and the column caption, and the value is
        // what the cell holds now.
        for (int r = 0; r < grid->GetNumberRows() && r < pupilTable.GetIndexCount(); ++r)
        {
            wxXmlNode* p = pupilTable.RowAt(r);
            if (pupilTable.GetFieldOfRow(p, "ID_KLIENT") != client)
                continue;
            for (int c = 0; c < int(columns.GetCount()); ++c)
            {
                if (columns.Item(c)->subjectId == code)
                    out.push_back({client + "/" + LongToStr(code),
                                   pupilTable.GetFieldOfRow(p, "NAZWISKO") + " " +
                                       pupilTable.GetFieldOfRow(p, "IMIE") + ", " + grid->GetColLabelValue(c),
                                   grid->GetCellValue(r, c)});
            }
        }
    }
    return out;
}

void TFEgzaminGrupa::OnEditorHidden(wxGridEvent& event)
{
    grid->SetFocus();
    event.Skip();
}

void TFEgzaminGrupa::OnTool(wxCommandEvent& event)
{
    if (event.GetId() == GradeToolRefreshPersons)
        RefreshPupils();
    else
        OnExtraTool(event.GetId());
}

void TFEgzaminGrupa::OnExtraTool(int) {}

bool TFEgzaminGrupa::ReloadPupils()
{
    // Unsaved edits are not lost with the rows, as gradeTable keeps them and FillColumns puts them
    // back for pupils still listed. A pupil no longer on the parent list has no row and so is left
    // out of the save.
    ClearRows();
    if (!LoadPupils(parentRegisterList))
        return false;
    FillColumns();
    return true;
}

void TFEgzaminGrupa::RefreshPupils()
{
    if (wxMessageBox(_(L"Czy odświeżyć listę osób?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    ReloadPupils();
}

// ---------------------------------------------------------------- ending

void TFEgzaminGrupa::OnCancel(wxCommandEvent&)
{
    // SetGradeListPreview hides OK; nothing can be edited there, so the window closes without a
    // question.
    if (!okButton->IsShown())
    {
        EndDialogWith(*this, wxID_CANCEL);
        return;
    }
    if (wxMessageBox(_(L"Czy chcesz zakończyć edycję?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) ==
        wxYES)
        EndDialogWith(*this, wxID_CANCEL);
}

void TFEgzaminGrupa::OnOk(wxCommandEvent&)
{
    if (okButton->GetLabel() == _("Drukuj"))
    {
        Print();
        return;
    }
    // Without rows the command would hold no pupils, so saving is refused and the window stays
    // open.
    if (grid->GetNumberRows() == 0)
    {
        ShowError(_(L"Brak danych uczniów"));
        return;
    }
    if (!Save())
        return;
    wxMessageBox(_(L"Dane zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
}

wxString TFEgzaminGrupa::BuildSaveCommand()
{
    // The nesting is: the outer command, the class list with its pupils, the derived window's
    // part, then for each pupil a grade-list line followed by the results.
    wxString text = "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\">";
    text += "<KL_LISTA TYP_AKCJI=\"ZAPIS\">\n";
    // Id 0 means a list not stored yet. A stored one sends its id and the counter read with it.
    if (registerList == 0)
        text += FormatCommand(
            "<KL_LISTA_NOWA TYP=\"%d\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"%ld\"/>\n",
            RegisterListKind(), group, period, parentRegisterList);
    else
        text += FormatCommand(
            "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" TYP=\"%d\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
            "NADRZEDNA=\"%ld\" ZMIANA_NR=\"%s\"/>\n",
            registerList, RegisterListKind(), group, period, parentRegisterList, listCounter);
    for (int i = 0; i < pupilTable.GetIndexCount(); ++i)
    {
        wxXmlNode* p = pupilTable.RowAt(i);
        text += FormatCommand(
            "<KLIENT ID_KLIENT=\"%s\" POZYCJA=\"%s\" NAZWISKO=\"%s\" IMIE=\"%s\" STATUS=\"%s\"/>\n",
            pupilTable.GetFieldOfRow(p, "ID_KLIENT"), pupilTable.GetFieldOfRow(p, "POZYCJA"),
            pupilTable.GetFieldOfRow(p, "NAZWISKO"), pupilTable.GetFieldOfRow(p, "IMIE"),
            pupilTable.GetFieldOfRow(p, "STATUS"));
    }
    text += "</KL_LISTA>\n";
    text += OwnSavePart();
    if (registerList != 0)
        text += FormatCommand("<LISTA_OCEN_EDYTUJ ID_KL_LISTA=\"%ld\" ZMIANA_NR=\"%s\"/>\n", registerList,
                              listCounter);
    PrepareGradeLines();
    for (int r = 0; r < grid->GetNumberRows() && r < pupilTable.GetIndexCount(); ++r)
    {
        wxXmlNode* p = pupilTable.RowAt(r);
        const wxString client = pupilTable.GetFieldOfRow(p, "ID_KLIENT");
        // The order matters: the vocational grid's result lines carry no pupil id, so only their
        // place after this line ties them to the pupil.
        text +=
            FormatCommand("<OCENA_LISTA_NOWA ID_KLIENT=\"%s\" ID_OKRES=\"%ld\" TYP=\"%d\" STATUS=\"%s\"/>\n",
                          client, period, GradeListKind(), pupilTable.GetFieldOfRow(p, "STATUS"));
        text += GradeLines(r, client);
    }
    return text + "</OCENA_LISTA>";
}

bool TFEgzaminGrupa::Save()
{
    if (registerList != 0)
    {
        // The rows have to go first, because LoadSavedList appends the pupils to those already
        // present; the columns need no such step, as SetColumns replaces them.
        const auto reload = [this]
        {
            ClearRows();
            return LoadSavedList();
        };
        // TypedValues is passed as a function, so the cells are read at the moment it is called
        // and not when the save starts.
        return SaveEditOrOfferReload(this, BuildSaveCommand(), nullptr, reload,
                                     [this] { return TypedValues(); });
    }
    TEngineQuery query;
    if (query.ExecuteWrite(BuildSaveCommand(), false))
        return true;
    // While writes are off the refusal has been shown already.
    if (WritesAllowed)
        ShowError(query.GetDescription());
    return false;
}

wxString TFEgzaminGrupa::BuildPrintPage()
{
    std::vector<wxString> captions, labels;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        captions.push_back(grid->GetColLabelValue(c));
    std::vector<std::vector<wxString>> cells;
    // The page is taken from the grid and not from the tables, so it needs a loaded grid; labels
    // and cells grow together, one entry per row.
    for (int r = 0; r < grid->GetNumberRows(); ++r)
    {
        labels.push_back(grid->GetRowLabelValue(r));
        std::vector<wxString> row;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            row.push_back(grid->ShownCellValue(r, c));
        cells.push_back(std::move(row));
    }
    return ExamGridPrintPage(GetTitle(), periodField->GetValue(), captions, labels, cells);
}

void TFEgzaminGrupa::Print()
{
    ShowPrintout(this, BuildPrintPage(), SZK_LOCAL::kLandscapePreset, 1);
}
} // namespace szk
