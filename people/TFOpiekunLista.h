// "Lista opiekunów": the guardians linked with one client (a ward or a
// resident); a guardian is added through the ward-side link dialog.
#pragma once
#include "forms/TFKlPolaczenieLista.h"

namespace szk
{
class TFOpiekunLista : public TFKlPolaczenieLista
{
public:
    TFOpiekunLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool Load(long clientId) { return LoadLinks(clientId); }

protected:
    const char* ClientField() const override { return "ID_KLIENT1"; }
    const char* ShownColumns() const override { return "OPIEKUN,WARTOSC,DATA_WPISU"; }
    void Add() override;
};

// The guardians of a client, shown only when they could be read.
void ShowGuardianList(wxWindow* parent, long clientId);
} // namespace szk
