// Panel through which a scanned document is looked at: its toolbar above an
// image window. Owners exchange the image as the Base64 text of PNG bytes.
#pragma once
#include <wx/image.h>
#include <wx/panel.h>

namespace szk
{
class TImageWindow;
class TPIToolbar;

class TPImage : public wxPanel
{
public:
    TPImage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);

    wxString GetImageBase64();
    void SetImageBase64(const wxString& text);
    void ShowFile(const wxString& path);
    TImageWindow* GetImageWindow() const { return imageWindow; }
    void ResetViewSize();
    void SetKeepProportions(bool keep);
    bool HasImage() const;
    void SetRecordId(long id) { recordId = id; }
    long GetRecordId() const { return recordId; }

    // The file dialogs' filters: pairs of a caption and its patterns, joined
    // by "|" with none after the last pattern.
    static wxString OpenFilter(bool withPdf);
    static wxString SaveFilter();

    // Printed size of an image: 693 wide at most, 980 high at most; a height
    // of 0 means none is given.
    static wxSize PrintSize(const wxSize& image);
    static wxString PrintHtml(const wxString& file, const wxSize& printSize);

private:
    void OnCommand(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void Open();
    void Print(const wxImage& image, const wxString& emptyMessage);
    void Save(const wxImage& image, const wxString& emptyMessage);

    int printWidth = 693;
    int printHeight = 0;
    wxString printFile;
    long recordId = 0;
    TPIToolbar* toolbar = nullptr;
    TImageWindow* imageWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
