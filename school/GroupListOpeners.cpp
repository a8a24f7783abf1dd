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
template <typename Dialog> void GroupListOpenersShowPupils(HtmlPageHost& main, long groupId, bool fixedType)
{
    Dialog dialog(main.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    if (fixedType)
        dialog.DisableListType();
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetAnswer());
}

template <typename Dialog> void GroupListOpenersShowRegister(HtmlPageHost& main, long groupId, bool fixedType)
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
} // namespace

void ShowPupilList(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowPupils<TFGrupaLista>(main, groupId, false);
}

void ShowPupilListFixedType(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowPupils<TFGrupaLista>(main, groupId, true);
}

void ShowWardList(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowPupils<TFPGrupaLista>(main, groupId, false);
}

void ShowWardListFixedType(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowPupils<TFPGrupaLista>(main, groupId, true);
}

void ShowRegisterList(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowRegister<TFGrupaListaRej>(main, groupId, false);
}

void ShowRegisterListFixedType(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowRegister<TFGrupaListaRej>(main, groupId, true);
}

void ShowWardRegisterList(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowRegister<TFPGrupaListaRej>(main, groupId, false);
}

void ShowWardRegisterListFixedType(HtmlPageHost& main, long groupId)
{
    GroupListOpenersShowRegister<TFPGrupaListaRej>(main, groupId, true);
}
} // namespace szk
