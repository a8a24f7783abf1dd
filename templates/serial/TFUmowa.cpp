/*
 * Builds the dialog for a contract of two parties and turns its contents into one UMOWA command,
 * which is either stored or only rendered as text for printing. A caller supplies a template and
 * the parties, or a stored id through Load, and may then apply a Setup method to shape a variant.
 * The first party has to be set before a variant that hides the second one, because its id is
 * copied at that moment. Save and Print share the same checks and the same command builder, which
 * relies on the contract id and change counter kept from the last read.
 */
#include "templates/serial/TFUmowa.h"
#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/ConflictReload.h"
#include "lists/TFWybFirmyPelny.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The party kind for which the company search may open; a party of another kind cannot be replaced
// from this dialog.
constexpr int kCompanyKind = 2;
constexpr int kContractPreset = 3;
// Seventy underscores keep the party boxes wide while no name is known, and also mark a party
// still to be chosen.
const wxString kNamePlaceholder(wxT('_'), 70);
} // namespace SZK_LOCAL
} // namespace

TFUmowa::TFUmowa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    KeepValuesAsRead(this);
    SetTitle(_("Umowa"));
    top = new wxBoxSizer(wxVERTICAL);

    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    kindRow->Add(new wxStaticText(this, wxID_ANY, _("Typ")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    kindRow->Add(new wxStaticText(this, wxID_ANY, wxString(wxT('_'), 46)));
    top->Add(kindRow, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);

    // Builds one party box and hands its controls back through the reference parameters, so both
    // parties get the same layout while their controls stay in separate members.
    auto makeParty = [this](const wxString& caption, wxStaticText*& name, wxStaticText*& address,
                            wxButton*& choose, int chooseId)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, caption);
        name = new wxStaticText(box->GetStaticBox(), wxID_ANY, SZK_LOCAL::kNamePlaceholder);
        address = new wxStaticText(box->GetStaticBox(), wxID_ANY, SZK_LOCAL::kNamePlaceholder);
        choose = new wxButton(box->GetStaticBox(), chooseId, _("Wybierz"));
        box->Add(name, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        box->Add(address, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        // Clear of the frame on every side.
        box->Add(choose, 0, wxALIGN_RIGHT | wxALL, 5);
        top->Add(box, 0, wxEXPAND | wxALL, 2);
        return box;
    };
    firstBox = makeParty(_("Pierwsza strona umowy"), firstName, firstAddress, chooseFirst, IdChooseFirst);
    secondBox = makeParty(_("Druga strona umowy"), secondName, secondAddress, chooseSecond, IdChooseSecond);

    datesGrid = new wxFlexGridSizer(2, 4, 0, 0);
    concluded = new wxXmlMaskedTextCtrl(this, wxID_ANY, SessionDateFormat);
    concluded->SetName("DATA_ZAWARCIA");
    place = new wxXmlTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                              wxDefaultValidator, "ZAWARTA_W");
    place->SetMaxLength(50);
    validFrom = new wxXmlMaskedTextCtrl(this, wxID_ANY, SessionDateFormat);
    validFrom->SetName("DATA_OD");
    validTo = new wxXmlMaskedTextCtrl(this, wxID_ANY, SessionDateFormat);
    validTo->SetName("DATA_DO");
    auto addCaption = [this](const wxString& text)
    { datesGrid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_RIGHT | wxALL, 5); };
    addCaption(_("Data zawarcia"));
    datesGrid->Add(concluded);
    addCaption(_("Zawarta w "));
    datesGrid->Add(place);
    addCaption(_("Obowiązuje od"));
    datesGrid->Add(validFrom);
    addCaption(_("Obowiązuje do"));
    datesGrid->Add(validTo);
    top->Add(datesGrid, 0, wxEXPAND);

    descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    descriptionRow->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    description = new wxXmlTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(500, -1), 0,
                                    wxDefaultValidator, "OPIS");
    description->SetMaxLength(200);
    descriptionRow->Add(description, 1);
    top->Add(descriptionRow, 0, wxEXPAND);

    auto* fieldsGrid = new wxFlexGridSizer(1, 2, 0, 0);
    top->Add(fieldsGrid, 1, wxEXPAND);
    top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Both buttons read Ok, but one stores and the other prints. Just one is shown at a time:
    // saving by default, printing after the medical referral or safety statement set-up.
    printButton = new wxButton(this, IdPrint, _("Ok"));
    saveButton = new wxButton(this, wxID_OK, _("Ok"));
    buttons->Add(printButton, 0, wxALL, 5);
    buttons->Add(saveButton, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    printButton->Hide();

    // The template fields come later, with SetTemplate, SetTemplateVersion or Load, so the field
    // form must know its parent and sizers before any of these runs.
    fieldForm.SetParentWindow(this);
    fieldForm.SetTopSizer(top);
    fieldForm.SetGridSizer(fieldsGrid);
    SetSizer(top);
    Refit();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Print(); }, IdPrint);
    // The choice methods are virtual and called at click time, so a derived dialog can replace the
    // search without binding the button again.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFirstParty(); }, IdChooseFirst);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseSecondParty(); }, IdChooseSecond);
}

