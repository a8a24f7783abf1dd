// The choice editor of a grade cell: the key that starts editing picks the
// first grade it begins ("5", "X", "N", "T"), as typing into a list does,
// and so does a key pressed in a list opened by the mouse.
#pragma once
#include <wx/grid.h>

namespace szk
{
class TGradeChoiceEditor : public wxGridCellChoiceEditor
{
public:
    explicit TGradeChoiceEditor(const wxArrayString& choices);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void StartingKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;

private:
    // Selects the first grade the key begins; false when none does.
    bool SelectByKey(const wxKeyEvent& event);

    wxArrayString choices;
};
} // namespace szk
