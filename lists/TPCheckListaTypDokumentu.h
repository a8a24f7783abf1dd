// Kinds of documents a new learner deposits: nothing stored is read, and the
// ticked kinds are saved as links of the new record.
#pragma once
#include "lists/TPCheckLista.h"

namespace szk
{
class TPCheckListaTypDokumentu : public TPCheckLista
{
public:
    TPCheckListaTypDokumentu(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = 0);
    // Its list made by MakeView; Fill keeps the rows until then.
    TPCheckListaTypDokumentu(wxWindow* parent, ViewMadeLater);

    bool Fill(long ownerId, const wxString& text = wxString()) override;
    // Empty when nothing is ticked.
    wxString BuildSaveCommand() override;
};
} // namespace szk
