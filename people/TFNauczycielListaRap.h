// The parameters of the teacher list report: the range of entry dates and
// an optional city; OK runs the report command through the dialog's request.
#pragma once
#include "controls/IDialog.h"

class wxDatePickerCtrl;

namespace szk
{
class TPMiastoOperatoraWybor;

class TFNauczycielListaRap : public IDialog
{
public:
    TFNauczycielListaRap(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadCities();
    wxString GetFilterAttributes() const;
    bool Validate() override;
    void BuildInsertCommand() override;

    wxDatePickerCtrl* GetFromDate() const { return fromDate; }
    wxDatePickerCtrl* GetToDate() const { return toDate; }
    TPMiastoOperatoraWybor* GetCityPanel() const { return city; }

private:
    void OnRun(wxCommandEvent& event);

    wxDatePickerCtrl* fromDate;
    wxDatePickerCtrl* toDate;
    TPMiastoOperatoraWybor* city;
};
} // namespace szk
