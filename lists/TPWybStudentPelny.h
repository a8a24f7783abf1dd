// Panel that finds one learner by any combination of criteria; the result
// list is shown as HTML and a click on a learner's link ends the owning
// dialog with OK.
#pragma once
#include "lists/StatusSetCommand.h"
#include <vector>
#include <wx/panel.h>

class wxCheckBox;
class wxComboBox;
class wxDialog;
class wxTextCtrl;
class wxStaticBoxSizer;

namespace szk
{
class wxHtmlWin;
class TPWyborGrupy;
class wxMaskedTextCtrl;

class TPWybStudentPelny : public wxPanel
{
public:
    TPWybStudentPelny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

    void ReloadGroupTree(const wxString& space);
    // Refills the group tree when its list was read again since it was
    // filled (or it never was).
    void RefreshGroupTree();
    void HideNotFoundStrip();
    // Hides the status boxes; the search keeps the statuses they hold.
    void HideStatusFilter();
    bool IsStatusFilterShown() const;
    bool IsNotFoundStripShown() const;
    void SetResultOwner(wxDialog* dialog);
    long GetSelectedId() const;
    wxString BuildStatusFilter() const;
    wxString BuildCommand();
    bool Search();

    // Selects the group in the tree; the operator may choose another.
    bool SelectGroup(long id);
    // A group chosen by the owner in place of the tree's choice (0: the tree's).
    void SetSelectedGroupId(long id) { selectedGroupId = id; }

    using StatusBox = StatusCheckBox;
    std::vector<StatusBox> statusBoxes;
    wxCheckBox* allBox = nullptr;
    wxPanel* notFoundStrip = nullptr;
    wxStaticBoxSizer* statusSizer = nullptr;
    wxMaskedTextCtrl* peselField = nullptr;
    wxTextCtrl* surnameField = nullptr;
    wxMaskedTextCtrl* birthDateField = nullptr;
    wxMaskedTextCtrl* admissionDateField = nullptr;
    wxTextCtrl* streetField = nullptr;
    wxTextCtrl* cityField = nullptr;
    wxComboBox* recruitmentCombo = nullptr;
    wxTextCtrl* bookNumberField = nullptr;
    wxTextCtrl* albumField = nullptr;
    wxTextCtrl* maidenNameField = nullptr;
    wxTextCtrl* statusNoteField = nullptr;
    wxHtmlWin* resultView = nullptr;
    TPWyborGrupy* groupChooser = nullptr;

protected:
    void SetupControls();
    void DoLayout();
    void OnSearch(wxCommandEvent& event);

private:
    long selectedGroupId = 0;
    long groupId = 0; // of the last search
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
