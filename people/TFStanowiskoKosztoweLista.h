// The cost centres and the groups they stand for: added, changed and removed
// in one reused edit dialog.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFStanowiskoKosztowe;

class TFStanowiskoKosztoweLista : public ILista
{
public:
    TFStanowiskoKosztoweLista(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize,
                              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    TFStanowiskoKosztowe* GetEditDialog() const { return editDialog; }

protected:
    void BuildListCommand() override;
    bool AfterRequery() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    TFStanowiskoKosztowe* editDialog = nullptr;
};
} // namespace szk
