// Operator chooser ("Wybór operatora"): the button "Operator" opens the list
// of active operators; the choice is shown as "user (surname first name)".
#pragma once
#include <memory>
#include <wx/panel.h>

class wxTextCtrl;

namespace szk
{
class TEngineQuery;

class TPWyborOperatora : public wxPanel
{
public:
    TPWyborOperatora(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);
    ~TPWyborOperatora() override;

    long GetOperatorId() const { return operatorId; }
    // 0 keeps the previous choice; a failed read changes nothing.
    void SetOperator(long id);
    // USER_NAME of the last operator read; empty when none.
    wxString GetUserName() const;
    wxTextCtrl* GetTextCtrl() const { return text; }

protected:
    void OnChoose(wxCommandEvent& event);
    // The field as wide as the chosen operator's text, never narrower than
    // its least width.
    void FitTextToValue();

private:
    std::unique_ptr<TEngineQuery> query;
    wxTextCtrl* text;
    long operatorId = 0;
    wxString userName;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
