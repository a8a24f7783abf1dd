// Status change of a group's active pupils: one action (a new status with
// its date and reason, a move of the status date, or the undo of the
// admission) written for every ticked pupil in turn, each row then showing
// its result and the engine's description.
#pragma once
#include "school/BulkStatusDialog.h"
#include <map>

namespace szk
{
class TFGrupaZmStatus : public BulkStatusDialog
{
public:
    TFGrupaZmStatus(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    ~TFGrupaZmStatus() override;

    // Pupils, reason lists and actions of the group.
    void LoadGroup(long groupId);
    bool LoadPupils();
    void LoadReasonLists();
    void BuildActions(int status) override;

    wxCheckedListCtrl* GetPupilList() const { return personList; }
    long GetGroupId() const { return groupId; }

protected:
    // The reason list of a status, none for a status without reasons.
    const wxArrayString* ReasonListFor(long status) const;
    void OfferReasons(long actionId) override;
    // Appends the status as an action under its caption.
    void AppendStatus(LearnerStatus status);

    long groupId = 0;
    // The reasons of each reason group of the statuses.
    std::map<wxString, wxArrayString> reasonLists;
};
} // namespace szk
