/*
 * Opens a group's subject-list windows, either the reusable editor for the current period or the
 * overview by period. A window is shown only when its data could be loaded.
 */
#include "grades/subjectlists/SubjectListOpeners.h"

#include "core/SchoolPeriod.h"
#include "core/SubjectListKinds.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include "grades/subjectlists/TFPrzedmiotListaHist.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void OpenGroupList(wxWindow* parent, long groupId, int listType)
{
    TFPrzedmiotLista& editor = TFPrzedmiotLista::Kept(parent);
    if (editor.OpenGroupList(groupId, GetCurrentSchoolPeriod(groupId), listType))
        editor.ShowModal();
    // Needed after a failed opening too: Kept hands out a window that Release must take back, to
    // hide or destroy.
    editor.Release();
}
} // namespace SZK_LOCAL
} // namespace

void OpenCurrentSubjectList(wxWindow* parent, long groupId)
{
    SZK_LOCAL::OpenGroupList(parent, groupId, SubjectListGroup);
}

void OpenFinalClassificationSubjectList(wxWindow* parent, long groupId)
{
    SZK_LOCAL::OpenGroupList(parent, groupId, SubjectListFinal);
}

void OpenSubjectListsByPeriod(wxWindow* parent, long groupId)
{
    TFPrzedmiotListaHist lists(parent);
    if (lists.ShowGroup(groupId))
        lists.ShowModal();
}
} // namespace szk
