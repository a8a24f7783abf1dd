// Self-contained grid that runs its own command and shows the answer in a
// plain string table with a "L.p." column; sorts by a clicked header.
#pragma once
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

    wxString ToCsv();
    wxString ToHtmlPage();
    // Appends the CSV text to the file (created when missing), in windows-1250.
    void SaveCsv(const wxString& path);

    void BuildColumns();
    void Populate();
    void ApplyColumnWidths();

    const wxString& GetCommand() const { return command; }
    long GetSelectedId() const { return selectedId; }
    int GetSelectedRow() const { return selectedRow; }
    const std::vector<wxString>& GetIds() const { return ids; }
    TEngineRecordset* GetRecordset() const { return recordset; }

    bool autoSize = false;
    bool quiet = false;
    bool sortLocked = false;
    wxString sortKey;

protected:
    void OnLabelLeftClick(wxGridEvent& event);

    wxString command;
    wxString keyField;
    wxString columnList;
    wxString columnWidths;
    long selectedId = 0;
    int selectedRow = -1;
    std::unique_ptr<wxXmlNode> answer;
    std::unique_ptr<TEngineRecordset> ownRecordset;
    TEngineRecordset* recordset = nullptr;
    wxString rowFilter;
    std::vector<wxString> ids;

private:
    void InitCtrl();
    void AttachOwn();
    wxString answerText;
    wxGridStringTable* stringTable = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxXmlGridCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
