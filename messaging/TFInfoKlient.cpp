/*
 * Edits a reminder that belongs to one person and gives the main window its functions to create,
 * list, edit and delete them. The person comes from SetPerson for a new reminder and from the
 * record for a stored one, and Save sends it in both cases. Text, id and change counter are
 * handled by the base class, which also sends the command and gets a function to load the record
 * again.
 */
#include "messaging/TFInfoKlient.h"

#include "controls/TRichEditField.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/XmlTextHelpers.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
// Goes as TYP with saves and lists, and keeps these reminders apart from those between operators,
// which send 1.
constexpr int kPersonReminder = 2;
} // namespace

// There are two choices and no chosen operator, so the radio box needs no id or handler: its index
// is read when saving.
TFInfoKlient::TFInfoKlient(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : ReminderDialog(parent, id, pos, size, style,
                     {wxString::FromUTF8("Wyświetlaj dla wszystkich operatorów"),
                      wxString::FromUTF8("Wyświetlaj tylko dla mnie")},
                     wxID_ANY)
{
    wxBoxSizer* all = StartLayout();
    all->Add(mode, 0, wxALL, 3);
    FinishLayout(all);
}

bool TFInfoKlient::Load(long id)
{
    TEngineQuery query;
    if (!ReadReminder(id, query))
        return false;
    // Taken from the record, so an edit keeps the reminder with its person without a call of
    // SetPerson.
    person = query.GetFieldLongOrZero("ID_KLIENT");
    // Anything but 1 selects the first choice: a stored 2, which has no button here, would be
    // shown and saved again as 0.
    mode->SetSelection(query.GetFieldLongOrZero("WYSWIETLANIE") == 1 ? 1 : 0);
    return true;
}

void TFInfoKlient::Save()
{
    const XmlFragment texts{TextElements()};
    wxString command;
    // An id of 0 inserts; otherwise the edit carries the counter from the last read, so a change
    // made elsewhere is noticed.
    if (reminderId == 0)
        command = FormatCommand("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"\" ID_KLIENT=\"%ld\" "
                                "WYSWIETLANIE=\"%ld\" TYP=\"%d\"/>%s</INFO>",
                                person, static_cast<long>(mode->GetSelection()), kPersonReminder, texts);
    else
        command = FormatCommand("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"%ld\" ZMIANA_NR=\"%ld\" "
                                "ID_KLIENT=\"%ld\" WYSWIETLANIE=\"%ld\" TYP=\"%d\"/>%s</INFO>",
                                reminderId, changeCounter, person, static_cast<long>(mode->GetSelection()),
                                kPersonReminder, texts);
    SendReminder(command, [this] { return Load(reminderId); });
}

void NewPersonReminder(wxWindow* parent, long client)
{
    if (client == 0)
        return;
    TFInfoKlient dialog(parent);
    // Must come before the window is shown, since Save sends the person and a new reminder has no
    // record to take it from.
    dialog.SetPerson(client);
    dialog.ShowModal();
}

void ShowPersonReminderList(MainWindowHost& host, long client)
{
    TEngineQuery query;
    if (query.Execute(FormatCommand("<INFO TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", client,
                                    kPersonReminder)))
        host.ShowHtml(query.GetText());
}

// The client serves only to pick the list shown after OK; the reminder's own person is the one
// Load reads.
void EditPersonReminder(MainWindowHost& host, long id, long client)
{
    if (id == 0)
        return;
    TFInfoKlient dialog(host.GetHostWindow());
    // A reminder that cannot be read opens nothing: no new one in its place.
    if (!dialog.Load(id))
        return;
    if (dialog.ShowModal() == wxID_OK)
        ShowPersonReminderList(host, client);
}

void DeletePersonReminder(MainWindowHost& host, long id, long client)
{
    if (id == 0)
        return;
    // The delete names the counter read before the question: a reminder
    // another workstation changed meanwhile is left.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"%ld\"/>", id)))
        return;
    // Sent back unchanged as text with the delete.
    const wxString counter = query.GetField("ZMIANA_NR");
    if (wxMessageBox(wxString::FromUTF8("Czy skasować wybrane przypomnienie?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand(
            "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"%ld\" ZMIANA_NR=\"%s\"/></INFO>", id, counter)))
        ShowPersonReminderList(host, client);
}
} // namespace szk
