// "Przypomnienie" between operators: the text, how it is shown, the days and
// the chosen operator.
#pragma once
#include "messaging/ReminderDialog.h"

class wxTextCtrl;
class wxButton;

namespace szk
{
class SessionDatePicker;

class TFInfoGlobal : public ReminderDialog
{
public:
    enum Mode
    {
        ForAll = 0,
        OnlyMe = 1,
        ForChosen = 2
    };

    TFInfoGlobal(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                 long style = wxDEFAULT_DIALOG_STYLE);

    // Reads the reminder; a failed read leaves the dialog as it was.
    bool Load(long id);
    void SetOperator(long id);
    bool Validate() override;
    void UpdateOperatorControls();

    long GetOperatorId() const { return operatorId; }
    SessionDatePicker* GetFrom() const { return from; }
    SessionDatePicker* GetTo() const { return to; }
    wxTextCtrl* GetOperatorText() const { return operatorText; }

private:
    void Save() override;
    std::vector<TShownValue> OwnShownValues() const override;
    void ChooseOperator(wxCommandEvent&);
    void OnDisplayModeChanged(wxCommandEvent&);

    long operatorId = 0;
    SessionDatePicker* from;
    SessionDatePicker* to;
    wxTextCtrl* operatorText;
    wxButton* choose;
};

// The main window's reminder functions (parent: the main window).
void NewOperatorReminder(wxWindow* parent);
void ShowOperatorReminderList(class MainWindowHost& host);
void EditOperatorReminder(MainWindowHost& host, long id);
void DeleteOperatorReminder(MainWindowHost& host, long id);
} // namespace szk
