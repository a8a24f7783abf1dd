// The filter page of the definable report: statuses, person kinds, five
// condition rows, the group, the recruitment period and the date of
// currency. It gives the FILTR element (the rows as elements; the engine
// turns them into SQL) and a readable summary of the filter.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/datetime.h>
#include <wx/panel.h>

class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace szk
{
class TPStatus;
class TPWybGrupy;
class wxMaskedTextCtrl;
class wxXmlComboBox;

class TPRapFiltr : public wxPanel
{
public:
    static constexpr int kRows = 5;
    static constexpr int kKinds = 6;

    TPRapFiltr(wxWindow* parent, wxWindowID id = wxID_ANY);

    wxString GetFilterXml() const;
    wxString GetFilterDescription() const;
    // Invalid while the picker holds no date.
    wxDateTime GetCurrencyDate() const;

    // The controls of a condition row (0 to 4); the first row has no joiner.
    // The field list holds its items once asked for by code.
    wxChoice* GetFieldChoice(int row) const;
    wxChoice* GetOperatorChoice(int row) const { return operators[row]; }
    wxMaskedTextCtrl* GetValueField(int row) const { return values[row]; }
    wxChoice* GetJoinChoice(int row) const { return joins[row]; }
    TPStatus* GetStatusPanel() const { return status; }
    TPWybGrupy* GetGroupChooser() const { return group; }
    wxCheckBox* GetKindBox(int index) const { return kinds[index]; }
    wxXmlComboBox* GetDepositKindChoice() const { return depositKind; }
    SessionDatePicker* GetCurrencyPicker() const { return currencyDate; }
    void SetPeriod(long id, const wxString& description);

private:
    void OnFieldSelected(int row);
    void OnChoosePeriod();
    wxString ConditionText() const;
    wxString KindsDescription() const;

    TPStatus* status = nullptr;
    wxCheckBox* kinds[kKinds] = {};
    wxChoice* fields[kRows] = {};
    wxChoice* operators[kRows] = {};
    wxMaskedTextCtrl* values[kRows] = {};
    wxChoice* joins[kRows] = {};
    TPWybGrupy* group = nullptr;
    wxStaticText* periodLabel = nullptr;
    long periodId = 0;
    SessionDatePicker* currencyDate = nullptr;
    wxXmlComboBox* depositKind = nullptr;
};
} // namespace szk
