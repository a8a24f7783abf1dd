// Learner statuses ticked on a report or printout filter: given as STATUS
// elements for a command and as a readable summary.
#pragma once
#include <wx/panel.h>

class wxCheckBox;

namespace szk
{
class TPStatus : public wxPanel
{
public:
    TPStatus(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // <STATUS WARTOSC="code"/> per ticked status; empty for "Wszyscy" or none.
    wxString GetStatusesXml() const;
    // "Status: aktywny, absolwent"; empty for "Wszyscy" or none.
    wxString GetStatusesDescription() const;

    // The box of a status code, or of "Wszyscy" for 0.
    wxCheckBox* GetBox(long code) const;

private:
    static constexpr int kBoxCount = 11;
    wxCheckBox* boxes[kBoxCount] = {};
};
} // namespace szk
