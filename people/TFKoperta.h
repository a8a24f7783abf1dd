// The envelope size for a person's envelope: prints the envelope the engine
// lays out for the person, or (choose-only) just returns the size.
#pragma once
#include <wx/dialog.h>

class wxRadioBox;

namespace szk
{
class TFKoperta : public wxDialog
{
public:
    TFKoperta(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    void SetClient(long clientId) { client = clientId; }
    void SetChooseOnly() { chooseOnly = true; }
    // 5, 6 or 7 after "Ok": also the printout's page preset.
    int GetEnvelopeKind() const { return kind; }

    // "Ok": the kind taken and, unless choose-only, the envelope printed;
    // false (the dialog stays) when the engine refused.
    bool Confirm();

    // Envelope command of one person.
    static wxString EnvelopeCommand(long clientId, int kind);
    // Envelope command of the persons of a chooser's selection list.
    static wxString EnvelopeListCommand(const wxString& selectionXml, int kind);

    wxRadioBox* kindChoice = nullptr;

private:
    void OnOk(wxCommandEvent& event);

    long client = 0;
    int kind = 0;
    bool chooseOnly = false;
};
} // namespace szk
