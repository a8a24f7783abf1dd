// One employer: its company data, the trades it trains and the directions
// of the school it serves (all, or a chosen list), saved in one company
// transaction.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxPanel;
class wxRadioBox;

namespace szk
{
class TPDaneFirma;
class wxComboBoxId;

class TFPracodawca : public wxDialog
{
public:
    TFPracodawca(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // False when the employer, its trades or its directions could not be
    // read: the dialog is then not shown, so that no list is saved empty.
    bool Load(long clientId);
    void SetCompanyKind(int kind);
    // A new employer serving the main branch of the category.
    void AddBranchDirection(long categoryId);
    // Validates and sends the transaction; false when nothing was saved.
    bool Save();
    long GetClientId() const { return clientId; }

    // Adds the trade chosen in the combo; false after a message.
    bool AddTrade(wxComboBoxId* combo);
    void RemoveTrade();
    void AddDirection();
    void RemoveDirection();
    wxString BuildCommand() const;

    TPDaneFirma* GetCompanyPage() const { return companyPage; }
    wxListBox* GetTradeList() const { return tradeList; }
    wxComboBoxId* GetPredefinedTrades() const { return predefinedTrades; }
    wxComboBoxId* GetDefinedTrades() const { return definedTrades; }
    wxRadioBox* GetDirectionsChoice() const { return directionsChoice; }
    wxPanel* GetDirectionPanel() const { return directionPanel; }
    wxListBox* GetDirectionList() const { return directionList; }

private:
    bool LoadTrades();
    bool LoadDirections();
    void OnDirectionsChoice(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

    long clientId = 0;
    wxString clientCounter;
    long companyDataId = 0;
    long tradeListId = 0;
    long directionListId = 0;
    int companyKind = 2;
    TPDaneFirma* companyPage;
    wxListBox* tradeList;
    wxComboBoxId* predefinedTrades;
    wxComboBoxId* definedTrades;
    wxRadioBox* directionsChoice;
    wxPanel* directionPanel;
    wxListBox* directionList;
};

// The employer dialog (0: a new one, serving the main branch of the
// category when it is not 0); the saved employer's client id, 0 when
// nothing was saved.
long OpenEmployer(wxWindow* parent, long clientId, long categoryId = 0);
} // namespace szk
