/*
 * Shows one pupil's grades for a chosen study period. LoadGrades settles the period, fetches the
 * grades of all periods in one query and fills the period list; ShowPeriod then filters the kept
 * rows, so changing the period needs no new query. When the grades query fails, the subjects of
 * the pupil's group are listed instead. The periods vector and the period list share their
 * indexes, so they have to be filled in the same order.
 */
#include "grades/periods/TFStudentOceny.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/GradeCodes.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace szk
{
long CurrentStudyPeriod = 0;

namespace
{
namespace SZK_LOCAL
{
// Gives 0 for text that is not wholly a number: "12" gives 12, while "12a" and an empty field give
// 0.
long Number(const wxString& text)
{
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

// The subject with the part of it the grade is for.
wxString SubjectText(TEngineRecordset& row)
{
    wxString text = row.GetField("NAZWA");
    // Attendance is recognised by the subject id alone and is tested first, so the grade part is
    // not looked at for such rows. An id equal to the offset is still an ordinary subject.
    if (Number(row.GetField("ID_PRZEDMIOT")) > kSubjectAttendanceIdOffset)
        return text + _(L" - frekwencja");
    switch (Number(row.GetField("PRZEDM_TYP")))
    {
    case kGradePartCredit:
        return text + _(L" - praca zaliczeniowa");
    case kGradePartOralExam:
        return text + _(L" - egzamin ustny");
    case kGradePartWrittenExam:
        return text + _(L" - egzamin pisemny");
    case kGradePartCombinedExam:
        return text + _(L" - egzamin, ocena łączna");
    case kGradePartFinalPaper:
        return text + _(L" - praca końcowa");
    // Other part values, including a missing one read as 0, leave the plain subject name.
    default:
        return text;
    }
}
} // namespace SZK_LOCAL
} // namespace

TFStudentOceny::TFStudentOceny(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style | wxRESIZE_BORDER)
{
    // Replaces the title passed to the constructor.
    SetTitle(_(L"Oceny za okres nauki"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
    periodRow->Add(new wxStaticText(this, wxID_ANY, _(L"Okres nauki")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                   5);
    periodList = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0, nullptr,
                                wxCB_READONLY | wxCB_DROPDOWN);
    periodRow->Add(periodList, 1, wxALL, 5);
    top->Add(periodRow, 0, wxEXPAND | wxALL, 5);
    gradeList =
        new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(560, 320), wxLC_REPORT | wxLC_HRULES);
    gradeList->AppendColumn(_(L"Lista"), wxLIST_FORMAT_LEFT, 180);
    gradeList->AppendColumn(_(L"Przedmiot"), wxLIST_FORMAT_LEFT, 280);
    gradeList->AppendColumn(_(L"Ocena"), wxLIST_FORMAT_LEFT, 90);
    top->Add(gradeList, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    periodList->Bind(wxEVT_COMBOBOX, &TFStudentOceny::OnPeriodChosen, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialogWith(*this, wxID_OK); }, wxID_OK);
}

// Defined here because the unique_ptr members need the complete TEngineQuery and TEngineRecordset
// types to delete them; the header only declares these.
TFStudentOceny::~TFStudentOceny() = default;

long TFStudentOceny::PupilGroup()
{
    TEngineQuery pupil;
    if (!pupil.Execute(FormatCommand(L"<KLIENT_DANE ID_KLIENT=\"%ld\" />", clientId), true, false))
        return 0;
    return pupil.GetFieldLongOrZero("ID_KATEGORIA");
}

long TFStudentOceny::GetShownPeriod() const
{
    const int at = periodList->GetSelection();
    // A selection without a matching entry in periods counts as no period, so the vector is not
    // read past its end.
    return at == wxNOT_FOUND || at >= int(periods.size()) ? 0 : periods[size_t(at)];
}

bool TFStudentOceny::LoadGrades(long client)
{
    // Kept so that a failed search for a period can put the former pupil back. PupilGroup reads
    // clientId, so the new value has to be set before it is called.
    const long previous = clientId;
    clientId = client;
    long period = CurrentStudyPeriod;
    // -1 means that the group has not been read yet, unlike 0, which PupilGroup returns for no
    // group or a failed read.
    long group = -1;
    if (period == 0)
    {
        group = PupilGroup();
        period = group > 0 ? GetCurrentSchoolPeriod(group) : 0;
    }
    if (period == 0)
    {
        // Nothing but clientId has changed so far, so restoring it leaves the dialog as it was
        // before the call.
        clientId = previous;
        wxMessageBox(_(L"Bieżący okres nauki nie jest ustawiony"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }

    // The wanted period goes in first, so it is offered even when the pupil has no grades in it.
    periods.assign(1, period);
    periodList->Clear();
    gradeList->DeleteAllItems();
    // Query and recordset are members because ShowPeriod walks the rows again on each choice of a
    // period.
    grades = std::make_unique<TEngineQuery>();
    rows = std::make_unique<TEngineRecordset>();
    // Every period's grades at once: the list offers the periods that have some.
    if (grades->Execute(
            FormatCommand(L"<OCENY TYP_AKCJI=\"LISTA\" ID_KLIENT=\"%ld\" OKRES=\"%ld\" />", clientId, 0L),
            true, false))
    {
        rows->AttachQuery(*grades);
        for (rows->First(); !rows->Eof(); rows->Next())
        {
            const long code = SZK_LOCAL::Number(rows->GetField("ID_OKRES"));
            // Adds each period once and skips rows whose period is missing or unreadable, which
            // Number turns into 0.
            if (code != 0 && std::find(periods.begin(), periods.end(), code) == periods.end())
                periods.push_back(code);
        }
        // Newest first: by year descending, then by semester descending. Semester 1 of 2024 comes
        // before semester 2 of 2023, which comes before semester 1 of 2023. Sorting has to precede
        // the filling of the list, or its indexes would not match periods.
        std::sort(periods.begin(), periods.end(),
                  [](long a, long b)
                  {
                      return SchoolPeriodYear(a) != SchoolPeriodYear(b)
                                 ? SchoolPeriodYear(a) > SchoolPeriodYear(b)
                                 : SchoolPeriodSemester(a) > SchoolPeriodSemester(b);
                  });
        for (long code : periods)
            periodList->Append(FormatSchoolPeriod(code));
        // The search always finds the period, since it was put into the vector at the start, so
        // its position is a valid list index.
        periodList->SetSelection(int(std::find(periods.begin(), periods.end(), period) - periods.begin()));
        ShowPeriod();
        return true;
    }
    // Dropping the recordset tells ShowPeriod that there are no grades to filter.
    rows.reset();
    periodList->Append(FormatSchoolPeriod(period));
    periodList->SetSelection(0);
    // The group is still unread when the period came from CurrentStudyPeriod; otherwise the value
    // read earlier is used.
    if (group < 0)
        group = PupilGroup();
    if (group > 0)
        ShowGroupSubjects(group);
    return true;
}

void TFStudentOceny::ShowPeriod()
{
    gradeList->DeleteAllItems();
    if (!rows)
        return;
    // Periods are compared as text, so the number is formatted once here instead of parsing the
    // field of each row.
    const wxString shown = wxString::Format(L"%ld", GetShownPeriod());
    for (rows->First(); !rows->Eof(); rows->Next())
    {
        if (rows->GetField("ID_OKRES") != shown)
            continue;
        // Inserting at the item count appends, and the returned index is used to fill the other
        // two columns.
        const long at = gradeList->InsertItem(gradeList->GetItemCount(), rows->GetField("OPIS"));
        gradeList->SetItem(at, 1, SZK_LOCAL::SubjectText(*rows));
        gradeList->SetItem(at, 2, GradeDisplayText(*rows));
    }
}

void TFStudentOceny::ShowGroupSubjects(long groupId)
{
    TEngineQuery subjects;
    if (!subjects.Execute(
            FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"%ld\" TYP=\"%d\" />",
                          groupId, 3),
            true, false))
        return;
    TEngineRecordset list;
    list.AttachQuery(subjects);
    for (list.First(); !list.Eof(); list.Next())
    {
        // Only the subject column is filled, as these rows come from the group's subjects and have
        // no list description or grade.
        const long at = gradeList->InsertItem(gradeList->GetItemCount(), wxEmptyString);
        gradeList->SetItem(at, 1, list.GetField("NAZWA"));
    }
}

void TFStudentOceny::OnPeriodChosen(wxCommandEvent&)
{
    ShowPeriod();
}

void ShowStudyPeriodGrades(wxWindow* parent, long clientId)
{
    TFStudentOceny dialog(parent);
    // The dialog is shown only when a period was found; LoadGrades has already told the user
    // otherwise.
    if (dialog.LoadGrades(clientId))
        dialog.ShowModal();
}
} // namespace szk
