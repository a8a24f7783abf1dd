#include "school/CategoryTreeOpeners.h"

#include "school/TFGrupa.h"

namespace szk
{
void OpenGroupTreeEditor(wxWindow* parent)
{
    TFGrupa dialog(parent);
    dialog.LoadTree("GRUPA", -1, 0);
    dialog.SetEditorMode();
    dialog.ShowModal();
}

void OpenSubjectList(wxWindow* parent)
{
    TFGrupa dialog(parent);
    dialog.SetCaption(_(L"Lista przedmiotów"));
    dialog.LoadTree("PRZEDMIOT", -1, 0);
    dialog.SetEditorMode();
    dialog.ShowModal();
}

void OpenInactiveSubjectList(wxWindow* parent)
{
    TFGrupa dialog(parent);
    dialog.SetCaption(_(L"Lista przedmiotów nieaktywnych"));
    dialog.LoadTree("PRZEDMIOT", -1, 3);
    dialog.SetEditorMode();
    dialog.SetReadOnly();
    dialog.ShowModal();
}
} // namespace szk