// Needed after parts are hidden or shown: it shrinks or grows the window to its contents, renews
// the minimum size and centres it again.
void TFUmowa::Refit()
{
    top->Fit(this);
    top->SetSizeHints(this);
    Layout();
    Centre(wxBOTH);
}

void TFUmowa::SetTemplate(const wxString& name)
{
    fieldForm.LoadTemplate(name, wxEmptyString);
}

void TFUmowa::SetTemplateVersion(const wxString& name, const wxString& version)
{
    fieldForm.LoadTemplate(name, version);
}

// Any value of which other than 1 addresses the second party. The kind read here later decides
// whether the choice buttons react, so a person set as a party blocks the company search.
void TFUmowa::SetParty(int which, long clientId, bool showChoose)
{
    wxStaticText* name = which == 1 ? firstName : secondName;
    wxStaticText* address = which == 1 ? firstAddress : secondAddress;
    (which == 1 ? firstPartyId : secondPartyId) = clientId;
    (which == 1 ? chooseFirst : chooseSecond)->Show(showChoose);
    // A query of its own leaves the caller's answer untouched; Load still reads ID_KLIENT2 from
    // its answer after setting the first party.
    TEngineQuery query;
    // A party not chosen yet (a contract saved without its employer) is no
    // error: its place waits for the choice.
    if (clientId == 0)
    {
        // The party kind is left as it was. With the initial kind 2 the company search therefore
        // stays available for the empty place.
        name->SetLabel(SZK_LOCAL::kNamePlaceholder);
        address->SetLabel(SZK_LOCAL::kNamePlaceholder);
        return;
    }
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId)))
    {
        name->SetLabel(wxEmptyString);
        address->SetLabel(wxEmptyString);
        return;
    }
    // SetLabelText shows an ampersand in a company name as it is, where SetLabel would take it for
    // a keyboard shortcut mark.
    name->SetLabelText(query.GetField("NAZWA"));
    address->SetLabelText(query.GetField("ADRES"));
    (which == 1 ? firstPartyKind : secondPartyKind) = int(query.GetFieldLong("TYP"));
    Layout();
}

void TFUmowa::SetPartyLabel(const wxString& text)
{
    firstBox->GetStaticBox()->SetLabel(text);
}

void TFUmowa::SetSecondPartyLabel(const wxString& text)
{
    secondBox->GetStaticBox()->SetLabel(text);
}

void TFUmowa::SetPartyKind(int which, int kind)
{
    (which == 1 ? firstPartyKind : secondPartyKind) = kind;
}

// Also serves as the reload step of Save, so it must work on a dialog that is already filled.
bool TFUmowa::Load(long id)
{
    contractId = id;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"%ld\"/>", id)))
        return false;
    // Kept for BuildCommand, which returns it as ZMIANA_NR so that the save names the state of the
    // record it started from.
    changeCounter = query.GetField("ZMIANA_NR");
    // Read again, the contract keeps the fields its template made.
    if (fieldForm.GetTemplateName() != query.GetField("WZORZEC") ||
        fieldForm.GetTemplateVersion() != query.GetField("WERSJA"))
        SetTemplateVersion(query.GetField("WZORZEC"), query.GetField("WERSJA"));
    // Runs after the template was loaded, so the fields made by the template are in the form by
    // the time the values and amounts are put in.
    LoadFormFromAnswer(this, query);
    fieldForm.LoadAmounts(query);
    SetParty(1, query.GetFieldLong("ID_KLIENT1"), false);
    SetParty(2, query.GetFieldLong("ID_KLIENT2"), true);
    return true;
}

// Copies the id as it is now. With first party 15 set, both ID_KLIENT1 and ID_KLIENT2 go out as
// 15; called before SetParty, it would copy 0.
void TFUmowa::MakeSecondPartyEqual()
{
    secondPartyId = firstPartyId;
}

// For documents with one visible party. The hidden second party still has an id in the command, so
// it is made equal to the first before its box disappears.
void TFUmowa::HidePrintParts(bool hideDates)
{
    MakeSecondPartyEqual();
    top->Hide(secondBox);
    if (hideDates)
    {
        top->Hide(datesGrid);
        top->Hide(descriptionRow);
    }
    Refit();
}

void TFUmowa::SetupMedicalReferral()
{
    SetTitle(_("Skierowanie na badania"));
    HidePrintParts(true);
    // The date field is hidden here but CheckEntries still requires it, so it has to be filled by
    // code; otherwise printing would stop on a field the user cannot reach.
    concluded->SetValue(BookingDate);
    printButton->Show();
    saveButton->Hide();
    Refit();
}

