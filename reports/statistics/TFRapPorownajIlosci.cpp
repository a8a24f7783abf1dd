/*
 * Compares counts on a base date with counts on further dates, laid out by a chosen report
 * definition. The list of dates doesn't ask for input itself: it calls back into AskForDate, which
 * opens the date picker and returns the row's values. On "Ok" a definition is required, then the
 * base date and the listed dates become the POROWNAJ elements of one command.
 */
#include "reports/statistics/TFRapPorownajIlosci.h"
#include "controls/SessionDatePicker.h"

#include "controls/TFData.h"
#include "controls/TPDefRapIlosciWybor.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "reports/statistics/TPRapListaPorownan.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFRapPorownajIlosci::TFRapPorownajIlosci(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* baseBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Data bazowa"));
    baseBox->Add(new wxStaticText(baseBox->GetStaticBox(), wxID_ANY, _("Data")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    baseDate = new SessionDatePicker(baseBox->GetStaticBox(), wxID_ANY, wxDateTime::Today(),
                                     wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                     wxDefaultValidator, "datectrl");
    baseBox->Add(baseDate, 0, wxALL, 5);
    main->Add(baseBox, 0, wxEXPAND | wxALL, 5);

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Daty dla porównania"));
    // The callback captures this dialog. The list is a child window within it, so the dialog is
    // there whenever the list asks for a date.
    dates = new TPRapListaPorownan(listBox->GetStaticBox(), TPRapListaPorownan::Kind::Dates,
                                   [this](const wxArrayString* current, wxArrayString& values)
                                   { return AskForDate(current, values); });
    listBox->Add(dates, 1, wxEXPAND);
    main->Add(listBox, 1, wxEXPAND | wxALL, 5);

    auto* definitionBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Definicja raportu"));
    definition = new TPDefRapIlosciWybor(definitionBox->GetStaticBox());
    definitionBox->Add(definition, 0, wxEXPAND | wxALL, 5);
    main->Add(definitionBox, 0, wxEXPAND | wxALL, 5);
    main->AddSpacer(20);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Raport - porównanie ilości"));
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapPorownajIlosci::OnOk, this, wxID_OK);
}

// Serves both adding and editing: a null current means a new row, otherwise the picker opens on
// the date of the given row. On cancel it returns false and leaves values untouched.
bool TFRapPorownajIlosci::AskForDate(const wxArrayString* current, wxArrayString& values)
{
    TFData picker(this);
    if (current)
        picker.SetDate(ParseDate((*current)[0]));
    else
        // A year back; 29 February becomes 28 February.
        picker.SetDate(baseDate->GetValue().GetDateOnly().Subtract(wxDateSpan::Year()));
    if (picker.ShowModal() != wxID_OK)
        return false;
    // A row holds exactly one text, the date at index 0, which is where BuildCommand and the
    // editing branch above look for it.
    values.Clear();
    values.Add(picker.GetDate());
    return true;
}

wxString TFRapPorownajIlosci::BuildCommand() const
{
    wxString command =
        FormatCommand("<RAPORT TYP=\"POROWNANIE_ILOSCI\" DEFINICJA=\"%ld\"  >", definition->GetValue());
    // The base date is written like the compared ones, so being first is what marks it out.
    command += FormatCommand("<POROWNAJ DATA=\"%s\"/>", FormatDate(baseDate->GetValue()));
    // The rows already hold dates as text and go in unchanged, whereas the base date comes from a
    // picker and needs FormatDate.
    for (const wxArrayString& row : dates->GetRows())
        command += FormatCommand("<POROWNAJ DATA=\"%s\"/>", row[0]);
    return command + "</RAPORT>";
}

void TFRapPorownajIlosci::OnOk(wxCommandEvent&)
{
    // A value of 0 means no definition is chosen. The list of dates isn't checked, so with no rows
    // the command holds just the base date.
    if (definition->GetValue() == 0)
    {
        wxMessageBox(_(L"Definicja raportu nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
