#include "grades/grid/TGradeChoiceEditor.h"
#include <wx/combobox.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A pause this long starts the typing again, as in a list.
constexpr long kTypingPauseMs = 1000;
} // namespace SZK_LOCAL
} // namespace

TGradeChoiceEditor::TGradeChoiceEditor(const wxArrayString& entries)
    : wxGridCellChoiceEditor(entries, false), choices(entries)
{
}

void TGradeChoiceEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellChoiceEditor::Create(parent, id, evtHandler);
    // The list's own text field takes the keys before the list does.
    Combo()->Bind(wxEVT_KEY_DOWN,
                  [this](wxKeyEvent& event)
                  {
                      if (!TakeKey(event))
                          event.Skip();
                  });
    Combo()->Bind(wxEVT_COMBOBOX,
                  [this](wxCommandEvent& event)
                  {
                      picked = true;
                      event.Skip();
                  });
}

bool TGradeChoiceEditor::TakeKey(const wxKeyEvent& event)
{
    const wxChar key = static_cast<wxChar>(event.GetUnicodeKey());
    if (key <= ' ' || event.HasModifiers())
        return false;
    const wxLongLong now = wxGetLocalTimeMillis();
    if (typed.empty() || now - lastKeyAt > SZK_LOCAL::kTypingPauseMs)
    {
        typed.clear();
        before = Combo()->GetSelection();
    }
    lastKeyAt = now;
    // A key is read before the shift applies; its raw code is the sign the
    // shift made of it, the sign's own code for a printable one ("_" of
    // "TERMIN_DOD", "+" of "5+"). Another shifted sign begins no grade.
    const wxUint32 sign = event.GetRawKeyCode();
    if (sign > ' ' && sign < 0x7f)
        typed += wxChar(wxToupper(static_cast<wxChar>(sign)));
    else
        typed += event.ShiftDown() && !wxIsalpha(key) ? wxChar(1) : wxChar(wxToupper(key));
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].Upper().StartsWith(typed))
        {
            Combo()->SetSelection(static_cast<int>(i));
            picked = true;
            return true;
        }
    Combo()->SetSelection(before);
    wxBell();
    return true;
}

void TGradeChoiceEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    wxGridCellChoiceEditor::BeginEdit(row, col, grid);
    // The list is shared by the column's cells: a cell whose text is no
    // entry would open on the grade of the cell edited before it.
    if (Combo()->FindString(grid->GetCellValue(row, col), true) == wxNOT_FOUND)
    {
        int blank = wxNOT_FOUND;
        for (size_t i = 0; i < choices.size() && blank == wxNOT_FOUND; ++i)
            if (choices[i].Strip(wxString::both).empty())
                blank = static_cast<int>(i);
        Combo()->SetSelection(blank);
    }
    // Each edit types afresh from the cell's own grade.
    typed.clear();
    picked = false;
}

bool TGradeChoiceEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                                 wxString* newval)
{
    if (!picked)
        return false;
    if (!wxGridCellChoiceEditor::EndEdit(row, col, grid, oldval, newval))
        return false;
    // The blank entry over an empty cell is no change.
    return !(newval != nullptr && newval->Strip(wxString::both).empty() &&
             oldval.Strip(wxString::both).empty());
}

void TGradeChoiceEditor::StartingKey(wxKeyEvent& event)
{
    if (!TakeKey(event))
        event.Skip();
}

wxGridCellEditor* TGradeChoiceEditor::Clone() const
{
    return new TGradeChoiceEditor(choices);
}
} // namespace szk
