/*
 * Shows one grade list as a grid, with a row for each pupil and a column for each graded part of a
 * subject, and builds the command that saves it. InitNewList starts a list from a register,
 * OpenList reads a stored one, and both load subjects before persons and persons before the cells.
 * Grid row r is the r-th person of personTable, and grid column firstGradeColumn + i is
 * columns[i]; nearly every method leans on these two rules. A typed grade goes from its cell into
 * gradeTable, from which the row colours are worked out, while the save command reads the cells
 * themselves.
 */
#include "grades/grid/TPOcenyGrupa.h"
#include "controls/TDecimalCellEditor.h"
#include "controls/TDecimalCellRenderer.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/GradeCodes.h"
#include "core/PrintoutViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TPromotionAnalysis.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include "grades/certificate/TGradeGridDataCommands.h"
#include "grades/grid/GradeListSaveCommand.h"
#include "grades/grid/TGradeChoiceEditor.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/wxGrid1.h"
#include "grades/subjectlists/TFPrzedmiotLista_EdycjaListyOcen.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kEditMode = 1;
constexpr int kPreviewMode = 2;
constexpr int kGradeColumnWidth = 80;
// The type under which a grade list keeps its own copy of the subjects; ReadList looks the copy up
// by it, with the grade list's id as the owner.
constexpr int kOwnSubjectListType = 5;
constexpr int kCertificateSubjectListType = 4;
constexpr int kPrintPagePreset = 7;
// Both statuses are 2 but belong to different records: the first to a pupil on the list, the
// second to a whole register list.
constexpr int kStruckOffStatus = 2;
constexpr int kDeletedRegisterStatus = 2;
constexpr int kClassRegisterType = 1;
constexpr int kActiveStatus = 1;
constexpr const char* kStruckFontDescription = "0;-11;0;0;0;400;0;0;1;238;3;2;1;34;Arial";

// Gives 0 for empty text and for text that is no number, which callers read as "none". A sign, as
// in "-5", is left to ToLong, and "12 " fails there because of its trailing blank but gives 12
// once trimmed.
long NumberOf(const wxString& text)
{
    // Ids and codes are plain digits, read here: a sheet reads thousands.
    if (long digits = 0; szk::ReadPlainDigits(text, digits))
        return digits;
    long value = 0;
    if (text.ToLong(&value))
        return value;
    wxString t = text;
    return t.Trim(true).Trim(false).ToLong(&value) ? value : 0;
}

void Error(wxWindow* parent, const wxString& text)
{
    // A new list is loaded before its window is shown: over its opener.
    wxMessageBox(text, _("Błąd"), wxOK | wxICON_EXCLAMATION, MessageParent(parent));
}

// Only the Yes button counts as consent; closing the box is a No.
bool Ask(wxWindow* parent, const wxString& text)
{
    return wxMessageBox(text, _("Pytanie"), wxYES_NO | wxICON_QUESTION, MessageParent(parent)) == wxYES;
}

// The semester digit at the end of a period text read as its name.
wxString PeriodCellText(const wxString& column, const wxString& value)
{
    if (column != "OKRES")
        return value;
    // The search runs from the end, so "rok szkolny 1" splits into "rok szkolny" and "1" and reads
    // "rok szkolny jesienny". Text with another ending comes back unchanged.
    const int blank = value.Find(' ', true);
    const wxString last = blank == wxNOT_FOUND ? value : value.Mid(blank + 1);
    const wxString before = blank == wxNOT_FOUND ? wxString() : value.Left(blank);
    if (last == "1")
        return before + " jesienny";
    if (last == "2")
        return before + " wiosenny";
    return value;
}

// A stored cell as read: itself unless it holds an escape.
const wxString& ReadCell(const wxString& stored, wxString& read)
{
    // The result refers either to the stored text or to the caller's buffer, so it holds only
    // until that buffer is used again. Two cells needed at the same time take two buffers.
    if (stored.find('&') == wxString::npos)
        return stored;
    read = XmlUnescape(stored);
    return read;
}

// Plain digits hold no escape, so the usual id is read without unescaping; anything else is
// unescaped first and then read with NumberOf's rules.
long NumberOfStored(const wxString& stored)
{
    if (long digits = 0; szk::ReadPlainDigits(stored, digits))
        return digits;
    wxString read;
    return NumberOf(ReadCell(stored, read));
}

// Orders pairs of texts, and finds them by a pair of references.
struct PairLess
{
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const
    {
        // Compares the first texts and, when they are equal, the second. The arguments may be
        // pairs of strings or of references, so a look-up in the map copies no text.
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    }
};

// Whether two subject lists hold the same columns and cells, in answer
// order, but for the columns that name the list itself.
bool SameSubjects(TEngineRecordset& a, TEngineRecordset& b)
{
    static const wxString leftOut[] = {"ID_PRZEDM_LISTA", "TYP", "LICZBA"};
    auto compared = [](TEngineRecordset& table)
    {
        std::vector<int> numbers;
        // Columns are numbered from 1, so the last one is the count itself.
        for (int c = 1; c <= table.GetColumnCount(); ++c)
        {
            const wxString name = table.GetColumnName(c);
            if (std::find(std::begin(leftOut), std::end(leftOut), name) == std::end(leftOut))
                numbers.push_back(c);
        }
        return numbers;
    };
    const std::vector<int> inA = compared(a), inB = compared(b);
    if (inA.size() != inB.size())
        return false;
    // Names are compared position by position: the same columns in another order count as a
    // difference.
    for (size_t i = 0; i < inA.size(); ++i)
        if (a.GetColumnName(inA[i]) != b.GetColumnName(inB[i]))
            return false;
    // One buffer for each table, since a cell of both is held at the same time.
    wxString bufferA, bufferB;
    // The comparison moves the current row of both tables and does not put it back.
    a.First();
    b.First();
    for (; !a.Eof() && !b.Eof(); a.Next(), b.Next())
    {
        for (size_t i = 0; i < inA.size(); ++i)
        {
            const wxString& x = a.StoredCellAt(inA[i], bufferA);
            const wxString& y = b.StoredCellAt(inB[i], bufferB);
            // Texts stored alike are alike; else they are compared as read.
            if (x != y && XmlUnescape(x) != XmlUnescape(y))
                return false;
        }
    }
    // Both tables must end together; a list that only gained or lost rows at its end is different
    // too.
    return a.Eof() && b.Eof();
}

wxFont StruckFont()
{
    wxFont font(wxFontInfo(wxSize(0, 11)).FaceName("Arial").Strikethrough().Encoding(wxFONTENCODING_CP1250));
    wxFont described;
    // The described font is taken only if the system accepted the description and kept the
    // strike-through; otherwise the font built above serves, so struck-off pupils stay
    // recognisable.
    if (described.SetNativeFontInfoUserDesc(kStruckFontDescription) && described.IsOk() &&
        described.GetStrikethrough())
        return described;
    return font;
}
} // namespace SZK_LOCAL
} // namespace

