// One numbering counter: its description, number format, current value and
// the yearly reset; a new counter takes the type of the list it came from.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;

namespace szk
{
class TPanelOkCancel;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFLicznik : public wxDialog
{
public:
    TFLicznik(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // The type of a new counter.
    void SetType(int counterType) { type = counterType; }
    // Reads a counter; false (after the engine's message) when it cannot.
    bool LoadById(long counterId);
    bool LoadByName(const wxString& counterName);

    // Checks the fields and sends the counter; false (after the message)
    // when it was not saved.
    bool Save();

    const wxString& GetCounterName() const { return name; }
    long GetCounterId() const { return id; }
    int GetType() const { return type; }
    long GetOptions() const { return options; }
    wxXmlTextCtrl* GetDescriptionCtrl() const { return descriptionCtrl; }
    wxXmlTextCtrl* GetFormatCtrl() const { return formatCtrl; }
    wxXmlMaskedTextCtrl* GetValueCtrl() const { return valueCtrl; }
    wxCheckBox* GetResetBox() const { return resetBox; }

protected:
    void OnOk(wxCommandEvent& event);

private:
    bool LoadCommand(const wxString& command);
    bool Refuse(wxWindow* control, const wxString& message);

    wxString name;
    // The change counter read with the counter, sent back with its edit.
    wxString changeCounter;
    long id = 0;
    int type = 0;
    long options = 0;
    wxXmlTextCtrl* descriptionCtrl;
    wxXmlTextCtrl* formatCtrl;
    wxXmlMaskedTextCtrl* valueCtrl;
    wxCheckBox* resetBox;
    TPanelOkCancel* buttons;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
