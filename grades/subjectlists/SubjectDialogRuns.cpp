#include "grades/subjectlists/SubjectDialogRuns.h"

#include "controls/WindowHelpers.h"
#include "forms/TFPrzedmiot.h"

namespace szk
{
bool RunSubjectDialogToAdd(wxWindow* parent, long listId)
{
    TFPrzedmiot dialog(parent);
    dialog.SetListId(listId);
    return dialog.ShowModal() == wxID_OK;
}

bool RunSubjectDialogToEdit(wxWindow* parent, long listId, long subjectId, bool readOnly)
{
    TFPrzedmiot dialog(parent);
    if (readOnly)
        MakeWindowReadOnly(&dialog);
    if (!dialog.LoadSubject(listId, subjectId))
        return false;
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
    dialog.StoreFields(fields);
    return true;
}
} // namespace szk
