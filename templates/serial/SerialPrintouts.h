// Openers of the serial printout dialog.
#pragma once

class wxWindow;

namespace szk
{
// The serial template for persons chosen by the filter, the group shown
// first when not 0; true when printed.
bool RunSerialTemplate(wxWindow* parent, long templateId, long groupId);
// The serial template for the persons of a register list (its id also sent
// as the value ID_KL_LISTA); true when printed.
bool RunSerialTemplateForList(wxWindow* parent, long templateId, long registerListId);
} // namespace szk
