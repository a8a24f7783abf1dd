// The company data records of one school unit, the current one ("B") and
// its historical versions ("H"); historical ones are added, edited and
// deleted here.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxStaticText;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFJednostkaHistLista : public wxDialog
{
public:
    TFJednostkaHistLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadUnit(long unitId);
    wxXmlListCtrl* GetList() const { return list; }

    void Add();
    void Edit();
    void Delete();

private:
    // Whether the selected row is a historical record; otherwise false after
    // the message of no selection or the refusal given.
    bool SelectedIsHistorical(const wxString& refusal);

    long unitId = 0;
    long currentDataId = 0;
    TListaToolBar* toolbar;
    wxStaticText* unitName;
    wxXmlListCtrl* list;
};

// The STATUS cell: "H" for a historical record, "B" for the current one.
wxString UnitRecordStatusText(const wxString& column, const wxString& value);

void OpenUnitHistory(wxWindow* parent, long unitId);
} // namespace szk
