/*
 * Edits the definition of a monitored task together with its mail recipients and sending account.
 * A read fills the idle time, change counter, recipients and account in AfterLoad; Validate asks
 * for a symbol and a name before a save. Both save commands take their common attributes from
 * GetRecordAttributes and put the recipients after the task element. The idle time travels as a
 * number but is edited through an hour and minute mask, so it is converted on the way in and on
 * the way out.
 */
#include "admin/server/TFMonitoringZadanie.h"

#include "admin/server/MonitoredTaskStatus.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "forms/TPMailKontoWybor.h"
#include "forms/TPTabMailAdresaci.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// POLACZENIE TYP of a monitored task's recipients.
constexpr long kMonitoringRecipientLink = 11;
} // namespace

TFMonitoringZadanie::TFMonitoringZadanie(wxWindow* parent, wxWindowID id, const wxString& title)
    : IDialog(parent, id, title.empty() ? wxString(_("Monitoring zadania")) : title)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Ustawienia monitoringu"));
    wxWindow* in = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // Labels and fields must be added in turn, because the grid has two columns and places its
    // items in the order they arrive.
    auto label = [&](const wxString& text)
    { grid->Add(new wxStaticText(in, wxID_ANY, text), 0, wxALL | wxALIGN_RIGHT, 5); };
    symbol = new wxXmlTextCtrl(in, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "SYMBOL");
    symbol->SetMinSize(wxSize(200, -1));
    // Limits typing to 20 characters here and to 255 for the name below; Validate checks for empty
    // values and not for length.
    symbol->SetMaxLength(20);
    name = new wxXmlTextCtrl(in, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "NAZWA_ZADANIA");
    name->SetMinSize(wxSize(400, -1));
    name->SetMaxLength(255);
    // Has no record field name, unlike the check time below, because its value must pass through
    // the minute conversions in AfterLoad and GetRecordAttributes.
    idle = new wxMaskedTextCtrl(in, wxID_ANY, "hh:nn");
    checkTime = new wxXmlMaskedTextCtrl(in, wxID_ANY, "hh:nn");
    checkTime->SetName("CZAS_SPRAWDZENIA");
    label(_("Symbol zadania"));
    grid->Add(symbol, 0, wxALL, 2);
    label(_("Nazwa zadania"));
    grid->Add(name, 0, wxALL, 2);
    label(_(L"Maksymalny czas bezczynności"));
    grid->Add(idle, 0, wxALL, 2);
    label(_(L"Czas dla sprawdzenia zakończenia"));
    grid->Add(checkTime, 0, wxALL, 2);
    box->Add(grid, 1, wxEXPAND);
    auto* mailBox = new wxStaticBoxSizer(wxVERTICAL, this, _("E-mail: adresaci"));
    recipients = new TPTabMailAdresaci(mailBox->GetStaticBox());
    recipients->GetList()->SetMinSize(wxSize(400, 150));
    recipients->SetMinSize(wxSize(400, 150));
    mailBox->Add(recipients, 1, wxEXPAND);
    auto* accountBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Konto dla wysyłki wiadomości"));
    account = new TPMailKontoWybor(accountBox->GetStaticBox());
    accountBox->Add(account, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->Add(box, 1, wxALL | wxEXPAND, 5);
    top->Add(mailBox, 1, wxALL | wxEXPAND, 5);
    top->Add(accountBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    top->AddGrowableCol(0);
    SetSizerAndFit(top);
    CentreOnParent();
}

void TFMonitoringZadanie::BuildReadCommand(long id)
{
    command = FormatCommand("<MONITORING TYP_AKCJI=\"DANE\" ID_MONITORING=\"%ld\"/>", id);
}

bool TFMonitoringZadanie::AfterLoad()
{
    // Record 0 is a new definition: there is nothing stored to fill in, and no recipients or
    // account to fetch.
    if (recordId == 0)
        return true;
    idle->SetValue(IdleMinutesText(query.GetFieldLongOrZero("MAX_CZAS_BEZCZYNNOSCI")));
    // Kept as the text that was read and sent back unchanged as ZMIANA_NR by BuildUpdateCommand.
    counterRead = query.GetField("ZMIANA_NR");
    // A recipient or the account that cannot be read fails the load: a save
    // would drop them.
    return recipients->Load(recordId, kMonitoringRecipientLink) &&
           account->SetValue(query.GetFieldLongOrZero("ID_MAIL_KONTO"));
}

bool TFMonitoringZadanie::Validate()
{
    // The symbol is tested first, so when both are empty the message names the symbol. Only
    // emptiness is tested: a single space passes.
    const wxString missing = symbol->GetValue().empty() ? wxString(_("Podaj symbol zadania"))
                             : name->GetValue().empty() ? wxString(_(L"Podaj nazwę zadania"))
                                                        : wxString();
    if (missing.empty())
        return true;
    wxMessageBox(missing, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxString TFMonitoringZadanie::GetRecordAttributes()
{
    // Yields attributes without an element around them, ending in a space, for the insert and
    // update commands to place inside their ZADANIE tag. The idle time is written as a number, the
    // check time as entered.
    return FormatCommand(
        "SYMBOL=\"%s\" NAZWA_ZADANIA=\"%s\" CZAS_SPRAWDZENIA=\"%s\" MAX_CZAS_BEZCZYNNOSCI=\"%ld\" ",
        symbol->GetValue(), name->GetValue(), checkTime->GetEnteredText(),
        IdleMinutesOf(idle->GetEnteredText()));
}

// The recipients shown replace those stored.
void TFMonitoringZadanie::BuildInsertCommand()
{
    // A new task has no id or change counter to send, so this element carries neither. The
    // attributes are markup already and go in as an XmlFragment, as do the task and the recipients
    // below.
    const wxString task = FormatCommand("<ZADANIE AKCJA=\"DODAJ\" ID_MAIL_KONTO=\"%ld\" %s>\n</ZADANIE>",
                                        account->GetValue(), XmlFragment{GetRecordAttributes()});
    command = FormatCommand("<MONITORING TYP_AKCJI=\"ZAPIS\">\n%s%s</MONITORING>", XmlFragment{task},
                            XmlFragment{recipients->GetRecipientsXml()});
}

void TFMonitoringZadanie::BuildUpdateCommand()
{
    // Record 7 read with counter 3 and account 2 starts as AKCJA="EDYTUJ" ID_MONITORING="7"
    // ZMIANA_NR="3" ID_MAIL_KONTO="2". The outer command is the same ZAPIS as for an insert; AKCJA
    // tells the two apart.
    const wxString task =
        FormatCommand("<ZADANIE AKCJA=\"EDYTUJ\"  ID_MONITORING=\"%ld\" ZMIANA_NR=\"%s\" "
                      "ID_MAIL_KONTO=\"%ld\" %s>\n</ZADANIE>",
                      recordId, counterRead, account->GetValue(), XmlFragment{GetRecordAttributes()});
    command = FormatCommand("<MONITORING TYP_AKCJI=\"ZAPIS\">\n%s%s</MONITORING>", XmlFragment{task},
                            XmlFragment{recipients->GetRecipientsXml()});
}
} // namespace szk
