/*
 * Looks for an open learner record window by its fixed name, so that a caller can stop before
 * making a second one.
 */
#include "enrolment/LearnerRecordInstance.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace szk
{
bool FocusOpenLearnerRecord()
{
    static const struct
    {
        const char* name;
        const wchar_t* message;
    } kWindows[] = {
        {NewLearnerWindowName, L"Rozpoczęte jest tworzenie nowej kartoteki słuchacza"},
        {EditedLearnerWindowName, L"Rozpoczęta jest edycja kartoteki słuchacza"},
    };
    for (const auto& row : kWindows)
    {
        wxWindow* open = wxWindow::FindWindowByName(row.name);
        if (!open)
            continue;
        // The table holds the untranslated text, so the translation is looked up here, when it is
        // shown.
        wxMessageBox(wxGetTranslation(row.message), _("Informacja"), wxOK | wxICON_INFORMATION);
        open->Show();
        open->Raise();
        return true;
    }
    return false;
}
} // namespace szk
