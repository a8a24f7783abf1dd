// The choice editor of a grade cell: the key that starts editing picks the
// first grade it begins ("5", "X", "N", "T"), as typing into a list does.
#pragma once
#include <wx/grid.h>

namespace szk
{
class TGradeChoiceEditor : public wxGridCellChoiceEditor
{
public:
    explicit TGradeChoiceEditor(const wxArrayString& choices);

    void StartingKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;

private:
    wxArrayString choices;
};
} // namespace szk
