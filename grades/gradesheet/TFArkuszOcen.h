// "Arkusz ocen": one pupil's grade sheet. Lists the printed sections,
// prints the title page and then the next sections, prints an element or a
// whole page again, regenerates an element, deletes elements and shows the
// template's help text.
#pragma once
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "grades/gradesheet/TGradeSheetPages.h"
#include "grades/gradesheet/TGradeSheetSections.h"
#include <wx/dialog.h>

class wxListEvent;
class wxToolBar;

namespace szk
{
struct TGradeSheetPrintStep;
class wxComboBoxId;
class wxXmlListCtrl;

// The grade-sheet help viewer, a child of the dialog.
inline constexpr int kGradeSheetHelpWindowId = 51548;

class TFArkuszOcen : public wxDialog
{
public:
    static constexpr int kTemplateComboId = 1002;
    static constexpr int kListId = 7;
    static constexpr int kCloseId = 5101;
    static constexpr int kReprintPageTool = 1001;
    static constexpr int kHelpTool = 215;

    explicit TFArkuszOcen(wxWindow* parent);

    // Reads the pupil, the periods, the offered templates and the elements;
    // false when the dialog may not be shown (the reason has been shown).
    bool SetPupil(long pupil);

    // Print a section and store it as a new element, or store it again over
    // an element (with the counter its list row was read with); the list is
    // refreshed after a stored printout.
    bool PrintNewElement(const TGradeSheetSection& entry, long period, const wxString& question);
    bool PrintElementAgain(const TGradeSheetSection& entry, long elementId, long period,
                           const wxString& question, const wxString& counter = wxString());
    // Show a section in the printout viewer without its print tool; nothing
    // is stored.
    void PreviewNewElement(const TGradeSheetSection& entry, long period);

    long GetPupil() const { return pupil; }
    long GetCurrentPeriod() const { return currentPeriod; }
    long GetPreviousPeriod() const { return previousPeriod; }
    long GetTemplate() const { return templateId; }
    const TGradeSheetSections& GetSections() const { return sections; }
    // The element list as the page rules read it.
    TGradeSheetPages GetElements() const;
    wxXmlListCtrl* GetList() const { return list; }
    wxComboBoxId* GetTemplateCombo() const { return templateCombo; }
    wxToolBar* GetToolbar() const { return toolbar; }

    void OnPrint(wxCommandEvent& event);
    void OnRegenerate(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnReprintElement(wxCommandEvent& event);
    void OnReprintPage(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // A section's print step for this pupil, template and period.
    TGradeSheetPrintStep StepFor(const TGradeSheetSection& entry, long period);
    bool LoadTemplates();
    bool LoadTemplate();
    bool CheckElementTemplates();
    void UpdateHelpTool(long forTemplate);
    bool LoadList();
    // The selected element; false after the message when there is none or
    // its section is unknown.
    bool SelectedElement(TGradeSheetElement& element, int& section);
    void Reprint(const wxString& command);
    void OnTemplateSelected(wxCommandEvent& event);
    void OnListKey(wxListEvent& event);

    long pupil = 0;
    long category = 0;
    long currentPeriod = 0;
    long previousPeriod = 0;
    long templateId = 0;
    long helpTextId = 0;
    long shownHelpTextId = 0;
    wxString helpHtml;
    TEngineQuery templateAnswer;
    TGradeSheetSections sections;
    TIdItemArray templates;
    wxToolBar* toolbar = nullptr;
    wxComboBoxId* templateCombo = nullptr;
    wxXmlListCtrl* list = nullptr;
};

// Opens the pupil's grade sheet modally (side-tree item "Wydruk arkusza ocen").
void OpenPupilGradeSheet(wxWindow* parent, long pupil);
} // namespace szk
