// "Dane kierunku/grupy": creates or edits one element of the tree of
// directions and groups: its names, book, length of study and year, number
// of pupils, branch type, promotion rule, document counters, curriculum and
// report data, school calendar and attributes. What the element inherits is
// shown read-only beside its own values. Everything, the calendar and the
// attributes too, is written with one GRUPA command on OK.
#pragma once
#include <map>
#include <utility>
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineQuery;
struct GroupSymbolParts;
class TPAtrybuty;
class TPKalendarzSzk;
class wxComboBoxId;
class wxMaskedTextCtrl;
class wxXmlCheckBox;
class wxXmlComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFKategoria : public wxDialog
{
public:
    // Control ids of the pages.
    enum
    {
        ID_COUNTER1 = 1, // ... ID_COUNTER4 = 4: choose the counter of that type
        ID_PICK_ANY = 5,
        ID_PICK_GRADUATE = 6,
        ID_RADIO_SIBLING = 7,
        ID_RADIO_ANY = 8,
        ID_RADIO_GRADUATE_STAYS = 9,
        ID_RADIO_GRADUATE_MOVED = 10,
        ID_RADIO_NONE = 11,
        ID_SIBLINGS = 12,
        ID_CURRICULUM = 13,
        ID_CLEAR_CURRICULUM = 14,
        ID_CLEAR_COUNTER1 = 15, // ... ID_CLEAR_COUNTER4 = 18
    };
    // Pages in their order.
    enum Page
    {
        PageData,
        PagePromotion,
        PageCounters,
        PageCurriculum,
        PageCalendar,
        PageAttributes,
    };
    static constexpr int CounterCount = 4;

