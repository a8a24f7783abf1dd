// Learner statuses a report is limited to; "Aktywny" ticked at the start.
#pragma once
#include "lists/TPCheckLista.h"

namespace szk
{
class TPCheckListaStatusUcznia : public TPCheckLista
{
public:
    TPCheckListaStatusUcznia(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = 0);

    // The rows are fixed: nothing is read.
    bool Fill(long, const wxString& = wxString()) override { return true; }
    wxString BuildSaveCommand() override;
};
} // namespace szk
