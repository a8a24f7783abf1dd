// Openers of the register-book change, the deletion of learners' data and
// the search by e-mail.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

void OpenRegisterBookChange(wxWindow* parent, long groupId);
// The pupils' (or with wards the wards') data of a group deleted.
void OpenDeletePupilsData(wxWindow* parent, long groupId, bool wards = false);
void OpenDeleteResidentsData(wxWindow* parent, long groupId);
void OpenEmailSearch(MainWindowHost& host);
// Mode 2: each candidate into the group it is assigned to.
void OpenCandidateAdmission(wxWindow* parent, long groupId, bool ownGroups);
// Shown only when there is something to merge.
void OpenPersonMerge(wxWindow* parent, long clientId);
} // namespace szk
