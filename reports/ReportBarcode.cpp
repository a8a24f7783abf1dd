/*
 * Turns barcode content into a PNG file and hands back its path. The path is derived first, from a
 * digest of content, size and type, so a picture already on disk is returned without touching
 * zint. Otherwise zint is loaded at run time and encodes the content into a bitmap in memory,
 * which wxImage saves as PNG. Failures come back as an empty path with a text in error.
 */
#include "reports/ReportBarcode.h"
#include "ZintLibrary.h"
#include "core/ProgramTempFolder.h"
#include <dlfcn.h>
#include <nettle/md5.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <zint.h>

namespace szk
{
namespace
{
// The document's barcode type numbers.
struct BarcodeType
{
    int type;
    int symbology;
};
const BarcodeType kTypes[] = {
    {0, BARCODE_CODE128}, {1, BARCODE_EANX},       {2, BARCODE_QRCODE}, {3, BARCODE_CODE39},
    {4, BARCODE_EAN128},  {5, BARCODE_DATAMATRIX}, {6, BARCODE_PDF417}, {7, BARCODE_C25INTER},
    {8, BARCODE_UPCA},    {9, BARCODE_EAN14},
};

// A type outside the table falls back to Code 128: 5 gives BARCODE_DATAMATRIX, 42 gives
// BARCODE_CODE128.
int Symbology(int type)
{
    for (const auto& row : kTypes)
        if (row.type == type)
            return row.symbology;
    return BARCODE_CODE128;
}

namespace SZK_LOCAL
{
// The barcode library is opened at the first barcode made, not at every
// start; after a failure the next barcode tries again.
struct BarcodeLibrary
{
    // The pointer types are taken from zint.h through decltype, which evaluates nothing, so they
    // match the header without the program linking to the functions.
    decltype(&::ZBarcode_Create) create = nullptr;
    decltype(&::ZBarcode_Encode_and_Buffer) encode = nullptr;
    decltype(&::ZBarcode_Delete) remove = nullptr;

    bool Loaded() const { return create && encode && remove; }
};

const BarcodeLibrary* Barcodes()
{
    static BarcodeLibrary library;
    if (library.Loaded())
        return &library;
    void* handle = dlopen(SZK_ZINT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    // Filled apart from the static copy, so a library that lacks one of the three functions is
    // closed again and leaves no half-set table behind.
    BarcodeLibrary loaded;
    loaded.create = reinterpret_cast<decltype(loaded.create)>(dlsym(handle, "ZBarcode_Create"));
    loaded.encode = reinterpret_cast<decltype(loaded.encode)>(dlsym(handle, "ZBarcode_Encode_and_Buffer"));
    loaded.remove = reinterpret_cast<decltype(loaded.remove)>(dlsym(handle, "ZBarcode_Delete"));
    if (!loaded.Loaded())
    {
        dlclose(handle);
        return nullptr;
    }
    library = loaded;
    return &library;
}
} // namespace SZK_LOCAL

wxString Md5Hex(const std::string& bytes)
{
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, sizeof digest, digest);
    wxString hex;
    // Two digits a byte keep leading zeros: 0x0a gives "0a", and the result has 32 characters.
    for (uint8_t byte : digest)
        hex += wxString::Format("%02x", unsigned(byte));
    return hex;
}
} // namespace

wxString BarcodePicturePath(const wxString& content, long width, long height, int type)
{
    const wxString folder = ProgramTempFolder();
    if (folder.empty())
        return wxString();
    // Content 123 at 40 by 20 with type 0 gives the key 123_40_20_0.
    const wxString key = wxString::Format("%s_%ld_%ld_%d", content, width, height, type);
    const wxCharBuffer bytes = key.mb_str(wxCSConv(wxFONTENCODING_CP1250));
    return wxFileName(folder, "bc" + Md5Hex(bytes.data() ? bytes.data() : "") + ".png").GetFullPath();
}

wxString MakeBarcodePicture(const wxString& content, long width, long height, int type, wxString& error)
{
    error.clear();
    const wxString path = BarcodePicturePath(content, width, height, type);
    if (path.empty())
    {
        error = "Brak folderu plików tymczasowych.";
        return wxString();
    }
    if (wxFileExists(path))
        return path;
    const SZK_LOCAL::BarcodeLibrary* library = SZK_LOCAL::Barcodes();
    if (!library)
    {
        error =
            wxString::Format(_(L"Nie można załadować biblioteki kodów kreskowych (%s)."), SZK_ZINT_LIBRARY);
        return wxString();
    }
    zint_symbol* symbol = library->create();
    if (!symbol)
    {
        error = "Brak pamięci.";
        return wxString();
    }
    symbol->symbology = Symbology(type);
    // Tells zint that the input is UTF-8, which is what utf8_str delivers below; the two must
    // agree.
    symbol->input_mode = UNICODE_MODE;
    symbol->scale = 2;
    const wxScopedCharBuffer data = content.utf8_str();
    int result =
        library->encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), int(data.length()), 0);
    wxString made;
    // Codes below ZINT_ERROR are warnings, and their bitmap is still used. The error text is
    // copied here because the symbol is freed below.
    if (result >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        error = wxString::FromUTF8(symbol->errtxt);
    else
    {
        const int w = symbol->bitmap_width, h = symbol->bitmap_height;
        wxImage picture(w, h, false);
        // Both sides hold three bytes a pixel, row after row, so 100 by 50 pixels copy 15000
        // bytes.
        std::copy(symbol->bitmap, symbol->bitmap + size_t(w) * size_t(h) * 3, picture.GetData());
        wxLogNull quiet;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (picture.SaveFile(path, wxBITMAP_TYPE_PNG))
            made = path;
        else
            error = "Nie można zapisać obrazu kodu kreskowego.";
    }
    library->remove(symbol);
    return made;
}
} // namespace szk
