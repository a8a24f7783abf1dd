/*
 * Deletes the personal data of people ticked in a list. A caller fills the list for one group with
 * BuildListCommand and may reword the dialog with NamePersons; OK then checks the selection, asks
 * for confirmation and sends a single write command. The dialog closes only when that command
 * succeeds. The residents' variant loads its people with another list type.
 */
#include "enrolment/TFUsunDanychUczniow.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "enrolment/DialogResults.h"
#include "lists/TPWyborOsob.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Only the transaction type and the group vary; the list kind is fixed at 3. For "STUDENT_LISTA"
// and group 12 the text has TYP="STUDENT_LISTA" and ID_KATEGORIA 12.
wxString ListCommand(const char* kind, long groupId)
{
    return FormatCommand(
        "<TRANSAKCJA TYP=\"%s\"><ID_KATEGORIA WARTOSC=\"%ld\"/><RODZAJ_LISTY WARTOSC=\"%ld\"/>"
        "</TRANSAKCJA>",
        kind, groupId, 3L);
}
} // namespace SZK_LOCAL
} // namespace

// Only the button deletes: no key of the dialog's (the person-search key
// included) is bound to it.
TFUsunDanychUczniow::TFUsunDanychUczniow(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    Bind(wxEVT_BUTTON, &TFUsunDanychUczniow::OnOk, this, wxID_OK);
    SetTitle(_(L"Usunięcie danych uczniów"));
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    // The label is also kept in prompt so that NamePersons can replace its text later.
    auto* text = prompt = new wxStaticText(
        box, wxID_ANY,
        _(L"Wybierz uczniów, których dane chcesz usunąć.\nUwaga: operacja ta jest nieodwracalna."));
    persons = new TPWyborOsob(this);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* note = new wxStaticBoxSizer(box, wxVERTICAL);
    note->Add(text, 0, wxALL | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    // Only the middle row grows, so extra height goes to the list of people.
    auto* top = new wxFlexGridSizer(3, 1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);
    top->Add(note, 0, wxALL | wxEXPAND, 5);
    top->Add(persons, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    SetSize(wxSize(500, 480));
    Centre();
}

// Despite its name it also runs the load, replacing nothing else in the dialog.
void TFUsunDanychUczniow::BuildListCommand(long groupId)
{
    persons->LoadPersons(SZK_LOCAL::ListCommand("STUDENT_LISTA", groupId), -1);
}

// The same word goes into the title and the prompt, so "mieszkańców" gives "Usunięcie danych
// mieszkańców".
void TFUsunDanychUczniow::NamePersons(const wxString& genitive)
{
    SetTitle(wxString::Format(_(L"Usunięcie danych %s"), genitive));
    prompt->SetLabel(wxString::Format(
        _(L"Wybierz %s, których dane chcesz usunąć.\nUwaga: operacja ta jest nieodwracalna."), genitive));
    // The new label may need a different size, so the sizers are run again.
    Layout();
}

void TFUsunDanychMieszkancow::BuildListCommand(long groupId)
{
    GetPersons()->LoadPersons(SZK_LOCAL::ListCommand("MIESZKANIEC_LISTA", groupId), -1);
}

void TFUsunDanychUczniow::OnOk(wxCommandEvent&)
{
    if (!persons->CheckSelection())
        return;
    // The question states how many people are ticked, and No is the default button, so a stray
    // Enter deletes nothing.
    if (wxMessageBox(
            wxString::Format(_(L"Czy na pewno usunąć dane zaznaczonych osób (%d)?\nOperacji nie można "
                               L"cofnąć."),
                             persons->GetCheckedCount()),
            _("Pytanie"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    // The selection is already XML, hence the XmlFragment wrapper instead of a plain text
    // argument.
    const wxString command = FormatCommand("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\" >%s</TRANSAKCJA>",
                                           XmlFragment{persons->GetSelectionXml()});
    TEngineQuery query;
    if (query.ExecuteWrite(command))
        EndWithCode(*this, wxID_OK);
}
} // namespace szk
