// Self-contained grid, a view of a list model: its loader runs the command,
// the model arranges the rows (sorted as texts by a clicked header) and the
// grid copies what the model answers into a plain string table with a
// "L.p." column; the headers are the field names.
#pragma once
#include "controls/TListLoader.h"
#include "controls/TListModel.h"
#include <memory>
#include <vector>
#include <wx/grid.h>

class wxXmlNode;

namespace szk
{
class TEngineRecordset;

class wxXmlGridCtrl : public wxGrid
{
public:
    wxXmlGridCtrl();
    wxXmlGridCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
                  const wxString& name = wxASCII_STR(wxGridNameStr));
    ~wxXmlGridCtrl() override;

    bool Load(const wxString& command, bool showErrors = true, bool background = false);
    bool LoadWithKey(const wxString& command, const wxString& keyField, bool showErrors = true,
                     bool background = false);
    void Rerun();
    // Runs the command again and refills the rows under the same columns.
    void Requery();
    void ShowAnswer(wxXmlNode* answer);
    void AttachRecordset(TEngineRecordset* recordset);
    void AttachRecordsetWithKey(TEngineRecordset* recordset, const wxString& keyField);

    void SetKeyField(const wxString& text);
    void SetColumns(const wxString& text);
    void SetColumnWidths(const wxString& text);
    void SetRowFilter(const wxString& text);
    void SelectFromEvent(const wxGridEvent& event);

    // Appends the model's field-named CSV text to the file (created when
    // missing), in windows-1250.
    void SaveCsv(const wxString& path);

    void BuildColumns();
    void Populate();
    void ApplyColumnWidths();

    const wxString& GetCommand() const { return loader->GetCommand(); }
    long GetSelectedId() const { return selectedId; }
    int GetSelectedRow() const { return selectedRow; }
    const std::vector<wxString>& GetIds() const { return ids; }
    TEngineRecordset* GetRecordset() const { return recordset; }
    // What the grid shows; the exports of ListModelExports.h take it.
    const TListModel& GetModel() const { return model; }

    bool autoSize = false;
    bool quiet = false;
    bool sortLocked = false;
    wxString sortKey;

protected:
    void OnLabelLeftClick(wxGridEvent& event);

    // A failed command leaves the grid as it was: each run has a loader of
    // its own that replaces this one on success.
    std::unique_ptr<TListLoader> loader;
    TListModel model{TListOrder::Bytes};
    long selectedId = 0;
    int selectedRow = -1;
    TEngineRecordset* recordset = nullptr;
    wxString rowFilterText;
    std::vector<wxString> ids;

private:
    void InitCtrl();
    bool Run(wxString command, bool showErrors, bool background);
    wxGridStringTable* stringTable = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxXmlGridCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
