#include "grades/grid/TGradeChoiceEditor.h"
#include <wx/combobox.h>

namespace szk
{
TGradeChoiceEditor::TGradeChoiceEditor(const wxArrayString& entries)
    : wxGridCellChoiceEditor(entries, false), choices(entries)
{
}

void TGradeChoiceEditor::StartingKey(wxKeyEvent& event)
{
    const wxChar typed = wxToupper(static_cast<wxChar>(event.GetUnicodeKey()));
    for (size_t i = 0; typed > ' ' && i < choices.size(); ++i)
    {
        if (!choices[i].empty() && wxToupper(choices[i][0]) == typed)
        {
            Combo()->SetSelection(static_cast<int>(i));
            return;
        }
    }
    event.Skip();
}

wxGridCellEditor* TGradeChoiceEditor::Clone() const
{
    return new TGradeChoiceEditor(choices);
}
} // namespace szk
