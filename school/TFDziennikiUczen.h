// The class-register lists on which a pupil stands.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFDziennikiUczen : public ILista
{
public:
    TFDziennikiUczen(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetClientId(long id) { clientId = id; }

    // Cell text of the register-list columns: the school year "n / n+1" and
    // the semester's name; other values as they stand.
    static wxString FormatCell(const wxString& field, const wxString& value);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override { View(); }
    void View() override;

private:
    long clientId = 0;
};
} // namespace szk
