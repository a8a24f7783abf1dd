// Operator options page "Okno programu": whether the main window always
// starts with the fixed position and size given here.
#pragma once
#include <wx/panel.h>

class wxCheckBox;

namespace szk
{
class wxMaskedTextCtrl;

class TPOpcOkno : public wxPanel
{
public:
    explicit TPOpcOkno(wxWindow* parent);

    // From the in-memory flag and the settings store.
    void Load();
    bool Validate() override;
    // Into the in-memory flag and the settings store; false when invalid.
    bool Save();
    void UpdateFieldsEnabled();

    wxCheckBox* GetFixedBox() const { return fixed; }
    // 0 x, 1 y, 2 width, 3 height, 4 side-menu width.
    wxMaskedTextCtrl* GetField(int which) const { return fields[which]; }

private:
    wxCheckBox* fixed = nullptr;
    wxMaskedTextCtrl* fields[5] = {};
};
} // namespace szk
