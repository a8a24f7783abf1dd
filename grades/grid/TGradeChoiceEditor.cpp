#include "grades/grid/TGradeChoiceEditor.h"
#include <wx/combobox.h>

namespace szk
{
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
                      if (!SelectByKey(event))
                          event.Skip();
                  });
}

bool TGradeChoiceEditor::SelectByKey(const wxKeyEvent& event)
{
    const wxChar typed = wxToupper(static_cast<wxChar>(event.GetUnicodeKey()));
    for (size_t i = 0; typed > ' ' && i < choices.size(); ++i)
    {
        if (!choices[i].empty() && wxToupper(choices[i][0]) == typed)
        {
            Combo()->SetSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void TGradeChoiceEditor::StartingKey(wxKeyEvent& event)
{
    if (!SelectByKey(event))
        event.Skip();
}

wxGridCellEditor* TGradeChoiceEditor::Clone() const
{
    return new TGradeChoiceEditor(choices);
}
} // namespace szk
