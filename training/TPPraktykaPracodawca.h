// The employer of a practical-training item: its name and address in two
// bold lines, chosen from the employer list.
#pragma once
#include <wx/panel.h>

class wxStaticText;

namespace szk
{
class TEngineQuery;

class TPPraktykaPracodawca : public wxPanel
{
public:
    TPPraktykaPracodawca(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The category the employer list is narrowed to (ID_KTG_DLA_LISTY).
    void SetListCategory(long categoryId) { listCategory = categoryId; }
    long GetListCategory() const { return listCategory; }
    long GetEmployerId() const { return employerId; }
    // Reads the employer (KLIENT_DANE, DANE_FIRMA_DANE); false when it could
    // not be read, the panel unchanged.
    bool SetEmployer(long clientId);
    // The employer of an item's answer (ID_PRACODAWCA when none is set yet).
    void ShowFromAnswer(const TEngineQuery& query);
    void Clear();
    // False after "Pracodawca nie jest określony".
    bool Validate() override;
    // The button "Wybór": the employer list in choosing mode.
    virtual void Choose();

    wxStaticText* GetNameText() const { return nameText; }
    wxStaticText* GetAddressText() const { return addressText; }

private:
    void ShowLines(const TEngineQuery& query, const wxString& prefix);

    long employerId = 0;
    long listCategory = 0;
    wxStaticText* nameText;
    wxStaticText* addressText;
};
} // namespace szk
