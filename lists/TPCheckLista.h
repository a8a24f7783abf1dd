// Checkable list over the values of one parameter group, with the values
// stored for the owner record ticked; saving sends the whole ticked set.
#pragma once
#include <memory>
#include <set>
#include <vector>
#include <wx/arrstr.h>
#include <wx/panel.h>

class wxListEvent;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class TPCheckListaTb;
class wxCheckedListCtrl;

class TPCheckLista : public wxPanel
{
public:
    TPCheckLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    // Without its toolbar and list until MakeView (a page made when first
    // turned to): Fill keeps the rows it read, and the save and the counts
    // take them as read.
    struct ViewMadeLater
    {
    };
    TPCheckLista(wxWindow* parent, ViewMadeLater);
    ~TPCheckLista() override;
    void MakeView();

    // Shows the group's values, ticking those stored for the owner (0: a
    // new record); false when a command failed.
    virtual bool Fill(long ownerId, const wxString& text = wxString());
    virtual wxString BuildSaveCommand();
    virtual bool LoadItems(TEngineQuery& query);
    virtual bool LoadCheckedItems(TEngineQuery& query, long ownerId);

    int GetCheckedCount() const;
    void GetCheckedTexts(wxArrayString& texts) const;
    // Ticks the selected rows when more than one is selected, else all.
    void CheckAll();
    void UncheckAll();

    // Null until the view is made.
    wxCheckedListCtrl* GetList() const { return list; }
    long GetListId() const { return listId; }

protected:
    void AddRow(const wxString& text, long id, bool checked);
    // Adds the rows of the values table, ticking the stored ids and rows
    // whose STATUS is 2.
    void ShowValues(TEngineRecordset& values, const std::set<wxString>& stored = {});
    void SetChecks(bool checked);
    void MakeControls();

    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);

    long ownerId = 0;
    long listId = 0;
    // The change counter of the stored list as read (empty: none read).
    wxString listCounter;
    int listKind = 0;
    wxString groupName;
    long rowCount = 0;
    std::unique_ptr<TEngineQuery> itemsQuery;
    std::unique_ptr<TEngineRecordset> items;
    std::unique_ptr<TEngineQuery> checkedQuery;
    std::unique_ptr<TEngineRecordset> checkedItems;
    struct KeptRow
    {
        wxString text;
        long id = 0;
        bool checked = false;
    };
    // The rows read while there is no view.
    std::vector<KeptRow> keptRows;
    TPCheckListaTb* toolbar = nullptr;
    wxCheckedListCtrl* list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
