/*
 * Takes an e-mail text, asks the engine for matching learners and keeps an HTML list of those
 * persons for the caller. OnSearch sends two commands in turn: the first finds the persons, the
 * second, in LoadPersonList, turns their ids into the page held in resultHtml. The dialog ends
 * with wxID_OK only when both succeed and at least one person was found; otherwise it stays open
 * for another try.
 */
#include "enrolment/TFSzukajEmail.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
TFSzukajEmail::TFSzukajEmail(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    // OnSearch does not skip the event, so wxDialog's own handling of OK is not reached and cannot
    // close the window before the search is done.
    Bind(wxEVT_BUTTON, &TFSzukajEmail::OnSearch, this, wxID_OK);
    SetTitle(_(L"Wyszukiwanie ucznia według e-mail"));
    auto* box = new wxStaticBox(this, wxID_ANY, _("Adres e-mail"));
    addressField = new wxTextCtrl(box, wxID_ANY);
    addressField->SetMinSize(wxSize(350, -1));
    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* address = new wxStaticBoxSizer(box, wxVERTICAL);
    address->Add(addressField, 0, wxALL | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(search, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(2, 1, 0, 0);
    top->AddGrowableCol(0);
    top->Add(address, 0, wxALL | wxEXPAND, 20);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre();
}

bool TFSzukajEmail::ValidateInput()
{
    // A text of blanks alone counts as empty.
    if (addressField->GetValue().Strip(wxString::both).empty())
    {
        wxMessageBox(_("Podaj szukany adres e-mail"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

// Joins the ID_OSOBA of the rows into one comma list for the filter; resultHtml is replaced only
// once the engine has answered, so a failed call leaves the former page.
bool TFSzukajEmail::LoadPersonList(TEngineRecordset& rows)
{
    wxString ids;
    for (rows.First(); !rows.Eof(); rows.Next())
        CommaListAppend(ids, rows.GetField("ID_OSOBA", TFieldNameKind::Original));
    TEngineQuery list;
    if (!list.Execute(FormatCommand("<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\" FORMAT=\"HTML\" "
                                    "NR_WZORCA=\"2\"><FILTR><ID_OSOBA_LISTA WARTOSC=\"%s\"/></FILTR><POLA/>"
                                    "<WARUNEK WARTOSC=\"\"/></TRANSAKCJA>",
                                    ids)))
        return false;
    resultHtml = list.GetText();
    return true;
}

void TFSzukajEmail::OnSearch(wxCommandEvent&)
{
    if (!ValidateInput())
        return;
    wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\"><_EMAIL WARTOSC=\"%s\"/>"
                      "<TYPY>",
                      3, addressField->GetValue());
    for (int kind : {3, 6, 9, 12, 13, 14})
        command += FormatCommand("<TYP WARTOSC=\"%d\"/>", kind);
    command += "</TYPY></TRANSAKCJA>";
    TEngineQuery query;
    if (!query.Execute(command))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // Stops here on no rows, since the second command would otherwise go out with an empty id
    // list.
    if (rows.GetRowCount() == 0)
    {
        wxMessageBox(_(L"Nie znaleziono żadnej osoby"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (LoadPersonList(rows))
        EndWithCode(*this, wxID_OK);
}
} // namespace szk
