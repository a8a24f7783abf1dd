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
constexpr int kPersonReminder = 2;
} // namespace

TFInfoKlient::TFInfoKlient(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, _("Przypomnienie"), pos, size, style)
{
    editor = new TRichEditField(this);
    const wxString modes[] = {wxString::FromUTF8("Wyświetlaj dla wszystkich operatorów"),
                              wxString::FromUTF8("Wyświetlaj tylko dla mnie")};
    mode = new wxRadioBox(this, wxID_ANY, wxString::FromUTF8("Sposób wyświetlania"), wxDefaultPosition,
                          wxDefaultSize, 2, modes, 1, wxRA_SPECIFY_COLS);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(editor, 1, wxEXPAND | wxALL, 3);
    all->Add(mode, 0, wxALL, 3);
    all->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(all);
    Layout();
    Centre();
    Bind(wxEVT_BUTTON, &TFInfoKlient::Save, this, wxID_OK);
}

bool TFInfoKlient::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"%ld\"/>", id)))
        return false;
    reminderId = id;
    changeCounter = query.GetFieldLongOrZero("ZMIANA_NR");
    person = query.GetFieldLongOrZero("ID_KLIENT");
    mode->SetSelection(query.GetFieldLongOrZero("WYSWIETLANIE") == 1 ? 1 : 0);
    editor->SetContentXml(query.GetMarkupField("TEKST"));
    return true;
}

void TFInfoKlient::Save(wxCommandEvent&)
{
    const XmlFragment texts{
        FormatCommand("<TEKST><![CDATA[%s]]></TEKST><TEKST_HTML><![CDATA[%s]]></TEKST_HTML>",
                      XmlFragment{EscapeCdataEnd(editor->GetContentXml())},
                      XmlFragment{EscapeCdataEnd(editor->GetContentHtml())})};
    wxString command;
    if (reminderId == 0)
        command = FormatCommand("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"\" ID_KLIENT=\"%ld\" "
                                "WYSWIETLANIE=\"%ld\" TYP=\"%d\"/>%s</INFO>",
                                person, static_cast<long>(mode->GetSelection()), kPersonReminder, texts);
    else
        command = FormatCommand("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"%ld\" ZMIANA_NR=\"%ld\" "
                                "ID_KLIENT=\"%ld\" WYSWIETLANIE=\"%ld\" TYP=\"%d\"/>%s</INFO>",
                                reminderId, changeCounter, person, static_cast<long>(mode->GetSelection()),
                                kPersonReminder, texts);
    long id = reminderId;
    if (reminderId == 0)
    {
        if (!EngineSetId(command, id, true, false))
            return;
    }
    else if (!SaveEditOrOfferReload(
                 this, command, &id, [this] { return Load(reminderId); },
                 [this]
                 {
                     return std::vector<TShownValue>{
                         {"TEKST", wxString::FromUTF8("Treść"), editor->GetPlainText()},
                         {"WYSWIETLANIE", wxString::FromUTF8("Sposób wyświetlania"),
                          mode->GetStringSelection()}};
                 }))
        return;
    reminderId = id;
    EndDialogWith(*this, wxID_OK);
}

void NewPersonReminder(wxWindow* parent, long client)
{
    if (client == 0)
        return;
    TFInfoKlient dialog(parent);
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
    if (wxMessageBox(wxString::FromUTF8("Czy skasować wybrane przypomnienie?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES)
        return;
    TEngineQuery query;
    if (query.ExecuteWrite(
            FormatCommand("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"%ld\"/></INFO>", id)))
        ShowPersonReminderList(host, client);
}
} // namespace szk
