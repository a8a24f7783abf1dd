/*
 * Builds the workplace group of a person form and moves its values between the controls and the
 * engine's XML. Each input gets a field name in the constructor; loading and collecting are left
 * to the shared form walkers, which are given the whole panel. Values arrive either through a
 * query made here or from an answer the caller already has, and both ways end in the same walker.
 */
#include "forms/TPZakladPracy.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxColour kMarked(205, 255, 205);
// These strings must match the names given to the inputs in the constructor, since MarkFields
// looks the controls up by them. ZP_TELEFON and STANOWISKO are not listed, so the telephone and
// the position keep their background.
const char* const kMarkedFields[] = {"ZAKLAD_PRACY", "ZP_ULICA",       "ZP_MIEJSCOWOSC",
                                     "ZP_INNE",      "ZP_WOJEWODZTWO", "ZP_KOD"};
} // namespace SZK_LOCAL
} // namespace

TPZakladPracy::TPZakladPracy(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBox(this, wxID_ANY, _("Zakład pracy"));
    auto label = [this](const wxString& text) { return NewMeasuredCaption(this, text); };
    auto* nameLabel = label(_("Nazwa  "));
    auto* name = new wxXmlTextCtrl(this, wxID_ANY);
    auto* streetLabel = label(_("Ulica"));
    auto* street = new wxXmlTextCtrl(this, wxID_ANY);
    auto* codeLabel = label(_("Kod pocztowy"));
    auto* code = new wxXmlMaskedTextCtrl(this, wxID_ANY);
    auto* townLabel = label(_("Miejscowość/Poczta"));
    auto* town = new wxXmlTextCtrl(this, wxID_ANY);
    auto* otherLabel = label(_("Inne"));
    auto* other = new wxXmlTextCtrl(this, wxID_ANY);
    auto* provinceLabel = label(_("Województwo"));
    auto* province = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                       nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    auto* phoneLabel = label(_("Telefon"));
    auto* phone = new wxXmlTextCtrl(this, wxID_ANY);
    auto* positionLabel = label(_("Stanowisko"));
    auto* position = new wxXmlTextCtrl(this, wxID_ANY);

    // Minimum sizes have to be set before the sizer is fitted at the end, or the first layout
    // would not take them into account.
    name->SetMinSize(wxSize(400, -1));
    street->SetMinSize(wxSize(150, -1));
    town->SetMinSize(wxSize(150, -1));
    other->SetMinSize(wxSize(150, -1));
    province->SetMinSize(wxSize(150, -1));
    position->SetMinSize(wxSize(200, -1));
    name->SetName("ZAKLAD_PRACY");
    street->SetName("ZP_ULICA");
    code->SetName("ZP_KOD");
    town->SetName("ZP_MIEJSCOWOSC");
    other->SetName("ZP_INNE");
    province->SetName("ZP_WOJEWODZTWO");
    phone->SetName("ZP_TELEFON");
    position->SetName("STANOWISKO");
    street->SetMaxLength(60);
    town->SetMaxLength(30);
    other->SetMaxLength(30);
    phone->SetMaxLength(12);
    position->SetMaxLength(30);
    // The mask has five # places and a dash, six characters in all; the minimum of 5 equals the
    // number of # places, not the length of the text shown.
    code->SetMask("##-###");
    code->SetMinLength(5);
    province->SetIdList(DictionaryChoices("WOJEWODZTWO"));
    // Clearing the selection after the list is filled leaves the province unchosen until a record
    // is loaded or the user picks one.
    province->SetSelection(wxNOT_FOUND);

    const int labelFlags = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    auto* top = new wxFlexGridSizer(1, 2, 0, 0);
    top->Add(nameLabel, 0, labelFlags, 5);
    top->Add(name, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto* grid = new wxFlexGridSizer(3, 6, 0, 0);
    // The grid fills row by row, and each pair takes two of the six columns, so nine pairs make 18
    // cells in three rows: street, code and town; other, province and a gap; telephone, position
    // and a gap. Adding or removing a pair shifts everything after it.
    for (auto [caption, field] : {std::pair<wxWindow*, wxWindow*>{streetLabel, street},
                                  {codeLabel, code},
                                  {townLabel, town},
                                  {otherLabel, other},
                                  {provinceLabel, province},
                                  {nullptr, nullptr},
                                  {phoneLabel, phone},
                                  {positionLabel, position},
                                  {nullptr, nullptr}})
    {
        if (!caption)
        {
            // A null pair still has to use up both its cells. Without the two spacers the
            // telephone would move up beside the province instead of starting the third row.
            grid->Add(20, 20);
            grid->Add(20, 20);
            continue;
        }
        grid->Add(caption, 0, labelFlags, 5);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL, 0);
    }
    auto* column = new wxFlexGridSizer(2, 1, 0, 0);
    column->Add(top, 0, 0, 0);
    column->Add(grid, 0, wxEXPAND, 0);
    auto* sizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    sizer->Add(column, 1, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->Fit(this);
}

// Fetches the person by id and fills the panel. When the command fails it returns false before any
// field is touched, so the earlier values stay.
bool TPZakladPracy::LoadFromPerson(long personDataId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", personDataId)))
        return false;
    LoadFormFromAnswer(this, query);
    return true;
}

// For callers that already hold the person's answer: it fills the same fields without a second
// query and reports no result.
void TPZakladPracy::LoadFromAnswer(const TEngineQuery& answer)
{
    LoadFormFromAnswer(this, answer);
}

wxString TPZakladPracy::GetAttributes()
{
    return FormToXml(this, false);
}

void TPZakladPracy::MarkFields()
{
    // FindWindow called on the panel searches its own children, so a field of the same name
    // elsewhere in the dialog is not coloured.
    for (const char* name : SZK_LOCAL::kMarkedFields)
        if (wxWindow* field = FindWindow(name))
            field->SetBackgroundColour(SZK_LOCAL::kMarked);
}
} // namespace szk
