// Base of the two dialogs that link a group of a scheme to one item (a
// cash desk or a document counter): the group chooser, the chosen item's
// description, the one-link-per-group check and the write into the editor's
// working list (a new link appended, or the edited one overwritten).
#pragma once
#include "finance/schemes/BookingSchemeRules.h"

#include <wx/dialog.h>

class wxStaticBoxSizer;
class wxTextCtrl;

namespace szk
{
class TPWybGrupy;

class TSchKsLinkDialog : public wxDialog
{
public:
    // Add mode: a link will be appended to the list.
    void SetRecordset(std::vector<TSchemeLink>* list);
    // Edit mode: the link at the index is shown and overwritten.
    void LoadFromRow(std::vector<TSchemeLink>* list, long index);

    // The item chosen in the dialog's own chooser.
    void SetChosen(long id, const wxString& description);
    long GetChosenId() const { return chosenId; }
    TPWybGrupy* GetGroupChooser() const { return groupChooser; }

    // False after its message.
    bool Validate() override;
    void OnOk();

protected:
    struct Messages
    {
        const wchar_t* noGroup;
        const wchar_t* noItem;
        const wchar_t* groupTaken;
    };

    TSchKsLinkDialog(wxWindow* parent, const wxString& title, const Messages& messages);
    // Lays the dialog out with the row or grid of the item's buttons inside the box.
    void FinishLayout(wxSizer* itemRow);
    wxWindow* ItemBoxParent() const;
    wxTextCtrl* GetDescriptionCtrl() const { return description; }
    // The kind text a counter link keeps; a desk link none.
    virtual wxString GetKindText() const { return wxString(); }
    virtual void ShowKindText(const wxString&) {}
    // Runs a chooser of the item over the command; true when one was taken.
    bool ChooseItem(const wxString& command, const wxString& keyField, const wxString& columns,
                    const wxString& widths);

private:
    Messages messages;
    std::vector<TSchemeLink>* links = nullptr;
    long editIndex = -1;
    long chosenId = 0;
    TPWybGrupy* groupChooser;
    wxStaticBoxSizer* itemBox;
    wxTextCtrl* description;
};
} // namespace szk
