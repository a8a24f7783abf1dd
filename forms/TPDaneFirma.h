// The company data page: names, identifiers, telephones, the seat and the
// correspondence address, representative, e-mail and description of one
// DANE_FIRMA record, embedded by every dialog that keeps a company.
#pragma once
#include "core/TEngineQuery.h"

#include <wx/panel.h>

class wxChoice;
class wxStaticText;

namespace szk
{
class wxXmlComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TPDaneFirma : public wxPanel
{
public:
    TPDaneFirma(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // 1 the school and its governing bodies, 2 contractors and employers,
    // 3 governing bodies of accommodation places, 7 units, 15 places.
    void SetCompanyKind(int kind);
    int GetCompanyKind() const { return companyKind; }
    bool LoadCompanyData(long id);
    // The first fault focused and shown; false then.
    bool Validate() override;
    // TYP and the bound fields, for a DANE_FIRMA insert or update.
    wxString GetAttributes();
    bool IsModified() const;
    wxString GetAnswerField(const wxString& name) const;
    // The change counter of the record read last (ZMIANA_NR), sent back with its save.
    wxString GetChangeCounter() const { return GetAnswerField("ZMIANA_NR"); }
    // The NIP's digits as entered, empty when none.
    wxString GetNip() const;

    // Set by owners right after construction.
    bool seatAddressOptional = false;
    bool nipRequired = false;

    wxXmlTextCtrl* GetShortNameCtrl() const { return shortName; }
    wxXmlTextCtrl* GetNameCtrl() const { return name1; }
    wxXmlMaskedTextCtrl* GetNipCtrl() const { return nip; }
    wxXmlTextCtrl* GetSeatTownCtrl() const { return seatTown; }
    wxXmlTextCtrl* GetSeatStreetCtrl() const { return seatStreet; }

private:
    bool Refuse(wxWindow* control, const wxString& message);

    TEngineQuery answer;
    wxString snapshot;
    int companyKind = 0;
    wxXmlTextCtrl* shortName;
    wxXmlTextCtrl* name1;
    wxXmlMaskedTextCtrl* nip;
    wxXmlTextCtrl* seatStreet;
    wxXmlTextCtrl* seatTown;
    wxStaticText* typeLabel;
    wxChoice* typeChoice;
};
} // namespace szk
