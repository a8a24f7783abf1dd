// Which practical-training items the list page shows: kinds, pupil,
// employer, school period, group, start and end date ranges and the print
// state; its OK runs the list into the page's query.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

class wxCheckBox;

namespace szk
{
class MyDatePicker;
class TEngineQuery;
class TPanelOkresSzkolny;
class TPPraktykaPracodawca;
class TPPraktykaUczen;
class TPWybGrupy;
class wxCheckedListCtrl;
class wxComboBoxId;

class TFPraktykaFiltr : public wxDialog
{
public:
    TFPraktykaFiltr(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // The period of today for the group (0: the school) and, for a group,
    // the group; false when the period could not be read.
    bool SetGroupAndPeriod(long groupId);
    // The period of today for the group, read (0 when it could not be).
    static bool ReadPeriod(long groupId, long& periodId);
    // The period and group as read (0: none), set on the panels.
    void SetPeriodAndGroup(long periodId, long groupId);
    // The command of a filter left as made with the period and group set.
    static wxString StartCommand(long periodId, long groupId);
    // The query the OK runs the list into.
    void SetTarget(TEngineQuery* query) { target = query; }
    wxString BuildAttributes() const;
    wxString BuildCommand() const;
    // A ticked range needs both days in order; false after the message.
    bool Validate() override;
    // Validates and runs the list; false when the dialog stays open.
    bool Run();

    wxCheckedListCtrl* GetKinds() const { return kinds; }
    TPPraktykaUczen* GetPupilPanel() const { return pupilPanel; }
    TPPraktykaPracodawca* GetEmployerPanel() const { return employerPanel; }
    TPanelOkresSzkolny* GetPeriodPanel() const { return periodPanel; }
    TPWybGrupy* GetGroupPanel() const { return groupPanel; }
    wxCheckBox* GetStartBox() const { return startBox; }
    wxCheckBox* GetEndBox() const { return endBox; }
    MyDatePicker* GetStartFrom() const { return startFrom; }
    MyDatePicker* GetStartTo() const { return startTo; }
    MyDatePicker* GetEndFrom() const { return endFrom; }
    MyDatePicker* GetEndTo() const { return endTo; }
    wxCheckBox* GetPrintBox() const { return printBox; }
    wxComboBoxId* GetPrintState() const { return printState; }

private:
    TEngineQuery* target = nullptr;
    wxCheckedListCtrl* kinds;
    TPPraktykaUczen* pupilPanel;
    TPPraktykaPracodawca* employerPanel;
    TPanelOkresSzkolny* periodPanel;
    TPWybGrupy* groupPanel;
    wxCheckBox* startBox;
    MyDatePicker* startFrom;
    MyDatePicker* startTo;
    wxCheckBox* endBox;
    MyDatePicker* endFrom;
    MyDatePicker* endTo;
    wxCheckBox* printBox;
    wxComboBoxId* printState;
};
} // namespace szk
