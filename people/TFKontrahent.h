// One contractor: its company data and the cities it serves (all, or a
// chosen list of main branches), saved with the company transaction.
#pragma once
#include "forms/CompanyRecordDialog.h"

class wxListBox;
class wxPanel;
class wxRadioBox;

namespace szk
{
class CompanyCategoryPage;

class TFKontrahent : public CompanyRecordDialog
{
public:
    TFKontrahent(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool LoadClient(long clientId);
    // A new contractor serving the main branch of the category only.
    void PresetCity(long categoryId);
    // Validates, checks the NIP's other occurrences and sends the
    // transaction; false when nothing was saved.
    bool Save() override;

    wxRadioBox* GetCitiesChoice() const;
    wxListBox* GetCityList() const;
    wxPanel* GetCityPanel() const;

    void AddCity();
    // False when the user stopped the save.
    bool CheckNipOccurrences();
    wxString GetClientAttributes() const;
    wxString GetCitiesCommand() const;

private:
    // Kept 0: the seat town and street are required.
    int noAddressCheck = 0;
    CompanyCategoryPage* cities;
};

// The contractor dialog (0: a new one; category: the preset city of a new
// one, 0 none); true when it was saved.
bool OpenContractor(wxWindow* parent, long clientId, long categoryId = 0);
// The same in a dialog made before and not shown yet.
bool OpenContractor(TFKontrahent& dialog, long clientId, long categoryId = 0);
} // namespace szk
