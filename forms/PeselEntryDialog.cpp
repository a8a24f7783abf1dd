#include "forms/PeselEntryDialog.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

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

PeselEntryDialog::PeselEntryDialog(wxWindow* parent, wxWindowID id, const PeselEntryKind& kind)
    : wxDialog(parent, id, wxGetTranslation(kind.title)), kind(kind)
{
    auto* numberLabel = new wxStaticText(this, wxID_ANY, _("Numer PESEL"));
    numberField = new wxXmlMaskedTextCtrl(this, wxID_ANY, "###########");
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
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // A refused save lists only what was typed since the read.
    KeepValuesAsRead(this);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &PeselEntryDialog::OnOk, this, wxID_OK);
}

bool PeselEntryDialog::LoadEntry(long id)
{
    entryId = id;
    if (id == 0)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    LoadFormFromAnswer(this, query);
    changeCounter = query.GetFieldLongOrZero("ZMIANA_NR");
    return true;
}

bool PeselEntryDialog::Validate()
{
    const wxString number = numberField->GetEnteredText();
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
    if (entryId == 0 && !kind.checkNewEntries)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_DANE GRUPA=\"%s\" NAZWA=\"%s\"/>", kind.group, number),
                       false))
        return true;
    if (query.GetFieldLongOrZero("ID") != entryId)
        return refuse(wxGetTranslation(kind.duplicate), false);
    return true;
}

void PeselEntryDialog::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

bool PeselEntryDialog::Save()
{
    if (!Validate())
        return false;
    const XmlFragment fields{FormToXml(this, false)};
    const wxString command = entryId != 0
                                 ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" "
                                                 "GRUPA=\"%s\" %s/>",
                                                 entryId, changeCounter, kind.group, fields)
                                 : FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" %s/>", kind.group, fields);
    if (entryId != 0)
    {
        if (!SaveEditOrOfferReload(this, command, nullptr, [this] { return LoadEntry(entryId); }))
            return false;
    }
    else if (TEngineQuery query; !query.ExecuteWrite(command, false))
    {
        wxMessageBox(LastEngineMessage, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxMessageBox(wxGetTranslation(entryId != 0 ? kind.changed : kind.added), _("Informacja"),
                 wxOK | wxICON_INFORMATION, this);
    return true;
}
} // namespace szk
