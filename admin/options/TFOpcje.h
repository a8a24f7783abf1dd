// The logged-in operator's own options: two pages of the operator's option
// set kept by the engine and two pages of this workstation's settings.
#pragma once
#include <memory>
#include <wx/dialog.h>

class wxNotebook;
class wxPanel;

namespace szk
{
class TPOpcZachowanie;
class TPOpcUstawienia;
class TPOpcProgramy;
class TPOpcOkno;
class TEngineQuery;

class TFOpcje : public wxDialog
{
public:
    explicit TFOpcje(wxWindow* parent);
    ~TFOpcje() override;

    // Fills the four pages; false when the option set could not be read,
    // and then the dialog saves nothing.
    bool LoadOptions();
    wxString BuildSaveCommand();

    wxNotebook* GetNotebook() const { return notebook; }
    // The pages, made first when they were not yet.
    TPOpcZachowanie* GetBehaviourPage() const { return behaviour; }
    TPOpcUstawienia* GetSettingsPage() const;
    TPOpcProgramy* GetProgramsPage() const;
    TPOpcOkno* GetWindowPage() const;

private:
    enum
    {
        PageBehaviour,
        PageSettings,
        PagePrograms,
        PageWindow,
        PageCount
    };
    // The page's controls, made when it is first turned to (or needed) and
    // filled from what was read at opening.
    void MakePage(int page);
    void OnOk(wxCommandEvent& event);

    wxNotebook* notebook = nullptr;
    TPOpcZachowanie* behaviour = nullptr;
    TPOpcUstawienia* settings = nullptr;
    TPOpcProgramy* programs = nullptr;
    TPOpcOkno* window = nullptr;
    wxPanel* holders[PageCount] = {};
    // The operator's options as read, for the pages made later.
    std::unique_ptr<TEngineQuery> answer;
    bool loaded = false;
    // The option set's change counter as read, sent with the save.
    wxString counter = "0";
    // LoadOptions ran: a workstation page made later reads its settings.
    bool read = false;
};

// Opens the dialog; true when it saved.
bool EditOperatorOptions(wxWindow* parent);
} // namespace szk
