/*
 * Runs the TFGrupa dialog modally over the group tree or the subject tree, as an editor, a chooser
 * or a read-only list. Each function loads the tree first, then sets the mode, then shows the
 * dialog, which lives only for that call.
 */
#include "school/CategoryTreeOpeners.h"

#include "core/TOptions.h"
#include "core/TRights.h"
#include "school/TFGrupa.h"

namespace szk
{
namespace
{
constexpr long kRightEditSubjectsWhileChoosing = 1490;
}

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

long ChooseSubject(wxWindow* parent)
{
    TFGrupa dialog(parent);
    dialog.LoadTree("PRZEDMIOT", -1, 0);
    // Without the right to edit the list while choosing, the tree only chooses.
    if (ReadBoolField(SystemOptions, "BezpKontrolaPraw") &&
        !SessionHoldsRight(kRightEditSubjectsWhileChoosing))
        dialog.SetReadOnly();
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    // The id is read before the local dialog is destroyed.
    return dialog.GetSelectedId();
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
