/*
 * Shows one pupil's grade list as a read-only grid with one row per subject or subject part.
 * LoadGradeList drives everything: it reads the list's header, builds the rows from its subject
 * list, fills in the grades and passes the header answer on to the additional-data page. Each
 * descriptor in rows belongs to the grid row at its index plus rowOffset, and that link lets the
 * grades and cell renderers find their place. The order matters, since the list type decides how
 * subjects are treated and the rows must exist before grades are written.
 */
#include "grades/gradelists/TFOcenyUczen.h"

#include "controls/TDecimalCellRenderer.h"
#include "core/CommandText.h"
#include "core/GradeCodes.h"
#include "core/SchoolPeriod.h"
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/gradelists/GradeListCommands.h"
#include "grades/grid/wxGrid1.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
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
// Attendance grades are looked up under the subject id plus this offset, which keeps them apart
// from the subject's own grade: subject 57 has its attendance under 100057.
constexpr long kAttendanceKeyOffset = 100000;
// A subject of this type gets no row for a grade of its own, but can still get attendance and part
// rows.
constexpr int kNoGradeType = 3;
constexpr int kWholeNumberType = 4;
constexpr int kPercentType = 5;
// Pupil grade-list type of a "Do świadectwa" list.
constexpr int kCertificateRowType = kGradeListCertificate - 1;
// The size the additional-data form asks of its notebook page: the form
// scrolls inside the page, and a form asking for its whole height would
// stretch the notebook over the button below it and take its clicks.
const wxSize kFormPageRequest(100, 100);

// Empty or non-numeric fields count as 0.
long NumberOf(const wxString& text)
{
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

// The parts after the subject's own grade, with the tags of their row labels.
struct PartRow
{
    // The kind is matched against PRZEDM_TYP of a grade, and the flag names the subject field that
    // is "1" when the subject has this part.
    int partKind;
    const char* flag;
    const wchar_t* tag;
};
// The order here is the order of the part rows under each subject.
const PartRow kPartRows[] = {
    {2, "ZALICZENIE", L"ZALICZENIE"},
    {3, "EGZAMIN", L"EGZ.USTNY"},
    {4, "EGZAMIN_PISEMNY", L"EGZ.PISEMNY/Z.PRAKTYCZNE"},
    {5, "EGZAMIN_LACZNA", L"EGZ.ŁĄCZNIE"},
    {6, "PRACA_KONCOWA", L"PR.KOŃCOWA"},
};

// "<TAG> name": the row label of a part.
wxString PartLabel(const wxString& tag, const wxString& name)
{
    return wxString::Format("<%s> %s", tag, name);
}
} // namespace SZK_LOCAL
} // namespace

