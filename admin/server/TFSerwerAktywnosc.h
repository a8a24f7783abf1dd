// One list over the server's bookkeeping: the operations log, the operations
// running now, the open connections, or an operator's log review; a
// one-field row filter, ending a running operation and saving the list.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxXmlListCtrl;

class TFSerwerAktywnosc : public wxDialog
{
public:
    TFSerwerAktywnosc(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER);

    bool LoadOperationsLog();
    bool LoadActiveOperations();
    bool LoadConnections();
    // A review command, in the background.
    bool LoadCommand(const wxString& command);

    bool Refresh();
    bool OnFilter();
    bool OnEndProcess();
    bool SaveToFile();

    wxXmlListCtrl* GetList() const { return list; }
    wxComboBox* GetCriterion() const { return criterion; }
    wxTextCtrl* GetFilterValue() const { return value; }
    wxButton* GetFilterButton() const { return filter; }
    // The engine's warning that came with the list (a superuser's account
    // on the server); hidden when none came.
    wxStaticText* GetWarning() const { return warning; }

private:
    // The log's column widths, its day and time columns measured.
    wxString LogWidths() const;
    bool Load(const wxString& widths, const wxString& command, bool background);
    bool ApplyFilter();
    bool ShowWarning(bool loaded);

    wxComboBox* criterion;
    wxTextCtrl* value;
    wxButton* filter;
    wxXmlListCtrl* list;
    wxStaticText* warning;
};

void ShowServerOperationsLog(wxWindow* parent);
void ShowServerActiveOperations(wxWindow* parent);
void ShowServerConnections(wxWindow* parent);
} // namespace szk
