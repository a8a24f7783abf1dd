// The conditions of the operators' log-in history (result, dates, operator)
// and the page the engine prepares for them.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;

namespace szk
{
class TPWyborDat;
class TPWyborOperatora;

class TSesjaLista : public wxDialog
{
public:
    TSesjaLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetOperator(long operatorId);
    wxString GetResult() const { return result; }

    wxCheckBox* successful = nullptr;
    wxCheckBox* failed = nullptr;
    TPWyborDat* dates = nullptr;
    TPWyborOperatora* chosenOperator = nullptr;

private:
    bool ValidateResults();
    void OnOk(wxCommandEvent& event);

    wxString result;
};
} // namespace szk
