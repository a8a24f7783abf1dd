// "Wyniki nauczania": a group's grade lists of one type and school period,
// created from a register list, edited, viewed and deleted.
#pragma once
#include "controls/TKeptCentring.h"
#include <wx/dialog.h>

class wxButton;
class wxKeyEvent;
class wxListEvent;
class wxTextCtrl;

namespace szk
{
class TFOcenyGrupa1;
class TOcenyListaTB;
class wxComboBoxId;
class wxXmlListCtrl;

class TFOcenyLista : public wxDialog
{
public:
    enum ControlId
    {
        ListId = 7,
        TypeChooserId = 21,
        PeriodButtonId = 26
    };

    TFOcenyLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // Made once and kept hidden between openings: each opening starts from
    // here, as made (no group, period, chosen type or rows).
    void Reset();
    // The lists of the group's current period (the period stays fixed).
    bool OpenForCurrentPeriod(long groupId);
    // The group's lists of a period the user chooses.
    void OpenHistorical(long groupId);

    void Refresh();
    void PreviewList();
    void AddList();
    void EditList();
    void DeleteList();
    // The selected list's certificates through the serial printout.
    void PrintCertificates();

    long GetPeriod() const { return period; }
    int GetListType() const { return listType; }
    bool IsPostSecondary() const { return postSecondary != 0; }
    wxXmlListCtrl* GetList() const { return list; }
    TOcenyListaTB* GetToolbar() const { return toolbar; }

private:
    // Centres on the parent unless nothing moved or was resized since it last did.
    void BuildControls();
    bool LoadList(long groupForCommand);
    void UpdateTools();
    bool ChooseRegisterList();
    bool ChooseCertificateSettings();
    long FindCurriculum();
    // The certificate template of the grade list (a certificate list's own,
    // else the one the user chooses); 0 for none.
    long ChooseCertificateTemplate(long gradeList);
    long FindCertificateTemplate(long gradeList);
    // Starts the editor of the list type on a new list, a stored list or a
    // stored list in preview; true when it ended with OK.
    bool RunEditor(long id, bool newList, bool preview);
    bool HasSelection();

    void OnPeriodButton(wxCommandEvent& event);
    void OnTypeChosen(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnListKey(wxKeyEvent& event);

    long group = 0;
    long period = 0;
    int listType = 0;
    long registerList = 0;
    long sourceSubjectList = 0;
    long profession = 0;
    int postSecondary = 0;

    TOcenyListaTB* toolbar = nullptr;
    wxButton* periodButton = nullptr;
    wxTextCtrl* periodText = nullptr;
    wxComboBoxId* typeChooser = nullptr;
    wxXmlListCtrl* list = nullptr;
    // The class grade-list editor, made at its first use and kept hidden.
    TFOcenyGrupa1* editor = nullptr;
    // The size as made, each opening's first.
    wxSize cleanSize;
    TKeptCentring centring;
};
} // namespace szk
