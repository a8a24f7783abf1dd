// The leaver statuses: the active ones or, by the toolbar's switch, the
// inactive ones; added, changed and deleted here (deleting changes nothing
// the leavers window shows).
#pragma once

#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFOO_Statusy : public wxDialog
{
public:
    enum
    {
        ListId = 7,
        ShowInactiveId = 100
    };
    explicit TFOO_Statusy(wxWindow* parent);
    bool LoadList();
    // A status was added or changed while it was open.
    bool IsChanged() const { return changed; }
    void Reload();
    // The code of the listed status; -1 when it is not listed.
    long GetStatusCode(long parameterId);

    wxXmlListCtrl* GetList() const { return list; }
    TListaToolBar* GetTools() const { return tools; }

    void AddStatus();
    void EditStatus();
    void DeleteStatus();

private:
    wxString ListCommand() const;
    void OnListKey(wxKeyEvent& event);

    bool changed = false;
    bool showInactive = false;
    TListaToolBar* tools = nullptr;
    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
