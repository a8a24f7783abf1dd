// The additional databases operators may open instead of the main one:
// parameters of group BAZY_DODAT (description, file, writes allowed).
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFBazyDod : public ILista
{
public:
    explicit TFBazyDod(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool LoadList() { return Requery(); }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
    bool CheckSelection() override;
};

void ShowAdditionalDatabases(wxWindow* parent);
} // namespace szk
