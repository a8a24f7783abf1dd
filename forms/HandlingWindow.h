// The frame of the windows that handle contacts with people (the leavers',
// the web site's enrolments and enquiries): the row of the data's range
// (days, status, city, "Odśwież"), the row of the text filter over the list,
// the list of records, the menu items and tools of the record actions and
// the cities the operator works for. Each window adds its list's source,
// its columns and what the actions do.
#pragma once

#include <initializer_list>
#include <vector>
#include <wx/frame.h>

class wxButton;
class wxComboBox;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxTextCtrl;
class wxToolBar;

namespace szk
{
class SessionDatePicker;
class wxXmlVirtListCtrl;

class HandlingWindow : public wxFrame
{
public:
    enum
    {
        FilterButtonId = 4,
        ListId = 7,
        RefreshButtonId = 13,
        DownloadId = 100,
        ReviewId = 101,
        StatusChangeId = 102,
        MailId = 103,
        CommentId = 104,
        StatusListId = 105,
        NextContactId = 106,
        SmsId = 107,
        RecipientsId = 108,
        OptionsId = 109,
        CallId = 110,
    };

    // The city of a category path: its part before the first "/" (the whole
    // path when that part is empty).
    static wxString CityOfPath(const wxString& path);

    // The list filtered by the chosen criterion and the typed value; false
    // (refused, the control to fill focused) when either is missing.
    bool ApplyFilter();
    // No filter: the filter row open to a new one.
    void ClearFilter();

    wxXmlVirtListCtrl* GetList() const { return list; }
    wxComboBox* GetStatusCombo() const { return statusCombo; }
    wxComboBox* GetCityCombo() const { return cityCombo; }
    wxComboBox* GetFilterField() const { return filterField; }
    wxTextCtrl* GetFilterText() const { return filterText; }
    wxButton* GetFilterButton() const { return filterButton; }
    SessionDatePicker* GetStartPicker() const { return startPicker; }
    SessionDatePicker* GetEndPicker() const { return endPicker; }
    const std::vector<wxString>& GetCities() const { return cities; }

protected:
    HandlingWindow(wxWindow* parent, wxWindowID id, const wxSize& size);

    // The field the criterion at a place of the filter's combo filters by.
    virtual wxString CriterionField(int at) const = 0;

    // Fills the panels of the range row and of the filter row (criteria:
    // their untranslated captions) and makes the list. A combo height of -1
    // keeps the combos' own; a fixed one leaves them unmeasured.
    void BuildRows(wxPanel* upper, wxPanel* lower, std::initializer_list<const wchar_t*> criteria,
                   int comboHeight);
    // The two rows and the list in the frame's sizer, under the tools when
    // they are a window of their own (nullptr: the frame's toolbar).
    void LayOut(wxPanel* upper, wxPanel* lower, wxWindow* tools);
    // The record actions' menu ("Przegląd danych" ... "Zmiana daty
    // następnego kontaktu"), "Zadzwoń" when the operator may call.
    wxMenu* RecordMenu(bool mayCall) const;
    // "Ustawienia" on the bar when shown: the status list, the quick
    // notifications' recipients and options, each when given.
    static void AppendSettingsMenu(wxMenuBar* bar, bool shown, bool statusList, bool recipients,
                                   bool options);
    // The record actions' tools, realized.
    static void AddRecordTools(wxToolBar* tools, const wxString& reviewCaption, bool mayCall);
    // The filter button and the actions on the current row, which wait
    // while several rows are chosen.
    void BindCommon();

    // The operator's assigned cities, else every top-level branch of the
    // group tree; false when a command failed.
    bool LoadCities(long operatorId, bool showMessages);
    // The list places of the selected rows, in list order.
    std::vector<long> SelectedRows() const;
    // Writes a field of the record of a key and repaints the list.
    void WriteBack(const wxString& key, long id, const wxString& field, const wxString& value);
    static void Refuse(wxWindow* parent, const wxString& text);
    // After the choices of the rows were filled anew: a shown window grows to
    // its rows when a longer text widened one (else its last controls are
    // squeezed to nothing).
    void KeepRowsWhole();

    std::vector<wxString> cities;
    // The cities are the operator's own, not all of them.
    bool restricted = false;

    SessionDatePicker* startPicker = nullptr;
    SessionDatePicker* endPicker = nullptr;
    wxComboBox* statusCombo = nullptr;
    wxComboBox* cityCombo = nullptr;
    wxComboBox* filterField = nullptr;
    wxTextCtrl* filterText = nullptr;
    wxButton* filterButton = nullptr;
    wxXmlVirtListCtrl* list = nullptr;

private:
    bool LoadAllCities(bool showMessages);
    void OnFilterButton(wxCommandEvent& event);
};
} // namespace szk
