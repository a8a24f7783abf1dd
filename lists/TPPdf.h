// Panel that shows a PDF document: its toolbar above the PDF control. Owners
// exchange the document as the Base64 text of the file's bytes.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TPdfToolbar;
class wxPdfCtrl;

class TPPdf : public wxPanel
{
public:
    TPPdf(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize);
    ~TPPdf() override;

    // On success the path becomes the file name; a failed load keeps the
    // document shown before.
    bool LoadFile(const wxString& path);
    // Writes the bytes to the panel's own private temporary file and loads it.
    bool LoadFromBase64(const wxString& text);
    wxString GetBase64() const;
    bool HasDocument() const { return !fileName.empty(); }

    void SetRecordId(long id) { recordId = id; }
    long GetRecordId() const { return recordId; }

    int GetZoom() const { return zoom; }
    const wxString& GetFileName() const { return fileName; }
    const wxString& GetTempFile() const { return tempFile; }
    wxPdfCtrl* GetPdfCtrl() const { return pdfCtrl; }
    TPdfToolbar* GetToolbar() const { return toolbar; }

private:
    void OnCommand(wxCommandEvent& event);
    void Open();

    long recordId = 0;
    int zoom = 0;
    wxString fileName;
    wxString tempFile;
    TPdfToolbar* toolbar = nullptr;
    wxPdfCtrl* pdfCtrl = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
