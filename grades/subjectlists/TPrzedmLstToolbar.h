// Toolbar of the subject-list editor: the list's settings, the subjects'
// add, edit, delete and order, and the whole list's copy, import and erase.
#pragma once
#include "controls/TMeasuredToolBar.h"

namespace szk
{
enum SubjectListTool
{
    SubjectListToolAdd = 1,
    SubjectListToolEdit = 2,
    SubjectListToolDelete = 3,
    SubjectListToolUp = 11,
    SubjectListToolDown = 12,
    SubjectListToolPreview = 17,
    SubjectListToolErase = 18,
    SubjectListToolCopy = 19,
    SubjectListToolSettings = 23,
    SubjectListToolImport = 30,
};

class TPrzedmLstToolbar : public TMeasuredToolBar
{
public:
    // The add tool stands only when the operator may add a subject outside
    // the curriculum.
    TPrzedmLstToolbar(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Only "Podgląd danych".
    void ShowPreviewOnly();
    // Without copy, import and erase.
    void RemoveListTools();
    bool HasTool(int id) const { return FindById(id) != nullptr; }
};
} // namespace szk
