/*
 * Builds captioned controls for two-column form grids, so that several dialogs lay out and bind
 * the same fields alike. Each row function adds exactly two cells, the caption and then the
 * control, which keeps the columns aligned. The parent window owns the controls; the returned
 * pointers are for access only.
 */
#include "grades/curricula/TradeSchoolHeaderFields.h"

#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/Dictionaries.h"
#include "grades/curricula/CurriculumCommands.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kMaxHeaderText = 255;

void AddCaption(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
}
} // namespace SZK_LOCAL
} // namespace

wxXmlTextCtrl* AddBoundTextRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption,
                               const wxString& field)
{
    SZK_LOCAL::AddCaption(parent, grid, caption);
    auto* text = new wxXmlTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, field);
    text->SetMaxLength(SZK_LOCAL::kMaxHeaderText);
    text->SetMinSize(wxSize(500, -1));
    grid->Add(text, 1, wxEXPAND | wxALL, 3);
    return text;
}

wxXmlComboBox* AddDictionaryRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption,
                                const wxString& field, const wxString& group)
{
    SZK_LOCAL::AddCaption(parent, grid, caption);
    auto* combo = new wxXmlComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), 0,
                                    nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    // The combo box is tied to its field through the window name, whereas the text control takes
    // the field as a constructor argument.
    combo->SetName(field);
    combo->SetIdList(DictionaryChoices(group));
    // Set after the choices are filled in, so that the form starts with no value chosen.
    combo->SetSelection(wxNOT_FOUND);
    grid->Add(combo, 0, wxALL, 3);
    return combo;
}

wxSpinCtrl* AddClassRow(wxWindow* parent, wxFlexGridSizer* grid)
{
    SZK_LOCAL::AddCaption(parent, grid, _(L"Klasa"));
    // Starts at 0, the lowest value, and kTradeSchoolMaxClass caps the range.
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, kTradeSchoolMaxClass, 0);
    grid->Add(spin, 0, wxALL, 3);
    return spin;
}
} // namespace szk