void TFUmowa::SetupSafetyStatement()
{
    SetTitle(_("Oświadczenie BHP"));
    HidePrintParts(true);
    concluded->SetValue(BookingDate);
    printButton->Show();
    saveButton->Hide();
    Refit();
}

// Keeps the dates, the description and the saving Ok button, so this variant is stored through
// Save, unlike the print-only ones.
void TFUmowa::SetupOhpAgreement()
{
    SetTitle(_("Porozumienie OHP"));
    HidePrintParts(false);
}

void TFUmowa::SetupReferralContract()
{
    SetTitle(_("Umowa dla skierowań"));
    HidePrintParts(false);
}

void TFUmowa::SetupPracticalClasses()
{
    SetTitle(_("Zajęcia praktyczne"));
    // Replaces whatever date the field holds, so calling this after Load would overwrite the date
    // of the stored contract.
    concluded->SetValue(BookingDate);
}

// The fixed date is checked first, then the template's own fields; either failure keeps the dialog
// open.
bool TFUmowa::CheckEntries()
{
    if (concluded->GetEnteredText().empty())
    {
        wxMessageBox(_("Pole <Data zawarcia umowy> jest wymagane i musi być wypełnione"), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return fieldForm.Validate();
}

// Save passes ZAPIS and Print passes TEKST; the rest of the command is built alike, so a printout
// shows what a save would send. Contract 12 read with counter 3 starts with UMOWA_EDYTUJ
// ID_UMOWA="12" ZMIANA_NR="3", while id 0 gives UMOWA_NOWA without a counter.
wxString TFUmowa::BuildCommand(const wxString& action) const
{
    wxString head =
        contractId == 0 ? wxString("UMOWA_NOWA") : FormatCommand("UMOWA_EDYTUJ ID_UMOWA=\"%ld\"", contractId);
    // The edited record names the counter read, for a printout too.
    if (contractId != 0 && !changeCounter.empty())
        head += FormatCommand(" ZMIANA_NR=\"%s\"", changeCounter);
    // The head and the field values are ready-made attributes, hence the XmlFragment wrapping; the
    // template name and version are passed as plain text.
    return FormatCommand("<UMOWA TYP_AKCJI=\"%s\">", action) +
           FormatCommand(
               "<%s %s %s %s %s %s ID_KLIENT1=\"%ld\" ID_KLIENT2=\"%ld\" WZORZEC=\"%s\" WERSJA=\"%s\"/>",
               XmlFragment{head}, XmlFragment{concluded->XmlFieldToXml(false)},
               XmlFragment{place->XmlFieldToXml(false)}, XmlFragment{validFrom->XmlFieldToXml(false)},
               XmlFragment{validTo->XmlFieldToXml(false)}, XmlFragment{description->XmlFieldToXml(false)},
               firstPartyId, secondPartyId, fieldForm.GetTemplateName(), fieldForm.GetTemplateVersion()) +
           fieldForm.GetValues() + "</UMOWA>";
}

void TFUmowa::Save()
{
    if (!CheckEntries())
        return;
    long id = 0;
    // The callback reads the same contract again, which also renews the change counter for the
    // next attempt. Without a successful save the dialog stays open.
    if (!SaveEditOrOfferReload(this, BuildCommand("ZAPIS"), &id, [this] { return Load(contractId); }))
        return;
    // Stored before closing, so the caller can get the id of a newly made contract from
    // GetContractId.
    contractId = id;
    EndDialogWith(*this, wxID_OK);
}

void TFUmowa::Print()
{
    if (!CheckEntries())
        return;
    TEngineQuery query;
    if (!query.Execute(BuildCommand("TEKST")))
        return;
    // Leaving the viewer with anything but OK returns to the form with its entries intact, ready
    // for another try.
    if (ShowPrintoutForResult(this, query.GetText(), SZK_LOCAL::kContractPreset, 1) == wxID_OK)
        EndDialogWith(*this, wxID_OK);
}

// Does nothing unless the present party is a company. An OK without a selected company is ignored
// too, so the earlier party stays.
void TFUmowa::ChooseFirstParty()
{
    if (firstPartyKind != SZK_LOCAL::kCompanyKind)
        return;
    TFWybFirmyPelny search(this);
    if (search.ShowModal() == wxID_OK && search.GetSelectedId() != 0)
        SetParty(1, search.GetSelectedId(), true);
}

void TFUmowa::ChooseSecondParty()
{
    if (secondPartyKind != SZK_LOCAL::kCompanyKind)
        return;
    TFWybFirmyPelny search(this);
    if (search.ShowModal() == wxID_OK && search.GetSelectedId() != 0)
        SetParty(2, search.GetSelectedId(), true);
}
} // namespace szk
