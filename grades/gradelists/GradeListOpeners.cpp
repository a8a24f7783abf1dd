#include "grades/gradelists/GradeListOpeners.h"

#include "grades/gradelists/TFOcenyLista.h"
#include "grades/gradelists/TFOcenyUczen.h"

namespace szk
{
void OpenGroupGradeListsCurrent(wxWindow* parent, long groupId)
{
    TFOcenyLista window(parent);
    if (window.OpenForCurrentPeriod(groupId))
        window.ShowModal();
}

void OpenGroupGradeListsHistorical(wxWindow* parent, long groupId)
{
    TFOcenyLista window(parent);
    window.OpenHistorical(groupId);
    window.ShowModal();
}

void OpenPupilGrades(wxWindow* parent, long gradeListId)
{
    TFOcenyUczen dialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    if (dialog.LoadGradeList(gradeListId))
        dialog.ShowModal();
}
} // namespace szk
