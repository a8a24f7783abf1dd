// The recruitment periods ("Lista naborów"): listed with their order mark,
// filtered by the start of a column, added, changed and deleted in the
// period editor; every change reloads the cached recruitment choices.
#pragma once
#include "lists/ILista.h"

class wxButton;
class wxChoice;
class wxTextCtrl;

namespace szk
{
// The cell of a list column: "KOLEJNOŚĆ" shows the order mark's name.
wxString FormatRecruitmentOrder(const wxString& column, const wxString& value);

class TFNabory : public ILista
{
public:
    explicit TFNabory(wxWindow* parent);

    // Configures and fills the list; false when its command failed.
    bool LoadList();
    // The filter button: applies the chosen filter, or ends it.
    void ToggleFilter();

    bool IsFiltered() const { return filtered; }
    wxChoice* GetCriterion() const { return criterion; }
    wxTextCtrl* GetFilterField() const { return filterField; }
    wxButton* GetFilterButton() const { return filterButton; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    bool ApplyFilter();
    void ClearFilter();

    wxChoice* criterion = nullptr;
    wxTextCtrl* filterField = nullptr;
    wxButton* filterButton = nullptr;
    bool filtered = false;
};

// Menu "Ustawienia/Nabory": the list, shown when it loaded.
void ShowRecruitmentPeriods(wxWindow* parent);
} // namespace szk
