// "Przypomnienie" attached to a person: shown with the person's page.
#pragma once
#include <wx/dialog.h>

class wxRadioBox;

namespace szk
{
class TRichEditField;
class MainWindowHost;

class TFInfoKlient : public wxDialog
{
public:
    TFInfoKlient(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                 long style = wxDEFAULT_DIALOG_STYLE);

    void SetPerson(long client) { person = client; }
    // Reads the reminder; a failed read leaves the dialog as it was.
    bool Load(long id);

    long GetReminderId() const { return reminderId; }
    long GetPerson() const { return person; }
    TRichEditField* GetEditor() const { return editor; }
    wxRadioBox* GetModeBox() const { return mode; }

private:
    void Save(wxCommandEvent&);

    long reminderId = 0;
    long changeCounter = 0;
    long person = 0;
    TRichEditField* editor;
    wxRadioBox* mode;
};

void NewPersonReminder(wxWindow* parent, long client);
void ShowPersonReminderList(MainWindowHost& host, long client);
void EditPersonReminder(MainWindowHost& host, long id, long client);
void DeletePersonReminder(MainWindowHost& host, long id, long client);
} // namespace szk
