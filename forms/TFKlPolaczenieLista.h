// Base of the two lists of ward-guardian links (a ward's guardians, a
// guardian's wards): the names and the kind of each link, adding through the
// side's link dialog and deleting a link. There is no editing of a link.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFKlPolaczenieLista : public ILista
{
public:
    TFKlPolaczenieLista(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Stores the client and runs the list; false when the command failed (its
    // message has been shown).
    bool LoadLinks(long clientId);
    long GetClientId() const { return clientId; }

    // (column, raw value) of the row being shown -> text.
    wxString FormatCell(const wxString& column, const wxString& value) const;

protected:
    // The field of the fixed client ("ID_KLIENT1" for a ward, "ID_KLIENT2" for
    // a guardian) and the columns shown.
    virtual const char* ClientField() const = 0;
    virtual const char* ShownColumns() const = 0;

    void BuildListCommand() override;
    void Delete() override;
    void OnActivate() override {}

private:
    long clientId = 0;
};
} // namespace szk
