// The parameters of a report on the SMS sent: the sending days, the result,
// the group, the gateway and, for the summing report, the level of detail.
// OK builds the request; the opener runs it and shows the page.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

class wxComboBox;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxButton;

namespace szk
{
class TPWybGrupy;
class wxMaskedTextCtrl;

class TFSmsRaport : public wxDialog
{
public:
    explicit TFSmsRaport(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    void SetSummaryMode();
    // The history of one group, fixed; no gateway choice.
    void SetFixedGroup(long group);
    const wxString& GetCommand() const { return command; }
    bool Validate() override;
    // Builds the request; false when the values are refused.
    bool Accept();
    void ChooseInterface();

    SessionDatePicker* GetFrom() const { return from; }
    SessionDatePicker* GetTo() const { return to; }
    wxMaskedTextCtrl* GetLevel() const { return level; }
    wxComboBox* GetResult() const { return result; }

    enum
    {
        ID_INTERFACE = 1,
    };

private:
    wxString command;
    long interfaceId = 0;
    int kind = 1, templateNumber = 1;
    SessionDatePicker *from, *to;
    wxComboBox* result;
    wxStaticText *resultCaption, *levelCaption, *interfaceName;
    wxMaskedTextCtrl* level;
    TPWybGrupy* group;
    wxButton* interfaceButton;
    wxStaticBoxSizer* box;
};

class MainWindowHost;
// Opens the report dialog (summary, or the history of a fixed group when
// group is not 0) and shows the engine's page in the main window.
void ShowSmsReport(MainWindowHost& host, bool summary, long group);
} // namespace szk
