/*
 * Records that one learner brought another person to the school and fetches the certificate of
 * that contract. The opener gives the bringing learner through SetBringingPerson, and the user
 * picks the enrolling one in a chooser, which fills the labels. "Ok" runs Confirm: both persons
 * are checked, then SaveContract writes the contract and asks for its printout by the new id. The
 * dialog prints nothing itself; the contract id and the HTML remain in it for the opener to read.
 */
#include "enrolment/TFPromocjaLaptop.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "enrolment/DialogResults.h"
#include "lists/TFWybStudentPelny.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFPromocjaLaptop::TFPromocjaLaptop(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Promocja Laptop"));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Osoba zapisująca się do szkoły"));
    wxWindow* boxParent = box->GetStaticBox();
    auto* chooseButton = new wxButton(boxParent, 1, _(L"Wybór"));
    const wxFont bold(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    auto value = [&](int width)
    {
        // The underscores reserve room: SetSizerAndFit measures the dialog with them, before any
        // person's data is known. The address, for example, gets the width of 67 underscores.
        auto* label = new wxStaticText(boxParent, wxID_ANY, wxString('_', width));
        label->SetFont(bold);
        return label;
    };
    nameValue = value(29);
    addressValue = value(67);
    cardValue = value(25);
    peselValue = value(25);

    auto* grid = new wxFlexGridSizer(5, 2, 0, 0);
    grid->Add(chooseButton, 0, wxALL | wxALIGN_RIGHT, 5);
    // Fills the cell beside the button, so that the caption and value pairs after it start in the
    // first column.
    grid->Add(20, 20);
    const std::pair<const wchar_t*, wxStaticText*> rows[] = {{L"Nazwisko i imię", nameValue},
                                                             {L"Adres zamieszkania", addressValue},
                                                             {L"Dowód osobisty", cardValue},
                                                             {L"PESEL", peselValue}};
    for (const auto& [caption, label] : rows)
    {
        grid->Add(new wxStaticText(boxParent, wxID_ANY, wxGetTranslation(caption)), 0, wxALL | wxALIGN_RIGHT,
                  5);
        grid->Add(label, 0, wxALL, 5);
    }
    box->Add(grid, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    SetEscapeId(wxID_CANCEL);
    auto* top = new wxFlexGridSizer(2, 1, 0, 0);
    top->AddGrowableRow(0);
    top->AddGrowableCol(0);
    top->Add(box, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);

    // OnOk doesn't skip the event, so the standard closing of a dialog on wxID_OK doesn't happen
    // and a failed check or save keeps it open.
    Bind(wxEVT_BUTTON, &TFPromocjaLaptop::OnOk, this, wxID_OK);
    // Id 1 is the one given to the "Wybór" button above; the two must match. The click travels up
    // from the static box to this dialog.
    Bind(wxEVT_BUTTON, &TFPromocjaLaptop::OnChooseEnrollingPerson, this, 1);
}

bool TFPromocjaLaptop::SetBringingPerson(long clientId)
{
    bringingId = clientId;
    return true;
}

void TFPromocjaLaptop::OnChooseEnrollingPerson(wxCommandEvent&)
{
    TFWybStudentPelny chooser(this);
    chooser.ReloadGroupTree("GRUPA");
    // Nothing was searched for: the strip naming a text not found stays away.
    chooser.HideNotFoundStrip();
    chooser.HideStatusFilter();
    const int code = chooser.ShowModal();
    if (code != wxID_OK && code != wxID_OK)
        return;
    // A confirmation without a selection keeps the earlier person.
    ChooseEnrollingPerson(chooser.GetSelectedId() != 0 ? chooser.GetSelectedId() : enrollingId);
}

// Takes 0 as nothing chosen and changes nothing. That happens when the chooser is confirmed
// without a selection and no person was picked earlier.
void TFPromocjaLaptop::ChooseEnrollingPerson(long clientId)
{
    if (clientId == 0)
        return;
    // Nobody can bring himself: with bringingId 12, choosing client 12 is refused. The enrolling
    // id goes back to 0, so "Ok" is held back by ValidatePersons until another person is chosen.
    if (clientId == bringingId)
    {
        enrollingId = 0;
        wxMessageBox(_(L"Określ inną osobę zapisującą się do szkoły"), _(L"Błąd"), wxOK | wxICON_WARNING,
                     this);
        return;
    }
    enrollingId = clientId;
    TEngineQuery person;
    if (!person.Execute(FormatCommand("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\" />", clientId)))
        return;
    nameValue->SetLabel(person.GetField("NAZWISKO") + " " + person.GetField("IMIE"));
    addressValue->SetLabel(person.GetField("A_KOD") + " " + person.GetField("A_MIEJSCOWOSC") + ", " +
                           person.GetField("A_ULICA"));
    cardValue->SetLabel(person.GetField("DOWOD_OSOBISTY"));
    peselValue->SetLabel(person.GetField("PESEL"));
    Layout();
}

// Reports one missing person at a time, the bringing one first. That id comes from the opener,
// while the enrolling one can be chosen in the dialog.
bool TFPromocjaLaptop::ValidatePersons()
{
    wxString message;
    if (bringingId == 0)
        message = _(L"Określ osobę przyprowadzającą");
    else if (enrollingId == 0)
        message = _(L"Określ osobę zapisującą się do szkoły");
    if (message.empty())
        return true;
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

// The order matters: when a person is missing, the short circuit keeps SaveAndPrint from sending a
// contract with a zero id.
bool TFPromocjaLaptop::Confirm()
{
    return ValidatePersons() && SaveAndPrint();
}

void TFPromocjaLaptop::OnOk(wxCommandEvent&)
{
    if (Confirm())
        EndWithCode(*this, wxID_OK);
}

// Virtual so that a derived dialog can save its contract under another opening element and reuse
// the rest of SaveContract.
bool TFPromocjaLaptop::SaveAndPrint()
{
    return SaveContract("<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS\" >");
}

// The opening element is the caller's but the closing tag is fixed, so it must open an
// AKCJA_PROMOCYJNA element and leave it unclosed.
bool TFPromocjaLaptop::SaveContract(const wxString& openingElement)
{
    TEngineQuery query;
    long id = 0;
    // The order of the ids carries the meaning: ID_KLIENT1 is the person enrolling and ID_KLIENT2
    // the one who brought him. Swapping them would reverse the roles in the contract.
    if (!query.SetId(FormatCommand("%s<UMOWA_NOWA ID_KLIENT1=\"%ld\" ID_KLIENT2=\"%ld\" />%s",
                                   XmlFragment{openingElement}, enrollingId, bringingId,
                                   XmlFragment{"</AKCJA_PROMOCYJNA>"}),
                     id))
        return false;
    // Kept before the printout is requested, because the WYDRUK command finds the contract by this
    // id.
    contractId = id;
    if (!query.Execute(
            FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"%ld\"/>", contractId)))
        return false;
    // Filled only when both steps succeed, so a true result means that the contract id and its
    // certificate are both ready for the opener.
    printoutHtml = query.GetText();
    return true;
}
} // namespace szk
