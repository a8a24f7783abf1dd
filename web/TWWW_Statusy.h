// The statuses of web enrolments or enquiries: the active ones or, by the
// toolbar's switch, the inactive ones; added, changed and deleted here.
#pragma once

#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;
struct WebHandlingKind;

class TWWW_Statusy : public wxDialog
{
public:
    enum
    {
        ListId = 7,
        ShowInactiveId = 100
    };
    TWWW_Statusy(wxWindow* parent, const WebHandlingKind& kind);
    bool Load();
    // A status was added, changed or deleted while it was open.
    bool WasChanged() const { return changed; }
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

    const WebHandlingKind& kind;
    bool changed = false;
    bool showInactive = false;
    TListaToolBar* tools = nullptr;
    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