    TFKategoria(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // An existing element (id != 0) or a new one below the parent (id 0);
    // false when a read failed (the engine's error has been shown).
    bool Load(long id, long parentId);
    // The element with the parent it has in the engine.
    bool LoadById(long id);

    // The element id (after an insert the engine's id).
    long GetGroupId() const { return groupId; }
    long GetParentId() const { return parentId; }
    wxString GetGroupName() const;
    bool IsInactive() const;

    // The checks of OK, each with its message; false at the first failure.
    bool Validate() override;
    // Validates and writes the element; true when it was saved, and the
    // dialog then ends with OK.
    bool Save();
    // The promotion kind 1 to 5 of the selected radio button.
    int GetPromotionKind() const;
    // The GRUPA command OK sends now.
    wxString BuildSaveCommand() const;

    long GetTargetGroupId() const { return targetGroupId; }
    const wxString& GetTargetPath() const { return targetPath; }
    long GetCounterId(int type) const { return counterIds[type - 1]; }
    long GetCurriculumId() const { return curriculumId; }

    // The promotion page's operations (also run by its controls).
    void ChooseSiblingRule();
    void ChooseAnyGroupRule();
    void ChooseGraduateStaysRule();
    void ChooseGraduateMovedRule();
    void OnSiblingChosen();
    // Takes the group as the target of kind 2 (pickButton 5) or 4 (6).
    void TakeTargetGroup(int pickButton, long targetId);
    void ClearCounter(int type);
    void ClearCurriculum();
    // Reads the counter and takes it for its type; false when the read failed.
    bool TakeCounter(int type, long counterId);
    bool LoadOwnCurriculum(long id);
    bool LoadEffectiveCurriculum(long id);

    wxNotebook* GetNotebook() const { return notebook; }
    wxXmlTextCtrl* GetNameField() const { return nameField; }
    wxXmlTextCtrl* GetFullNameField() const { return fullNameField; }
    wxStaticText* GetIdLabel() const { return idLabel; }
    wxStaticText* GetInheritedLengthLabel() const { return inheritedLength; }
    wxStaticText* GetInheritedYearLabel() const { return inheritedYear; }
    wxStaticText* GetInheritedCountLabel() const { return inheritedCount; }
    wxXmlCheckBox* GetFormsNameBox() const { return formsNameBox; }
    wxXmlCheckBox* GetInactiveBox() const { return inactiveBox; }
    wxXmlTextCtrl* GetDescriptionField() const { return descriptionField; }
    wxXmlComboBox* GetTypeBox() const { return typeBox; }
    wxXmlCheckBox* GetAutoBookBox() const { return autoBookBox; }
    wxXmlTextCtrl* GetBookSymbolField() const { return bookSymbolField; }
    wxMaskedTextCtrl* GetLengthField() const { return lengthField; }
    wxComboBox* GetUnitBox() const { return unitBox; }
    wxMaskedTextCtrl* GetYearField() const { return yearField; }
    wxXmlMaskedTextCtrl* GetCountField() const { return countField; }
    wxRadioButton* GetPromotionRadio(int id) const;
    // The siblings' list, filled first when it was not yet.
    wxComboBoxId* GetSiblingBox() const;
    // The promotion page's controls, made first when they were not yet.
    wxTextCtrl* GetAnyPathField() const;
    wxTextCtrl* GetGraduatePathField() const;
    // The counters page's controls, made first when they were not yet.
    wxButton* GetCounterButton(int type) const;
    wxXmlTextCtrl* GetCounterFormatField(int type) const;
    wxXmlTextCtrl* GetCounterDescriptionField(int type) const;
    // The curriculum page's controls, made first when they were not yet.
    wxButton* GetCurriculumButton() const;
    wxTextCtrl* GetOwnCurriculumField() const;
    wxTextCtrl* GetEffectiveCurriculumField() const;
    wxStaticText* GetCurriculumNote() const;
    wxComboBox* GetProfessionBox() const;
    TPKalendarzSzk* GetCalendarPage() const { return calendarPage; }
    TPAtrybuty* GetAttributesPanel() const { return attributes; }

protected:
    void BuildDataPage();
    void BuildPromotionPage();
    // The promotion page's controls, made when it is first turned to (or a
    // rule is chosen), showing the rule and the target read meanwhile.
    void MakePromotionPage();
    void BuildCountersPage();
    // The counters page's controls, made when it is first turned to, with
    // the texts read meanwhile.
    void MakeCountersPage();
    // A page whose controls were made after the dialog was laid out.
    void FitMadePage(wxWindow* page);
    void BuildCurriculumPage();
    // The curriculum page's controls, made when it is first turned to, or
    // for a save (then fitted when turned to), with what was read meanwhile.
    void MakeCurriculumPage(bool forSave = false);
    void ShowCurriculumNote();
    void BuildCalendarPage();
    void BuildAttributesPage();
    void DoLayout();
    void ApplyRights();

    void FillSiblings();
    // The siblings put into their list (once), the kept one selected.
    void ShowSiblings();
    // The sibling chosen as the promotion's target, in the list or kept.
    void SelectSibling(long id);
    void ClearSibling();
    long GetSiblingId() const;
    // The professions' list filled (once) and the stored one selected.
    void FillProfessions();
    void SelectStoredProfession();
    void LoadExisting(TEngineQuery& answer);
    void ShowInherited(const GroupSymbolParts& parts);
    void LoadPromotion(long kind, long target);
    void LoadTargetPath();
    // Whether the element lies on the last level of its parent; false with
    // ok false when the list could not be read.
    bool IsLastLevel(bool& ok);
    bool ApplyNamingScheme();
    void ShowPaths(wxTextCtrl* shown);
    void Fail(const wxString& message, wxWindow* focus = nullptr);

    void OnOk(wxCommandEvent& event);
    void OnPickTargetGroup(wxCommandEvent& event);
    void OnChooseCounter(wxCommandEvent& event);
    void OnClearCounter(wxCommandEvent& event);
    void OnChooseCurriculum(wxCommandEvent& event);

    long groupId = 0;
    // The change counter read with the group; sent back with the save.
    wxString changeCounter;
    long parentId = 0;
    long targetGroupId = 0;
    wxString targetPath;
    long counterIds[CounterCount] = {};
    long curriculumId = 0;
    wxString parentName;
    // The profession as read, and the same when the list has no item of
    // its id (or is not filled yet).
    long storedProfession = 0;
    long keptProfession = 0;

    wxNotebook* notebook = nullptr;
    TPAtrybuty* attributes = nullptr;
    wxPanel* pages[6] = {};
    wxXmlTextCtrl* fullNameField = nullptr;
    wxStaticText* idLabel = nullptr;
    wxStaticText* inheritedLength = nullptr;
    wxStaticText* inheritedYear = nullptr;
    wxStaticText* inheritedCount = nullptr;
    wxXmlTextCtrl* bookField = nullptr;
    wxXmlTextCtrl* nameField = nullptr;
    wxXmlCheckBox* formsNameBox = nullptr;
    wxXmlCheckBox* inactiveBox = nullptr;
    wxXmlTextCtrl* descriptionField = nullptr;
    wxXmlComboBox* typeBox = nullptr;
    wxXmlCheckBox* autoBookBox = nullptr;
    wxXmlTextCtrl* bookSymbolField = nullptr;
    wxMaskedTextCtrl* lengthField = nullptr;
    wxComboBox* unitBox = nullptr;
    wxMaskedTextCtrl* yearField = nullptr;
    wxXmlMaskedTextCtrl* countField = nullptr;

    // The promotion rule (1 to 5), the targets' paths and whether "Brak
    // promocji" was read, while the page's controls are not made.
    int keptPromotionKind = 1;
    bool noPromotionShown = false;
    wxString keptAnyPath;
    wxString keptGraduatePath;
    wxRadioButton* radios[5] = {};
    wxComboBoxId* siblingBox = nullptr;
    wxButton* pickAnyButton = nullptr;
    wxButton* pickGraduateButton = nullptr;
    wxTextCtrl* anyPathField = nullptr;
    wxTextCtrl* graduatePathField = nullptr;

    // The counters' texts read while their page's controls are not made.
    std::map<wxString, wxString> keptCounterTexts;
    // The siblings read and the one chosen, while their list is not filled.
    std::vector<std::pair<wxString, long>> siblings;
    long keptSibling = 0;
    bool siblingsShown = false;
    wxButton* counterButtons[CounterCount] = {};
    wxXmlTextCtrl* counterFormat[CounterCount] = {};
    wxXmlTextCtrl* counterDescription[CounterCount] = {};

    // The curriculum page's texts and fields read while its controls are not
    // made; whether any curriculum exists (-1 not known).
    wxString keptOwnCurriculum;
    wxString keptEffectiveCurriculum;
    bool keptCurriculumRead = false;
    wxString keptUnitId;
    wxString keptKestrioProfession;
    int noCurriculumKnown = -1;
    bool curriculumFitted = false;
    wxTextCtrl* effectiveCurriculumField = nullptr;
    wxButton* curriculumButton = nullptr;
    wxTextCtrl* ownCurriculumField = nullptr;
    wxStaticText* curriculumNote = nullptr;
    wxComboBox* professionBox = nullptr;
    wxXmlTextCtrl* unitIdField = nullptr;
    wxXmlComboBox* kestrioProfessionBox = nullptr;

    TPKalendarzSzk* calendarPage = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
};
} // namespace szk
