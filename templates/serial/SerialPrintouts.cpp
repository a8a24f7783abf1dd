/*
 * Opens the serial printout dialog in two set-ups, by filter or for a ready list of persons, and
 * reports true just when a template was loaded and the dialog closed with OK.
 */
#include "templates/serial/SerialPrintouts.h"
#include "core/CommandText.h"
#include "templates/serial/TFWydrSer.h"

namespace szk
{
bool RunSerialTemplate(wxWindow* parent, long templateId, long groupId)
{
    TFWydrSer dialog(parent);
    dialog.LoadTemplate(templateId, groupId);
    return dialog.HasTemplate() && dialog.ShowModal() == wxID_OK;
}

bool RunSerialTemplateForList(wxWindow* parent, long templateId, long registerListId)
{
    TFWydrSer dialog(parent);
    dialog.SetPersonListId(registerListId);
    // Sent among the print values, so with list 7 the template receives ID_KL_LISTA as 7.
    dialog.SetExtraFields(FormatCommand("<POLE NAZWA=\"ID_KL_LISTA\" WARTOSC=\"%ld\"/>", registerListId));
    dialog.LoadTemplate(templateId, 0);
    dialog.HideStatuses();
    dialog.HideRecruitment();
    dialog.HideGroup();
    dialog.HideSecondFields();
    return dialog.HasTemplate() && dialog.ShowModal() == wxID_OK;
}
} // namespace szk
