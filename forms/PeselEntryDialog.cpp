/*
 * Edits one entry of a PESEL list, with the list's texts and rules taken from a PeselEntryKind.
 * Reading, the OK button and the messages after saving come from ListParameterDialog. SaveRecord
 * runs Validate first, then turns the named controls into command fields and sends them as a new
 * entry or an edit, depending on recordId.
 */
#include "forms/PeselEntryDialog.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int MaxTextLength = 100;
} // namespace SZK_LOCAL
} // namespace

// The kind is kept as a reference, so the object passed in must outlive the dialog.
PeselEntryDialog::PeselEntryDialog(wxWindow* parent, wxWindowID id, const PeselEntryKind& kind)
    : ListParameterDialog(parent, id, wxGetTranslation(kind.title), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE),
      kind(kind)
{
    auto* numberLabel = new wxStaticText(this, wxID_ANY, _("Numer PESEL"));
    // The mask has eleven places, the length that Validate demands.
    numberField = new wxXmlMaskedTextCtrl(this, wxID_ANY, "###########");
    // The control's name is the record field it is read from and saved to, so renaming it would
    // break both.
    numberField->SetName("NAZWA");
    numberField->SetMinSize(wxSize(150, -1));
    auto* textLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation(kind.textLabel));
    textField = new wxXmlTextCtrl(this, wxID_ANY);
    textField->SetName("OPIS");
    textField->SetMinSize(wxSize(400, -1));
    textField->SetMaxLength(SZK_LOCAL::MaxTextLength);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* fields = new wxFlexGridSizer(2, 2, 5, 0);
    fields->Add(numberLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    fields->Add(numberField, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(textLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    fields->Add(textField, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->Add(fields, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Comes last, when all the controls are in the sizers.
    Finish(top);
}

bool PeselEntryDialog::Validate()
{
    const wxString number = numberField->GetEnteredText();
    // Always returns false, so each check can show its message and leave in one statement. Focus
    // moves to the number only when the number itself has to be retyped.
    const auto refuse = [this](const wxString& message, bool focus)
    {
        if (focus)
            numberField->SetFocus();
        wxMessageBox(message, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    if (number.empty())
        return refuse(_("Podaj numer PESEL"), true);
    if (number.length() != 11)
        return refuse(_(L"Nieprawidłowa długość numeru PESEL"), true);
    // A list may allow new entries without a duplicate check; an edit is checked in every list.
    if (recordId == 0 && !kind.checkNewEntries)
        return true;
    TEngineQuery query;
    // A lookup that fails counts as no duplicate found: it shows no message and lets the save go
    // on.
    if (!query.Execute(FormatCommand("<PARAMETR_DANE GRUPA=\"%s\" NAZWA=\"%s\"/>", kind.group, number),
                       false))
        return true;
    // Finding the entry being edited is no duplicate: with recordId 7, a found 7 passes and a
    // found 9 is refused. For a new entry recordId is 0, so any stored id is refused.
    if (query.GetFieldLongOrZero("ID") != recordId)
        return refuse(wxGetTranslation(kind.duplicate), false);
    return true;
}

bool PeselEntryDialog::SaveRecord()
{
    if (!Validate())
        return false;
    const XmlFragment fields{FormToXml(this, false)};
    // Only the edit carries ZMIANA_NR, the counter from the last read, by which a save made
    // elsewhere in the meantime can be noticed.
    const wxString command = recordId != 0
                                 ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" "
                                                 "GRUPA=\"%s\" %s/>",
                                                 recordId, changeCounter, kind.group, fields)
                                 : FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" %s/>", kind.group, fields);
    return SendRecord(command, wxGetTranslation(kind.changed), wxGetTranslation(kind.added));
}
} // namespace szk
