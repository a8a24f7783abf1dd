// A pupil's group history: one entry per period in which the pupil belonged
// to a group with a status; entries are added, changed and deleted under the
// operator's rights.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TEngineRecordset;

class TFGrupyUczen : public ILista
{
public:
    TFGrupyUczen(wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetClientId(long id) { clientId = id; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void OnActivate() override { View(); }
    void View() override;
    void Delete() override;

private:
    // The list's answer on the selected entry's row; nullptr after the
    // message when there is none.
    TEngineRecordset* FindSelectedRow();
    long clientId = 0;
};
} // namespace szk
