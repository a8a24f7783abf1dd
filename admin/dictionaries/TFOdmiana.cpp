/*
 * Enters or edits the six case forms of one word. The key decides between the two: it is empty for
 * a new word, and LoadWord sets it to the nominative of a saved one. Save reads it to choose the
 * command and to decide whether the change counter goes along. OK closes the dialog only after a
 * successful write.
 */
#include "admin/dictionaries/TFOdmiana.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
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
struct GrammaticalCase
{
    const char* field;
    const wchar_t* label;
    const wchar_t* question;
};

// The nominative must stay first, because LoadWord, Validate and Save reach it as fields[0]. The
// constructor's loop and the fields array both count on six entries.
constexpr GrammaticalCase Cases[] = {
    {"MIANOWNIK", L"Mianownik", L"Kto? Co? "},      {"DOPELNIACZ", L"Dopełniacz", L"Kogo? Czego?"},
    {"CELOWNIK", L"Celownik", L"Komu? Czemu?"},     {"BIERNIK", L"Biernik", L"Kogo? Co?"},
    {"NARZEDNIK", L"Narzędnik", L"Z kim? Z czym?"}, {"MIEJSCOWNIK", L"Miejscownik", L"O kim? O czym?"},
};
} // namespace SZK_LOCAL
} // namespace

TFOdmiana::TFOdmiana(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Odmiana wyrazu"))
{
    auto* grid = new wxFlexGridSizer(6, 3, 5, 5);
    for (int i = 0; i < 6; ++i)
    {
        const auto& c = SZK_LOCAL::Cases[i];
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(c.label)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        fields[i] = new wxXmlTextCtrl(this, wxID_ANY);
        fields[i]->SetName(c.field);
        fields[i]->SetMinSize(wxSize(250, -1));
        grid->Add(fields[i], 1, wxEXPAND);
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(c.question)), 0, wxALIGN_CENTER_VERTICAL);
    }
    grid->AddGrowableCol(1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // OnOk does not call Skip, so wxDialog's own handling of OK, which would close the window,
    // does not run after a refused save.
    Bind(wxEVT_BUTTON, &TFOdmiana::OnOk, this, wxID_OK);
}

bool TFOdmiana::LoadWord(const wxString& nominative)
{
    // From here on the dialog is an edit; the nominative is locked because it names the record.
    key = nominative;
    fields[0]->Disable();
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<ODMIANA TYP_AKCJI=\"DANE\" MIANOWNIK=\"%s\"/>", nominative)))
        return false;
    LoadFormFromAnswer(this, query);
    counter = query.GetField("ZMIANA_NR");
    return true;
}

bool TFOdmiana::Validate()
{
    if (!fields[0]->GetValue().empty())
        return true;
    fields[0]->SetFocus();
    wxMessageBox(_("Pole <Mianownik> jest wymagane"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFOdmiana::Save()
{
    if (!Validate())
        return false;
    // An edit always names its record by the nominative it was loaded with.
    if (!key.empty())
        fields[0]->ChangeValue(key);
    // A new word has no counter yet, so ZMIANA_NR is sent only with an edit.
    const XmlFragment attributes{FormToXml(this, false) +
                                 (key.empty() ? wxString() : FormatCommand(" ZMIANA_NR=\"%s\"", counter))};
    // An empty key sends ODMIANA_DODAJ; a word loaded as "kot" sends ODMIANA_ZAPIS with the
    // nominative "kot" and its counter.
    const wxString command =
        FormatCommand(key.empty() ? "<ODMIANA TYP_AKCJI=\"ZAPIS\"><ODMIANA_DODAJ %s/></ODMIANA>"
                                  : "<ODMIANA TYP_AKCJI=\"ZAPIS\"><ODMIANA_ZAPIS %s/></ODMIANA>",
                      attributes);
    TEngineQuery query;
    return query.ExecuteWrite(command);
}

void TFOdmiana::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
