// "Przedmiot lekcyjny": one subject entry of a subject list with its class
// type, grade type and assessed parts. Saves the entry through the engine
// itself, or in local-edit mode only hands the values back to its opener.
#pragma once
#include "controls/FormWalkers.h"

#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxStaticText;

namespace szk
{
class TEngineRecordset;
class wxXmlCheckBox;
class wxXmlMaskedTextCtrl;

// "Dodanie przedmiotu poza planem nauczania": choosing the subject.
constexpr long kRightSubjectOutsideCurriculum = 1759;

class TFPrzedmiot : public wxDialog
{
public:
    static constexpr int SubjectButtonId = 1;

    // The six plain lists, in their order on the window and in the commands.
    enum ChoiceList
    {
        ClassTypeList,
        GradeTypeList,
        CreditGradeList,
        OralExamGradeList,
        WrittenExamGradeList,
        CombinedExamGradeList,
        ChoiceListCount
    };

    TFPrzedmiot(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetListId(long id) { listId = id; }
    // The list's change counter as its window read it; a save names it.
    void SetChangeCounter(const wxString& counter) { changeCounter = counter; }
    void SetLocalEdit(bool on) { localEdit = on; }
    // Reads a stored entry; false (the error shown) when the read fails.
    bool LoadSubject(long listId, long subjectId);
    // Fills the dialog from the opener's current row, without the engine.
    void LoadFromRow(TEngineRecordset& row);
    // After OK in local-edit mode: the entry's values under their field names.
    void StoreFields(TFieldMap& fields) const;

    // The save command of the entry as it stands.
    wxString BuildSaveCommand() const;

    long GetListId() const { return listId; }
    long GetSubjectId() const { return subjectId; }
    bool IsExistingEntry() const { return existingEntry; }
    wxButton* GetSubjectButton() const { return subjectButton; }
    wxStaticText* GetSubjectText() const { return subjectText; }
    wxXmlMaskedTextCtrl* GetHoursField() const { return hoursField; }
    wxComboBox* GetChoiceList(ChoiceList which) const { return choices[which]; }
    // The check box bound to the field; null for another name.
    wxXmlCheckBox* GetCheckBox(const wxString& field) const;

private:
    static const char* const ChoiceFields[ChoiceListCount];

    wxXmlCheckBox* AddCheckBox(wxWindow* parent, const wxString& field);
    // value - 1 selected; a value outside the list leaves none.
    static void SelectValue(wxComboBox* list, long value);
    // The stored value of the choice list of the index.
    void SelectStored(int index, long value);
    // selected index + 1; 0 without a selection.
    static int SelectedValue(const wxComboBox* list);
    void ShowSubjectText(const wxString& text);
    // The hours and the check boxes as attributes, in their order on the window.
    wxString BoundAttributes() const;

    void OnChooseSubject(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    long listId = 0;
    wxString changeCounter;
    long subjectId = 0;
    // The subject the stored entry held when it was loaded.
    long loadedSubjectId = 0;
    bool existingEntry = false;
    bool localEdit = false;
    wxButton* subjectButton = nullptr;
    wxStaticText* subjectText = nullptr;
    wxXmlMaskedTextCtrl* hoursField = nullptr;
    wxComboBox* choices[ChoiceListCount] = {};
    std::vector<wxXmlCheckBox*> checkBoxes;
};
} // namespace szk
