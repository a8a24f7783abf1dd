/*
 * Asks which kinds of result and which statistics a group's sheet should show, and has the engine
 * build it. Each check box is created with the name of its command attribute, so BuildCommand only
 * has to join what the boxes write about themselves. OnOk checks the choice, runs the command and
 * keeps the answer's text for GetReportHtml. SetGroup has to be called before OK, because the
 * group id starts at 0 and goes into the command as it stands.
 */
#include "grades/sheetrun/TFArkuszWyn.h"
#include "controls/wxXmlCheckBox.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The command's attribute of each box: rows are the kinds of result, the
// first column "Pokaż na arkuszu".
constexpr const char* kNames[TFArkuszWyn::kKinds][TFArkuszWyn::kColumns] = {
    {"OCENY", "OO", "OZ", "OS", "ONK"},
    {"ZALICZENIA", "ZO", "ZZ", "ZS", "ZNK"},
    {"EGZAMINY_USTNE", "EUO", "EUZ", "EUS", "EUNK"},
    {"EGZAMINY_PISEMNE", "EPO", "EPZ", "EPS", "EPNK"},
    {"EGZAMINY_LACZNIE", "ELO", "ELZ", "ELS", "ELNK"},
};
// Same order as the rows of kNames, since the constructor uses one index for both; a new kind
// needs an entry in each. The column captions pair with the columns of kNames in the same way.
constexpr const wchar_t* kRowCaptions[TFArkuszWyn::kKinds] = {
    L"Oceny", L"Praca zaliczeniowa", L"Egzamin ustny", L"Egzamin pisemny", L"Egzamin łącznie"};
constexpr const wchar_t* kColumnCaptions[TFArkuszWyn::kColumns] = {
    L"Pokaż na arkuszu", L"Ilość ocen wg skali", L"Ilość zaliczeń", L"Średnia ocen",
    L"Ilość nieklasyfikowanych"};
} // namespace SZK_LOCAL
} // namespace

TFArkuszWyn::TFArkuszWyn(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Arkusz wyników"))
{
    auto* box = new wxStaticBox(this, wxID_ANY, _("Definicja"));
    // The boxes sit on a panel of their own, so the command walks only them.
    auto* panel = new wxPanel(box, wxID_ANY);
    // One row and one column more than the boxes need, for the captions.
    auto* table = new wxFlexGridSizer(kKinds + 1, kColumns + 1, 5, 10);
    // Fills the corner above the row captions. The sizer places items in order, so without it the
    // column captions would move one cell to the left.
    table->Add(20, 20);
    for (const wchar_t* caption : SZK_LOCAL::kColumnCaptions)
        table->Add(new wxStaticText(panel, wxID_ANY, wxGetTranslation(caption)), 0,
                   wxALIGN_CENTER_HORIZONTAL);
    for (int kind = 0; kind < kKinds; ++kind)
    {
        table->Add(new wxStaticText(panel, wxID_ANY, wxGetTranslation(SZK_LOCAL::kRowCaptions[kind])), 0,
                   wxALIGN_CENTER_VERTICAL);
        for (int column = 0; column < kColumns; ++column)
        {
            auto* check = new wxXmlCheckBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            0, wxDefaultValidator, SZK_LOCAL::kNames[kind][column]);
            // Everything starts ticked, so pressing OK at once asks for the full sheet.
            check->SetValue(true);
            // The panel owns the box as its parent; the array only points to it and must not
            // delete it.
            boxes[kind][column] = check;
            table->Add(check, 0, wxALIGN_CENTER);
        }
    }
    panel->SetSizer(table);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    boxSizer->Add(panel, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(boxSizer, 0, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFArkuszWyn::OnOk, this, wxID_OK);
}

wxString TFArkuszWyn::BuildCommand()
{
    wxString attributes;
    // Goes through the boxes row by row. The separating space is put in front of an attribute only
    // when something precedes it, so the first one, for OCENY, gets none.
    for (int kind = 0; kind < kKinds; ++kind)
        for (int column = 0; column < kColumns; ++column)
            attributes += (attributes.empty() ? "" : " ") + boxes[kind][column]->XmlFieldToXml(false);
    // The joined attributes are ready markup, hence the fragment wrapper instead of a plain text
    // argument.
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"ARKUSZ_WYNIKOW\" ID_KATEGORIA=\"%ld\" %s/>", group,
                         XmlFragment{attributes});
}

void TFArkuszWyn::OnOk(wxCommandEvent&)
{
    bool shown = false;
    // Only column 0, which shows a kind on the sheet, counts here: ticking nothing but statistics
    // in columns 1 to 4 still ends in the error.
    for (int kind = 0; kind < kKinds; ++kind)
        shown = shown || boxes[kind][0]->GetValue();
    if (!shown)
    {
        wxMessageBox(_(L"Nie zaznaczono żadnego typu wyników nauczania"), _(L"Błąd"), wxOK | wxICON_ERROR,
                     this);
        return;
    }
    TEngineQuery query;
    // On failure the dialog stays open with its ticks, so OK can be pressed again.
    if (!query.Execute(BuildCommand()))
        return;
    reportHtml = query.GetText();
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
} // namespace szk
