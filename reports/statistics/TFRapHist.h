// The history reports of learners' records over a day or a range of days:
// person kinds, kinds of entry (none ticked: every kind), a group's tree, an
// operator and a recruitment; on "Ok" the engine makes the page, which the
// opener shows. TFRapHistZmian and TFRapHistZasw give what differs.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxCheckListBox;
class wxComboBox;

namespace szk
{
class SessionDatePicker;
class TPRapTypy;
class TPWybGrupy;

class TFRapHist : public wxDialog
{
public:
    enum
    {
        ID_CHECK_ALL = 1,
        ID_UNCHECK_ALL = 2,
    };

    // What a history report is made of.
    struct Kind
    {
        const wchar_t* title;
        const char* table; // TABELA of the command
        const wchar_t* kindsTitle;
        const wchar_t* note;
        int listHeight;
        // The kinds as shown and as sent.
        const wchar_t* const* shown;
        const wchar_t* const* sent;
        int count;
        const char* listElement; // "OPISY" holding "OPIS"
        const char* itemElement;
        const wchar_t* linkBox; // nullptr: no template choice
    };

    TFRapHist(wxWindow* parent, const Kind& kind);

    // The group's tree only; keepButton false fixes it.
    void SetGroup(long groupId, bool keepButton);
    // Only the entries of this operator (0: of every operator).
    void SetOperator(long operatorId) { operatorId_ = operatorId; }
    const wxString& GetReportText() const { return reportText; }

    // False (after the message) when the start date is after the end date.
    bool CheckDates();
    wxString BuildCommand() const;
    wxString GetKindsXml() const;

    SessionDatePicker* GetStartPicker() const { return startPicker; }
    SessionDatePicker* GetEndPicker() const { return endPicker; }
    wxCheckListBox* GetKindList() const { return kindList; }
    TPWybGrupy* GetGroupChoice() const { return group; }
    wxComboBox* GetRecruitment() const { return recruitment; }
    wxCheckBox* GetLinkBox() const { return linkBox; }

private:
    void SelectAllKinds(wxCommandEvent&);
    void DeselectAllKinds(wxCommandEvent&);
    void OnOk(wxCommandEvent&);

    const Kind& kind;
    TPRapTypy* types = nullptr;
    SessionDatePicker* startPicker = nullptr;
    SessionDatePicker* endPicker = nullptr;
    wxCheckListBox* kindList = nullptr;
    TPWybGrupy* group = nullptr;
    wxComboBox* recruitment = nullptr;
    wxCheckBox* linkBox = nullptr;
    wxArrayString recruitmentChoices;
    long operatorId_ = 0;
    wxString reportText;
};
} // namespace szk
