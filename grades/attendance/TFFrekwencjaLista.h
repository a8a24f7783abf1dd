// "Ewidencja frekwencji - okresy": the school periods in which a group has
// daily attendance lists; opens the lists of the chosen period.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFFrekwencjaLista : public ILista
{
public:
    TFFrekwencjaLista(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Open(long groupId);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Edit() override;
    void BuildPrintCommand() override;

private:
    long groupId = 0;
};
} // namespace szk
