// The enrolments found on the web site (TWWW_Wyszukaj): filtered by a field,
// exported to the spreadsheet with each enrolment's details, and one of them
// imported into a new learner in the adult-learner window, which stays
// beside this list until it is saved or closed.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <memory>
#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxTextCtrl;

namespace szk
{
class wxXmlVirtListCtrl;

class TWWW_Lista : public wxDialog
{
public:
    enum
    {
        ImportButtonId = 1,
        ListId = 2,
        FilterButtonId = 3,
        ExportButtonId = 4,
    };

    TWWW_Lista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The search's rows (kept by the search dialog, which outlives this one)
    // and the site number.
    void SetData(TEngineRecordset* table, int site);
    void ImportSelected();
    void ExportToSpreadsheet();
    void OnFilterButton(wxCommandEvent& event);
    bool ApplyFilter();
    void ClearFilter();
    void OnImportClosed(int endCode);
    int GetImportsUnderWay() const { return importsUnderWay; }

    wxXmlVirtListCtrl* GetList() const { return list; }
    wxComboBox* GetCriterion() const { return criterion; }
    wxTextCtrl* GetFilterValue() const { return filterValue; }
    wxButton* GetFilterButton() const { return filterButton; }
    wxButton* GetExportButton() const { return exportButton; }

private:
    void OnCloseRequest(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnListKey(wxKeyEvent& event);
    bool RefuseWhileImporting();
    void End(int code);

    wxXmlVirtListCtrl* list = nullptr;
    wxComboBox* criterion = nullptr;
    wxTextCtrl* filterValue = nullptr;
    wxButton* filterButton = nullptr;
    wxButton* exportButton = nullptr;
    TEngineRecordset* table = nullptr;
    TEngineQuery details;
    std::unique_ptr<TEngineRecordset> marketing;
    int site = 1;
    int importsUnderWay = 0;
};
} // namespace szk
