// One scanned document that is either an image or a PDF file: an image
// panel and a PDF viewer, one of them shown according to the mode.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TPImage;
class TPPdf;

class TPImgPdf : public wxPanel
{
public:
    enum Mode
    {
        ModeImage = 0,
        ModePdf = 1,
    };

    TPImgPdf(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    void SetMode(int mode);
    int GetMode() const { return mode; }
    void FitToWindow();
    void SetKeepProportions(bool keep);
    bool HasDocument() const;
    wxString GetDocumentBase64();
    void SetDocumentBase64(const wxString& text);
    void SetRecordId(long id);
    long GetRecordId() const;
    // Asks for an image or PDF file and shows it in the matching mode.
    void Open();
    // Loads the chosen file; false leaves the mode and the document.
    bool OpenFile(const wxString& path);

    TPImage* GetImagePanel() const { return imagePanel; }
    TPPdf* GetPdfViewer() const { return pdfViewer; }

private:
    void NudgeParent();

    int mode = ModeImage;
    TPImage* imagePanel = nullptr;
    TPPdf* pdfViewer = nullptr;
};
} // namespace szk
