// Kinds of practical training; "Praktyka zawodowa" ticked at the start.
#pragma once
#include "lists/TPCheckLista.h"

namespace szk
{
class TPCheckListaPraktykaTyp : public TPCheckLista
{
public:
    TPCheckListaPraktykaTyp(wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0);

    // The rows are fixed: nothing is read.
    bool Fill(long, const wxString& = wxString()) override { return true; }
    wxString BuildSaveCommand() override;
};
} // namespace szk
