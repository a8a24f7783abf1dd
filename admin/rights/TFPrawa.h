// Rights dialog: one stored rights list (an operator's own rights, a rights
// profile or a city's lock list) over the whole rights catalogue, one
// notebook page per section.
#pragma once
#include "controls/FormWalkers.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TRightsList;
class TPrawaToolbar;

// Kinds of a stored rights list (its TYP).
enum RightsListKind
{
    RightsKindOperator = 1,
    RightsKindProfile = 2,
    RightsKindRestrictedProfile = 3,
    RightsKindCityLock = -1,
};
// The list command's kind that stands for every profile kind.
constexpr int kEveryProfileKind = 100;

class TFPrawa : public wxDialog
{
public:
    TFPrawa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~TFPrawa() override;

    // 1 an operator's list, -1 a city's lock list, anything else a profile.
    void SetMode(int kind);
    // A new list of the kind (as SetMode), its printouts page filled as for
    // one loaded; false when the templates could not be read.
    bool StartNew(int kind);
    bool LoadOperator(long operatorId);
    bool LoadProfile(long listId);
    bool LoadCityLock(long listId);

    // The save text inside PRAWA TYP_AKCJI="ZAPIS": the list element, then
    // every item of every page.
    wxString BuildSaveContent() const;
    bool Validate() override;
    // Validates and saves; true when stored (the dialog then ends with OK).
    bool Save();
    // Marks of the list chosen from the stored lists of the dialog's kind.
    bool ImportFrom(long listId);

    int GetKind() const { return kind; }
    bool IsEditing() const { return editing; }
    long GetListId() const { return listId; }
    long GetCityId() const { return cityId; }
    void SetCity(long id, const wxString& name);
    const std::vector<std::unique_ptr<TRightsList>>& GetSectionLists() const { return sections; }
    TRightsList* FindSection(int code) const;
    wxNotebook* GetNotebook() const { return notebook; }
    wxTextCtrl* GetDescriptionField() const { return description; }
    wxCheckBox* GetRestrictedBox() const { return restricted; }
    wxSpinCtrl* GetLevelField() const { return level; }
    wxButton* GetCityButton() const { return cityButton; }

private:
    bool Load(long id);
    // The list's header and rights as stored (again after a refused save).
    bool ReadList(long id);
    // Every right shown, checked or not, with the description and level.
    std::vector<TShownValue> ShownRights() const;
    void BuildSectionPages();
    TRightsList* AddSectionPage(const wxString& caption, int code);
    void ShowPageControl(int page);
    bool FillPrintoutsPage();
    void DisableRightsNotHeld();
    TRightsList* CurrentList() const;
    void UncheckAllPages();

    void OnPageChanged(wxBookCtrlEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnImportFromProfile();
    void OnChooseCity(wxCommandEvent& event);

    int kind = RightsKindProfile;
    wxString keyName = "ID_PRAWA";
    long listId = 0;
    long cityId = 0;
    bool editing = false;
    // ZMIANA_NR of the list as read; empty when there is none yet.
    wxString listCounter;
    std::vector<std::unique_ptr<TRightsList>> sections;
    TRightsList* printouts = nullptr;

    TPrawaToolbar* toolbar = nullptr;
    wxStaticText* caption = nullptr;
    wxTextCtrl* description = nullptr;
    wxCheckBox* restricted = nullptr;
    wxButton* cityButton = nullptr;
    wxSpinCtrl* level = nullptr;
    wxNotebook* notebook = nullptr;
};
} // namespace szk
