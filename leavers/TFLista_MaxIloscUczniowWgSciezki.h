// The pupil limits per group path, in the order the look-up walks them:
// added, changed, deleted and moved up or down.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFLista_MaxIloscUczniowWgSciezki : public ILista
{
public:
    TFLista_MaxIloscUczniowWgSciezki(wxWindow* parent, wxWindowID id = wxID_ANY,
                                     const wxString& title = wxEmptyString,
                                     const wxPoint& pos = wxDefaultPosition,
                                     const wxSize& size = wxDefaultSize,
                                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

protected:
    void BuildListCommand() override;
    void MoveUp(long selectedId, long aboveId) override;
    void MoveDown(long selectedId, long belowId) override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void View() override;
    void Delete() override;
};

// The limits' list from "Maksymalna ilość uczniów dla grupy według ścieżki".
void OpenPupilLimitsList(wxWindow* parent);
} // namespace szk
