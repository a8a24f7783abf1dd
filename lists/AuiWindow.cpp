/*
 * Builds the class record by hand; its null constructor means wxWidgets cannot create an AuiWindow
 * by name.
 */
#include "lists/AuiWindow.h"

namespace szk
{
wxClassInfo AuiWindow::ms_classInfo(wxT("AuiWindow"), &wxObject::ms_classInfo, nullptr,
                                    static_cast<int>(sizeof(AuiWindow)), nullptr);

wxClassInfo* AuiWindow::GetClassInfo() const
{
    return &AuiWindow::ms_classInfo;
}
} // namespace szk
