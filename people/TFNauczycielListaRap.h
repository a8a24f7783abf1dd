// The parameters of the teacher list report: the range of entry dates and
// an optional city; OK runs the report command through the dialog's request.
#pragma once
#include "controls/IDialog.h"

namespace szk
{
class SessionDatePicker;
class TPMiastoOperatoraWybor;

class TFNauczycielListaRap : public IDialog
{
public:
    TFNauczycielListaRap(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    // The button that runs the report.
    static constexpr int RunId = 9006;

    bool LoadCities();
    wxString GetFilterAttributes() const;
    bool Validate() override;
    void BuildInsertCommand() override;

    SessionDatePicker* GetFromDate() const { return fromDate; }
    SessionDatePicker* GetToDate() const { return toDate; }
    TPMiastoOperatoraWybor* GetCityPanel() const { return city; }

private:
    void OnRun(wxCommandEvent& event);

    SessionDatePicker* fromDate;
    SessionDatePicker* toDate;
    TPMiastoOperatoraWybor* city;
};
} // namespace szk
