/*
 * Edits one account of the chart of accounts: number, description, kind, the synthetic mark and
 * the posting schemes for paying in and out. LoadAccount fills the form for an existing account,
 * while accountId 0 means a new one. The schemes are held as ids in members, with their names only
 * displayed in disabled fields. SaveCommand joins these ids and the kind with the attributes
 * FormToXml gathers from the form. SaveAccount then takes the edit or the new-account path.
 */
#include "finance/desks/TFKonto.h"

#include "controls/FormWalkers.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
constexpr int TFKontoInactiveStatus = 2;
constexpr int TFKontoDescriptionLength = 100;
} // namespace

TFKonto::TFKonto(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Konto"))
{
    notebook = new wxNotebook(this, wxID_ANY);
    notebook->SetMinSize(wxSize(500, 300));

    auto* data = new wxPanel(notebook, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(0, 0);
    grid->Add(0, 0);
    grid->Add(new wxStaticText(data, wxID_ANY, _("           Numer konta")), 0, wxALIGN_CENTER_VERTICAL);
    auto* numberRow = new wxBoxSizer(wxHORIZONTAL);
    number = new wxXmlMaskedTextCtrl(data, wxID_ANY, "####################");
    number->SetName("KONTO");
    numberRow->Add(number, 1, wxALIGN_CENTER_VERTICAL);
    numberRow->Add(new wxStaticText(data, wxID_ANY, _("Nieaktywne")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                   10);
    inactive = new wxCheckBox(data, wxID_ANY, wxEmptyString);
    // The box only shows the state read by LoadAccount; the user cannot change it here.
    inactive->Disable();
    numberRow->Add(inactive, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    grid->Add(numberRow, 0, wxEXPAND);
    grid->Add(new wxStaticText(data, wxID_ANY, _("Opis")), 0, wxALIGN_CENTER_VERTICAL);
    description = new wxXmlTextCtrl(data, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                    wxDefaultValidator, "OPIS");
    description->SetMaxLength(TFKontoDescriptionLength);
    description->SetMinSize(wxSize(300, -1));
    grid->Add(description, 1, wxEXPAND);
    grid->Add(new wxStaticText(data, wxID_ANY, _("Typ konta")), 0, wxALIGN_CENTER_VERTICAL);
    // The position in this array is the TYP value that is loaded and saved. A new kind has to be
    // appended, since reordering would change the meaning of stored accounts.
    const wxString kinds[] = {wxString(), _(L"Należności od uczniów")};
    kind = new wxChoice(data, wxID_ANY, wxDefaultPosition, wxSize(300, -1), 2, kinds);
    grid->Add(kind, 0);
    grid->Add(new wxStaticText(data, wxID_ANY, _("Syntetyczne")), 0, wxALIGN_CENTER_VERTICAL);
    synthetic = new wxXmlCheckBox(data, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "SYNTETYCZNE");
    grid->Add(synthetic, 0);
    auto* dataBorder = new wxBoxSizer(wxVERTICAL);
    dataBorder->Add(grid, 0, wxALL, 10);
    data->SetSizer(dataBorder);
    notebook->AddPage(data, _("Dane"));

    auto* schemes = new wxPanel(notebook, wxID_ANY);
    auto* schemeGrid = new wxFlexGridSizer(3, 5, 5);
    // Three empty cells fill the first row of the three-column grid, so each schemeRow starts in
    // the first column.
    for (int i = 0; i < 3; ++i)
        schemeGrid->Add(0, 0);
    // The field is a reference to the member pointer, so the call itself sets payInName or
    // payOutName. Each call adds exactly three cells, one full grid row.
    const auto schemeRow = [&](int chooseId, const wxString& caption, int clearId, wxTextCtrl*& field)
    {
        schemeGrid->Add(new wxButton(schemes, chooseId, caption), 0);
        field = new wxTextCtrl(schemes, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
        field->SetMinSize(wxSize(300, -1));
        field->Disable();
        schemeGrid->Add(field, 1, wxEXPAND);
        schemeGrid->Add(new wxButton(schemes, clearId, _(L"<- Usuń")), 0);
    };
    schemeRow(PayInSchemeButtonId, _(L"Wpłata"), PayInClearButtonId, payInName);
    schemeRow(PayOutSchemeButtonId, _(L"Wypłata"), PayOutClearButtonId, payOutName);
    auto* schemeBorder = new wxBoxSizer(wxVERTICAL);
    schemeBorder->Add(schemeGrid, 0, wxALL, 10);
    schemes->SetSizer(schemeBorder);
    notebook->AddPage(schemes, _("Szablony"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    // The kind and the schemes are plain controls: every control is compared.
    KeepControlValuesAsRead(this);

    // The scheme id and its name field are passed as a pair, so one method serves both directions.
    // Mixing the pairs would show one scheme and save another.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseScheme(payInScheme, payInName); },
        PayInSchemeButtonId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseScheme(payOutScheme, payOutName); },
        PayOutSchemeButtonId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // The id has to be zeroed along with the text, because SaveCommand sends the id and
            // never looks at the name.
            payInScheme = 0;
            payInName->Clear();
        },
        PayInClearButtonId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            payOutScheme = 0;
            payOutName->Clear();
        },
        PayOutClearButtonId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveAccount(); }, wxID_OK);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveAccount(); }, wxID_OK);
}

