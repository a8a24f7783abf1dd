// "Przypomnienie" attached to a person: shown with the person's page.
#pragma once
#include "messaging/ReminderDialog.h"

namespace szk
{
class MainWindowHost;

class TFInfoKlient : public ReminderDialog
{
public:
    TFInfoKlient(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                 long style = wxDEFAULT_DIALOG_STYLE);

    void SetPerson(long client) { person = client; }
    // Reads the reminder; a failed read leaves the dialog as it was.
    bool Load(long id);

    long GetPerson() const { return person; }

private:
    void Save() override;

    long person = 0;
};

void NewPersonReminder(wxWindow* parent, long client);
void ShowPersonReminderList(MainWindowHost& host, long client);
void EditPersonReminder(MainWindowHost& host, long id, long client);
void DeletePersonReminder(MainWindowHost& host, long id, long client);
} // namespace szk
