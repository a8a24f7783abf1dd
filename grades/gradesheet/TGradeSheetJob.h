// The grade-sheet job of a group run: the chosen template and section, and
// for one pupil after another the check whether the section may be printed
// now (and where), and its printing and storing.
#pragma once
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "grades/gradesheet/GradeSheetRules.h"
#include "grades/gradesheet/TGradeSheetPages.h"
#include "grades/gradesheet/TGradeSheetSections.h"
#include <wx/string.h>

class wxWindow;

namespace szk
{
class wxComboBoxId;

class TGradeSheetJob
{
public:
    TGradeSheetJob() = default;
    TGradeSheetJob(const TGradeSheetJob&) = delete;
    TGradeSheetJob& operator=(const TGradeSheetJob&) = delete;

    // The grade-sheet templates admitted for the category into the job's
    // template list; false after the message box.
    bool LoadTemplates(long categoryId);
    // Reads the job's template into the section table and keeps its help
    // text; false with the reason in the message (or already shown).
    bool LoadTemplate();
    // One item per section the template defines; the item's id is the index.
    void FillSectionChoice(wxComboBoxId& combo) const;
    // Whether the chosen section may be printed for the current pupil now;
    // the message holds the instruction or the reason. False also when the
    // element list could not be read (the message is then unchanged).
    bool CheckSection();
    // Prints the allowed section for the current pupil and stores it.
    bool PrintSection(wxWindow* parent);

    int FindSection(const wxString& name) const { return sections.Find(name); }
    wxString SectionLabel(const wxString& name) const { return sections.Label(name); }

    void SetCategory(long id) { category = id; }
    long GetCategory() const { return category; }
    void SetTemplate(long id) { templateId = id; }
    long GetTemplate() const { return templateId; }
    void SetHelpText(long id) { helpText = id; }
    long GetHelpText() const { return helpText; }
    void SetPupil(long id) { pupil = id; }
    long GetPupil() const { return pupil; }
    void SetPeriod(long code) { period = code; }
    long GetPeriod() const { return period; }
    void SetSection(int index) { section = index; }
    int GetSection() const { return section; }
    void SetQuestion(const wxString& text) { question = text; }
    const wxString& GetQuestion() const { return question; }
    const wxString& GetMessage() const { return message; }
    const wxString& GetElementName() const { return elementName; }
    int GetPage() const { return page; }
    // The section was admitted for a preview only: the pupil has no title
    // page, so nothing can be stored; placed as after a title page.
    bool IsPreviewOnly() const { return previewOnly; }
    int GetLastPage() const { return lastPage; }
    const wxString& GetExtraFields() const { return extraFields; }
    const TIdItemArray& GetTemplates() const { return templates; }
    const TGradeSheetSections& GetSections() const { return sections; }
    const TGradeSheetPages& GetElements() const { return elements; }

private:
    long category = 0;
    long templateId = 0;
    long helpText = 0;
    long pupil = 0;
    long period = 0;
    int section = 0;
    wxString question;
    wxString message;
    TIdItemArray templates;
    TEngineQuery templateAnswer;
    TGradeSheetSections sections;
    TGradeSheetPages elements;
    wxString elementName;
    int page = 0;
    int lastPage = 0;
    bool previewOnly = false;
    wxString extraFields;
};
} // namespace szk
