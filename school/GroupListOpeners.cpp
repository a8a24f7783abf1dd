#include "school/GroupListOpeners.h"
#include "school/TFGrupaLista.h"
#include "school/TFGrupaListaRej.h"
#include "school/TFPGrupaLista.h"
#include "school/TFPGrupaListaRej.h"
#include "shell/TMainFrame.h"

namespace szk
{
namespace
{
template <typename Dialog> void GroupListOpenersShowPupils(TMainFrame& main, long groupId, bool fixedType)
{
    Dialog dialog(&main, wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    if (fixedType)
        dialog.DisableListType();
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetAnswer());
}

template <typename Dialog> void GroupListOpenersShowRegister(TMainFrame& main, long groupId, bool fixedType)
{
    Dialog dialog(&main, wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    if (fixedType)
        dialog.DisableListType();
    else
        dialog.SetStagedGeneration();
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetAnswer());
}
} // namespace

void ShowPupilList(TMainFrame& main, long groupId)
{
    GroupListOpenersShowPupils<TFGrupaLista>(main, groupId, false);
}

void ShowPupilListFixedType(TMainFrame& main, long groupId)
{
    GroupListOpenersShowPupils<TFGrupaLista>(main, groupId, true);
}

void ShowWardList(TMainFrame& main, long groupId)
{
    GroupListOpenersShowPupils<TFPGrupaLista>(main, groupId, false);
}

void ShowWardListFixedType(TMainFrame& main, long groupId)
{
    GroupListOpenersShowPupils<TFPGrupaLista>(main, groupId, true);
}

void ShowRegisterList(TMainFrame& main, long groupId)
{
    GroupListOpenersShowRegister<TFGrupaListaRej>(main, groupId, false);
}

void ShowRegisterListFixedType(TMainFrame& main, long groupId)
{
    GroupListOpenersShowRegister<TFGrupaListaRej>(main, groupId, true);
}

void ShowWardRegisterList(TMainFrame& main, long groupId)
{
    GroupListOpenersShowRegister<TFPGrupaListaRej>(main, groupId, false);
}

void ShowWardRegisterListFixedType(TMainFrame& main, long groupId)
{
    GroupListOpenersShowRegister<TFPGrupaListaRej>(main, groupId, true);
}
} // namespace szk
