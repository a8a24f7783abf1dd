/*
 * Edits one grouping: its name and ten condition fields, saved as a text record whose body is the
 * DEFINICJA text. On loading, AfterLoad spreads the stored text over the fields; on saving,
 * BuildDefinitionXml gathers them again and the insert or update command wraps the result in a
 * CDATA section. The unreadable flag links the two directions: text that could not be parsed is
 * never overwritten by the empty fields shown in its place.
 */
#include "reports/definitions/TFDefRapIlosciPoz.h"

#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/XmlHelpers.h"
#include "forms/ConflictReload.h"
#include "lists/TPanelOkCancel.h"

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
// Must equal the kind that TFDefRapIlosciGrupowanie lists by, or a saved grouping would not appear
// there.
constexpr int kGroupingText = 6;
constexpr int kMaxName = 255;

// The definition text inside the save's section; a section end in it would
// cut it short (the engine turns the mark back).
XmlFragment Section(const wxString& text)
{
    // Works on a copy: a]]>b becomes a<-CEND->b, so the one real section end is the mark appended
    // below.
    wxString body = text;
    body.Replace("]]>", "<-CEND->");
    return XmlFragment{"<![CDATA[" + body + "]]>"};
}
} // namespace SZK_LOCAL
} // namespace

TFDefRapIlosciPoz::TFDefRapIlosciPoz(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    SetInsertMessage(_(L"Grupowanie danych zostało dodane"));
    SetUpdateMessage(_(L"Parametry grupowania danych zostały zmienione"));

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, _(L"Nazwa grupowania")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                 5);
    nameField = new wxXmlTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "OPIS");
    nameField->SetMinSize(wxSize(300, -1));
    nameRow->Add(nameField, 1, wxEXPAND | wxALL, 5);

    auto* grid = new wxFlexGridSizer(6, 2, 3, 3);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Ścieżka grupy zawiera")), 0, wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Ścieżka grupy nie zawiera")), 0, wxALL, 5);
    // The fields are created in index order before being placed. Tab order follows creation by
    // default, so it runs down the left column and then down the right one.
    for (std::size_t i = 0; i < kGroupingConditions; ++i)
    {
        conditions[i] = new wxTextCtrl(this, wxID_ANY);
        conditions[i]->SetMinSize(wxSize(200, -1));
    }
    // The grid fills row by row, so each pass adds a pair: row 2 holds condition 2 on the left and
    // condition 7 on the right. This keeps the 0..4 and 5..9 halves in their own columns.
    for (std::size_t row = 0; row < 5; ++row)
    {
        grid->Add(conditions[row], 1, wxEXPAND);
        grid->Add(conditions[row + 5], 1, wxEXPAND);
    }

    auto* top = new wxFlexGridSizer(3, 1, 0, 0);
    top->AddGrowableCol(0);
    top->Add(nameRow, 1, wxEXPAND | wxALL, 5);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(new TPanelOkCancel(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    SetTitle(_(L"Definicja raportu"));
    OfferReloadOnConflict(*this);
}

void TFDefRapIlosciPoz::InitControls()
{
    nameField->SetName("OPIS");
    nameField->SetMaxLength(SZK_LOCAL::kMaxName);
}

void TFDefRapIlosciPoz::BuildReadCommand(long id)
{
    command = FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id);
}

// With recordId 0 there is no stored record, so the definition id given through SetDefinitionId is
// kept. Otherwise both the id and the change counter come from the record and go back in the
// update command.
bool TFDefRapIlosciPoz::AfterLoad()
{
    if (recordId == 0)
        return true;
    definitionId = query.GetFieldLong("ID_ELEMENT");
    changeCounter = query.GetField("ZMIANA_NR");
    GroupingConditions texts;
    // The text as stored: unescaping it once more would break its markup.
    unreadable = !ParseGroupingDefinition(FindXmlNodeText(query.GetAnswer(), "TEKST", false), texts);
    if (unreadable)
        wxMessageBox(_(L"Błąd w formacie XML zadanego ciągu"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
    // After a failed parse the texts are empty, so the fields are blanked too. ChangeValue sets
    // them without sending a text-changed event.
    for (std::size_t i = 0; i < kGroupingConditions; ++i)
        conditions[i]->ChangeValue(texts[i]);
    // True even for unreadable text: the dialog still opens, and Validate refuses the save.
    return true;
}

bool TFDefRapIlosciPoz::Validate()
{
    if (unreadable)
    {
        wxMessageBox(
            _(L"Zapisanej definicji grupowania nie udało się odczytać, więc nie zostanie zastąpiona"),
            _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // GetValue returns a copy, so trimming affects just this test: a name of blanks is refused,
    // while outer blanks around a real name are saved as typed.
    if (nameField->GetValue().Trim().Trim(false).empty())
    {
        wxMessageBox(_(L"Podaj nazwę grupy danych"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

wxString TFDefRapIlosciPoz::BuildDefinitionXml() const
{
    GroupingConditions texts;
    for (std::size_t i = 0; i < kGroupingConditions; ++i)
        texts[i] = conditions[i]->GetValue();
    return BuildGroupingDefinition(texts);
}

// Sends no record id and no change counter, as there is no earlier state to compare with; the
// definition id must have been set beforehand.
void TFDefRapIlosciPoz::BuildInsertCommand()
{
    command =
        FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY ID_ELEMENT=\"%ld\" TYP=\"%d\" OPIS=\"%s\">"
                      "<TEKST>%s</TEKST></TEKST_NOWY></TEKST>",
                      definitionId, SZK_LOCAL::kGroupingText, nameField->GetValue(),
                      SZK_LOCAL::Section(BuildDefinitionXml()));
}

// changeCounter is the value seen at loading, which lets the engine notice that the record was
// changed in between.
void TFDefRapIlosciPoz::BuildUpdateCommand()
{
    command = FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"%ld\" ID_ELEMENT=\"%ld\" "
                            "TYP=\"%d\" OPIS=\"%s\" STATUS=\"%d\" ZMIANA_NR=\"%s\"><TEKST>%s</TEKST>"
                            "</TEKST_EDYTUJ></TEKST>",
                            recordId, definitionId, SZK_LOCAL::kGroupingText, nameField->GetValue(), 1,
                            changeCounter, SZK_LOCAL::Section(BuildDefinitionXml()));
}
} // namespace szk
