/*
 * Runs the modal subject dialog for its callers, with a new dialog on the stack for each call. For
 * a stored list it passes on the list id and the change counter; for a window's own table it
 * switches the dialog to local editing and copies the values out afterwards.
 */
#include "grades/subjectlists/SubjectDialogRuns.h"

#include "controls/WindowHelpers.h"
#include "forms/TFPrzedmiot.h"

namespace szk
{
bool RunSubjectDialogToAdd(wxWindow* parent, long listId, const wxString& changeCounter)
{
    TFPrzedmiot dialog(parent);
    dialog.SetListId(listId);
    dialog.SetChangeCounter(changeCounter);
    return dialog.ShowModal() == wxID_OK;
}

bool RunSubjectDialogToEdit(wxWindow* parent, long listId, const wxString& changeCounter, long subjectId,
                            bool readOnly)
{
    TFPrzedmiot dialog(parent);
    if (readOnly)
        MakeWindowReadOnly(&dialog);
    if (!dialog.LoadSubject(listId, subjectId))
        return false;
    dialog.SetChangeCounter(changeCounter);
    return dialog.ShowModal() == wxID_OK;
}

bool RunSubjectDialogLocally(wxWindow* parent, TEngineRecordset* row, bool readOnly, TFieldMap& fields)
{
    TFPrzedmiot dialog(parent);
    dialog.SetLocalEdit(true);
    if (readOnly)
        MakeWindowReadOnly(&dialog);
    if (row)
        dialog.LoadFromRow(*row);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only after OK, so on Cancel the caller's map keeps what it held.
    dialog.StoreFields(fields);
    return true;
}
} // namespace szk
