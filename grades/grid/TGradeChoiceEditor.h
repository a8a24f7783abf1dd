// The choice editor of a grade cell: the keys typed pick the first grade
// that begins with them ("5", "X", "N", "TE"), as typing into a list does,
// from the key that starts editing or in a list opened by the mouse. Keys
// that begin no grade ("-4", "5+", "nb") leave the grade the typing found,
// with a beep: no other grade stands in for them. A cell with no grade opens
// on the list's blank entry, and a cell left without a pick keeps its text.
#pragma once
#include <wx/grid.h>
#include <wx/longlong.h>

namespace szk
{
class TGradeChoiceEditor : public wxGridCellChoiceEditor
{
public:
    explicit TGradeChoiceEditor(const wxArrayString& choices);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void StartingKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;

private:
    // Takes a printable key into the typed text; false for other keys.
    bool TakeKey(const wxKeyEvent& event);

    wxArrayString choices;
    // What was typed since the last pause, and the choice before it.
    wxString typed;
    int before = wxNOT_FOUND;
    wxLongLong lastKeyAt = 0;
    // A grade was picked in this edit, by a key or from the opened list.
    bool picked = false;
};
} // namespace szk
