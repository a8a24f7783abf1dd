// The system options dialog: one option set for every operator, on the
// pages "Ogólne", "Bezpieczeństwo" and "Finansowe".
#pragma once
#include <memory>
#include <wx/dialog.h>

class wxNotebook;
class wxPanel;

namespace szk
{
class TPOpcSystem;
class TPOpcSysBezpieczenstwo;
class TPOpcSysFinansowe;
class TEngineQuery;

class TFOpcjeSystem : public wxDialog
{
public:
    explicit TFOpcjeSystem(wxWindow* parent);
    ~TFOpcjeSystem() override;

    // Reads the system options into the pages; false when the read failed,
    // and then the dialog saves nothing.
    bool Load();
    wxString BuildSaveCommand();

    wxNotebook* GetNotebook() const { return notebook; }
    // The pages, made first when they were not yet.
    TPOpcSystem* GetGeneralPage() const;
    TPOpcSysBezpieczenstwo* GetSecurityPage() const;
    TPOpcSysFinansowe* GetFinancialPage() const;

private:
    enum
    {
        PageGeneral,
        PageSecurity,
        PageFinancial,
        PageCount
    };
    // The page's controls, made when it is first turned to (or needed) and
    // filled from the answer read at opening.
    void MakePage(int page);
    void OnOk(wxCommandEvent& event);

    wxNotebook* notebook = nullptr;
    TPOpcSystem* general = nullptr;
    TPOpcSysBezpieczenstwo* security = nullptr;
    TPOpcSysFinansowe* financial = nullptr;
    wxPanel* holders[PageCount] = {};
    // The options as read, for the pages made later.
    std::unique_ptr<TEngineQuery> answer;
    bool loaded = false;
    // The options' change counter as read, sent with the save.
    wxString counter = "0";
};

// Opens the dialog for the logged-in operator; true when it saved.
bool EditSystemOptions(wxWindow* parent);
} // namespace szk
