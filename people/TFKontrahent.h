// One contractor: its company data and the cities it serves (all, or a
// chosen list of main branches), saved with the company transaction.
#pragma once
#include <wx/dialog.h>

class wxListBox;
class wxPanel;
class wxRadioBox;

namespace szk
{
class TPDaneFirma;

class TFKontrahent : public wxDialog
{
public:
    TFKontrahent(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetCompanyKind(int kind);
    bool LoadClient(long clientId);
    // A new contractor serving the main branch of the category only.
    void PresetCity(long categoryId);
    // Validates, checks the NIP's other occurrences and sends the
    // transaction; false when nothing was saved.
    bool Save();

    long GetClientId() const { return clientId; }
    TPDaneFirma* GetCompanyPage() const { return companyPage; }
    wxRadioBox* GetCitiesChoice() const { return citiesChoice; }
    wxListBox* GetCityList() const { return cityList; }
    wxPanel* GetCityPanel() const { return cityPanel; }

    void AddCity();
    void RemoveCity();
    // False when the user stopped the save.
    bool CheckNipOccurrences();
    wxString GetClientAttributes() const;
    wxString GetCitiesCommand() const;

private:
    void LoadCities();
    void AppendCity(const wxString& text, long categoryId);
    void OnSave(wxCommandEvent& event);
    void OnCitiesChoice(wxCommandEvent& event);

    long clientId = 0;
    // The change counter of the client as read; sent back with the save.
    wxString clientCounter;
    long companyDataId = 0;
    long cityListId = 0;
    // Kept 0: the seat town and street are required.
    int noAddressCheck = 0;
    int companyKind = 2;
    TPDaneFirma* companyPage;
    wxRadioBox* citiesChoice;
    wxPanel* cityPanel;
    wxListBox* cityList;
};

// The contractor dialog (0: a new one; category: the preset city of a new
// one, 0 none); true when it was saved.
bool OpenContractor(wxWindow* parent, long clientId, long categoryId = 0);
} // namespace szk
