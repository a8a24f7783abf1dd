// The additional data of one learner ("Dane dodatkowe"): documents, plans,
// family situation, military service, both guardians, the previous school
// and the practical training, kept as one record of the DANE_DOD family.
#pragma once
#include "core/SharedQueries.h"
#include <map>
#include <memory>
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;
class wxNotebook;
class wxPanel;
class wxSizer;
class wxStaticBox;
class wxStaticText;

namespace szk
{
class TEngineQuery;
class wxMaskedTextCtrl;
class wxXmlCheckBox;
class wxXmlComboBox;

class TFDaneDod1 : public wxDialog
{
public:
    TFDaneDod1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);
    ~TFDaneDod1() override;

    // Record id 0: the record is looked up by the client.
    void LoadData(long recordId, long clientId);
    bool Validate() override;
    wxString BuildAttributes();
    // The checks, then the new record or the change; false when a check
    // failed or the engine refused (its message shown).
    bool Save();

    long GetRecordId() const { return recordId; }
    long GetClientId() const { return clientId; }
    int GetSchoolKind() const { return group.schoolKind; }
    wxNotebook* GetNotebook() const { return notebook; }
    // The bound control of an engine field, null when the form has none
    // (the pages made late are made to look).
    wxWindow* FindField(const wxString& name) const;
    wxMaskedTextCtrl* GetPeriodNumber() const;
    wxComboBox* GetPeriodUnit() const;
    // "Dane 2" and "Wykształcenie" are made when first turned to or needed
    // (the checks, the save, a field asked for), filled with what was read.
    void MakeLatePages();
    bool IsPageMade(size_t index) const { return pageMade[index]; }

    void OnOk(wxCommandEvent& event);
    void OnPredefinedClicked(wxCommandEvent& event);

private:
    enum class Kind;
    struct FieldDef;
    struct BoxDef;
    wxSizer* BuildBox(wxWindow* page, const BoxDef& box);
    wxWindow* CreateField(wxWindow* page, const FieldDef& field);
    void SetupControls();
    // Names, lists and masks of the fields made on the page.
    void SetupFields(wxWindow* page);
    void MakePage(size_t index);
    wxSizer* BuildGuardiansPage();
    wxSizer* BuildEducationPage();
    void LoadPeriod(const wxString& period);
    void DoLayout();
    void SetProfessionList(const wxArrayString& list);
    // The learner's group and, in a trade school, the branch's trades.
    bool LoadGroup();
    void ShowError(const wxString& message);

    long recordId = 0;
    long clientId = 0;
    int recordStatus = 1;
    long changeCounter = 0;
    bool fieldsLoaded = false;
    TGroupInfo group;
    TBranchParamChoice branchChoice;
    wxArrayString branchProfessions;
    // What was read, for the pages made later; the practice's period and
    // the trades' list they show.
    std::unique_ptr<TEngineQuery> answer;
    wxString keptPeriod;
    wxArrayString professionItems;
    bool professionItemsSet = false;
    bool pageMade[3] = {true, false, false};

    wxNotebook* notebook = nullptr;
    wxPanel* pages[3] = {};
    std::map<wxString, wxWindow*> fields;
    std::map<wxString, wxStaticText*> labels;
    std::vector<wxSizer*> pageSizers;
    wxXmlCheckBox* predefined = nullptr;
    wxXmlComboBox* profession = nullptr;
    wxMaskedTextCtrl* periodNumber = nullptr;
    wxComboBox* periodUnit = nullptr;
};
} // namespace szk