TFOcenyUczen::TFOcenyUczen(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                           const wxSize&, long style)
    : wxDialog(parent, id, _("Oceny"), pos, wxSize(850, 650), style)
{
    auto* top = new wxStaticBoxSizer(wxHORIZONTAL, this);
    auto* periodButton = new wxButton(top->GetStaticBox(), 1, _("Okres"));
    // The period is only displayed here, so its button and field stay disabled.
    periodButton->Disable();
    periodField = new wxTextCtrl(top->GetStaticBox(), wxID_ANY);
    periodField->SetMinSize(wxSize(300, -1));
    periodField->Disable();
    certificatePanel = new wxPanel(top->GetStaticBox());
    certificateField = new wxTextCtrl(certificatePanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxTE_READONLY);
    certificateField->SetMinSize(wxSize(300, -1));
    auto* certificateSizer = new wxBoxSizer(wxHORIZONTAL);
    certificateSizer->Add(new wxStaticText(certificatePanel, wxID_ANY, _(L"Świadectwo")), 0,
                          wxALL | wxALIGN_CENTER_VERTICAL, 5);
    certificateSizer->Add(certificateField, 1, wxALIGN_CENTER_VERTICAL);
    certificatePanel->SetSizer(certificateSizer);
    // Stays hidden until ShowCertificateTemplate has a description to show.
    certificatePanel->Hide();
    top->Add(periodButton, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(periodField, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(50, 20);
    top->Add(certificatePanel, 1, wxEXPAND);

    notebook = new wxNotebook(this, wxID_ANY);
    grid = new wxGrid1(notebook, wxID_ANY);
    notebook->AddPage(grid, _("Oceny"));
    additionalData = new TPOcenyDodDane(notebook, wxID_ANY);
    additionalData->SetInitialSize(SZK_LOCAL::kFormPageRequest);
    notebook->AddPage(additionalData, _("Dodatkowe dane"));
    // With wxID_CANCEL wxDialog closes itself on this button, so no handler is bound.
    closeButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* sizer = new wxFlexGridSizer(1);
    // Row 1 is the notebook: it takes the extra height, while the top box and the button keep
    // theirs.
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(0);
    sizer->Add(top, 0, wxEXPAND | wxALL, 5);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    sizer->Add(closeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(sizer);
    SetupGrid();
    SetReadOnly();
    SetSize(wxSize(850, 650));
    Layout();
    CentreOnParent();
}

TFOcenyUczen::~TFOcenyUczen() = default;

void TFOcenyUczen::SetupGrid()
{
    // wxGrid needs CreateGrid before its other calls. Rows are appended later, when the subject
    // list is known.
    grid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
    grid->AppendCols(1);
    grid->SetColLabelValue(0, _("Ocena"));
    // Zero height hides the column header; the row labels carry the subject names.
    grid->SetColLabelSize(0);
    grid->SetRowLabelSize(450);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTER);
    normalFont = GetFont();
    grid->SetLabelFont(normalFont);
    grid->SetDefaultRowSize(20);
    grid->DisableDragRowSize();
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    grid->SetDefaultCellBackgroundColour(background);
    grid->SetLabelBackgroundColour(background);
    grid->SetDefaultCellAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
}

void TFOcenyUczen::SetReadOnly()
{
    // A disabled grid takes no mouse or keyboard input, so no cell can be edited.
    grid->Disable();
    closeButton->SetLabel(_("Zamknij"));
    additionalData->SetReadOnly();
}

bool TFOcenyUczen::IsCertificateShown() const
{
    return certificatePanel->IsShown();
}

bool TFOcenyUczen::Layout()
{
    const bool done = wxDialog::Layout();
    // Layout can run before the notebook has its second page, so the form is fitted only once it
    // is there.
    if (additionalData && notebook && notebook->GetPageCount() > 1)
    {
        // The notebook gives the form its page; its scroll area covers the
        // whole form.
        additionalData->FitToContents();
    }
    return done;
}

bool TFOcenyUczen::LoadGradeList(long id)
{
    gradeListId = id;
    // The answer is kept in a member because LoadSubjectList takes the overall attendance from it
    // and the additional-data page is filled from it at the end.
    if (!listAnswer.Execute(PupilGradeListDataCommand(gradeListId), true, false))
        return false;
    pupilId = SZK_LOCAL::NumberOf(listAnswer.GetField("ID_KLIENT"));
    periodId = SZK_LOCAL::NumberOf(listAnswer.GetField("ID_OKRES"));
    // Must be set before LoadSubjectList, which adjusts the subjects according to the type.
    listType = int(SZK_LOCAL::NumberOf(listAnswer.GetField("TYP")));
    additionalData->SetListType(listType);
    // The type sizes the form to its whole layout: back to the page's request.
    additionalData->SetSize(SZK_LOCAL::kFormPageRequest);
    periodField->SetValue(FormatSchoolPeriod(periodId));
    if (!LoadSubjectList(SZK_LOCAL::NumberOf(listAnswer.GetField("ID_PRZEDM_LISTA"))))
        return false;
    if (!LoadGrades())
        return false;
    // A template that can't be read doesn't fail the load: the panel just stays hidden.
    if (listType == SZK_LOCAL::kCertificateRowType)
        ShowCertificateTemplate();
    return additionalData->LoadFromAnswer(listAnswer);
}

bool TFOcenyUczen::LoadSubjectList(long id)
{
    subjectListId = id;
    TEngineQuery header;
    if (!header.Execute(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", id), true,
                        false))
        return false;
    attendanceFlag = SZK_LOCAL::NumberOf(header.GetField("PARINT1")) != 0;
    // The overall attendance takes grid row 0 when the list has it, so rows[0] is then grid row 1,
    // otherwise grid row 0.
    rowOffset = attendanceFlag ? 1 : 0;
    // ShowCertificateTemplate starts from this parent list to reach the template.
    parentSubjectListId = SZK_LOCAL::NumberOf(header.GetField("NADRZEDNA"));
    if (!subjectAnswer.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", id),
            true, false))
        return false;
    if (attendanceFlag)
    {
        // The font is passed by address, from a member that lives as long as the dialog.
        grid->AddRowLabelFont(&normalFont);
        grid->AppendRows(1);
        grid->SetRowLabelValue(0, "FREKWENCJA");
        // The pupil's overall attendance of the list ("-..." none).
        const wxString overall = listAnswer.GetField("FREKWENCJA");
        if (!overall.StartsWith("-"))
            grid->SetCellValue(0, 0, overall);
    }
    rows.Clear();
    subjects.AttachQuery(subjectAnswer);
    subjects.SetSort(wxString());
    if (subjects.GetRowCount() == 0)
    {
        wxMessageBox(_(L"Lista przedmiotów jest pusta"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Has to come before BuildRows, which decides on rows by the TYP_OCENY changed here.
    if (listType == SZK_LOCAL::kCertificateRowType)
        AdjustSubjectsForType4();
    BuildRows();
    return true;
}

void TFOcenyUczen::AdjustSubjectsForType4()
{
    // The index moves on only when a row is kept. After a deletion the next subject has taken
    // place i, and advancing would skip it. The count is read again on each pass because it
    // shrinks.
    for (int i = 0; i < subjects.GetIndexCount();)
    {
        subjects.GoTo(i);
        if (SZK_LOCAL::NumberOf(subjects.GetField("ID_PRZEDMIOT")) < 0)
        {
            subjects.DeleteRow(i);
            continue;
        }
        // With type 1 each remaining subject gets a row for its own grade, even if its stored type
        // was the one without a grade.
        subjects.SetField(subjects.GetCurrentRow(), "TYP_OCENY", "1");
        ++i;
    }
}

void TFOcenyUczen::AppendRow(const wxString& label, TGradeColumn* descriptor)
{
    // Descriptor and grid row are added together; adding one without the other would shift the
    // grades of later subjects to wrong rows.
    rows.Add(descriptor);
    grid->AddRowLabelFont(&normalFont);
    grid->AppendRows(1);
    grid->SetRowLabelValue(grid->GetNumberRows() - 1, label);
}

void TFOcenyUczen::BuildRows()
{
    grid->BeginBatch();
    // A subject yields its own grade row, then attendance, then the flagged parts. With TYP_OCENY
    // "1", FREKWENCJA "1" and EGZAMIN "1" it gets three rows: "name", "<FREKW.> name" and
    // "<EGZ.USTNY> name". With TYP_OCENY "3" and no flags it gets none.
    for (subjects.FirstSorted(); !subjects.EofSorted(); subjects.NextSorted())
    {
        const wxString name = subjects.GetField("NAZWA");
        const long subjectId = SZK_LOCAL::NumberOf(subjects.GetField("ID_PRZEDMIOT"));
        if (SZK_LOCAL::NumberOf(subjects.GetField("TYP_OCENY")) != SZK_LOCAL::kNoGradeType)
            AppendRow(name, (new TGradeColumn())->InitFromSubject(subjects, 1));
        if (subjects.GetField("FREKWENCJA") == "1")
            AppendRow(SZK_LOCAL::PartLabel("FREKW.", name),
                      new TGradeColumn(subjectId, 1, SZK_LOCAL::kPercentType, 0, nullptr));
        for (const auto& part : SZK_LOCAL::kPartRows)
            if (subjects.GetField(part.flag) == "1")
                AppendRow(SZK_LOCAL::PartLabel(part.tag, name),
                          (new TGradeColumn())->InitFromSubject(subjects, part.partKind));
    }
    grid->EndBatch();
    // Renderers are set per cell, so all rows must exist first.
    SetRowRenderers();
}

void TFOcenyUczen::SetRowRenderers()
{
    grid->BeginBatch();
    if (attendanceFlag)
    {
        // The grid takes ownership of a renderer, so each cell gets a new one.
        grid->SetCellRenderer(0, 0, new TDecimalCellRenderer(2));
        grid->SetCellAlignment(0, 0, wxALIGN_RIGHT, wxALIGN_CENTER);
    }
    // Percent and whole-number rows are right-aligned; the other types keep the default renderer
    // and centring.
    for (size_t i = 0; i < rows.GetCount(); ++i)
    {
        const int row = int(i) + rowOffset;
        if (rows[i]->gradeType == SZK_LOCAL::kPercentType)
        {
            grid->SetCellRenderer(row, 0, new TDecimalCellRenderer(2));
            grid->SetCellAlignment(row, 0, wxALIGN_RIGHT, wxALIGN_CENTER);
        }
        else if (rows[i]->gradeType == SZK_LOCAL::kWholeNumberType)
        {
            grid->SetCellRenderer(row, 0, new wxGridCellNumberRenderer());
            grid->SetCellAlignment(row, 0, wxALIGN_RIGHT, wxALIGN_CENTER);
        }
    }
    grid->EndBatch();
}

bool TFOcenyUczen::LoadGrades()
{
    if (!gradeAnswer.Execute(PupilGradesCommand(gradeListId), true, false))
        return false;
    grades.AttachQuery(gradeAnswer);
    FillGrades();
    return true;
}

void TFOcenyUczen::FillGrades()
{
    grid->BeginBatch();
    grades.SetSort("ID_PRZEDMIOT");
    for (size_t i = 0; i < rows.GetCount(); ++i)
    {
        long key = rows[i]->subjectId;
        // An id of 100000 or more already is an attendance key and must not be shifted twice: 57
        // becomes 100057, while 100057 stays.
        if (rows[i]->gradeType == SZK_LOCAL::kPercentType && key < SZK_LOCAL::kAttendanceKeyOffset)
            key += SZK_LOCAL::kAttendanceKeyOffset;
        FillRow(int(i) + rowOffset, wxString::Format("%ld", key), rows[i]->partKind);
    }
    grid->EndBatch();
}

void TFOcenyUczen::FillRow(int row, const wxString& key, int partKind)
{
    const wxString part = wxString::Format("%d", partKind);
    // The whole set is searched for each row. Subject and part must both match as text; if several
    // grades match, the last one stays, and without a match the cell remains empty.
    for (grades.FirstSorted(); !grades.EofSorted(); grades.NextSorted())
    {
        if (grades.GetField("ID_PRZEDMIOT") == key && grades.GetField("PRZEDM_TYP") == part)
            grid->SetCellValue(row, 0, GradeDisplayText(grades));
    }
}

void TFOcenyUczen::ShowCertificateTemplate()
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", parentSubjectListId),
            true, false))
        return;
    // The parent subject list names its template in ID_KLIENT. The id is copied out before the
    // same query object is used for the template itself.
    const long templateId = SZK_LOCAL::NumberOf(query.GetField("ID_KLIENT"));
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId), true,
                       false))
        return;
    certificateField->SetValue(query.GetField("OPIS"));
    certificatePanel->Show();
    // Showing a panel doesn't give it room in the sizer, so the dialog is laid out again.
    Layout();
}
} // namespace szk
