// The promotion overview ("Raport klasyfikacji") of a group and the groups
// below it: every pupil of the class lists of the group's current period
// with the outcome of the promotion analysis, narrowed by a filter choice; a
// pupil's grades open from the list.
#pragma once
#include "core/TEngineRecordset.h"
#include "core/TXmlTable.h"
#include "lists/TPAuiLista.h"

#include <memory>

class wxButton;
class wxTextCtrl;

namespace szk
{
class MainWindowHost;
class wxComboBoxId;

class TPRapPromocja : public TPAuiLista
{
public:
    // The filter choices, in the order the combo box offers them.
    enum Filter
    {
        FilterAdditionalTerm = 1,
        FilterResit,
        FilterIncomplete,
        FilterPassed,
        FilterNotPassed,
        FilterAll,
    };
    static constexpr int kPageId = 15100;

    TPRapPromocja();
    // The host is the main window the page belongs to: HTML handed to the
    // page goes to its first page.
    TPRapPromocja(wxWindow* parent, MainWindowHost* host, wxWindowID id = kPageId);
    ~TPRapPromocja() override;

    // Fills the page for the group; false when a command failed (its
    // message has been shown) and the page is not to be shown.
    bool Load(long groupId);
    void ApplyFilter(int filter);

    wxString GetText() override;
    bool SetHtml(const wxString& html) override;
    bool Save() override { return TPAuiLista::Save(); }
    TMainFrame* GetOwnerFrame() override { return nullptr; }
    void SetOwnerFrame(TMainFrame*) override {}
    void RememberPage() override {}
    void ForgetPage() override {}
    void RestorePage() override {}

    wxComboBoxId* GetFilterChoice() const { return filterChoice; }
    wxTextCtrl* GetPeriodField() const { return periodField; }
    wxButton* GetPeriodButton() const { return periodButton; }
    long GetPeriodId() const { return periodId; }
    TEngineRecordset& GetRows() { return rows; }

protected:
    void GetColumns() override;
    void View() override;

private:
    bool LoadClassLists();
    bool AddClassList(long classListId);

    MainWindowHost* host = nullptr;
    // True while HTML handed to the page is with the host.
    bool handingOn = false;
    long groupId = 0;
    long periodId = 0;
    std::unique_ptr<TXmlTable> table;
    TEngineRecordset rows;
    wxButton* periodButton = nullptr;
    wxTextCtrl* periodField = nullptr;
    wxComboBoxId* filterChoice = nullptr;

    wxDECLARE_DYNAMIC_CLASS(TPRapPromocja);
};
} // namespace szk