bool TFKonto::LoadAccount(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KONTO_DANE ID_KONTO=\"%ld\" />", id)))
        return false;
    // From here on the form stands for a stored account: a non-zero accountId makes SaveCommand
    // build the edit command, with the counter taken from this same answer.
    accountId = id;
    changeCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    // Read again after another save, every shown choice is the stored one.
    const long storedKind = query.GetFieldLongOrZero("TYP");
    // Only positions present in the choice are selected. With its two entries TYP 1 selects entry
    // 1, while 0, 2 or a negative value selects the blank entry 0.
    kind->SetSelection(storedKind > 0 && storedKind < static_cast<long>(kind->GetCount())
                           ? static_cast<int>(storedKind)
                           : 0);
    inactive->SetValue(query.GetFieldLongOrZero("STATUS") == TFKontoInactiveStatus);
    payInScheme = query.GetFieldLongOrZero("ID_SZABLON_WPLATA");
    // Cleared before the id is tested. On a second read an account that no longer has a scheme
    // would otherwise keep showing the old name.
    payInName->ChangeValue(wxEmptyString);
    if (payInScheme != 0 && !LoadSchemeName(payInScheme, payInName))
        return false;
    payOutScheme = query.GetFieldLongOrZero("ID_SZABLON_WYPLATA");
    payOutName->ChangeValue(wxEmptyString);
    // No scheme counts as success without a query; with one, the result depends on reading its
    // name.
    return payOutScheme == 0 || LoadSchemeName(payOutScheme, payOutName);
}

bool TFKonto::LoadSchemeName(long scheme, wxTextCtrl* field)
{
    // The account's answer holds just the scheme ids, so each name takes a query of its own. The
    // field is left alone when that query fails.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"%ld\"/>", scheme)))
        return false;
    field->ChangeValue(query.GetField("NAZWA"));
    return true;
}

bool TFKonto::ChooseScheme(long& scheme, wxString& name)
{
    TFXmlWybor picker(this, wxID_ANY, _(L"Wybór"));
    picker.SetColumns("NAZWA,OPIS");
    picker.SetColumnWidths("NAZWA:150,OPIS:300");
    // A failed list and a cancelled picker end the same way, and neither touches the output
    // parameters.
    if (!picker.LoadList(FormatCommand("<SZABLON TYP_AKCJI=\"LISTA\" STATUS=\"%d\"/>", 1), "ID_SZABLON_KS") ||
        picker.ShowModal() != wxID_OK)
        return false;
    scheme = picker.GetSelectedRow();
    name = picker.GetSelectedField("NAZWA");
    return true;
}

void TFKonto::OnChooseScheme(long& scheme, wxTextCtrl* field)
{
    // The member id and the shown name are changed together, after the choice has succeeded, so
    // cancelling keeps the previous scheme.
    long chosen = 0;
    wxString name;
    if (!ChooseScheme(chosen, name))
        return;
    scheme = chosen;
    field->ChangeValue(name);
}

bool TFKonto::Validate()
{
    // The checks stop at the first failure: with both fields empty only the message about the
    // number appears.
    if (number->GetEnteredText().empty())
    {
        wxMessageBox(_("Podaj numer konta"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (description->GetValue().empty())
    {
        wxMessageBox(_("Podaj opis konta"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

wxString TFKonto::SaveCommand() const
{
    // A choice with nothing selected returns -1, as on a new account where the kind was not
    // touched. It is raised to 0, the blank kind.
    const int chosenKind = std::max(kind->GetSelection(), 0);
    // The cast is needed because this method is const while FormToXml is given the dialog as a
    // non-const pointer.
    wxString attributes = FormToXml(const_cast<TFKonto*>(this), false);
    attributes.Trim();
    // An existing account adds its id and change counter, a new one has neither. Account 31 of
    // kind 1 with pay-in scheme 4 and no pay-out scheme gives ID_KONTO="31", TYP="1",
    // ID_SZABLON_WPLATA="4" and ID_SZABLON_WYPLATA="0".
    if (accountId != 0)
        return FormatCommand("<KONTO_EDYTUJ ID_KONTO=\"%ld\" ZMIANA_NR=\"%s\" TYP=\"%d\" "
                             "ID_SZABLON_WPLATA=\"%ld\" ID_SZABLON_WYPLATA=\"%ld\" %s/>",
                             accountId, changeCounter, chosenKind, payInScheme, payOutScheme,
                             XmlFragment{attributes});
    return FormatCommand("<KONTO_NOWE TYP=\"%d\" ID_SZABLON_WPLATA=\"%ld\" ID_SZABLON_WYPLATA=\"%ld\" %s/>",
                         chosenKind, payInScheme, payOutScheme, XmlFragment{attributes});
}

void TFKonto::SaveAccount()
{
    if (!Validate())
        return;
    TEngineQuery query;
    if (accountId != 0)
    {
        // An edit goes through the helper that can offer a reload, with LoadAccount as the way to
        // read the stored values again. If it returns false the dialog stays open.
        if (SaveOrOfferReload(this, SaveCommand(), [this] { return LoadAccount(accountId); }))
            EndDialogWith(*this, wxID_OK);
        return;
    }
    long added = 0;
    // A new account has no stored version to reload, so it is written directly and the engine's
    // answer supplies its id. On failure accountId stays 0 and the next OK tries to add it again.
    if (query.SetId(SaveCommand(), added))
    {
        accountId = added;
        EndDialogWith(*this, wxID_OK);
    }
}
} // namespace szk
