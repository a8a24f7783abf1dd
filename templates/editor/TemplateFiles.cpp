/*
 * Converts template texts between files and wxString and refuses what windows-1250 cannot hold.
 * Two tables made on first use, byte to character and its inverse, serve both directions. Reading
 * loads the raw bytes and hands them to the decoder; writing encodes the whole text before the
 * file is opened. On failure the output text or bytes keep their earlier value and error holds the
 * message.
 */
#include "templates/editor/TemplateFiles.h"
#include "core/XmlTextHelpers.h"
#include <array>
#include <map>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Characters of windows-1250 by their code; 0 for the codes it leaves empty.
const std::array<wchar_t, 256>& CodePage()
{
    static const std::array<wchar_t, 256> table = []
    {
        std::array<wchar_t, 256> t{};
        wxCSConv conv("windows-1250");
        for (int b = 0; b < 256; ++b)
        {
            const char byte[2] = {char(b), 0};
            const wxString c(byte, conv, 1);
            // A byte the converter cannot map gives an empty string, so its entry becomes 0, the
            // mark for no character.
            t[b] = c.length() == 1 ? wchar_t(c[0].GetValue()) : 0;
        }
        // Zero is the mark for an unmapped byte, so a NUL byte in a file is refused as well.
        t[0] = 0;
        return t;
    }();
    return table;
}

const std::map<wchar_t, unsigned char>& Codes()
{
    static const std::map<wchar_t, unsigned char> codes = []
    {
        std::map<wchar_t, unsigned char> m;
        const auto& page = CodePage();
        // Starting at 1 and skipping empty codes keeps 0 out of the keys, so a NUL character is
        // refused on encoding. Byte 0xB9 stands for U+0105, which gives the entry U+0105 to 0xB9.
        for (int b = 1; b < 256; ++b)
            if (page[b] != 0)
                m.emplace(page[b], static_cast<unsigned char>(b));
        return m;
    }();
    return codes;
}

wxString Missing(wxUniChar c, size_t line)
{
    return wxString::Format(_("Znak \"%s\" (U+%04X) w wierszu %zu nie ma odpowiednika w stronie kodowej "
                              "windows-1250"),
                            wxString(c), unsigned(c.GetValue()), line);
}

// The first character of the text windows-1250 lacks, as a message; empty
// when there is none.
wxString FirstMissing(const wxString& text)
{
    const auto& codes = Codes();
    size_t line = 1;
    for (wxUniChar c : text)
    {
        if (c == '\n')
            ++line;
        if (c == '\0' || codes.find(wchar_t(c.GetValue())) == codes.end())
            return Missing(c, line);
    }
    return wxString();
}
} // namespace SZK_LOCAL
} // namespace

bool DecodeTemplateFile(const std::string& bytes, wxString& text, wxString& error)
{
    static const std::string bom = "\xEF\xBB\xBF";
    // Input shorter than the mark compares unequal and takes the windows-1250 path, so an empty
    // file decodes to an empty text.
    if (bytes.compare(0, bom.size(), bom) == 0)
    {
        const std::string body = bytes.substr(bom.size());
        const wxString decoded = wxString::FromUTF8(body.data(), body.size());
        // FromUTF8 returns an empty string for invalid input, so an empty result is an error
        // unless nothing followed the mark.
        if (decoded.empty() && !body.empty())
        {
            error = _("Plik oznaczony jako UTF-8 zawiera niepoprawne znaki");
            return false;
        }
        // Valid UTF-8 can still hold characters that EncodeTemplateFile would refuse later, so
        // they are rejected on reading.
        error = SZK_LOCAL::FirstMissing(decoded);
        if (!error.empty())
            return false;
        text = decoded;
        return true;
    }
    const auto& page = SZK_LOCAL::CodePage();
    wxString decoded;
    decoded.reserve(bytes.size());
    size_t line = 1;
    // The loop variable is unsigned because bytes from 0x80 up would become negative indexes where
    // char is signed.
    for (unsigned char b : bytes)
    {
        if (b == '\n')
            ++line;
        if (page[b] == 0)
        {
            error =
                wxString::Format(_("Bajt 0x%02X w wierszu %zu nie jest znakiem strony kodowej windows-1250"),
                                 unsigned(b), line);
            return false;
        }
        decoded += page[b];
    }
    text = decoded;
    return true;
}

bool EncodeTemplateFile(const wxString& text, std::string& bytes, wxString& error)
{
    const auto& codes = SZK_LOCAL::Codes();
    std::string out;
    out.reserve(text.length());
    size_t line = 1;
    for (wxUniChar c : text)
    {
        if (c == '\n')
            ++line;
        const auto it = codes.find(wchar_t(c.GetValue()));
        if (it == codes.end())
        {
            error = SZK_LOCAL::Missing(c, line);
            return false;
        }
        out += char(it->second);
    }
    // The result is handed over once the whole text has passed, so a refused text leaves bytes as
    // they were.
    bytes.swap(out);
    return true;
}

bool ReadTemplateFile(const wxString& path, wxString& text, wxString& error)
{
    wxLogNull quiet; // the reason is told by the caller's message
    wxFFile file;
    // With no such file the object stays closed and the length below becomes -1, the same as after
    // a failed open.
    if (wxFileName::FileExists(path))
        file.Open(path, "rb");
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    std::string bytes(length > 0 ? size_t(length) : 0, '\0');
    // Length 0 is a valid empty file and skips the read; a short read counts as a failure.
    if (length < 0 || (length > 0 && file.Read(bytes.data(), bytes.size()) != bytes.size()))
    {
        error = wxString::Format(_("Nie można odczytać pliku %s"), path);
        return false;
    }
    return DecodeTemplateFile(bytes, text, error);
}

bool WriteTemplateFile(const wxString& path, const wxString& text, wxString& error)
{
    std::string bytes;
    // Encoding comes first because opening with "wb" empties an existing file; a refused character
    // must not cost the old content.
    if (!EncodeTemplateFile(text, bytes, error))
        return false;
    wxLogNull quiet;
    wxFFile file(path, "wb");
    // Close is part of the test because buffered data may reach the disk only then, so a write
    // error can first show up there.
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close())
    {
        error = wxString::Format(_("Nie można zapisać pliku %s"), path);
        return false;
    }
    return true;
}

wxString CdataElement(const wxString& name, const wxString& text)
{
    // The name is put in as it stands and must be a valid element name; the escaping covers the
    // text alone.
    return "<" + name + "><![CDATA[" + EscapeCdataEnd(text) + "]]></" + name + ">";
}

wxString TemplateTextFileFilter(int format)
{
    switch (format)
    {
    case 4:
        return _("Pliki formularzy (*.form)|*.form");
    case 5:
        return _("Pliki tekstowe (*.txt)|*.txt");
    // Code 1 and unknown codes end up here.
    default:
        return _("Pliki html (*.html)|*.html");
    }
}

wxString TemplateFieldsFileFilter()
{
    return _("Pliki xml (*.xml)|*.xml");
}
} // namespace szk
