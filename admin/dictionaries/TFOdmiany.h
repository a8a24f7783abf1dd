// The saved declensions of words, filtered by the beginning of the
// nominative; each is added and changed in its entry dialog.
#pragma once
#include "lists/ILista.h"

class wxTextCtrl;

namespace szk
{
class TFOdmiany : public ILista
{
public:
    explicit TFOdmiany(wxWindow* parent);

    // Configures and fills the list; false when its command failed.
    bool LoadList();
    // The filter button: applies the typed filter, or ends the filter.
    void ToggleFilter();

    bool IsFiltered() const { return filtered; }
    wxTextCtrl* GetFilterField() const { return filterField; }
    wxButton* GetFilterButton() const { return filterButton; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    wxTextCtrl* filterField = nullptr;
    wxButton* filterButton = nullptr;
    bool filtered = false;
};
} // namespace szk
