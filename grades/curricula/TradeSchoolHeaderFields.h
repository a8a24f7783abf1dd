// The header fields that trade-school curricula and subject lists share: a
// caption and a bound control per row of a two-column grid.
#pragma once
#include <wx/string.h>

class wxFlexGridSizer;
class wxSpinCtrl;
class wxWindow;

namespace szk
{
class wxXmlComboBox;
class wxXmlTextCtrl;

// A text control bound to the field, at most 255 characters.
wxXmlTextCtrl* AddBoundTextRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption,
                               const wxString& field);
// A drop-down choice of a dictionary group's values bound by id to the field,
// with nothing chosen.
wxXmlComboBox* AddDictionaryRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption,
                                const wxString& field, const wxString& group);
// The class of a trade-school subject list, 0 to 8 (not bound).
wxSpinCtrl* AddClassRow(wxWindow* parent, wxFlexGridSizer* grid);
} // namespace szk
