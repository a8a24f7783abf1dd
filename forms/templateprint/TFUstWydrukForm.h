// "Ustawienia wydruku": prints a form document shifted and scaled so that
// its text falls into the boxes of a pre-printed form. It may ask a question
// first and records the printout by a save command once it was printed.
#pragma once
#include "core/PrintDocumentHook.h"
#include <wx/dialog.h>

class wxTextCtrl;
class wxXmlNode;

namespace szk
{
class TPrintToolbar;

class TFUstWydrukForm : public wxDialog
{
public:
    TFUstWydrukForm(wxWindow* parent, wxWindowID id = -1, const wxString& title = wxString(),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // The element whose children are the print template (not owned).
    void SetDocument(const wxXmlNode* node) { document = node; }
    const wxXmlNode* GetDocument() const { return document; }
    void SetQuestion(const wxString& text) { question = text; }
    // Only the preview is offered: the print tool is greyed and a print
    // does nothing.
    void SetPreviewOnly();
    bool IsPreviewOnly() const { return previewOnly; }
    void SetSaveCommand(const wxString& text) { saveCommand = text; }
    void SetHelp(long textId, const wxString& html);
    // This dialog's prints only: the page set-up other printouts share stays.
    void ApplyPageSettings(const PrinterSettings& settings);
    // The pages go into this PDF file instead of a printer.
    void SetOutputFile(const wxString& path) { options.pdfFile = path; }

    // Ask, print, then record: the outcome of the print (a field holding no
    // number, a question answered no or writes switched off give Cancelled
    // before anything is printed).
    PrintOutcome PrintWithDialog(const wxXmlNode* node);
    PrintOutcome PrintDirect(const wxXmlNode* node);
    void Preview(const wxXmlNode* node, bool modal, int zoom);

    // True once the printout was printed and its save command succeeded.
    bool IsSaved() const { return saved; }
    // The three fields as the print takes them.
    PrintJobOptions GetJobOptions() const;
    wxTextCtrl* GetShiftXCtrl() const { return shiftX; }
    wxTextCtrl* GetShiftYCtrl() const { return shiftY; }
    wxTextCtrl* GetScaleCtrl() const { return scale; }
    TPrintToolbar* GetToolbar() const { return toolbar; }

    // A field's amount: comma or point, its leading number, else 0.
    static double FieldAmount(const wxString& text);

private:
    PrintOutcome Print(const wxXmlNode* node, PrintDocumentAction action);
    // False, with the field named and focused, while one holds no number.
    bool CheckAmounts();
    void OnPrint(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    bool saved = false;
    bool previewOnly = false;
    wxString saveCommand;
    wxString question;
    long helpTextId = 0;
    wxString helpHtml;
    const wxXmlNode* document = nullptr;
    PrintJobOptions options;
    TPrintToolbar* toolbar = nullptr;
    wxTextCtrl* shiftX = nullptr;
    wxTextCtrl* shiftY = nullptr;
    wxTextCtrl* scale = nullptr;
};
} // namespace szk