// Builds the controls, lays them out and binds the events; the grid stays empty until InitNewList
// or OpenList fills it. The style argument is not used.
TPOcenyGrupa::TPOcenyGrupa(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    // The grades and the pupils' list rows are read cell by cell where they
    // lie in the answer's text.
    gradeQuery.KeepTableRowsAsText(true);
    listRowQuery.KeepTableRowsAsText(true);
    vocationPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // The boxes are created before the controls they frame, as wxWidgets expects when these are
    // siblings of the box.
    auto* periodBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* gridBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    certificatePanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    toolbar = new TOcenyToolbar(this, wxID_ANY);
    periodButton = new wxButton(this, 1, _("Okres"));
    periodText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    auto* certificateLabel = new wxStaticText(certificatePanel, wxID_ANY, _("Świadectwo"));
    certificateText = new wxTextCtrl(certificatePanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
    auto* vocationLabel = new wxStaticText(vocationPanel, wxID_ANY, _("Zawód"));
    vocationText = new wxTextCtrl(vocationPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    grid = new wxGrid1(this, 1, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);

    // The period is shown here, not chosen: both controls are disabled, and ShowPeriod sets the
    // text.
    periodButton->Disable();
    periodText->Disable();
    periodText->SetMinSize(wxSize(250, -1));
    certificateText->SetMinSize(wxSize(200, -1));
    vocationText->SetMinSize(wxSize(200, -1));

    auto* certificateSizer = new wxBoxSizer(wxHORIZONTAL);
    certificateSizer->Add(certificateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    certificateSizer->Add(certificateText, 1, wxALIGN_CENTER_VERTICAL);
    certificatePanel->SetSizer(certificateSizer);
    auto* vocationSizer = new wxBoxSizer(wxHORIZONTAL);
    vocationSizer->Add(vocationLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    vocationSizer->Add(vocationText, 1, wxALIGN_CENTER_VERTICAL);
    vocationPanel->SetSizer(vocationSizer);

    auto* main = new wxFlexGridSizer(4, 1, 0, 0);
    main->Add(toolbar, 0, wxEXPAND);
    auto* periodRow = new wxStaticBoxSizer(periodBox, wxHORIZONTAL);
    auto* periodLine = new wxBoxSizer(wxHORIZONTAL);
    periodLine->Add(periodButton, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    periodLine->Add(periodText, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 20);
    periodLine->Add(certificatePanel, 1, wxEXPAND);
    periodLine->Add(vocationPanel, 1, wxEXPAND);
    periodRow->Add(periodLine, 1, wxEXPAND);
    main->Add(periodRow, 0, wxEXPAND);
    auto* gridRow = new wxStaticBoxSizer(gridBox, wxHORIZONTAL);
    gridRow->Add(grid, 1, wxEXPAND | wxFIXED_MINSIZE);
    main->Add(gridRow, 1, wxEXPAND);
    // Rows count from 0: the toolbar is 0, the period box 1 and the grid box 2, so the spare
    // height goes to the grid.
    main->AddGrowableRow(2);
    main->AddGrowableCol(0);
    SetSizer(main);
    main->Fit(this);

    // The fonts are set before SetUpGrid, which gives normalFont to the labels. AddPersonRows
    // later hands the grid the addresses of both, so they have to live as long as the grid.
    struckFont = SZK_LOCAL::StruckFont();
    normalFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SetUpGrid();
    SetSearchAccelerator(this);
    // Each panel stays hidden until there is something to show: ShowCertificateTemplate reveals
    // the first, SetVocation the second.
    certificatePanel->Hide();
    vocationPanel->Hide();
    mode = SZK_LOCAL::kEditMode;
    failColour = wxColour(255, 205, 205);
    passColour = wxColour(205, 255, 205);
    plainColour = *wxWHITE;

    grid->Bind(wxEVT_GRID_SELECT_CELL, &TPOcenyGrupa::OnCellSelected, this);
    grid->Bind(wxEVT_GRID_CELL_CHANGED, &TPOcenyGrupa::OnCellChanged, this);
    grid->Bind(wxEVT_GRID_EDITOR_HIDDEN, &TPOcenyGrupa::OnEditorHidden, this);
    const std::pair<int, void (TPOcenyGrupa::*)(wxCommandEvent&)> tools[] = {
        {GradeToolRefreshPersons, &TPOcenyGrupa::OnRefreshPersons},
        {GradeToolRefreshSubjects, &TPOcenyGrupa::OnRefreshSubjects},
        {GradeToolAdditionalData, &TPOcenyGrupa::OnAdditionalData},
        {GradeToolGradeDescription, &TPOcenyGrupa::OnGradeDescription},
        {GradeToolSerialAdditionalData, &TPOcenyGrupa::OnSerialAdditionalData},
        {GradeToolViewSubjects, &TPOcenyGrupa::OnViewSubjects},
        {GradeToolFillFinalGrades, &TPOcenyGrupa::OnFillFinalGrades},
        {GradeToolCopyGrades, &TPOcenyGrupa::OnCopyGrades},
        {GradeToolAnalyseFinalGrades, &TPOcenyGrupa::OnAnalyseFinalGrades},
        {GradeToolEditSubjects, &TPOcenyGrupa::OnEditSubjects},
        {GradeToolSerialGrades, &TPOcenyGrupa::OnSerialGrades},
        {GradeToolExport, &TPOcenyGrupa::OnExport},
    };
    // All handlers are bound once, for tools not yet on the bar as well, so the toolbar can add
    // and delete tools later without any new binding.
    for (const auto& [tool, handler] : tools)
        toolbar->Bind(wxEVT_TOOL, handler, this, tool);
}

TPOcenyGrupa::~TPOcenyGrupa() = default;

// Runs once, from the constructor, because a wxGrid may be created only once. It starts with no
// rows and columns; these are appended at loading and deleted by DeleteAllRows and
// DeleteAllColumns.
void TPOcenyGrupa::SetUpGrid()
{
    grid->CreateGrid(0, 0);
    grid->SetColLabelSize(50);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetRowLabelSize(170);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetLabelFont(normalFont);
    grid->DisableDragRowSize();
    grid->SetDefaultRowSize(20);
    // Every column holds grades or attendance, whose cells have the window's
    // colour; a row's colour (a row attribute) stands above it.
    grid->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // The grid owns this editor. It is an empty choice list that accepts no other text, and it
    // serves the columns to which ApplyColumnAttributes gives no editor of their own.
    grid->SetDefaultEditor(new wxGridCellChoiceEditor(0, nullptr, false));
}

// Empties the panel for another list. Loading appends to the grid and keeps a parent subject list
// that is already set, so a panel that has shown one list has to pass through here before the
// next.
void TPOcenyGrupa::Reset()
{
    // An edit still open ends here, before its list is emptied.
    grid->DisableCellEditControl();
    {
        wxGridUpdateLocker batch(grid);
        DeleteAllColumns();
        DeleteAllRows();
        grid->ClearSelection();
        grid->Scroll(0, 0);
    }
    columns.Clear();
    // The last list's answers are freed here, not when the next list's
    // commands replace them.
    for (auto [table, query] :
         {std::pair{&subjectTable, &subjectQuery}, std::pair{&personTable, &personQuery},
          std::pair{&listRowTable, &listRowQuery}, std::pair{&gradeTable, &gradeQuery}})
    {
        // The table lets go of its rows before the query that holds them is cleared, because rows
        // kept as text are read where they lie in the answer.
        table->Attach(nullptr, wxString());
        query->Clear();
    }
    typedCells.clear();
    listCounter.clear();
    currentColumn = nullptr;
    registerListId = gradeListId = groupId = periodCode = 0;
    ownSubjectListId = parentSubjectListId = 0;
    listType = kGradeListSemesterGrades;
    // This 1 belongs to the semester grades list: AddListTypeTools sets another row type for the
    // other three types and relies on this one here.
    rowType = 1;
    vocationId = 0;
    hasAttendanceColumn = firstGradeColumn = 0;
    postSecondary = 0;
    subjectListType = 0;
    // No cell is selected yet; OnCellSelected sets the pair.
    selectedRow = -1;
    selectedColumn = 0;
    mode = SZK_LOCAL::kEditMode;
    toolbar->Reset();
    // The period's text stays: every list sets it, mostly to the same text.
    certificateText->Clear();
    vocationText->Clear();
    // The layout is done again only if a panel was really showing.
    if (certificatePanel->IsShown() || vocationPanel->IsShown())
    {
        certificatePanel->Hide();
        vocationPanel->Hide();
        Layout();
    }
}

wxString TPOcenyGrupa::GetPeriodText() const
{
    return periodText->GetValue();
}

void TPOcenyGrupa::ShowPeriod(const wxString& text)
{
    // The period's long text shown whole.
    periodText->SetValue(text);
    // At least 250 pixels, else the text's width plus 24: a text of 200 pixels gives 250, one of
    // 300 gives 324.
    const wxSize least(std::max(250, periodText->GetTextExtent(text).x + 24), -1);
    // Laid out again only for another width: a list read again keeps its place.
    if (least == periodText->GetMinSize())
        return;
    periodText->SetMinSize(least);
    Layout();
}

// The text counts only while its panel is shown, so a list without a certificate gives an empty
// string. GetVocationText follows the same rule.
wxString TPOcenyGrupa::GetCertificateText() const
{
    return certificatePanel->IsShown() ? certificateText->GetValue() : wxString();
}

wxString TPOcenyGrupa::GetVocationText() const
{
    return vocationPanel->IsShown() ? vocationText->GetValue() : wxString();
}

// ---------------------------------------------------------------- loading

void TPOcenyGrupa::SetVocation(long vocation)
{
    // The id is kept even if the name cannot be read below, since LoadPersons uses it to pick the
    // pupils; the caller has to set it before the persons are loaded.
    vocationId = vocation;
    if (vocation == 0)
    {
        if (vocationPanel->IsShown())
        {
            vocationPanel->Hide();
            Layout();
        }
        return;
    }
    TEngineQuery q;
    if (q.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", vocation)))
    {
        vocationText->SetValue(q.GetField("WARTOSC_TEKST"));
        vocationPanel->Show();
        Layout();
    }
}

// Sets the row type for the save command along with the tools. It runs once for each list and
// needs listType set; a list read again skips it, as its tools already stand.
void TPOcenyGrupa::AddListTypeTools()
{
    switch (listType)
    {
    case kGradeListSemesterGrades:
        toolbar->AddSemesterGradesTools();
        break;
    case kGradeListCertificate:
        rowType = 4;
        toolbar->AddCertificateTools();
        break;
    case kGradeListSemesterClassification:
        rowType = 5;
        toolbar->AddSemesterClassificationTools();
        break;
    case kGradeListFinalClassification:
        rowType = 6;
        toolbar->AddFinalClassificationTools();
        break;
    default:
        break;
    }
}

// Starts a list that has no id yet. For semester grades the given subject list is ignored and
// LoadNewList looks one up; the other three types take it as the parent. An unknown type leaves
// listType as Reset or the last list set it.
bool TPOcenyGrupa::InitNewList(long registerList, long group, long period, int type, long subjectList)
{
    registerListId = registerList;
    groupId = group;
    periodCode = period;
    if (type == kGradeListSemesterGrades || type == kGradeListCertificate ||
        type == kGradeListSemesterClassification || type == kGradeListFinalClassification)
    {
        if (type != kGradeListSemesterGrades)
            parentSubjectListId = subjectList;
        listType = type;
        AddListTypeTools();
        // Comes after parentSubjectListId is set, because the template is found through that list.
        if (type == kGradeListCertificate)
            ShowCertificateTemplate();
    }
    ShowPeriod(FormatSchoolPeriod(periodCode));
    return LoadNewList();
}

// Loads the subjects and the persons of the register, then gets the list rows and the grades as
// tables to append to. False means the list could not be built; the grid may be partly filled by
// then.
bool TPOcenyGrupa::LoadNewList()
{
    if (parentSubjectListId == 0)
    {
        // Final classification has a subject list of its own kind, except when postSecondary is 1;
        // then, as for the other types, the teaching list is asked for.
        const int kind = listType == kGradeListFinalClassification && postSecondary != 1
                             ? kFinalClassificationSubjectList
                             : kTeachingSubjectList;
        long found = 0;
        TEngineQuery q;
        q.GetId(
            FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" TYP_LISTY=\"%d\"/>",
                          groupId, kind),
            found, false);
        parentSubjectListId = found;
        // The answer of GetId is not tested: a found id of 0 covers both a failed request and a
        // group without a list.
        if (parentSubjectListId == 0)
        {
            SZK_LOCAL::Error(this, kind == kFinalClassificationSubjectList
                                       ? _(L"Lista przedmiotów nauczania dla grupy i nadrzędnych nie jest "
                                           L"zdefiniowana.\nTworzy się ją w gałęzi grupy: Dane → Lista "
                                           L"przedmiotów → Klasyfikacja końcowa.")
                                       : _(L"Lista przedmiotów nauczania dla grupy i nadrzędnych nie jest "
                                           L"zdefiniowana.\nTworzy się ją w gałęzi grupy: Dane → Lista "
                                           L"przedmiotów → Bieżąca (z planu nauczania grupy narzędziem "
                                           L"importu)."));
            return false;
        }
    }
    // Subjects come first, because adding the person rows also sets the column editors, which
    // needs the columns in place.
    if (!LoadSubjects(parentSubjectListId) || !LoadPersons(registerListId))
        return false;
    // The new list has no id, so -1 is sent in its place. StoreGrade later appends the typed
    // grades to this table.
    if (!gradeQuery.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", -1L)))
        return false;
    gradeTable.AttachQuery(gradeQuery);
    gradeTable.SetSort(wxEmptyString);
    if (!listRowQuery.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", -1L)))
        return false;
    listRowTable.AttachQuery(listRowQuery);
    listRowTable.SetSort(wxEmptyString);
    // Each pupil gets a list row holding only the id, so that later look-ups by person find one.
    for (personTable.First(); !personTable.Eof(); personTable.Next())
    {
        const wxString person = personTable.GetField("ID_KLIENT");
        listRowTable.SetField(listRowTable.AppendRow(), "ID_KLIENT", person);
    }
    listRowTable.SetSort(wxEmptyString);
    return true;
}

// Opens a stored list for the first time: the tools of its type are added, the typed cells
// forgotten and, outside preview, a changed subject list is reported.
bool TPOcenyGrupa::OpenList(long gradeList)
{
    return ReadList(gradeList, true);
}

// Reads the same list again from the start. The grid is emptied first because ReadList appends; if
// reading fails, it stays empty or partly filled.
bool TPOcenyGrupa::ReloadList()
{
    DeleteAllColumns();
    DeleteAllRows();
    if (!ReadList(gradeListId, false))
        return false;
    // The columns built anew as wide as when the window was shown.
    FitColumnsToCaptions(this);
    return true;
}

// The steps depend on one another: the header gives the type, period and vocation, these steer the
// subjects and persons, and only then are there cells for attendance and grades.
bool TPOcenyGrupa::ReadList(long gradeList, bool first)
{
    gradeListId = gradeList;
    // Read again, the cells typed before stay named so that their values can
    // be shown beside what was read.
    if (first)
        typedCells.clear();
    TEngineQuery header;
    if (!header.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", gradeListId)))
        return false;
    groupId = header.GetFieldLong("ID_KATEGORIA");
    periodCode = header.GetFieldLong("ID_OKRES");
    registerListId = header.GetFieldLong("NADRZEDNA");
    listType = int(header.GetFieldLong("TYP"));
    // Kept as read and sent back unchanged in the save command's header.
    listCounter = header.GetField("ZMIANA_NR");
    // Before LoadPersons, which asks for the pupils of this vocation only when the id is not 0.
    SetVocation(header.GetFieldLong("ID_ZAWOD"));
    if (first)
        AddListTypeTools();
    ShowPeriod(FormatSchoolPeriod(periodCode));

    long own = 0;
    TEngineQuery id;
    // The grade list has its own copy of the subjects, so a later change to the group's list does
    // not alter the columns unasked.
    if (!id.GetId(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\"/>",
                          gradeListId, SZK_LOCAL::kOwnSubjectListType, periodCode),
            own))
        return false;
    ownSubjectListId = own;
    if (ownSubjectListId == 0)
    {
        SZK_LOCAL::Error(this, _("Błąd określenia listy przedmiotów"));
        return false;
    }
    if (!LoadSubjects(ownSubjectListId) || !LoadPersons(gradeListId))
        return false;
    if (!listRowQuery.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", gradeListId)))
        return false;
    listRowTable.AttachQuery(listRowQuery);
    listRowTable.SetSort(wxEmptyString);
    // Before FillGrades, which colours the rows at its end and reads the attendance cells to do
    // so; in the other order the rows would be coloured by empty attendance.
    FillAttendance(listRowTable, true);
    if (!gradeQuery.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", gradeListId)))
        return false;
    gradeTable.AttachQuery(gradeQuery);
    gradeTable.SetSort(wxEmptyString);
    FillGrades(gradeTable, true);
    if (!first)
        return true;
    // LoadSubjects has by now taken the parent list's id from the subject list's header if it was
    // not known, and the template is found through that id.
    if (listType == kGradeListCertificate)
        ShowCertificateTemplate();
    // Last, because it compares with the loaded subjects and may load the columns anew. In preview
    // nothing may be refreshed, so the question is not asked.
    if (mode != SZK_LOCAL::kPreviewMode)
        CheckSubjectListChanged();
    return true;
}

// Gives the cells typed since the list was opened with what they show now. The set holds keys, not
// values, so each cell is found again by person, subject and part, and one whose pupil or column
// is gone is left out.
std::vector<TShownValue> TPOcenyGrupa::TypedValues()
{
    std::vector<TShownValue> out;
    for (const auto& [person, subject, part] : typedCells)
    {
        int row = 0;
        // Counting the persons up to the match gives the grid row, as both stand in the same
        // order.
        for (personTable.First(); !personTable.Eof() && personTable.GetField("ID_KLIENT") != person;
             personTable.Next())
            ++row;
        if (personTable.Eof() || row >= grid->GetNumberRows())
            continue;
        int column = -1;
        // Subject 0 is the key under which OnCellChanged records the list's attendance column,
        // always grid column 0.
        if (subject == 0 && hasAttendanceColumn != 0)
            column = 0;
        for (size_t i = 0; column < 0 && i < columns.GetCount(); ++i)
        {
            if (columns[i]->subjectId == subject && columns[i]->partKind == part)
                column = firstGradeColumn + int(i);
        }
        if (column < 0)
            continue;
        const wxString label = grid->GetColLabelValue(column);
        // The key reads person/subject/part, so pupil 17's oral exam in subject 42 is "17/42/3".
        // The caption is cut at the label's first line break: "NAZWA\n FREKW." leaves "NAZWA".
        out.push_back({wxString::Format("%s/%ld/%d", person, subject, part),
                       personTable.GetField("NAZWISKO") + " " + personTable.GetField("IMIE") + ", " +
                           label.Left(label.find('\n') == wxString::npos ? label.size() : label.find('\n')),
                       grid->GetCellValue(row, column)});
    }
    return out;
}

// Reads a subject list and appends its columns; the caller has emptied the grid's columns. An
// empty list is an error, reported here, and gives false.
bool TPOcenyGrupa::LoadSubjects(long subjectListId)
{
    TEngineQuery header;
    if (!header.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", subjectListId)))
        return false;
    hasAttendanceColumn = int(header.GetFieldLongOrZero("PARINT1"));
    // With an attendance column the grades begin at grid column 1, without it at 0. This offset
    // turns a grid column into an index of columns.
    firstGradeColumn = hasAttendanceColumn != 0 ? 1 : 0;
    // A parent that is already known, such as the one given to InitNewList, is not replaced by the
    // list's own parent.
    if (parentSubjectListId == 0)
        parentSubjectListId = header.GetFieldLongOrZero("NADRZEDNA");
    subjectListType = int(header.GetFieldLongOrZero("TYP"));
    if (!subjectQuery.Execute(FormatCommand(
            "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", subjectListId)))
        return false;
    // Appended before the subjects, so that attendance is column 0.
    if (hasAttendanceColumn != 0)
        AppendColumn("FREKWENCJA");
    columns.Clear();
    subjectTable.AttachQuery(subjectQuery);
    if (subjectTable.GetRowCount() == 0)
    {
        SZK_LOCAL::Error(this, _("Lista przedmiotów jest pusta"));
        return false;
    }
    subjectTable.SetSort(wxEmptyString);
    // Certificate subjects are evened out: always for a certificate, and for a semester
    // classification only when postSecondary is 1 and the list loaded is a certificate list.
    if (listType == kGradeListCertificate ||
        (listType == kGradeListSemesterClassification && postSecondary == 1 &&
         subjectListType == SZK_LOCAL::kCertificateSubjectListType))
    {
        // Rows with a negative subject id are dropped. The loop runs backwards because a deletion
        // shifts the rows after it, and those have been visited already.
        for (int i = subjectTable.GetIndexCount() - 1; i >= 0; --i)
        {
            subjectTable.GoTo(i);
            if (SZK_LOCAL::NumberOf(subjectTable.GetField("ID_PRZEDMIOT")) < 0)
                subjectTable.DeleteRow(i);
        }
        subjectTable.SetSort(wxEmptyString);
        // The rows left get the same three values, whatever the list held. The change is made in
        // subjectTable itself, which BuildColumns, the row colours and BuildSubjectElements read
        // afterwards.
        for (int i = 0; i < subjectTable.GetIndexCount(); ++i)
        {
            wxXmlNode* row = subjectTable.RowAt(i);
            subjectTable.SetField(row, "TYP_ZAJEC", "1");
            subjectTable.SetField(row, "TYP_OCENY", "1");
            subjectTable.SetField(row, "OCENA_PROMOCJA", "1");
        }
    }
    BuildColumns();
    return true;
}

// Adds a single column at the right edge; it serves the attendance column, which has no entry in
// columns.
void TPOcenyGrupa::AppendColumn(const wxString& label)
{
    grid->AppendCols(1);
    const int c = grid->GetNumberCols() - 1;
    grid->SetColLabelValue(c, label);
    grid->SetColSize(c, SZK_LOCAL::kGradeColumnWidth);
    FitGridColumnsToLabels(grid);
}

// Turns each subject into one or more columns: its grade, its attendance and up to five parts.
// Labels and columns grow together, so labels[i] names columns[i]; an addition to one without the
// other would shift every later grade.
void TPOcenyGrupa::BuildColumns()
{
    wxGridUpdateLocker batch(grid);
    struct Part
    {
        wxString flag;
        wxString label;
        int partKind;
    };
    // The number is the part kind that grade rows carry in PRZEDM_TYP; together with the subject
    // id it is the key by which FillGrades finds the column. The subject's own grade uses
    // kGradePartSubject.
    static const Part parts[] = {
        {"ZALICZENIE", wxString::FromUTF8("ZALICZENIE\n"), 2},
        {"EGZAMIN", wxString::FromUTF8("EGZ.USTNY\n"), 3},
        {"EGZAMIN_PISEMNY", wxString::FromUTF8("EGZ.PISEMNY/\nZ.PRAKTYCZNE\n"), 4},
        {"EGZAMIN_LACZNA", wxString::FromUTF8("EGZ.ŁĄCZNIE\n"), 5},
        {"PRACA_KONCOWA", wxString::FromUTF8("PR.KOŃCOWA\n"), 6},
    };
    static const wxString nameField("NAZWA"), typeField("TYP_OCENY"), attendanceField("FREKWENCJA"),
        subjectField("ID_PRZEDMIOT");
    // The columns are added to the grid at once.
    std::vector<wxString> labels;
    for (subjectTable.First(); !subjectTable.Eof(); subjectTable.Next())
    {
        const wxString name = subjectTable.GetField(nameField);
        // A subject without a grade of its own can still get the attendance and part columns
        // below.
        if (SZK_LOCAL::NumberOf(subjectTable.GetField(typeField)) != kGradeTypeNone)
        {
            labels.push_back(name);
            columns.Add((new TGradeColumn())->InitFromSubject(subjectTable, kGradePartSubject));
        }
        if (subjectTable.GetField(attendanceField) == "1")
        {
            labels.push_back(name + "\n FREKW.");
            // The offset gives the attendance column its own key, as it has the same part kind as
            // the subject's grade. ColourFailingCells takes the offset off again.
            columns.Add(new TGradeColumn(SZK_LOCAL::NumberOf(subjectTable.GetField(subjectField)) +
                                             kSubjectAttendanceIdOffset,
                                         kGradePartSubject, kGradeTypePercent, 0, nullptr));
        }
        for (const Part& p : parts)
            if (subjectTable.GetField(p.flag) == "1")
            {
                labels.push_back(p.label + name);
                columns.Add((new TGradeColumn())->InitFromSubject(subjectTable, p.partKind));
            }
    }
    if (labels.empty())
        return;
    // Equals firstGradeColumn when the grid was emptied before. With attendance, a subject with a
    // grade and an oral exam takes grid columns 1 and 2, which are columns[0] and columns[1].
    const int first = grid->GetNumberCols();
    grid->AppendCols(int(labels.size()));
    for (size_t i = 0; i < labels.size(); ++i)
    {
        grid->SetColLabelValue(first + int(i), labels[i]);
        grid->SetColSize(first + int(i), SZK_LOCAL::kGradeColumnWidth);
    }
    // A subject's name is never cut in its column's label.
    FitGridColumnsToLabels(grid);
}

// Makes the columns from subjectTable as it stands, without a request, so changes made in the
// subject editor show. LoadSubjects would read the list again and lose them.
bool TPOcenyGrupa::RebuildColumns()
{
    firstGradeColumn = hasAttendanceColumn != 0 ? 1 : 0;
    if (hasAttendanceColumn != 0)
        AppendColumn("FREKWENCJA");
    columns.Clear();
    if (subjectTable.GetRowCount() == 0 && subjectTable.GetIndexCount() == 0)
    {
        SZK_LOCAL::Error(this, _("Lista przedmiotów jest pusta"));
        return false;
    }
    subjectTable.SetSort(wxEmptyString);
    BuildColumns();
    return true;
}

// Reads the pupils of a register list or of a grade list, narrowed to the vocation if one is set,
// and appends their rows. An empty list is reported and gives false, as a sheet without pupils has
// nothing to grade.
bool TPOcenyGrupa::LoadPersons(long listId)
{
    const wxString command =
        vocationId != 0 ? FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" WARIANT=\"ZAWOD\" "
                                        "ID_KL_LISTA=\"%ld\" ID_ZAWOD=\"%ld\"/>",
                                        listId, vocationId)
                        : FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", listId);
    if (!personQuery.Execute(command))
        return false;
    personTable.AttachQuery(personQuery);
    if (personTable.GetRowCount() == 0)
    {
        SZK_LOCAL::Error(this, vocationId != 0 ? _("Lista osób dla wybranego zawodu jest pusta")
                                               : _("Lista osób jest pusta"));
        return false;
    }
    personTable.SetSort(wxEmptyString);
    AddPersonRows();
    return true;
}

// Appends a row for each person in the table's order, which ties row r to person r when the grid
// had no rows before. It also sets the column attributes, so the columns must exist by now.
void TPOcenyGrupa::AddPersonRows()
{
    wxGridUpdateLocker batch(grid);
    const int first = grid->GetNumberRows();
    if (personTable.GetRowCount() > 0)
        grid->AppendRows(personTable.GetRowCount());
    static const wxString surname("NAZWISKO"), name("IMIE"), status("STATUS");
    int r = first;
    for (personTable.First(); !personTable.Eof() && r < grid->GetNumberRows(); personTable.Next(), ++r)
    {
        grid->SetRowLabelValue(r, wxString::Format("%d. %s %s", r + 1, personTable.GetField(surname),
                                                   personTable.GetField(name)));
        const bool struck = SZK_LOCAL::NumberOf(personTable.GetField(status)) == SZK_LOCAL::kStruckOffStatus;
        // One font is added for each row, in step with the rows; DeleteAllRows clears the fonts
        // along with them.
        grid->AddRowLabelFont(struck ? &struckFont : &normalFont);
    }
    ApplyColumnAttributes();
}

// Editors and renderers of the columns' cells, read-only in preview mode.
void TPOcenyGrupa::ApplyColumnAttributes()
{
    // The mode is read only here, when person rows are added. Switching to preview afterwards does
    // not lock the columns already set up.
    const bool preview = mode == SZK_LOCAL::kPreviewMode;
    auto attribute = [&](wxGridCellEditor* editor, wxGridCellRenderer* renderer, bool readOnly)
    {
        // The grid takes over the attribute, and the attribute its editor and renderer, so each
        // column gets new ones.
        auto* attr = new wxGridCellAttr();
        if (editor)
            attr->SetEditor(editor);
        if (renderer)
            attr->SetRenderer(renderer);
        attr->SetReadOnly(readOnly);
        return attr;
    };
    if (hasAttendanceColumn != 0 && grid->GetNumberCols() > 0)
        grid->SetColAttr(0, attribute(new TDecimalCellEditor(), new TDecimalCellRenderer(2), preview));
    for (size_t i = 0; i < columns.GetCount(); ++i)
    {
        const int c = firstGradeColumn + int(i);
        if (c >= grid->GetNumberCols())
            break;
        const int type = columns[i]->gradeType;
        wxGridCellEditor* editor = nullptr;
        wxGridCellRenderer* renderer = nullptr;
        bool typed = true;
        switch (type)
        {
        case kGradeTypeScale:
        case kGradeTypePassFail:
        case kGradeTypeYesNo:
            // The choices come as one text with commas. The '\0' switches off wxSplit's escape
            // character, so a backslash would stay an ordinary one.
            editor = new TGradeChoiceEditor(wxSplit(GradeEntryChoices(type), ',', '\0'));
            break;
        case kGradeTypeWhole:
            editor = new wxGridCellNumberEditor();
            renderer = new wxGridCellNumberRenderer();
            break;
        case kGradeTypePercent:
            editor = new TDecimalCellEditor();
            renderer = new TDecimalCellRenderer(2);
            break;
        default:
            // Without an editor of its own the column falls back on the default one from
            // SetUpGrid, the empty choice list.
            typed = false;
            break;
        }
        grid->SetColAttr(c, attribute(editor, renderer, preview && typed));
    }
}

// Puts each pupil's attendance into column 0 and does nothing on a list without that column.
// Without overwrite only empty cells are filled. The rows are not coloured here; FillGrades,
// called next, does that.
bool TPOcenyGrupa::FillAttendance(TEngineRecordset& rows, bool overwrite)
{
    if (hasAttendanceColumn == 0)
        return true;
    std::map<wxString, wxString> first;
    // A pupil with several rows keeps the value of the first, as emplace does not replace an
    // entry.
    for (rows.First(); !rows.Eof(); rows.Next())
        first.emplace(rows.GetField("ID_KLIENT"), rows.GetField("FREKWENCJA"));
    int r = 0;
    for (personTable.First(); !personTable.Eof() && r < grid->GetNumberRows(); personTable.Next(), ++r)
    {
        const auto found = first.find(personTable.GetField("ID_KLIENT"));
        if (found == first.end())
            continue;
        // A negative number stands for no attendance: "-1" leaves the cell empty, which
        // AttendanceState reads as unknown, not as 0.
        const wxString value = found->second.StartsWith("-") ? wxString() : found->second;
        if (overwrite || grid->GetCellValue(r, 0).empty())
            grid->SetCellValue(r, 0, value);
    }
    return true;
}

// Puts a table of grades into the grid, either the sheet's own gradeTable or grades from
// elsewhere, which are also copied into gradeTable. It first picks the text of every cell in
// memory, then writes the cells column by column in one batch, and colours the rows last.
void TPOcenyGrupa::FillGrades(TEngineRecordset& grades, bool overwrite)
{
    // The grid's rows and columns, found by person and by subject and part
    // kind; every grade row's text goes straight to its cell. A text is made
    // once for each grade type and stored value.
    static const wxString person("ID_KLIENT"), subject("ID_PRZEDMIOT"), part("PRZEDM_TYP"), type("TYP_OCENY"),
        grade("OCENA");
    std::vector<wxString> persons;
    std::vector<std::pair<long, int>> rowOf;
    for (personTable.First(); !personTable.Eof() && int(persons.size()) < grid->GetNumberRows();
         personTable.Next())
    {
        persons.push_back(personTable.GetField(person));
        rowOf.emplace_back(SZK_LOCAL::NumberOf(persons.back()), int(rowOf.size()));
    }
    // Sorted by id for the binary search below: persons 30, 10, 20 in rows 0 to 2 become (10,1),
    // (20,2), (30,0). The stable sort keeps rows with the same id in grid order.
    std::stable_sort(rowOf.begin(), rowOf.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::pair<long, long>, int>> columnOf;
    for (size_t i = 0; i < columns.GetCount(); ++i)
        columnOf.push_back({{columns[i]->subjectId, long(columns[i]->partKind)}, int(i)});
    std::stable_sort(columnOf.begin(), columnOf.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t columnCount = columns.GetCount();
    // Per cell (row by row) the text that fills it; null where no grade row names it.
    std::vector<const wxString*> cellTexts(persons.size() * columnCount, nullptr);
    // Entries of a std::map stay where they are when others are added, so the pointers in
    // cellTexts and last remain valid while this grows. A vector or a hash map with open
    // addressing would break them.
    std::map<std::pair<wxString, wxString>, wxString, SZK_LOCAL::PairLess> shown;
    auto column = [&grades](const wxString& name)
    { return grades.fieldFormatter ? 0 : grades.GetColumnIndex(name); };
    // A column that is missing, or any column when the table has a field formatter, gives no
    // usable number here, as reading stored cells would pass the formatter by.
    const int personAt = column(person), subjectAt = column(subject), partAt = column(part),
              typeAt = column(type), gradeAt = column(grade);
    // One unusable column sends the whole table through GetField, the slower way that reads by
    // name.
    const bool byNumber = personAt > 0 && subjectAt > 0 && partAt > 0 && typeAt > 0 && gradeAt > 0;
    // Buffers of the cells of rows kept as text.
    wxString cells[5];
    wxString typeRead, gradeRead;
    // Ids and codes are read where they lie when they are plain digits.
    auto numberAt = [&grades](int at, wxString& buffer)
    {
        size_t length = 0;
        const wchar_t* data = grades.StoredCellData(at, length);
        if (long digits = 0; ReadPlainDigits(data, length, digits))
            return digits;
        return SZK_LOCAL::NumberOfStored(grades.StoredCellAt(at, buffer));
    };
    // The sheet's own grades are grouped by pupil for the rows' colours in
    // the same pass.
    const bool ownGrades = &grades == &gradeTable;
    TPromotionAnalysis::GradeRows byPupil;
    TPromotionAnalysis::PupilRows* pupil = nullptr;
    long pupilId = 0;
    // The last type and value read with the text made of them (rows of
    // the same grade often follow one another).
    const std::pair<const std::pair<wxString, wxString>, wxString>* last = nullptr;
    for (grades.First(); !grades.Eof(); grades.Next())
    {
        long personId = 0, subjectId = 0, partKind = 0;
        const wxString* typeText = &typeRead;
        const wxString* gradeText = &gradeRead;
        if (byNumber)
        {
            personId = numberAt(personAt, cells[0]);
            subjectId = numberAt(subjectAt, cells[1]);
            partKind = numberAt(partAt, cells[2]);
            typeText = &SZK_LOCAL::ReadCell(grades.StoredCellAt(typeAt, cells[3]), typeRead);
            gradeText = &SZK_LOCAL::ReadCell(grades.StoredCellAt(gradeAt, cells[4]), gradeRead);
        }
        else
        {
            personId = SZK_LOCAL::NumberOf(grades.GetField(person));
            subjectId = SZK_LOCAL::NumberOf(grades.GetField(subject));
            partKind = SZK_LOCAL::NumberOf(grades.GetField(part));
            typeRead = grades.GetField(type);
            gradeRead = grades.GetField(grade);
        }
        // Done before the look-ups below can skip the row, so a grade without a column in the grid
        // still counts in the pupil's analysis.
        if (ownGrades)
        {
            // A pupil's rows mostly follow one another.
            if (!pupil || pupilId != personId)
            {
                pupil = &byPupil[personId];
                pupilId = personId;
            }
            // The rows only name themselves to the analysis, which gives
            // them back to the table.
            if (!pupil->first)
                pupil->first = grades.CurrentRowHandle();
            pupil->rows.push_back({{subjectId, partKind}, grades.CurrentRowHandle()});
        }
        const auto row = std::lower_bound(rowOf.begin(), rowOf.end(), personId,
                                          [](const auto& a, long id) { return a.first < id; });
        // A pupil who is no longer on the list is passed over; the grade stays in gradeTable and
        // shows again if the pupil returns.
        if (row == rowOf.end() || row->first != personId)
            continue;
        const std::pair<long, long> cellKey(subjectId, partKind);
        const auto col = std::lower_bound(columnOf.begin(), columnOf.end(), cellKey,
                                          [](const auto& a, const auto& key) { return a.first < key; });
        if (col == columnOf.end() || col->first != cellKey)
            continue;
        // The comparison with the last text saves the search in the map for runs of equal grades;
        // both type and value have to match, as the same value may read differently under another
        // type.
        if (!last || *typeText != last->first.first || *gradeText != last->first.second)
        {
            auto text = shown.find(std::pair<const wxString&, const wxString&>(*typeText, *gradeText));
            if (text == shown.end())
                text = shown.emplace(std::pair(*typeText, *gradeText), GradeCellText(*typeText, *gradeText))
                           .first;
            last = &*text;
        }
        // Every row of the person and column of the subject and part.
        for (auto r = row; r != rowOf.end() && r->first == personId; ++r)
            for (auto c = col; c != columnOf.end() && c->first == cellKey; ++c)
            {
                // Cells lie row after row: with 4 columns, row 2 and column 1 is place 2 * 4 + 1 =
                // 9.
                const wxString*& cell = cellTexts[size_t(r->second) * columnCount + size_t(c->second)];
                // When several grade rows name one cell, the last wins with overwrite and the
                // first without it.
                if (overwrite || !cell)
                    cell = &last->second;
            }
    }
    for (auto& [id, rows] : byPupil)
        rows.Order();
    {
        wxGridUpdateLocker batch(grid);
        for (size_t i = 0; i < columnCount; ++i)
        {
            const int c = firstGradeColumn + int(i);
            for (size_t r = 0; r < persons.size(); ++r)
            {
                const wxString* text = cellTexts[r * columnCount + i];
                // Without overwrite, a cell that already shows something keeps it, and its grade
                // in gradeTable is not touched either.
                if (text && (overwrite || grid->GetCellValue(int(r), c).empty()))
                {
                    grid->SetCellValue(int(r), c, *text);
                    // Filled from elsewhere: the rows' colours follow the new grades.
                    if (!ownGrades)
                        StoreGrade(persons[r], *columns[i], CellStoredValue(int(r), c));
                }
            }
        }
    }
    // The groups gathered above spare a second reading, but only for the sheet's own grades; after
    // a fill from elsewhere gradeTable has changed and is read anew.
    RecolourRows(ownGrades ? &byPupil : nullptr);
}

// Follows two links: the parent subject list names its template in ID_KLIENT, and the template's
// OPIS is the text shown. Without a parent list, or if a request fails, the panel stays hidden and
// nothing is reported.
void TPOcenyGrupa::ShowCertificateTemplate()
{
    if (parentSubjectListId == 0)
        return;
    TEngineQuery list;
    if (!list.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", parentSubjectListId)))
        return;
    TEngineQuery pattern;
    if (!pattern.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>",
                                       list.GetFieldLong("ID_KLIENT"))))
        return;
    certificateText->SetValue(pattern.GetField("OPIS"));
    certificatePanel->Show();
    Layout();
}

// ---------------------------------------------------------------- the panel's own operations

void TPOcenyGrupa::SetPreviewMode()
{
    // Has to come after Reset, which returns to edit mode, and before the list is loaded: the
    // columns become read-only, the tools of the list type are left out and the question about
    // changed subjects is skipped only if the mode is already set then.
    mode = SZK_LOCAL::kPreviewMode;
    toolbar->SetPreviewMode();
    Layout();
    CentreOnParent(wxBOTH);
}

// A guard for operations that need at least one row; it reports the lack itself, so the caller
// only has to stop.
bool TPOcenyGrupa::HasPupils()
{
    if (grid->GetNumberRows() > 0)
        return true;
    SZK_LOCAL::Error(this, _("Brak danych uczniów"));
    return false;
}

wxString TPOcenyGrupa::GradeCellText(TEngineRecordset& gradeRow)
{
    return GradeCellText(gradeRow.GetField("TYP_OCENY"), gradeRow.GetField("OCENA"));
}

// Makes the text a cell shows from a stored grade; CellStoredValue goes the other way, so the two
// have to agree for each grade type.
wxString TPOcenyGrupa::GradeCellText(const wxString& gradeType, const wxString& stored)
{
    long type = SZK_LOCAL::NumberOf(gradeType);
    // A row without a grade type is read as one on the grade scale.
    if (type == 0)
        type = kGradeTypeScale;
    switch (type)
    {
    case kGradeTypeScale:
        return GradeDisplayTextOf(wxString::Format("%ld", type), stored);
    case kGradeTypePassFail:
        // Anything but the three known values shows a single blank, not an empty text.
        return stored == "0"             ? wxString("N")
               : stored == "1"           ? wxString("Z")
               : stored == kGradeStoredX ? wxString(kGradeShownX)
                                         : wxString(" ");
    case kGradeTypePercent:
        // Percentages are stored in hundredths: "8550" shows as 85.50, with a decimal point
        // whatever the system's language.
        return stored.empty() ? wxString() : wxString::FromCDouble(GradeNumberOf(stored) / 100.0, 2);
    case kGradeTypeYesNo:
        return stored == "0" ? wxString("N") : stored == "1" ? wxString("T") : stored;
    default:
        return stored;
    }
}

// Turns a cell's text into the value to store, by its column's grade type. The attendance column
// and columns outside the list have no such type and pass 0.
wxString TPOcenyGrupa::CellStoredValue(int row, int column)
{
    const int type = column >= firstGradeColumn && size_t(column - firstGradeColumn) < columns.GetCount()
                         ? columns[column - firstGradeColumn]->gradeType
                         : 0;
    return GradeStoredValue(grid->GetCellValue(row, column), type);
}

// Gives -1 for attendance not entered, 0 for less than 50 and 1 for 50 or more, so 49.99 is 0 and
// 50 is 1. A list without the column gives 1, so attendance never holds a pupil back there.
int TPOcenyGrupa::AttendanceState(int row)
{
    if (hasAttendanceColumn == 0)
        return 1;
    const wxString value = grid->GetCellValue(row, 0);
    if (value.empty())
        return -1;
    return GradeNumberOf(value) < 50 ? 0 : 1;
}

// Also remembers the column as the current one. The index is not checked here: the caller passes a
// grid column from firstGradeColumn on that has an entry in columns.
TGradeColumn* TPOcenyGrupa::SelectColumn(int column)
{
    currentColumn = columns[column - firstGradeColumn];
    return currentColumn;
}

// Writes the grid as an HTML table with a running number in front of each row and hands it to the
// printout viewer. The cells are taken as shown, not as stored; the first is aligned left and the
// others right.
void TPOcenyGrupa::PrintGrid()
{
    wxString page = "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">\n<html><head><meta "
                    "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"><title>" +
                    _("Oceny grupy") + "</title></head><body>\n<table WIDTH=\"100%\" BGCOLOR=\"#000000\" >\n";
    auto escaped = [](wxString text)
    {
        // The ampersand goes first; after the others it would turn the "&lt;" just made into
        // "&amp;lt;".
        text.Replace("&", "&amp;");
        text.Replace("<", "&lt;");
        text.Replace(">", "&gt;");
        return text;
    };
    for (int r = 0; r < grid->GetNumberRows(); ++r)
    {
        page << "<tr BGCOLOR=\"#FFFFFF\"><td NOWRAP><font size=-1>" << (r + 1)
             << "</font></td><td><font size=-1>"
             << escaped(grid->GetNumberCols() > 0 ? grid->ShownCellValue(r, 0) : wxString())
             << "</font></td>";
        for (int c = 1; c < grid->GetNumberCols(); ++c)
            page << "<td ALIGN=RIGHT NOWRAP><font size=-1>" << escaped(grid->ShownCellValue(r, c))
                 << "</font></td>";
        page << "</tr>\n";
    }
    page << "</table>\n</body></html>";
    ShowPrintout(this, page, SZK_LOCAL::kPrintPagePreset, 1);
}

// ---------------------------------------------------------------- the save command

wxString TPOcenyGrupa::BuildSaveCommand()
{
    // Gathers the whole sheet into one command: register list, subjects, list data and grades.
    // Building it changes no cell, but it moves the tables' current rows, so it must not run
    // inside a loop over one of them.
    TGradeListHeader header;
    header.gradeListId = gradeListId;
    header.registerListId = registerListId;
    header.groupId = groupId;
    header.periodCode = periodCode;
    header.vocationId = vocationId;
    header.ownSubjectListId = ownSubjectListId;
    header.parentSubjectListId = parentSubjectListId;
    header.listType = listType;
    header.rowType = rowType;
    header.hasAttendanceColumn = hasAttendanceColumn;
    // The counter from the time of reading; it is empty for a list that was never stored.
    header.changeCounter = listCounter;
    std::vector<TGradeListPerson> persons;
    for (personTable.FirstSorted(); !personTable.EofSorted(); personTable.NextSorted())
        persons.push_back({personTable.GetField("ID_KLIENT"), personTable.GetField("POZYCJA"),
                           personTable.GetField("NAZWISKO"), personTable.GetField("IMIE"),
                           personTable.GetField("STATUS")});
    return "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\">" + BuildGradeRegisterListPart(header, persons) +
           BuildGradeSubjectListPart(header, BuildSubjectElements()) + BuildGradeListEditElement(header) +
           BuildGradeRows() + "</OCENA_LISTA>";
}

// The register part alone, without subjects and grades; its header leaves out what only those
// parts need.
wxString TPOcenyGrupa::BuildRegisterListCommand()
{
    TGradeListHeader header;
    header.gradeListId = gradeListId;
    header.registerListId = registerListId;
    header.groupId = groupId;
    header.periodCode = periodCode;
    header.vocationId = vocationId;
    header.listType = listType;
    header.changeCounter = listCounter;
    std::vector<TGradeListPerson> persons;
    for (personTable.FirstSorted(); !personTable.EofSorted(); personTable.NextSorted())
        persons.push_back({personTable.GetField("ID_KLIENT"), personTable.GetField("POZYCJA"),
                           personTable.GetField("NAZWISKO"), personTable.GetField("IMIE"),
                           personTable.GetField("STATUS")});
    return BuildGradeRegisterListPart(header, persons);
}

// The subject part alone. OnEditSubjects compares two of these texts to tell whether the editor
// changed anything.
wxString TPOcenyGrupa::BuildSubjectListCommand()
{
    TGradeListHeader header;
    header.gradeListId = gradeListId;
    header.periodCode = periodCode;
    header.ownSubjectListId = ownSubjectListId;
    header.parentSubjectListId = parentSubjectListId;
    header.hasAttendanceColumn = hasAttendanceColumn;
    return BuildGradeSubjectListPart(header, BuildSubjectElements());
}

// Writes one element for each subject in the table's sorted order, with exactly the fields that
// GradeListSubjectFields names; a field not named there is not saved.
wxString TPOcenyGrupa::BuildSubjectElements()
{
    wxString out;
    for (subjectTable.FirstSorted(); !subjectTable.EofSorted(); subjectTable.NextSorted())
    {
        TGradeListFields fields;
        for (const wxString& name : GradeListSubjectFields())
            fields.emplace_back(name, subjectTable.GetField(name));
        out += BuildGradeListSubjectElement(fields);
    }
    return out;
}

// Finds the pupil's list row or appends one with just the id, so a pupil who joined after the list
// was read gets a row too. Either way the row is the current one afterwards.
wxXmlNode* TPOcenyGrupa::PersonRowOf(const wxString& personId)
{
    for (listRowTable.First(); !listRowTable.Eof(); listRowTable.Next())
        if (listRowTable.GetField("ID_KLIENT") == personId)
            return listRowTable.CurrentRowHandle();
    wxXmlNode* row = listRowTable.AppendRow();
    listRowTable.SetField(row, "ID_KLIENT", personId);
    listRowTable.SetCurrentRow(row);
    return row;
}

// Gives the pupil's certificate data as attributes, each followed by a blank. Asking for a pupil
// without a list row adds one.
wxString TPOcenyGrupa::CertificateDataAttributes(long personId)
{
    wxXmlNode* row = PersonRowOf(wxString::Format("%ld", personId));
    wxString out;
    for (const wxString& name : GradeListCertificateAttributes())
        out += FormatCommand("%s=\"%s\" ", name, listRowTable.GetFieldOfRow(row, name));
    return out;
}

// The grades are taken from the cells, so what is shown is what is saved; gradeTable gives only
// the descriptions of "X" grades, which no cell holds.
wxString TPOcenyGrupa::BuildGradeRows()
{
    TGradeListHeader header;
    header.periodCode = periodCode;
    header.rowType = rowType;
    // Descriptions of "X" grades: the first row of a person, subject, part and type.
    std::map<std::tuple<wxString, long, long, long>, wxString> descriptions;
    for (gradeTable.First(); !gradeTable.Eof(); gradeTable.Next())
        descriptions.emplace(std::make_tuple(gradeTable.GetField("ID_KLIENT"),
                                             SZK_LOCAL::NumberOf(gradeTable.GetField("ID_PRZEDMIOT")),
                                             SZK_LOCAL::NumberOf(gradeTable.GetField("PRZEDM_TYP")),
                                             SZK_LOCAL::NumberOf(gradeTable.GetField("TYP_OCENY"))),
                             gradeTable.GetField("OCENA_OPIS"));
    std::vector<TGradeListRow> rows;
    // The row number serves both the grid and personTable, and the loop ends with the shorter of
    // the two.
    for (int r = 0; r < grid->GetNumberRows() && r < personTable.GetIndexCount(); ++r)
    {
        personTable.GoTo(r);
        TGradeListRow row;
        row.person = {personTable.GetField("ID_KLIENT"), personTable.GetField("POZYCJA"),
                      personTable.GetField("NAZWISKO"), personTable.GetField("IMIE"),
                      personTable.GetField("STATUS")};
        row.attendance = hasAttendanceColumn != 0 ? DecimalWithPoint(grid->GetCellValue(r, 0)) : wxString();
        wxXmlNode* listRow = PersonRowOf(row.person.id);
        for (const wxString& name : GradeListCertificateAttributes())
            row.certificate.emplace_back(name, listRowTable.GetFieldOfRow(listRow, name));
        for (size_t i = 0; i < columns.GetCount(); ++i)
        {
            const TGradeColumn& col = *columns[i];
            const int c = firstGradeColumn + int(i);
            TGradeListGrade grade;
            grade.subjectId = col.subjectId;
            grade.partKind = col.partKind;
            grade.gradeType = col.gradeType;
            grade.stored = CellStoredValue(r, c);
            // A description left over from an earlier "X" is not sent once the cell shows another
            // grade.
            if (grid->GetCellValue(r, c) == kGradeShownX)
            {
                const auto found = descriptions.find(
                    std::make_tuple(row.person.id, col.subjectId, long(col.partKind), long(col.gradeType)));
                if (found != descriptions.end())
                    grade.description = found->second;
            }
            row.grades.push_back(grade);
        }
        rows.push_back(std::move(row));
    }
    // The qualifier is needed: without it the name would mean this method and not the free
    // function that writes the rows.
    return szk::BuildGradeRows(header, rows);
}

// ---------------------------------------------------------------- cell events

void TPOcenyGrupa::OnCellSelected(wxGridEvent& event)
{
    // The selection is kept for later commands, and Skip lets the grid finish its own handling.
    selectedRow = event.GetRow();
    selectedColumn = event.GetCol();
    UpdateDescriptionTool(selectedRow, selectedColumn);
    event.Skip();
}

// The description tool is enabled only for a cell showing "X". In preview mode the tool has been
// deleted, so there is nothing to enable.
void TPOcenyGrupa::UpdateDescriptionTool(int row, int column)
{
    if (mode == SZK_LOCAL::kPreviewMode || !toolbar->FindById(GradeToolGradeDescription))
        return;
    toolbar->EnableTool(GradeToolGradeDescription, grid->GetCellValue(row, column) == kGradeShownX);
}

// Follows a typed value through: limit it, note the cell as typed, store the grade, colour the
// row. The limiting comes first, because the storing reads the cell again.
void TPOcenyGrupa::OnCellChanged(wxGridEvent& event)
{
    const int r = event.GetRow();
    const int c = event.GetCol();
    if (r < 0 || r >= personTable.GetIndexCount())
        return;
    personTable.GoTo(r);
    const bool attendanceCell = hasAttendanceColumn != 0 && c == 0;
    // On a list with an attendance column both that column and the percentage columns are kept
    // within 0 to 100. Attendance is tested first, so SelectColumn is not called for column 0,
    // which has no entry in columns.
    if (hasAttendanceColumn != 0 &&
        (attendanceCell || (c >= firstGradeColumn && SelectColumn(c)->gradeType == kGradeTypePercent)))
        CheckAttendanceCell(r, c);
    const long person = SZK_LOCAL::NumberOf(personTable.GetField("ID_KLIENT"));
    // Attendance belongs to no subject, so it is recorded as subject 0, part 0; TypedValues looks
    // for the same pair.
    if (attendanceCell)
        typedCells.emplace(personTable.GetField("ID_KLIENT"), 0, 0);
    else if (c >= firstGradeColumn && size_t(c - firstGradeColumn) < columns.GetCount())
        typedCells.emplace(personTable.GetField("ID_KLIENT"), columns[c - firstGradeColumn]->subjectId,
                           columns[c - firstGradeColumn]->partKind);
    // Leaves out only the attendance column: with it firstGradeColumn is 1 and column 0 is
    // skipped, without it the test is against -1 and every column passes.
    if (c != firstGradeColumn - 1)
    {
        StoreCellGrade(person, r, c);
        UpdateDescriptionTool(r, c);
    }
    RecolourRow(r, person);
}

void TPOcenyGrupa::OnEditorHidden(wxGridEvent& event)
{
    // The focus goes back from the closed editor to the grid, so that the arrow keys move between
    // cells at once.
    grid->SetFocus();
    event.Skip();
}

void TPOcenyGrupa::CheckAttendanceCell(int row, int column)
{
    ClampAttendance(row, column, grid->GetCellValue(row, column));
}

// Puts -5 to "0" and 120 to "100" and leaves values between them as typed. An empty cell stays
// empty, since no entry differs from zero attendance. SetCellValue sends no change event, so
// OnCellChanged is not entered again.
void TPOcenyGrupa::ClampAttendance(int row, int column, const wxString& text)
{
    if (text.empty())
        return;
    const double value = GradeNumberOf(text);
    if (value < 0)
        grid->SetCellValue(row, column, "0");
    else if (value > 100)
        grid->SetCellValue(row, column, "100");
}

void TPOcenyGrupa::StoreCellGrade(long personId, int row, int column)
{
    const TGradeColumn* col = SelectColumn(column);
    StoreGrade(wxString::Format("%ld", personId), *col, CellStoredValue(row, column));
}

// Keeps gradeTable in line with a cell: the first row with the same person, subject, part and type
// gets the new value, and if there is none a row is added. Ids are compared as text. The search
// moves the table's current row, so this must not be called while going through gradeTable.
void TPOcenyGrupa::StoreGrade(const wxString& person, const TGradeColumn& col, const wxString& stored)
{
    const wxString subject = wxString::Format("%ld", col.subjectId);
    const wxString part = wxString::Format("%d", col.partKind);
    const wxString type = wxString::Format("%d", col.gradeType);
    for (gradeTable.First(); !gradeTable.Eof(); gradeTable.Next())
        if (gradeTable.GetField("ID_KLIENT") == person && gradeTable.GetField("ID_PRZEDMIOT") == subject &&
            gradeTable.GetField("PRZEDM_TYP") == part && gradeTable.GetField("TYP_OCENY") == type)
        {
            gradeTable.SetField(gradeTable.GetCurrentRow(), "OCENA", stored);
            return;
        }
    wxXmlNode* added = gradeTable.AppendRow();
    gradeTable.SetField(added, "ID_KLIENT", person);
    gradeTable.SetField(added, "ID_PRZEDMIOT", subject);
    gradeTable.SetField(added, "PRZEDM_TYP", part);
    gradeTable.SetField(added, "TYP_OCENY", type);
    gradeTable.SetField(added, "OCENA", stored);
}

// ---------------------------------------------------------------- row colours

void TPOcenyGrupa::RecolourRow(int row, long personId)
{
    // For a single changed cell: subjects and grades are read for this one row. RecolourRows reads
    // them once for the whole grid.
    RecolourRow(row, personId, TPromotionAnalysis::ReadSubjects(subjectTable));
}

void TPOcenyGrupa::RecolourRow(int row, long personId, const TPromotionAnalysis::Subjects& subjects,
                               const TPromotionAnalysis::GradeRows* grades)
{
    const int attendance = AttendanceState(row);
    TPromotionAnalysis analysis;
    // Without prepared groups the analysis goes through gradeTable itself.
    const int promotion = grades ? analysis.Analyse(personId, 0, subjects, gradeTable, *grades, nullptr)
                                 : analysis.Analyse(personId, 0, subjects, gradeTable, nullptr);
    // The order of the tests decides. Missing attendance leaves the row plain even if promotion is
    // refused; after that, attendance under 50 turns the row red even if promotion is granted. A
    // conditional promotion gets green with the failing subjects in red.
    if (promotion == kPromotionUndecided || attendance == -1)
        ColourRow(row, plainColour);
    else if (promotion == kPromotionRefused || attendance == 0)
        ColourRow(row, failColour);
    else if (promotion == kPromotionGranted && attendance == 1)
        ColourRow(row, passColour);
    else if (promotion == kPromotionConditional)
        ColourFailingCells(row, analysis.failingSubjects);
}

// Colours every row after a load or fill. The caller may pass grades already grouped by pupil, as
// long as gradeTable has not changed since; with null they are read here.
void TPOcenyGrupa::RecolourRows(const TPromotionAnalysis::GradeRows* read)
{
    wxGridUpdateLocker batch(grid);
    const TPromotionAnalysis::Subjects subjects = TPromotionAnalysis::ReadSubjects(subjectTable);
    // Every row's analysis reads its pupil's grades: the table is read once for all.
    const TPromotionAnalysis::GradeRows grades =
        read ? TPromotionAnalysis::GradeRows() : TPromotionAnalysis::ReadGrades(gradeTable);
    int r = 0;
    for (int i = 0; i < personTable.GetIndexCount() && r < grid->GetNumberRows(); ++i, ++r)
    {
        personTable.GoTo(i);
        RecolourRow(r, SZK_LOCAL::NumberOf(personTable.GetField("ID_KLIENT")), subjects,
                    read ? read : &grades);
    }
}

// A cell's own colour stands above its row's, so the red cells of an earlier analysis would shine
// through a new row colour. Setting a null attribute takes each of them away.
void TPOcenyGrupa::ClearOwnCellColours(int row)
{
    if (size_t(row) >= ownColouredCells.size())
        return;
    for (int c : ownColouredCells[row])
        if (c < grid->GetNumberCols())
            grid->SetAttr(row, c, nullptr);
    ownColouredCells[row].clear();
}

void TPOcenyGrupa::ColourRow(int row, const wxColour& colour)
{
    // Before the new row colour, so that none of the old red cells stays on top of it.
    ClearOwnCellColours(row);
    auto* attr = new wxGridCellAttr();
    attr->SetBackgroundColour(colour);
    // The grid takes over the attribute and drops the row's previous one.
    grid->SetRowAttr(row, attr);
    // In a batch the whole grid is refreshed when it ends.
    if (grid->GetBatchCount() == 0)
        grid->RefreshBlock(row, 0, row, std::max(0, grid->GetNumberCols() - 1));
}

// Paints the row green, then the failing subjects' cells red, and remembers these so that the next
// colouring can remove them.
void TPOcenyGrupa::ColourFailingCells(int row, const std::vector<long>& failingSubjects)
{
    const std::set<long> failing(failingSubjects.begin(), failingSubjects.end());
    // First, as ColourRow clears the remembered cells; after the loop it would wipe out the red
    // just set.
    ColourRow(row, passColour);
    if (ownColouredCells.size() <= size_t(row))
        ownColouredCells.resize(row + 1);
    for (int c = firstGradeColumn; c < grid->GetNumberCols(); ++c)
    {
        long subject = columns[c - firstGradeColumn]->subjectId;
        // An id above the offset is a subject's attendance column; with the offset taken off it
        // matches the subject, so it turns red together with the grade.
        if (subject > kSubjectAttendanceIdOffset)
            subject -= kSubjectAttendanceIdOffset;
        if (failing.count(subject))
        {
            grid->SetCellBackgroundColour(row, c, failColour);
            ownColouredCells[row].push_back(c);
        }
    }
}

// ---------------------------------------------------------------- subject list

bool TPOcenyGrupa::FindSubjectListId(bool showMessages, long& subjectListId)
{
    // Finds the subject list the group uses now, for a check or a refresh. Which list counts
    // depends on the type of the grade list; 0 and false mean there is none. Messages are switched
    // off for the check at opening, which nobody asked for.
    subjectListId = 0;
    auto ask = [&](int kind)
    {
        long found = 0;
        TEngineQuery q;
        q.GetId(
            FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" TYP_LISTY=\"%d\" "
                          "ID_OKRES=\"%ld\"/>",
                          groupId, kind, periodCode),
            found, false);
        return found;
    };
    if (listType == kGradeListCertificate)
    {
        // A certificate list goes only by the parent list saved with it; no list of the group
        // takes its place.
        if (parentSubjectListId != 0)
        {
            subjectListId = parentSubjectListId;
            return true;
        }
        if (showMessages)
            SZK_LOCAL::Error(this, _("Przy zapisie listy ocen nie została zapamiętana informacje o liście "
                                     "przedmiotów dla świadectwa"));
        return false;
    }
    if (listType == kGradeListFinalClassification && postSecondary == 1)
    {
        // The group's final classification list comes first, and only without one does its
        // teaching plan serve as the subject list.
        subjectListId = ask(kFinalClassificationSubjectList);
        if (subjectListId == 0)
        {
            TEngineQuery group;
            if (!group.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", groupId)))
                return false;
            subjectListId = SZK_LOCAL::NumberOf(group.GetField("PLAN_NAUCZANIA"));
        }
        if (subjectListId != 0)
            return true;
        if (showMessages)
            SZK_LOCAL::Error(this,
                             _("Lista przedmiotów klasyfikacji końcowej dla grupy dla wybranego okresu "
                               "szkolnego nie jest zdefiniowana. Brak również przypisanego planu nauczania"));
        return false;
    }
    subjectListId = ask(listType == kGradeListFinalClassification ? kFinalClassificationSubjectList
                                                                  : kTeachingSubjectList);
    if (subjectListId != 0)
        return true;
    if (showMessages)
        SZK_LOCAL::Error(this, _("Lista przedmiotów nauczania dla grupy i nadrzędnych dla wybranego okresu "
                                 "szkolnego nie jest zdefiniowana"));
    return false;
}

// Compares the group's present subjects with those on the sheet and offers a refresh if they
// differ. True means that the comparison was made, whatever the user answered; false means that it
// could not be made.
bool TPOcenyGrupa::CheckSubjectListChanged()
{
    long found = 0;
    if (!FindSubjectListId(false, found))
        return false;
    TEngineQuery q;
    // Compared cell by cell as stored.
    q.KeepTableRowsAsText(true);
    if (!q.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", found)))
        return false;
    TEngineRecordset current;
    current.AttachQuery(q);
    if (subjectTable.GetColumnCount() == 0)
        return false;
    if (SZK_LOCAL::SameSubjects(current, subjectTable))
        return true;
    if (SZK_LOCAL::Ask(this,
                       _("Od czasu zapisu listy ocen lista przedmiotów została zmieniona. \nCzy odświeżyć "
                         "listę przedmiotów?")))
    {
        // Set before the reload, because LoadSubjects takes a parent from the list's header only
        // when none is known.
        parentSubjectListId = found;
        ReloadSubjectList(found);
    }
    return true;
}

void TPOcenyGrupa::DeleteAllRows()
{
    // The coloured cells are kept by row number, so they must go with the rows; otherwise the next
    // list's rows would inherit them.
    ownColouredCells.clear();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->ClearRowLabelFonts();
}

void TPOcenyGrupa::DeleteAllColumns()
{
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols());
}

// Builds the grid anew from another subject list. Pupils, attendance and grades come from the
// tables in memory, so grades typed and not yet saved return where their column still exists. The
// id of the grade list's own subject list is not changed. If the list cannot be loaded, the grid
// stays empty.
void TPOcenyGrupa::ReloadSubjectList(long subjectListId)
{
    DeleteAllColumns();
    DeleteAllRows();
    if (!LoadSubjects(subjectListId))
        return;
    AddPersonRows();
    FillAttendance(listRowTable, true);
    FillGrades(gradeTable, true);
}

// The same steps as ReloadSubjectList, but with the subjects as they stand in subjectTable and no
// request for them.
void TPOcenyGrupa::ReloadFromSubjectTable()
{
    DeleteAllColumns();
    DeleteAllRows();
    if (!RebuildColumns())
        return;
    AddPersonRows();
    FillAttendance(listRowTable, true);
    FillGrades(gradeTable, true);
}

// ---------------------------------------------------------------- tools

void TPOcenyGrupa::OnRefreshPersons(wxCommandEvent&)
{
    if (!SZK_LOCAL::Ask(this, _("Czy odświeżyć listę osób?")))
        return;
    TEngineQuery q;
    // The register list may have been deleted since the grades were saved; its status decides
    // whether another has to be chosen first.
    if (!q.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", registerListId)))
        return;
    long chosen = 0;
    if (q.GetFieldLongOrZero("STATUS") == SZK_LOCAL::kDeletedRegisterStatus)
    {
        TFXmlWybor chooser(this);
        chooser.SetHeaderCaptions(L"OKRES:Okres,OPIS:Lista dziennikowa");
        chooser.SetColumns("OKRES,OPIS");
        chooser.SetColumnWidths("OKRES:230,OPIS:200");
        chooser.GetList()->KeepColumnsWideAsCells(chooser.FromDIP(kPeriodColumnMost));
        chooser.SetValueFormatter(&SZK_LOCAL::PeriodCellText);
        chooser.LoadList(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OPIS\" "
                          "TYP=\"%d\" STATUS=\"%d\" ID_OKRES=\"%ld\"/>",
                          groupId, SZK_LOCAL::kClassRegisterType, SZK_LOCAL::kActiveStatus, periodCode),
            "ID_KL_LISTA");
        chooser.SetDialogTitle(_("Wybór listy dziennikowej"));
        if (chooser.ShowModal() == wxID_OK)
            chosen = SZK_LOCAL::NumberOf(chooser.GetSelectedField("ID_KL_LISTA"));
        // Cancelling leaves the sheet as it was, since no row has been deleted up to here.
        if (chosen == 0)
            return;
    }
    DeleteAllRows();
    if (!LoadPersons(chosen != 0 ? chosen : registerListId))
        return;
    // The new register list is taken over only after its pupils were loaded, so a failed request
    // does not tie the sheet to it.
    if (chosen != 0)
        registerListId = chosen;
    // Attendance and grades go by the pupil's id, so those who stay get theirs back in whatever
    // row they now have, and newcomers start with empty cells.
    FillAttendance(listRowTable, true);
    FillGrades(gradeTable, true);
}

void TPOcenyGrupa::OnRefreshSubjects(wxCommandEvent&)
{
    if (!SZK_LOCAL::Ask(this, _("Czy odświeżyć listę przedmiotów?")))
        return;
    long found = 0;
    if (!FindSubjectListId(true, found))
        return;
    // The list found becomes the parent, which the save command then carries.
    parentSubjectListId = found;
    ReloadSubjectList(found);
}

void TPOcenyGrupa::OnAdditionalData(wxCommandEvent&)
{
    // The command object is made for one click and works on this panel's own tables and grid. The
    // other data tools follow the same pattern.
    TGradeGridDataCommands(*this).OnAdditionalData();
}

void TPOcenyGrupa::OnGradeDescription(wxCommandEvent&)
{
    TGradeGridDataCommands(*this).OnGradeDescription();
}

void TPOcenyGrupa::OnSerialAdditionalData(wxCommandEvent&)
{
    TGradeGridDataCommands(*this).OnSerialAdditionalData();
}

void TPOcenyGrupa::OnFillFinalGrades(wxCommandEvent&)
{
    TGradeGridDataCommands(*this).OnFillFinalGrades();
}

void TPOcenyGrupa::OnCopyGrades(wxCommandEvent&)
{
    TGradeGridDataCommands(*this).OnCopyGrades();
}

void TPOcenyGrupa::OnAnalyseFinalGrades(wxCommandEvent&)
{
    TGradeGridDataCommands(*this).OnAnalyseFinalGrades();
}

void TPOcenyGrupa::OnSerialGrades(wxCommandEvent&)
{
    TGradeGridDataCommands(*this).OnSerialGrades();
}

void TPOcenyGrupa::OnViewSubjects(wxCommandEvent&)
{
    TFPrzedmiotLista viewer(this);
    // The viewer shows the panel's own subject table, not a copy. A new list has no subject list
    // of its own yet, so the parent's id is given instead.
    viewer.AttachSubjects(&subjectTable, ownSubjectListId != 0 ? ownSubjectListId : parentSubjectListId);
    viewer.SetPreviewMode();
    viewer.ShowModal();
}

void TPOcenyGrupa::OnEditSubjects(wxCommandEvent&)
{
    // Only a stored list has its own copy of the subjects to edit; an id of 0 marks a list not yet
    // saved.
    if (gradeListId == 0)
    {
        SZK_LOCAL::Error(
            this, _("Edycja listy przedmiotów jest dostępna tylko dla wcześniej zapisanej listy ocen"));
        return;
    }
    // The text of the save command serves as a picture of the subjects before editing; the grid is
    // built anew only if the same text comes out differently afterwards.
    const wxString before = BuildSubjectListCommand();
    {
        // The inner block ends the editor's life before the table is read again, so that it no
        // longer holds the table by then.
        TFPrzedmiotLista_EdycjaListyOcen editor(this);
        editor.HideListTools();
        editor.AttachSubjects(&subjectTable, ownSubjectListId);
        editor.ShowModal();
    }
    // The editor gave the table its own names back; its cells read raw again.
    subjectTable.fieldFormatter = nullptr;
    subjectTable.SetSort(wxEmptyString);
    if (BuildSubjectListCommand() != before)
        ReloadFromSubjectTable();
}

void TPOcenyGrupa::OnExport(wxCommandEvent&)
{
    grid->ExportToSpreadsheet();
}
} // namespace szk
