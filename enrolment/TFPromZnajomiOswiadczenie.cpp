/*
 * Collects the data for a participant's cash reward statement and sends them to the engine as one
 * write. The caller sets the client with SetPerson before showing the dialog. "Ok" runs Save,
 * which validates, builds the command and executes it, and the dialog ends only if all of that
 * succeeds. Otherwise it stays open with what was typed. The text controls are gathered through
 * FormToXml, while the amount is parsed and formatted separately.
 */
#include "enrolment/TFPromZnajomiOswiadczenie.h"

#include "controls/FormWalkers.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "enrolment/DialogResults.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFPromZnajomiOswiadczenie::TFPromZnajomiOswiadczenie(wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    officeField = new wxXmlTextCtrl(this, wxID_ANY);
    // The names given to the controls are the command's vocabulary, not captions, so changing one
    // changes what is sent.
    officeField->SetName("URZAD_SKARBOWY");
    officeField->SetMinSize(wxSize(400, -1));
    nipField = new wxXmlMaskedTextCtrl(this, wxID_ANY);
    nipField->SetName("NIP");
    nipField->SetMask("###########");
    nipField->SetMinLength(11);
    nipField->SetMinSize(wxSize(120, -1));
    // Unlike its neighbours this control gets no name here; its value is added to the command as
    // KWOTA by BuildInsertCommand.
    amountField = new wxMoneyCtrl(this, wxID_ANY);
    amountField->SetMinSize(wxSize(120, -1));
    accountField = new wxXmlMaskedTextCtrl(this, wxID_ANY);
    accountField->SetName("RACHUNEK_BANKOWY");
    accountField->SetMask("## #### #### #### #### #### ####");
    // The mask has 2 + 6 * 4 = 26 digit places, so the minimum is the full number counted without
    // spaces.
    accountField->SetMinLength(26);
    accountField->SetMinSize(wxSize(300, -1));
    consentChoice = new wxXmlBoolComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                          nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    consentChoice->SetName("ZGODA");
    consentChoice->SetMinSize(wxSize(80, -1));
    // Starts blank rather than on an answer, so that Validate can tell a missing answer from a
    // refusal of consent.
    consentChoice->SetValueText(wxEmptyString);

    auto* grid = new wxFlexGridSizer(5, 2, 5, 0);
    grid->AddGrowableCol(1);
    // The order here is the order on screen. The captions are plain literals, translated in the
    // loop below when the labels are made.
    const std::pair<const wchar_t*, wxWindow*> rows[] = {
        {L"Urząd Skarbowy", officeField},
        {L"NIP", nipField},
        {L"Kwota nagrody pieniężnej (zł)", amountField},
        {L"Numer rachunku bankowego", accountField},
        {L"Zgoda na opublikowanie\ndanych i wizerunku  na stronie internetowej", consentChoice}};
    for (const auto& [caption, control] : rows)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(caption)), 0,
                  wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(control, 0, control == consentChoice ? wxALIGN_CENTER_VERTICAL : 0);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SaveIdExecute, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    SetEscapeId(wxID_CANCEL);
    auto* top = new wxFlexGridSizer(2, 1, 0, 0);
    top->AddGrowableRow(0);
    top->AddGrowableCol(0);
    top->Add(grid, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    SetTitle(wxString::FromUTF8("Promocja \"Przyprowadź znajomych\" - oświadczenie"));
    SetSize(600, 255);
    Layout();
    CentreOnScreen();

    // A write like every other: the bound handler comes before the base's table.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // The event isn't skipped, so the click ends here and the base class doesn't handle it
            // a second time. When Save fails the dialog simply stays open.
            if (Save())
                EndWithCode(*this, wxID_OK);
        },
        SaveIdExecute);
}

bool TFPromZnajomiOswiadczenie::SetPerson(long id)
{
    clientId = id;
    return true;
}

// Stops at the first failing check, so the user sees one message at a time with the focus already
// on the field concerned.
bool TFPromZnajomiOswiadczenie::Validate()
{
    // Always returns false, which lets each check set the focus, show its message and leave in a
    // single return.
    const auto refuse = [this](wxWindow* control, const wxString& message)
    {
        control->SetFocus();
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    };
    if (officeField->GetValue().empty())
        return refuse(officeField, _(L"Wprowadź dane urzędu skarbowego"));
    Grosze amount = 0;
    // Text that can't be read as an amount is told apart from a readable zero or negative one, and
    // each gets its own message. An entry of 0 passes this check and is refused by the next.
    if (!amountField->GetGrosze(amount))
        return refuse(amountField, _(L"Niepoprawna kwota nagrody"));
    if (amount == 0)
        return refuse(amountField, _(L"Wprowadź kwotę nagrody"));
    if (amount < 0)
        return refuse(amountField, _(L"Kwota nagrody nie może być ujemna"));
    if (accountField->GetEnteredText().empty())
        return refuse(accountField, _(L"Wprowadź numer rachunku bankowego"));
    // A negative state means that nothing was chosen. Either answer is accepted, since a refusal
    // is also valid information.
    if (consentChoice->GetState() < 0)
        return refuse(consentChoice,
                      _(L"Brak informacji, czy słuchacz wyraża zgodę na opublikowanie wizerunku"));
    return true;
}

// Relies on Validate having run: the result of GetGrosze is ignored here because Save has already
// refused an unreadable amount.
void TFPromZnajomiOswiadczenie::BuildInsertCommand()
{
    Grosze amount = 0;
    amountField->GetGrosze(amount);
    // The amount goes in the engine's number format, whatever was typed.
    command = FormatCommand(
        "<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK_OSWIADCZENIA\" ID_KLIENT=\"%ld\" %s KWOTA=\"%s\"/>", clientId,
        XmlFragment{FormToXml(this, false)}, GroszeForCommand(amount));
}

bool TFPromZnajomiOswiadczenie::Save()
{
    if (!Validate())
        return false;
    BuildInsertCommand();
    return query.ExecuteWrite(command);
}
} // namespace szk
