// "Sekcja arkusza ocen": the choice of the next section of a pupil's grade
// sheet and its semester, placed by the page rules and printed through the
// pupil's grade-sheet dialog.
#pragma once
#include "grades/gradesheet/TGradeSheetPages.h"
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class TFArkuszOcen;
class TGradeSheetSections;
class wxComboBoxId;

class TFArkuszOcenSekcja : public wxDialog
{
public:
    static constexpr int kOkId = 5100;
    static constexpr int kCancelId = 5101;
    // Semester choices.
    static constexpr int kCurrentSemester = 0;
    static constexpr int kPreviousSemester = 1;
    static constexpr int kChosenSemester = 2;

    explicit TFArkuszOcenSekcja(wxWindow* parent);

    // Keeps the pupil dialog, its sections and elements; fills the offer.
    void SetData(TFArkuszOcen* owner, const TGradeSheetSections& sections, const TGradeSheetPages& elements);
    // A pupil without a title page: the sections that follow one are offered
    // for a preview, which stores nothing.
    void SetPreviewData(TFArkuszOcen* owner, const TGradeSheetSections& sections, long templateId);
    bool IsPreviewOnly() const { return previewOnly; }
    // The period of the chosen semester; 0 when "Wybrany" was cancelled.
    long GetChosenPeriod();

    wxComboBoxId* GetSemesterCombo() const { return semesterCombo; }
    wxComboBoxId* GetSectionCombo() const { return sectionCombo; }
    wxStaticText* GetNote() const { return note; }

private:
    void OnOk(wxCommandEvent& event);

    TFArkuszOcen* owner = nullptr;
    const TGradeSheetSections* sections = nullptr;
    TGradeSheetPages elements;
    wxComboBoxId* semesterCombo = nullptr;
    wxComboBoxId* sectionCombo = nullptr;
    wxStaticText* note = nullptr;
    bool previewOnly = false;
};
} // namespace szk
