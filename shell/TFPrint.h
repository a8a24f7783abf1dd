// The printout viewer: shows an HTML printout, prints it with or without the
// print dialog, previews it, changes the page set-up and the font size, adds
// a comment and remembers the page settings per printout title.
#pragma once
#include <wx/dialog.h>

class wxHtmlWindow;
class wxToolBar;

namespace szk
{
class PrinterSettings;
class TFPrintPrev;

class TFPrint : public wxDialog
{
public:
    // Tool ids.
    static constexpr int ToolPrintDirect = 3;
    static constexpr int ToolPreview = 4;
    static constexpr int ToolPageSetup = 5;
    static constexpr int ToolRemember = 8;
    static constexpr int ToolForget = 9;
    static constexpr int ToolFontSize = 10;
    static constexpr int ToolComment = 11;

    TFPrint(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_DIALOG_STYLE);
    ~TFPrint() override;

    void SetDialogTitle(const wxString& title);
    void SetPagePreset(int preset, int copies);
    // Shows the text, then applies the settings remembered for its title.
    void SetHtml(const wxString& html);
    void SetPrinterSettings(const PrinterSettings& settings);

    // Prints with the print dialog (unless a direct print cleared it) and ends
    // the dialog with wxID_OK on success, wxID_CANCEL otherwise.
    virtual bool Print();
    // Prints without the print dialog; the dialog stays open.
    virtual bool PrintDirect();

    // The tools' actions.
    void RememberSettings();
    void ForgetSettings();
    void PageSetup();
    // Font size n: HTML font sizes n+2 to n+8 points.
    void ApplyFontSize(int size);
    void AskFontSize();
    void Preview();
    // Position 0 start, 1 end; false when the body tag was not found.
    bool AddComment(const wxString& comment, int position);
    void AskComment();
    // Writes the kept text as an HTML file (windows-1250).
    bool SaveHtml(const wxString& path) const;

    const wxString& GetHtml() const { return html; }
    // The printout's TITLE.
    wxString GetPageTitle() const;
    int GetFontSize() const { return fontSize; }
    const int* GetFontSizes() const { return fontSizes; }
    TFPrintPrev* GetPrinting() const { return printing; }
    wxToolBar* GetToolBar() const { return toolbar; }
    wxHtmlWindow* GetHtmlWindow() const { return htmlWindow; }

    // Folds transverse and small paper ids of the page set-up into the plain ones.
    static int FoldPaperId(int paperId);
    // The text with the comment (already HTML) placed after the body start tag
    // (position 0) or before the body end tag (1); empty when not found.
    static wxString InsertComment(const wxString& html, const wxString& comment, int position);

protected:
    int fontSize = 3;
    wxToolBar* toolbar = nullptr;
    wxHtmlWindow* htmlWindow = nullptr;
    TFPrintPrev* printing = nullptr;
    wxString html;
    int fontSizes[7] = {0, 0, 0, 0, 0, 0, 0};
    // The remembered settings' change counter as read ("0": none stored),
    // sent with the next save.
    wxString settingsCounter = "0";

    // Ends a modal viewer; hides one shown without modality.
    void Finish(int code);

private:
    void LoadRememberedSettings();
    void OnTool(wxCommandEvent& event);
};

// Viewer with an empty title, the preset and the copies, shown modally.
void ShowHtmlPrintout(wxWindow* parent, const wxString& html, int preset, int copies);
// Viewer with an empty title and the record's page settings, shown modally.
void ShowHtmlPrintoutWithSettings(wxWindow* parent, const wxString& html, const PrinterSettings& settings);
// Makes the viewer the printout viewer of the list bases (at start-up).
void RegisterPrintoutViewer();
} // namespace szk
