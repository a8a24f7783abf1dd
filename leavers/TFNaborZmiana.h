// "Zmiana przypisania naboru": a learner moved from the present recruitment
// period to another, within the pupil limit of the learner's group.
#pragma once
#include "core/SharedQueries.h"
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class wxXmlListCtrl;

// The refusal of one more learner when the count reaches the limit; empty
// when it fits (a limit of 0 fits always).
wxString GroupLimitRefusal(long count, long limit);

class TFNaborZmiana : public wxDialog
{
public:
    explicit TFNaborZmiana(wxWindow* parent);

    bool Load(long clientId);
    bool Validate() override;
    bool CheckGroupLimit();
    bool Save();

    wxXmlListCtrl* GetPeriods() const { return periods; }
    wxTextCtrl* GetDescription() const { return description; }
    long GetPresentPeriod() const { return presentPeriod; }
    const TGroupInfo& GetGroup() const { return group; }

private:
    long clientId = 0;
    long presentPeriod = 0;
    TGroupInfo group;
    wxTextCtrl* description = nullptr;
    wxTextCtrl* start = nullptr;
    wxTextCtrl* end = nullptr;
    wxXmlListCtrl* periods = nullptr;
};

// Side tree "Zmiana naboru" of a learner: the dialog, shown when it loaded.
void OpenRecruitmentChange(wxWindow* parent, long clientId);
} // namespace szk
