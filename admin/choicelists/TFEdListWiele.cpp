/*
 * Turns the lines of a text box into new values of one choice list and stores them with a single
 * engine command. Values cleans and cuts the lines; Save builds the command from them and closes
 * the dialog only after the engine has accepted it. SetGroup has to be called before the dialog is
 * shown, since both the group and its counter go into that command.
 */
#include "admin/choicelists/TFEdListWiele.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace szk
{
TFEdListWiele::TFEdListWiele(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Dodanie wielu elementów do listy parametrów"), pos, size, style)
{
    auto* explanation = new wxStaticText(
        this, wxID_ANY, _(L"Lista nowych parametrów\nKażda niepusta linia utworzy nowy parametr"));
    lines = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    lines->SetMinSize(wxSize(500, 300));
    replace = new wxCheckBox(this, wxID_ANY, _(L"Usuń poprzednią zawartość listy parametrów"));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(explanation, 0, wxALL, 10);
    column->Add(lines, 1, wxEXPAND);
    column->Add(replace, 0, wxALL, 10);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
    Centre(wxBOTH);
    // Bound on the button without skipping the event, so the dialog's default Ok handling does not
    // close it when Save refuses.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); });
}

wxArrayString TFEdListWiele::Values() const
{
    wxArrayString values;
    wxStringTokenizer rows(lines->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
    while (rows.HasMoreTokens())
    {
        wxString row = rows.GetNextToken();
        // Trimming comes before the cut, so spaces at the start do not use up the limit. The lines
        // "  A ", "" and "B" give two values, A and B.
        row.Trim(true).Trim(false);
        if (!row.empty())
            values.Add(row.Left(MaxLineText));
    }
    return values;
}

bool TFEdListWiele::Save()
{
    const wxArrayString values = Values();
    // Blank lines alone would only empty the list: treated as no list.
    if (values.empty())
    {
        wxMessageBox(_(L"Lista dodawanych parametrów jest pusta"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    // Only a save that replaces the list depends on what was read of it.
    wxString command = "<PARAMETRY_ZAPISZ>";
    // The question appears only with the box ticked. Any answer but Yes keeps the plain opening
    // tag, and the lines are added to what the list already holds.
    if (replace->GetValue() && wxMessageBox(_(L"Czy na pewno usunąć wszystkie poprzednie parametry z listy?"),
                                            _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
        command =
            FormatCommand("<PARAMETRY_ZAPISZ GRUPA=\"%s\" ZMIANA_NR=\"%s\"><GRUPA_SKASUJ GRUPA=\"%s\"/>",
                          group, groupCounter, group);
    // The values follow the deletion inside the same element, so two lines after a confirmed
    // replacement make one deletion and two new entries in one command.
    for (const wxString& value : values)
        command += FormatCommand("<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"%s\" NAZWA=\"EL_LISTY\" "
                                 "WARTOSC_TEKST=\"%s\" WARTOSC_INT=\"%ld\" STATUS=\"1\"/>",
                                 group, value, 0L);
    command += "</PARAMETRY_ZAPISZ>";
    TEngineQuery query;
    // After a failure the dialog stays open with the typed lines, ready for another try.
    if (!query.ExecuteWrite(command, false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    wxMessageBox(_("Parametry zapisane poprawnie"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
