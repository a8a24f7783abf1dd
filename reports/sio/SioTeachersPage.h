// The page of the SIO teachers' report: its title, its group and the
// teachers in a virtual list (the rows stay with the page, the list asks for
// those in sight), with the report's data kept for "Plik/Zapisz" as
// "raport SIO (*.xml)". The page's HTML (the printout, the saved or copied
// page) is made from the rows when it is first asked for.
#pragma once
#include "lists/TProgressStrip.h"
#include "reports/sio/KeptReportPage.h"
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class wxStaticText;
class wxXmlNode;

namespace szk
{
class TCellListView;
class TLightTableRows;

class SioTeachersPage : public wxPanel, public KeptReportPage
{
public:
    static constexpr int kColumns = 6;

    explicit SioTeachersPage(wxWindow* parent);
    ~SioTeachersPage() override;

    // Runs the report's command with the page on the screen, its progress
    // on a strip over the page; the rows, the page and the report's data
    // from the answer when it is done.
    TProgressStrip::Outcome Fill(const wxString& command);
    TProgressStrip* GetProgressStrip() const { return progress; }
    TCellListView* GetList() const { return list; }
    wxStaticText* GetGroupLine() const { return groupLine; }

    long GetRowCount() const { return rowCount; }
    wxString GetCell(long row, int column) const;
    // The report's data as the SIO file is filled from it.
    const std::string& GetReportData();
    // Saves the page as the operator chooses: an SIO file (extension "xml",
    // any case) is filled from the report's data, anything else gets the
    // page's HTML.
    bool Save() override;
    // Fills the SIO file's staff; false when nothing was written (the
    // reason shown).
    bool ExportTo(const wxString& path);

    // The title, the group and the rows, cells by tabs.
    wxString GetText() override;
    // The selected rows so.
    wxString GetSelectedText() override;
    void SelectAll() override;
    wxString GetHtml() override;
    bool Clear() override { return true; }
    wxWindow* GetWindow() override { return this; }

private:
    // Reads the rows where they lie in the answer's text, the report's data
    // kept as text; false when the answer is of another form.
    bool ReadInPlace();
    // The rows and the report's data from the answer parsed in full.
    void ReadParsed();
    void ShowRows(const wxString& group);
    wxString RowText(long row) const;

    wxStaticText* title = nullptr;
    wxStaticText* groupLine = nullptr;
    wxStaticText* noneLine = nullptr;
    TCellListView* list = nullptr;
    TProgressStrip* progress = nullptr;
    long rowCount = 0;
    // The answer's text; the rows read where they lie in it (their handles
    // in a table of their own) or, for an answer of another form, row by
    // row, kColumns cells each.
    wxString answerText;
    std::unique_ptr<TLightTableRows> lightRows;
    std::unique_ptr<wxXmlNode> lightTable;
    std::vector<wxString> cells;
    // The answer's data until it is first written out: parsed, or where its
    // text lies in the answer's text.
    std::unique_ptr<wxXmlNode> data;
    size_t dataFrom = 0;
    size_t dataLength = 0;
    std::string reportData;
    wxString html;
};
} // namespace szk
