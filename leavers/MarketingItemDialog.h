// The small record dialog of the marketing information (a type, an item of
// a type): its fields in captioned rows above OK and Cancel, OK saving, and
// the word on a saved parameter.
#pragma once
#include <initializer_list>
#include <utility>
#include <wx/dialog.h>

namespace szk
{
class MarketingItemDialog : public wxDialog
{
public:
    // Validates and sends the record; false when nothing was saved.
    virtual bool Save() = 0;

protected:
    MarketingItemDialog(wxWindow* parent, const wxString& title);

    // The rows (untranslated caption, control) over the buttons, the dialog
    // fitted and centred on its parent.
    void LayOutRows(std::initializer_list<std::pair<const wchar_t*, wxWindow*>> rows);
    // "Parametr został zmieniony" (or "... dodany" for a new one), then the
    // dialog ends with OK.
    void EndSaved(bool changed);
};
} // namespace szk
