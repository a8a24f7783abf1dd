// One scanned document that is either an image or a PDF file: an image
// panel and a PDF viewer, one of them shown according to the mode.
#pragma once
#include <wx/image.h>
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
    // Loads the chosen file, a PDF file or a picture as its first bytes say;
    // false leaves the mode and the document.
    bool OpenFile(const wxString& path);
    // The document shown now is the stored one (after it was set from its
    // stored text); IsModified tells whether another has been loaded since.
    void MarkStored();
    bool IsModified() const;

    TPImage* GetImagePanel() const { return imagePanel; }
    TPPdf* GetPdfViewer() const { return pdfViewer; }

private:
    void NudgeParent();

    int mode = ModeImage;
    int storedMode = -1;
    wxImage storedImage;
    wxString storedPdfFile;
    TPImage* imagePanel = nullptr;
    TPPdf* pdfViewer = nullptr;
};
} // namespace szk
