// A list of statuses kept by its own window: the active ones or, by the
// toolbar's switch, the inactive ones; added, changed and deleted here, each
// in the definition dialog that its kind's window makes.
#pragma once

#include "forms/StatusListKind.h"

#include <memory>
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;
class TFStatusDef;

class TFStatusy : public wxDialog
{
public:
    enum
    {
        ListId = 7,
        ShowInactiveId = 100
    };
    TFStatusy(wxWindow* parent, const StatusListKind& kind);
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

protected:
    // The definition dialog of one status.
    virtual std::unique_ptr<TFStatusDef> NewDefinition();

private:
    wxString ListCommand() const;
    void OnListKey(wxKeyEvent& event);

    const StatusListKind kind;
    bool changed = false;
    bool showInactive = false;
    TListaToolBar* tools = nullptr;
    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
