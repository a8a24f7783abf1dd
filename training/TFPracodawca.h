// One employer: its company data, the trades it trains and the directions
// of the school it serves (all, or a chosen list), saved in one company
// transaction.
#pragma once
#include "forms/CompanyRecordDialog.h"

#include <utility>
#include <vector>

class wxButton;
class wxListBox;
class wxPanel;
class wxRadioBox;

namespace szk
{
class CompanyCategoryPage;
class wxComboBoxId;

class TFPracodawca : public CompanyRecordDialog
{
public:
    TFPracodawca(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // False when the employer, its trades or its directions could not be
    // read: the dialog is then not shown, so that no list is saved empty.
    bool Load(long clientId);
    // A new employer serving the main branch of the category.
    void AddBranchDirection(long categoryId);
    // Validates and sends the transaction; false when nothing was saved.
    bool Save() override;

    // Adds the trade chosen in the combo; false after a message.
    bool AddTrade(wxComboBoxId* combo);
    void RemoveTrade();
    void AddDirection();
    wxString BuildCommand() const;

    // The controls of the pages, made first when they were not yet.
    wxListBox* GetTradeList() const;
    wxComboBoxId* GetPredefinedTrades() const;
    wxComboBoxId* GetDefinedTrades() const;
    wxRadioBox* GetDirectionsChoice() const;
    wxPanel* GetDirectionPanel() const;
    wxListBox* GetDirectionList() const;

private:
    bool LoadTrades();
    // The trades page's controls, made when it is first turned to, with
    // the trades read meanwhile.
    void MakeTradesPage();
    void AppendTrade(const wxString& text, long id);

    long tradeListId = 0;
    wxPanel* tradesPage;
    // The trades read while the page's list is not made.
    std::vector<std::pair<wxString, long>> keptTrades;
    wxListBox* tradeList = nullptr;
    wxComboBoxId* predefinedTrades = nullptr;
    wxComboBoxId* definedTrades = nullptr;
    CompanyCategoryPage* directions;
};

// The employer dialog (0: a new one, serving the main branch of the
// category when it is not 0); the saved employer's client id, 0 when
// nothing was saved.
long OpenEmployer(wxWindow* parent, long clientId, long categoryId = 0);
// The same in a dialog made before and not shown yet.
long OpenEmployer(TFPracodawca& dialog, long clientId, long categoryId = 0);
} // namespace szk
