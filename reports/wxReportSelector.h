// Lists the report files of a folder (newest first) with their date, user
// and info texts, and lets the user preview, print or delete them.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListCtrl;

namespace szk
{
class wxReportSelector : public wxDialog
{
public:
    enum Action
    {
        ActionNone = 0,
        ActionPreview = 1,
        ActionPrint = 2,
    };

    wxReportSelector(wxWindow* parent, const wxString& title, const wxString& folder);

    const wxString& GetChosenPath() const { return chosenPath; }
    int GetAction() const { return action; }
    const wxArrayString& GetPaths() const { return paths; }
    wxListCtrl* GetList() const { return list; }
    void FillList();
    int GetSelectedIndex() const;

private:
    void OnPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void Choose(int chosenAction);

    wxArrayString paths;
    wxString folder;
    wxString chosenPath;
    int action = ActionNone;
    wxListCtrl* list = nullptr;
};

// Shows the selector over the folder; a report chosen there is loaded and
// previewed or printed. False when nothing was chosen.
bool ChooseStoredReport(wxWindow* parent, const wxString& folder);
} // namespace szk
