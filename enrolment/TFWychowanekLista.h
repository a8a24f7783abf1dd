// "Lista podopiecznych": the wards linked with one guardian; a ward is added
// through the guardian-side link dialog.
#pragma once
#include "forms/TFKlPolaczenieLista.h"

namespace szk
{
class TFWychowanekLista : public TFKlPolaczenieLista
{
public:
    TFWychowanekLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool LoadList(long guardianClientId) { return LoadLinks(guardianClientId); }

protected:
    const char* ClientField() const override { return "ID_KLIENT2"; }
    const char* ShownColumns() const override { return "WYCHOWANEK,WARTOSC,DATA_WPISU"; }
    void Add() override;
};

// The wards of a guardian, shown only when they could be read.
void ShowGuardianWards(wxWindow* parent, long guardianClientId);
} // namespace szk
