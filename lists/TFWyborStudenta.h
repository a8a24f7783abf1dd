// Search for learners by personal data, address, register numbers, status,
// group and recruitment period; after OK the opener shows the result page.
#pragma once
#include "lists/StatusSetCommand.h"
#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxFlexGridSizer;
class wxTextCtrl;

namespace szk
{
class PagedSearchResult;
class TPWyborGrupy;
class wxMaskedTextCtrl;

class TFWyborStudenta : public wxDialog
{
public:
    TFWyborStudenta(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // Sends the search; true (and the dialog may end) when the engine accepted it.
    virtual bool Search();
    // The command text of the current criteria.
    wxString BuildCommand() const;

    void ReloadGroupTree(const wxString& space);
    void ClearCriteria();
    void RefreshGroupTree();
    const wxString& GetResultPage() const { return resultPage; }
    // The rows of the result page, read in pages (the first one by Search).
    std::shared_ptr<PagedSearchResult> GetResultRows() const { return resultRows; }

    // A group chosen by the opener in place of the tree's choice (0: the tree's).
    void SetSelectedGroupId(long id) { groupId = id; }
    // The group of the search: 0 for none or the tree's root.
    long GetSelectedGroupId() const;

    using StatusBox = StatusCheckBox;
    std::vector<StatusBox> statusBoxes; // in the order of the status table
    wxCheckBox* allBox = nullptr;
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
    wxTextCtrl* emailField = nullptr;
    wxTextCtrl* phoneField = nullptr;
    TPWyborGrupy* groupChooser = nullptr;

protected:
    virtual int ListKind() const { return 7; }
    // The person kinds searched.
    virtual std::vector<int> PersonKinds() const;
    wxString BuildStatusSet() const;
    wxCheckBox* StatusBoxOf(int code) const;
    wxFlexGridSizer* statusGrid = nullptr;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSearch(wxCommandEvent& event);

private:
    long groupId = 0;
    wxString resultPage;
    std::shared_ptr<PagedSearchResult> resultRows;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
