/*
 * Edits two parameters of one engine group in a modal dialog: an on/off switch and a gap in
 * minutes. A fixed kind object supplies the group and the texts. Load must come before saving,
 * because the save command sends back the group counter that Load keeps. OK validates, writes and
 * only then closes.
 */
#include "forms/TWWW_Opcje.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr const char* kActive = "PowiadamianieAktywne";
constexpr const char* kGap = "CzasMiedzyPowiadomieniami";
// Four digits limit the gap to 9999 minutes.
constexpr unsigned long kMostDigits = 4;
} // namespace SZK_LOCAL
} // namespace

const NotificationOptionsKind& WebEnrolmentNotificationOptions()
{
    // The dialog holds a reference to its kind, not a copy, so the object has to outlive the
    // dialog; a function static does.
    static const NotificationOptionsKind kind{"WWW_OPCJE", L"Opcje powiadomień dla zapisów WWW",
                                              L"Szybkie powiadamianie o nowych zapisach WWW jest aktywne"};
    return kind;
}

const NotificationOptionsKind& WebContactNotificationOptions()
{
    static const NotificationOptionsKind kind{"KONTAKT_OPC", L"Opcje powiadomień dla kontaktów z serwisu WWW",
                                              L"Szybkie powiadamianie o nowych kontaktach jest aktywne"};
    return kind;
}

const NotificationOptionsKind& LeaverNotificationOptions()
{
    // This has the same group as the web enrolment options and differs only in its title, so a
    // save made through either one changes the same two parameters.
    static const NotificationOptionsKind kind{"WWW_OPCJE", L"Opcje szybkich powiadomień",
                                              L"Szybkie powiadamianie o nowych zapisach WWW jest aktywne"};
    return kind;
}

TWWW_Opcje::TWWW_Opcje(wxWindow* parent, const NotificationOptionsKind& options)
    : wxDialog(parent, wxID_ANY, wxEmptyString), kind(options)
{
    // The kind stores untranslated texts, and they are translated here, when a dialog is built.
    SetTitle(wxGetTranslation(kind.title));
    active = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    // The digits filter keeps out a minus sign and a decimal separator, so the entered gap is a
    // whole number of minutes.
    minutes = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(50, -1), 0,
                             wxTextValidator(wxFILTER_DIGITS));
    minutes->SetMaxLength(SZK_LOCAL::kMostDigits);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(kind.activeCaption)), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(active, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(
        new wxStaticText(this, wxID_ANY,
                         _(L"Odstęp czasu między kolejnymi powiadomieniami dla operatora i miasta [minuty]")),
        0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(minutes, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 15);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    // OnOk does not skip the event, so the stock OK handling of wxDialog does not run; OnOk has to
    // validate and close the dialog itself.
    Bind(wxEVT_BUTTON, &TWWW_Opcje::OnOk, this, wxID_OK);
}

bool TWWW_Opcje::Load()
{
    // The group's counter is read before its values: a save by another
    // workstation in between is then refused, never overwritten.
    TEngineQuery counter;
    if (!counter.Execute(FormatCommand("<PARAMETRY_DANE GRUPA=\"%s\"/>", kind.group)))
        return false;
    groupCounter = counter.GetField("ZMIANA_NR");
    TEngineQuery list;
    if (!list.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\"/>", kind.group)))
        return false;
    TEngineRecordset rows(list.GetAnswer());
    // A group without parameters is not an error: the box stays clear, the field stays empty, and
    // the user can enter the first values.
    if (rows.GetRowCount() == 0)
        return true;
    TEngineQuery one;
    if (!one.Execute(
            FormatCommand("<PARAMETR_DANE GRUPA=\"%s\" NAZWA=\"%s\"/>", kind.group, SZK_LOCAL::kActive)))
        return false;
    active->SetValue(one.GetFieldLongOrZero("WARTOSC_INT") != 0);
    if (!one.Execute(
            FormatCommand("<PARAMETR_DANE GRUPA=\"%s\" NAZWA=\"%s\"/>", kind.group, SZK_LOCAL::kGap)))
        return false;
    // ChangeValue fills the field without sending a text event, unlike SetValue.
    minutes->ChangeValue(one.GetField("WARTOSC_INT"));
    return true;
}

bool TWWW_Opcje::Validate()
{
    // The gap is required only while the notifications are on; with the box clear, an empty field
    // passes.
    if (active->GetValue() && minutes->GetValue().empty())
    {
        wxMessageBox(_(L"Podaj czas między kolejnymi powiadomieniami"), _(L"Błąd"), wxOK | wxICON_WARNING,
                     this);
        return false;
    }
    return true;
}

wxString TWWW_Opcje::BuildSaveCommand() const
{
    // An empty field, which passes while the box is clear, is saved as 0. With the box ticked and
    // "15" entered, the two values written are 1 and 15.
    long gap = 0;
    minutes->GetValue().ToLong(&gap);
    return FormatCommand(
        "<PARAMETRY_ZAPISZ GRUPA=\"%s\" ZMIANA_NR=\"%s\">"
        "<PARAMETR_ZAPISZ GRUPA=\"%s\" NAZWA=\"%s\" WARTOSC_INT=\"%d\"/>"
        "<PARAMETR_ZAPISZ GRUPA=\"%s\" NAZWA=\"%s\" WARTOSC_INT=\"%ld\"/></PARAMETRY_ZAPISZ>",
        kind.group, groupCounter, kind.group, SZK_LOCAL::kActive, active->GetValue() ? 1 : 0, kind.group,
        SZK_LOCAL::kGap, gap);
}

void TWWW_Opcje::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    TEngineQuery save;
    // A failed write leaves the dialog open with the user's entries still in it.
    if (!save.ExecuteWrite(BuildSaveCommand()))
        return;
    EndDialogWith(*this, wxID_OK);
}

void ShowNotificationOptions(wxWindow* parent, const NotificationOptionsKind& kind)
{
    TWWW_Opcje dialog(parent, kind);
    // Nothing is shown when the settings cannot be read, so defaults are not offered as if they
    // were the stored values.
    if (dialog.Load())
        dialog.ShowModal();
}
} // namespace szk
