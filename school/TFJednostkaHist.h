// One historical company data record of a school unit: the day it held
// from and its company data.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class SessionDatePicker;
class TPDaneFirma;

class TFJednostkaHist : public wxDialog
{
public:
    TFJednostkaHist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    void SetCompanyKind(int kind);
    // A new historical record, a copy of the current data.
    bool LoadCurrent(long currentDataId);
    bool LoadHistorical(long dataId);
    bool Save();

    TPDaneFirma* GetCompanyPage() const { return companyPage; }
    SessionDatePicker* GetDateField() const { return dateField; }

private:
    void OnOk(wxCommandEvent& event);

    long recordId = 0;
    long currentDataId = 0;
    SessionDatePicker* dateField;
    TPDaneFirma* companyPage;
};
} // namespace szk
