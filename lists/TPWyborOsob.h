// Person checklist: the persons of a list command as check boxes, narrowed
// to one learner status; the ticked persons go to the owner as an XML list.
#pragma once
#include <vector>
#include <wx/panel.h>

class wxCheckListBox;
class wxChoice;
class wxStaticText;

namespace szk
{
class TZaznaczToolbar;

class TPWyborOsob : public wxPanel
{
public:
    TPWyborOsob(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The format holds one integer placeholder for the status; a negative
    // status sends it unchanged and hides the status choice for good.
    bool LoadPersons(const wxString& commandFormat, long status);
    // False (after a message) when nothing is ticked.
    bool CheckSelection();
    wxString GetSelectionXml() const;
    int GetCheckedCount() const;
    // Tool 13 "Odśwież"; its command goes on to the owner.
    void AddRefreshTool();
    void EnableRefreshTool(bool enable);

    wxCheckListBox* GetList() const { return list; }
    wxChoice* GetStatusChoice() const { return statusChoice; }
    TZaznaczToolbar* GetToolBar() const { return toolbar; }

protected:
    void OnStatus(wxCommandEvent& event);
    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);

private:
    void CheckEvery(bool checked);

    TZaznaczToolbar* toolbar;
    wxStaticText* statusLabel;
    wxChoice* statusChoice;
    wxCheckListBox* list;
    wxString storedFormat;
    long storedStatus = 0;
    std::vector<wxString> rowIds;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
