// List of the rights profiles (kind 100) or of the cities' rights locks
// (kind -1): adds, edits and deletes them through the rights dialog.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFProfilePraw : public wxDialog
{
public:
    TFProfilePraw(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // 100 the profiles, -1 the locks ("Blokada praw").
    void SetKind(int kind);
    int GetKind() const { return kind; }
    bool LoadList();
    bool LoadDescriptionList();

    void OnAdd();
    void OnEdit();
    void OnDelete();
    wxXmlListCtrl* GetList() const { return list; }

    // Cell texts: "T" for a restricted profile, "0" for a missing level.
    static wxString FormatCell(const wxString& column, const wxString& text);

private:
    wxString ListCommand() const;
    void OnTool(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnListKey(wxListEvent& event);

    int kind = 100;
    TListaToolBar* toolbar = nullptr;
    wxXmlListCtrl* list = nullptr;
    wxButton* closeButton = nullptr;
};

// The windows of the side tree's "Profile praw" and "Blokady praw".
void OpenRightsProfiles(wxWindow* parent);
void OpenRightsLocks(wxWindow* parent);
// The rights dialog of one operator's own rights.
void OpenOperatorRights(wxWindow* parent, long operatorId);
} // namespace szk
