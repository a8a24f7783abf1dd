/*
 * Edits one status of a list, stored by the engine as a parameter. Without a call to Load the
 * dialog starts blank and OK inserts a new status; Load fills it from a stored one, and the
 * parameterId it keeps turns the save into an edit. OK first checks the name against the rows lent
 * by the opener, then sends the command, and closes the dialog only when the engine accepts it, so
 * a refusal leaves the typed values on screen.
 */
#include "forms/TFStatusDef.h"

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

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kLastPredefined = 3;

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFStatusDef::TFStatusDef(wxWindow* parent, const StatusListKind& listKind)
    : wxDialog(parent, wxID_ANY, wxEmptyString), kind(listKind)
{
    SetTitle(_(L"Definicja statusu"));
    idLabel = new wxStaticText(this, wxID_ANY, L"ID:       ");
    name = new wxTextCtrl(this, wxID_ANY);
    name->SetMinSize(wxSize(250, -1));
    comment = new wxTextCtrl(this, wxID_ANY);
    comment->SetMinSize(wxSize(250, -1));
    inactive = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    call = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    auto* grid = new wxFlexGridSizer(2, 10, 0);
    // An empty first cell pushes the ID label into the second column, above the fields.
    grid->Add(20, 20);
    grid->Add(idLabel, 0, wxALIGN_CENTER_VERTICAL);
    // Only the first pair spells out its type; the others take it from there. Captions stay
    // untranslated here and are looked up when each label is made.
    for (const auto& [caption, control] : {std::pair<const wchar_t*, wxWindow*>{L"Nazwa statusu", name},
                                           {L"Opis (komentarz)", comment},
                                           {L"Nieaktywny dla zmiany statusu", inactive},
                                           {L"Konieczne połączenie telefoniczne przed zapisem", call}})
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(caption)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    ok = new wxButton(this, wxID_OK, _(L"Ok"));
    cancel = new wxButton(this, wxID_CANCEL, _(L"Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    // The handler does not skip the event, so the stock OK handling, which would close the dialog
    // at once, does not run.
    Bind(wxEVT_BUTTON, &TFStatusDef::OnOk, this, wxID_OK);
}

bool TFStatusDef::Load(long id)
{
    // From here on OnOk sends an edit, and CheckInput leaves this status out of its search for the
    // same name.
    parameterId = id;
    TEngineQuery q;
    if (!q.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    code = q.GetFieldLongOrZero("ID_WLASNE");
    // Sent back unchanged with the edit command, so it must come from the same read as the values
    // shown.
    changeNumber = q.GetFieldLongOrZero("ZMIANA_NR");
    idLabel->SetLabel(wxString::Format(L"ID: %ld", code));
    name->ChangeValue(q.GetField("WARTOSC_TEKST"));
    comment->ChangeValue(q.GetField("OPIS"));
    inactive->SetValue(q.GetFieldLongOrZero("OPCJE") != 0);
    call->SetValue(q.GetFieldLongOrZero("WARTOSC_INT") != 0);
    // The limit is inclusive: for a kind with fixed predefined statuses, code 3 loses its OK
    // button while code 4 can still be saved.
    if (kind.predefinedFixed && code <= SZK_LOCAL::kLastPredefined)
    {
        idLabel->SetLabel(
            wxString::Format(_(L"Status predefiniowany") + wxString(' ', 36) + L"ID: %ld", code));
        ok->Hide();
        cancel->SetLabel(_(L"Zamknij"));
    }
    // The longer label and the hidden button change the space needed after the constructor fitted
    // the window.
    Layout();
    Fit();
    return true;
}

bool TFStatusDef::CheckInput()
{
    if (name->GetValue().empty())
    {
        name->SetFocus();
        SZK_LOCAL::Refuse(this, _(L"Podaj nazwę statusu"));
        return false;
    }
    // Without a lent list only the empty name is refused. The walk moves the current row of the
    // opener's own recordset and does not put it back.
    if (listed)
    {
        for (listed->First(); !listed->Eof(); listed->Next())
        {
            long id = 0;
            listed->GetField("ID_PARAMETR", TFieldNameKind::Original).ToLong(&id);
            // The comparison is case-sensitive. Status 12 saved under its old name meets its own
            // row and passes, while row 15 with that name stops it; a new status has id 0, so a
            // row with any other id counts.
            if (listed->GetField("WARTOSC_TEKST", TFieldNameKind::Original) == name->GetValue() &&
                id != parameterId)
            {
                SZK_LOCAL::Refuse(this, _(L"Istnieje już inny status z podaną nazwą"));
                return false;
            }
        }
    }
    return true;
}

void TFStatusDef::OnOk(wxCommandEvent&)
{
    if (!CheckInput())
        return;
    const long inactiveFlag = inactive->GetValue() ? 1 : 0;
    const long callFlag = call->GetValue() ? 1 : 0;
    // A new status is sent without a code or change number; an edit names the parameter, the
    // change number and the code as they were loaded.
    const wxString command =
        parameterId == 0
            ? FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" OPIS=\"%s\" "
                            "OPCJE=\"%ld\" WARTOSC_INT=\"%ld\"/>",
                            kind.statusGroup, name->GetValue(), comment->GetValue(), inactiveFlag, callFlag)
            : FormatCommand(
                  "<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"%s\" ID_WLASNE=\"%ld\" "
                  "NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" OPIS=\"%s\" OPCJE=\"%ld\" "
                  "WARTOSC_INT=\"%ld\"/>",
                  parameterId, changeNumber, kind.statusGroup, code, name->GetValue(), comment->GetValue(),
                  inactiveFlag, callFlag);
    TEngineQuery q;
    if (!q.ExecuteWrite(command, false))
    {
        SZK_LOCAL::Refuse(this, q.GetDescription());
        return;
    }
    // parameterId is not updated by the save, so it still tells an insert from an edit here.
    wxMessageBox(parameterId == 0 ? _(L"Status został dodany") : _(L"Status został zmieniony"),
                 _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
