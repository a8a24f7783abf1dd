// A pupil's matura declaration: the oral and written parts with their
// subjects, levels and languages, the informatics choices, the topics and
// the dates; the form keeps its choices consistent and checks them before
// the save.
#pragma once
#include "controls/FormWalkers.h"
#include "grades/maturadecl/MaturaDeclarationRules.h"

#include <array>
#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxTextCtrl;

namespace szk
{
class wxComboBoxId;
class wxMaskedTextCtrl;

class TFDeklMaturalna : public wxDialog
{
public:
    enum
    {
        MinorityLanguageId = 1,
        OralLanguageId = 2,
        ExtraLanguage1Id = 3,
        ExtraLanguage2Id = 4,
        ExtraLanguage3Id = 5,
        EthnicLanguageId = 6,
        WrittenPolishLevelId = 7,
        WrittenForeignLevelId = 8,
        WrittenMinorityLevelId = 9,
        FirstAdditionalId = 10,
        ChosenSubjectId = 27,
    };

    TFDeklMaturalna(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // Loads the declaration (id 0: the pupil's); a failed read leaves the
    // form empty.
    // False when the read failed (shown).
    bool Load(long declarationId, long pupilId);
    bool Validate() override;
    bool Save();
    // The number of the n-th ticked additional subject, 0 when none.
    int GetAdditionalSubject(int n) const;
    int TickedAdditionalCount() const;

    wxNotebook* GetNotebook() const { return pages; }
    long GetDeclarationId() const { return declarationId; }
    long GetPupilId() const { return pupilId; }
    wxComboBoxId* GetOralLanguage() const { return oralLanguage; }
    wxComboBoxId* GetOralLevel() const { return oralLevel; }
    wxComboBoxId* GetExtraLanguage(int i) const { return extraLanguage[i]; }
    // The written part's controls, made first when they were not yet.
    wxComboBoxId* GetWrittenPolishLevel() const;
    wxComboBoxId* GetWrittenForeignLevel() const;
    wxCheckBox* GetAdditional(int subject) const;
    wxCheckBox* GetWrittenForeignBox() const;
    wxCheckBox* GetOralLanguageBox() const { return oralLanguageBox; }
    wxTextCtrl* GetInformaticsField(int i) const { return informatics[i]; }
    wxRadioBox* GetChosenSubject() const;
    // Whether the written part's page has its controls.
    bool IsWrittenPartMade() const { return writtenMade; }
    wxTextCtrl* GetPolishTopic() const { return polishTopic; }
    wxMaskedTextCtrl* GetFilledDate() const { return filledDate; }

    // The reactions to a choice, as the controls' events run them.
    void OralLanguageChanged();
    void ExtraLanguageChanged(int i);
    void AdditionalClicked(int subject);

private:
    // The written part as read, while its page's controls are not made.
    struct WrittenPart
    {
        long polishLevel = 0;
        bool polish = false;
        long minorityLevel = 0;
        long foreignLevel = 0;
        bool foreign = false;
        long chosen = 1;
        long chosenLevel = 0;
        wxString chosenLanguage;
        std::array<bool, kMaturaAdditionalSubjects> ticked{};
        wxString ethnic;
    };

    // The written part's controls, made when its page is first turned to
    // (or needed), showing the part as kept.
    void MakeWrittenPart();
    void ShowWrittenPart();
    // The additional subjects ticked, shown or kept.
    std::array<bool, kMaturaAdditionalSubjects> Ticked() const;
    wxComboBoxId* DictionaryCombo(wxWindow* parent, wxWindowID id, const char* group,
                                  long style = wxCB_READONLY);
    void SelectDictionary(wxComboBoxId* combo, long id);
    void SetInformaticsEnabled(bool on);
    MaturaDeclarationState State() const;
    // What the form shows, entry by entry, for the reload after a refused save.
    std::vector<TShownValue> ShownValues() const;

    long declarationId = 0;
    long pupilId = 0;
    long status = 0;
    // The declaration's change counter as read, sent back with an edit.
    wxString changeCounter;
    wxNotebook* pages;
    wxPanel* writtenPage;
    bool writtenMade = false;
    WrittenPart kept;
    wxCheckBox* oralPolish;
    wxCheckBox* minorityBox;
    wxTextCtrl* minorityLanguage;
    wxCheckBox* oralLanguageBox;
    wxComboBoxId* oralLanguage;
    wxComboBoxId* oralLevel;
    std::array<wxCheckBox*, 3> extraBox;
    std::array<wxComboBoxId*, 3> extraLanguage;
    wxCheckBox* ethnicBox;
    wxTextCtrl* ethnicLanguage;
    wxCheckBox* writtenPolishBox;
    wxComboBoxId* writtenPolishLevel;
    wxComboBoxId* writtenMinorityLevel;
    wxCheckBox* writtenForeignBox;
    wxTextCtrl* writtenForeignText;
    wxComboBoxId* writtenForeignLevel;
    wxRadioBox* chosenSubject;
    wxComboBoxId* chosenLevel;
    wxTextCtrl* chosenLanguage;
    std::array<wxCheckBox*, kMaturaAdditionalSubjects> additional;
    std::array<wxTextCtrl*, 3> additionalLanguageText;
    wxTextCtrl* additionalEthnic;
    std::array<wxTextCtrl*, 3> informatics;
    wxTextCtrl* polishTopic;
    wxTextCtrl* ethnicTopic;
    wxMaskedTextCtrl* filledDate;
    wxMaskedTextCtrl* handedDate;
};
} // namespace szk
