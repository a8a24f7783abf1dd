// "Szybka wiadomość": a short message for another operator, handed to him by
// his keep-alive.
#pragma once
#include "controls/IDialog.h"

class wxTextCtrl;

namespace szk
{
class TPWyborOperatora;

class TFSzybkaWiadomosc : public IDialog
{
public:
    static constexpr int kMaxChars = 140;

    TFSzybkaWiadomosc(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    TPWyborOperatora* GetOperatorPanel() const { return operatorPanel; }
    wxTextCtrl* GetMessageCtrl() const { return message; }

protected:
    void BuildInsertCommand() override;
    bool Validate() override;

private:
    void OnSend(wxCommandEvent&);

    TPWyborOperatora* operatorPanel;
    wxTextCtrl* message;
};
} // namespace szk
