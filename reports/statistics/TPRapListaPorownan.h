// The list of what a report compares with its base: periods (a start and an
// end date) or single dates, under the toolbar "Dodaj", "Edytuj", "Usuń".
// Rows are added at the end, edited in place and deleted without a gap,
// numbered from 1, never sorted, each value pair once. Editing and deleting
// act on the remembered row: the one last selected, right-clicked or asked
// about by the Delete key; none after it is deleted.
#pragma once
#include <wx/arrstr.h>
#include <wx/panel.h>

#include <functional>
#include <vector>

class wxListCtrl;
class wxListEvent;

namespace szk
{
class TPorownajPrzyjeciaTB;

class TPRapListaPorownan : public wxPanel
{
public:
    enum class Kind
    {
        Periods, // "Data1", "Data2"
        Dates,   // "Data"
    };
    // Asks for the values of a row: the row's own values when it is
    // edited, none for a new one; false when the operator cancelled.
    using Asker = std::function<bool(const wxArrayString* current, wxArrayString& values)>;

    TPRapListaPorownan(wxWindow* parent, Kind kind, Asker asker);

    // The rows' values in list order.
    std::vector<wxArrayString> GetRows() const;
    // Appends a row; false, after the message, when its values are listed.
    bool AppendRow(const wxArrayString& values);
    // Writes the values into the row; false, after the message, when another
    // row holds them.
    bool ReplaceRow(long row, const wxArrayString& values);

    void AddRow();
    void EditRow();
    // Deletes the remembered row; nothing without one.
    void DeleteRow();

    void SetRememberedRow(long row) { remembered = row; }
    long GetRememberedRow() const { return remembered; }
    wxListCtrl* GetList() const { return list; }
    TPorownajPrzyjeciaTB* GetToolBar() const { return toolbar; }

private:
    bool IsUnique(const wxArrayString& values, long excluded) const;
    wxArrayString RowValues(long row) const;
    void Renumber();

    void OnListSelected(wxListEvent& event);
    void OnListRightClick(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);

    Kind kind;
    Asker asker;
    TPorownajPrzyjeciaTB* toolbar = nullptr;
    wxListCtrl* list = nullptr;
    long remembered = -1;
};
} // namespace szk
