/*
 * Runs one of four group list dialogs and puts its answer into the current page. The public
 * functions only choose the dialog class and whether the list type is fixed; two templates do the
 * work, one for the pupil and ward lists, the other for the register lists. The dialog gets its
 * group and options before it is shown, and its answer is read only after OK.
 */
#include "school/GroupListOpeners.h"
#include "core/HtmlPageHost.h"
#include "school/TFGrupaLista.h"
#include "school/TFGrupaListaRej.h"
#include "school/TFPGrupaLista.h"
#include "school/TFPGrupaListaRej.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Dialog must offer SetGroupId, DisableListType and GetAnswer; the template needs no common base
// class for them.
template <typename Dialog> void ShowPupils(HtmlPageHost& main, long groupId, bool fixedType)
{
    Dialog dialog(main.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    if (fixedType)
        dialog.DisableListType();
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetAnswer());
}

// Differs from ShowPupils in one step: a list whose type stays choosable is also switched to
// staged generation, so Dialog needs SetStagedGeneration too.
template <typename Dialog> void ShowRegister(HtmlPageHost& main, long groupId, bool fixedType)
{
    Dialog dialog(main.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    if (fixedType)
        dialog.DisableListType();
    else
        dialog.SetStagedGeneration();
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetAnswer());
}
} // namespace SZK_LOCAL
using namespace SZK_LOCAL;
} // namespace

void ShowPupilList(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowPupils<TFGrupaLista>(main, groupId, false);
}

void ShowPupilListFixedType(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowPupils<TFGrupaLista>(main, groupId, true);
}

void ShowWardList(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowPupils<TFPGrupaLista>(main, groupId, false);
}

void ShowWardListFixedType(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowPupils<TFPGrupaLista>(main, groupId, true);
}

void ShowRegisterList(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowRegister<TFGrupaListaRej>(main, groupId, false);
}

void ShowRegisterListFixedType(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowRegister<TFGrupaListaRej>(main, groupId, true);
}

void ShowWardRegisterList(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowRegister<TFPGrupaListaRej>(main, groupId, false);
}

void ShowWardRegisterListFixedType(HtmlPageHost& main, long groupId)
{
    SZK_LOCAL::ShowRegister<TFPGrupaListaRej>(main, groupId, true);
}
} // namespace szk
