// The attributes defined for groups (parameter group ATRYBUT_GR) with the
// values of one owner: a grid of one value column, a row per attribute
// labelled with its name, and the selected attribute's description below.
// The owner's dialog nests the save element in its own command.
#pragma once
#include <memory>
#include <wx/panel.h>

class wxGrid;
class wxGridEvent;
class wxStaticText;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

class TPAtrybuty : public wxPanel
{
public:
    TPAtrybuty(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~TPAtrybuty() override;

    // Reads the definitions with the owner's values (owner 0: none yet).
    bool LoadAttributes(long ownerId);
    // The PARAM_LISTA save element of every row, naming the change counter of
    // the owner's list as read; empty without rows.
    wxString BuildSaveCommand();

    wxGrid* grid = nullptr;
    wxStaticText* description = nullptr;

private:
    void OnCellSelected(wxGridEvent& event);

    long ownerId = 0;
    wxString listCounter;
    bool loaded = false;
    std::unique_ptr<TEngineQuery> query;
    std::unique_ptr<TEngineRecordset> attributes;
};
} // namespace szk
