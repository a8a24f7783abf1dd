#include "core/ImageHandlers.h"
#include <memory>
#include <wx/image.h>
#include <wx/imagtiff.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Stands for the toolkit's TIFF handler under its name, extensions and type,
// and hands each read or write to one made at the first.
class LateTiffHandler : public wxImageHandler
{
public:
    LateTiffHandler()
    {
        m_name = "TIFF file";
        m_extension = "tif";
        m_altExtensions.Add("tiff");
        m_type = wxBITMAP_TYPE_TIFF;
        m_mime = "image/tiff";
    }

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        return Handler().LoadFile(image, stream, verbose, index);
    }
    bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose) override
    {
        return Handler().SaveFile(image, stream, verbose);
    }

protected:
    int DoGetImageCount(wxInputStream& stream) override { return Handler().GetImageCount(stream); }
    // The byte order mark a TIFF file starts with, as the toolkit checks it.
    bool DoCanRead(wxInputStream& stream) override
    {
        unsigned char header[2];
        if (!stream.Read(header, sizeof header))
            return false;
        return (header[0] == 'I' && header[1] == 'I') || (header[0] == 'M' && header[1] == 'M');
    }

private:
    wxTIFFHandler& Handler()
    {
        if (!handler)
            handler = std::make_unique<wxTIFFHandler>();
        return *handler;
    }

    std::unique_ptr<wxTIFFHandler> handler;
};
} // namespace SZK_LOCAL
} // namespace

void AddImageHandlers()
{
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new SZK_LOCAL::LateTiffHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxImage::AddHandler(new wxPNMHandler);
    wxImage::AddHandler(new wxPCXHandler);
    wxImage::AddHandler(new wxIFFHandler);
    wxImage::AddHandler(new wxICOHandler);
    wxImage::AddHandler(new wxCURHandler);
    wxImage::AddHandler(new wxANIHandler);
    wxImage::AddHandler(new wxTGAHandler);
    wxImage::AddHandler(new wxXPMHandler);
}
} // namespace szk
