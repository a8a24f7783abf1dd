/*
 * Asks for a book symbol and ticked learners, then sends both to the engine as one ZM_KS_UCZNIOW
 * transaction. SetGroup has to be called before the dialog is shown: it presets the symbol and
 * loads the checklist. OnOk then runs CheckInput, writes, and closes the dialog only when the
 * write succeeded.
 */
#include "enrolment/TFZmKsiegiUczniow.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "enrolment/DialogResults.h"
#include "lists/TPWyborOsob.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFZmKsiegiUczniow::TFZmKsiegiUczniow(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    Bind(wxEVT_BUTTON, &TFZmKsiegiUczniow::OnOk, this, wxID_OK);
    // A menu event with the OK id, such as an accelerator sends, takes the same path as the
    // button.
    Bind(wxEVT_MENU, &TFZmKsiegiUczniow::OnOk, this, wxID_OK);
    SetTitle(_(L"Zmiana księgi uczniów"));
    auto* box = new wxStaticBox(this, wxID_ANY, _(L"Zdefiniowana księga uczniów"));
    auto* label = new wxStaticText(box, wxID_ANY, _(L"Symbol księgi"));
    symbolField = new wxTextCtrl(box, wxID_ANY);
    symbolField->SetMinSize(wxSize(150, -1));
    persons = new TPWyborOsob(this);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* symbol = new wxStaticBoxSizer(box, wxHORIZONTAL);
    symbol->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    symbol->Add(symbolField, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(symbol, 0, wxALL | wxEXPAND, 5);
    top->Add(persons, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    SetSize(wxSize(500, 480));
    Centre();
    SetSearchAccelerator(this);
}

void TFZmKsiegiUczniow::SetGroup(long groupId)
{
    TEngineQuery group;
    // When this read fails the symbol stays empty, and CheckInput refuses until one is typed in.
    if (group.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", groupId)))
        symbolField->SetValue(group.GetField("SYMBOL_KS"));
    // The status placeholder stays for the checklist to fill.
    const wxString format =
        FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/>", groupId) +
        "<STATUS WARTOSC=\"%ld\"/>" + FormatCommand("<RODZAJ_LISTY WARTOSC=\"%ld\"/>", 3L) + "</TRANSAKCJA>";
    // For group 12 the text now holds ID_KATEGORIA 12 and RODZAJ_LISTY 3, with a single %ld left
    // in STATUS.
    persons->LoadPersons(format, 1);
}

bool TFZmKsiegiUczniow::CheckInput()
{
    // The symbol is checked first, so one refusal is shown at a time.
    if (symbolField->GetValue().empty())
    {
        symbolField->SetFocus();
        wxMessageBox(_(L"Podaj symbol księgi uczniów"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return persons->CheckSelection();
}

void TFZmKsiegiUczniow::OnOk(wxCommandEvent&)
{
    if (!CheckInput())
        return;
    // The selection is already XML, so it goes in as an XmlFragment and not as plain text like the
    // symbol.
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"ZM_KS_UCZNIOW\" SYMBOL_KSIEGI=\"%s\">%s</TRANSAKCJA>",
                      symbolField->GetValue(), XmlFragment{persons->GetSelectionXml()});
    TEngineQuery query;
    // After a failed write the dialog stays open with the symbol and the ticks kept.
    if (query.ExecuteWrite(command))
        EndWithCode(*this, wxID_OK);
}
} // namespace szk
