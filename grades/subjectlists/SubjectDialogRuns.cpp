#include "grades/subjectlists/SubjectDialogRuns.h"

namespace szk
{
bool RunSubjectDialogToAdd(wxWindow*, long)
{
    return false;
}

bool RunSubjectDialogToEdit(wxWindow*, long, long, bool)
{
    return false;
}

bool RunSubjectDialogLocally(wxWindow*, TEngineRecordset*, bool, std::map<wxString, wxString>&)
{
    return false;
}
} // namespace szk
