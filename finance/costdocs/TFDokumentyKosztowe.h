// Register of cost documents: the documents of a date range in the cities
// the operator works for, filtered by city, type and (without the right to
// see everybody's) author. Adds, edits, views, approves, controls, deletes,
// restores and prints them; the engine checks every right again.
#pragma once
#include "controls/SessionDatePicker.h"
#include "finance/costdocs/CostDocumentRules.h"
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListEvent;
class wxMenu;
class wxToolBar;

namespace szk
{
class TListaToolBar;
class TPMiastoOperatoraWybor;
class wxXmlComboBox;
class wxXmlVirtListCtrl;

enum CostRegisterId
{
    CostRegisterSpecialTool = 99,
    CostRegisterShowDeleted = 100,
    CostRegisterRestore = 101,
    CostRegisterTypeChoice = 1000,
    CostRegisterList = 7,
};

class TFDokumentyKosztowe : public wxDialog
{
public:
    TFDokumentyKosztowe(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The first load; the register is shown only when it succeeds.
    bool Refresh();
    bool LoadForCity(long cityId);
    bool ApplyFilters();
    void OnCityChosen();
    void OnTypeChosen();
    void OnShowDeleted();

    void AddDocument();
    void EditDocument();
    void ViewDocument();
    void OnApprove();
    void OnControl();
    void DeleteDocument();
    void OnRestore();
    void OnPrint();
    void OnTypeSettings();
    bool CanEditSelected();

    // The filters of the next load (dates as the pickers hold them).
    CostDocumentFilter Filter() const;
    wxXmlVirtListCtrl* GetList() const { return list; }
    TListaToolBar* GetToolbar() const { return toolbar; }
    wxToolBar* GetSpecialBar() const { return specialBar; }
    TPMiastoOperatoraWybor* GetCityPanel() const { return cityPanel; }
    wxXmlComboBox* GetTypeChoice() const { return typeChoice; }
    SessionDatePicker* GetFromPicker() const { return fromPicker; }
    SessionDatePicker* GetToPicker() const { return toPicker; }
    long GetCurrentCity() const { return currentCity; }
    bool IsShowingDeleted() const { return showDeleted; }
    const wxArrayString& GetTypeItems() const { return typeItems; }

private:
    bool LoadTypes();
    void SetAuthorFilter();
    // The chosen row found in the answer; false after a message.
    bool LocateSelected(long& id);
    // Approve or control: their preconditions, then the dialog.
    void OpenForMark(bool approve);

    long currentCity = 0;
    bool seeAll = false;
    long authorFilter = 0;
    long typeFilter = 0;
    bool showDeleted = false;
    wxArrayString typeItems;
    wxString typeIdList;

    wxToolBar* specialBar = nullptr;
    wxMenu* specialMenu = nullptr;
    TListaToolBar* toolbar = nullptr;
    TPMiastoOperatoraWybor* cityPanel = nullptr;
    SessionDatePicker* fromPicker = nullptr;
    SessionDatePicker* toPicker = nullptr;
    wxXmlComboBox* typeChoice = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
};

// "Finanse/Dokumenty kosztowe".
void OpenCostDocumentRegister(wxWindow* parent);
} // namespace szk
