// Walkers over a window tree that load the bound controls from an answer
// and write them into a command or a field map. A bound control's window
// name is its field name; a combo box left with the default name
// "comboBox" is neither loaded from a row nor written into a command.
#pragma once
#include <vector>
#include <wx/hashmap.h>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

WX_DECLARE_STRING_HASH_MAP(wxString, TFieldMap);

// Every bound control below the parent from the query's one-record answer.
void LoadFormFromAnswer(wxWindow* parent, const TEngineQuery& query);
// Every bound control below the parent from the recordset's current row.
void LoadFormFromRow(wxWindow* parent, TEngineRecordset& recordset);
// The write form of every bound control below the parent: attributes
// (fieldForm false) or <POLE .../> elements; each window adds a blank.
wxString FormToXml(wxWindow* parent, bool fieldForm);
// Every bound control's value under its window name.
void FormToRecord(wxWindow* parent, TFieldMap& map);

// A bound control as the user reads it: its field, the caption before it
// (the nearest static text among its earlier siblings) and the text shown.
struct TShownValue
{
    wxString field;
    wxString caption;
    wxString text;
};
// Every bound control below the parent with the text it shows, in window order.
std::vector<TShownValue> FormShownValues(wxWindow* parent);
// Every input control below the parent, bound or not, as the user reads it,
// in window order: text fields (a password field left out), combo boxes,
// choices, check and radio boxes, spin fields, date pickers and the cells
// of a grid (captioned by their row and column labels). A control without a
// field name is keyed by its place in that order.
std::vector<TShownValue> ShownControlValues(wxWindow* parent);
} // namespace szk
