#include "core/ProgramLanguage.h"
#include "core/NarrowTextConv.h"
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gio/gio.h>
#include <glib.h>
#include <langinfo.h>
#include <libintl.h>
#include <string>
#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/uilocale.h>
#include <wx/version.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// GLib's catalogue and where it is bound while the start leaves it unread
// (empty when it is read).
constexpr const char* kLibraryDomain = "glib20";
// The C library's own catalogue (its error texts).
constexpr const char* kCLibraryDomain = "libc";
std::string libraryCatalogueFolder;

// GLib's catalogue holds the texts of its errors, which the start makes by
// the dozen and never shows (theme files and keys looked for and missing).
// GLib binds it at its first translated text: one made now, while the
// locale is still the start's, so that the binding after it stays.
void LeaveLibraryCatalogueUnread()
{
    GKeyFile* probe = g_key_file_new();
    GError* error = nullptr;
    g_free(g_key_file_get_value(probe, "-", "-", &error));
    if (error)
        g_error_free(error);
    g_key_file_free(probe);
    if (const char* folder = bindtextdomain(kLibraryDomain, nullptr); folder && *folder)
    {
        libraryCatalogueFolder = folder;
        bindtextdomain(kLibraryDomain, "/dev/null");
    }
}

// GIO scans its modules at the first file it opens (the theme's, at start):
// each module without the optional entry point leaves a loader error, whose
// text the C library translates by reading its whole Polish catalogue. The
// scan made now, with that catalogue unbound; no such text is shown.
void ScanFileModulesUntranslated()
{
    const char* bound = bindtextdomain(kCLibraryDomain, nullptr);
    const std::string folder = bound ? bound : "";
    bindtextdomain(kCLibraryDomain, "/dev/null");
    g_vfs_get_default();
    if (!folder.empty())
        bindtextdomain(kCLibraryDomain, folder.c_str());
}

// Whether SetUpPolishLanguage (its locale settled) left the toolkit's
// catalogue for AttachToolkitCatalogue to read.
bool catalogueToRead = false;

wxTranslations* ReadToolkitCatalogue()
{
    auto* translations = new wxTranslations;
    translations->SetLanguage("pl_PL");
    wxLogNull quiet;
    // The catalogue's own texts are English; their language left unnamed is
    // not looked up.
    if (!translations->AddCatalog("wxstd-" wxSTRINGIZE(wxMAJOR_VERSION) "." wxSTRINGIZE(wxMINOR_VERSION),
                                  wxLANGUAGE_UNKNOWN))
        translations->AddCatalog("wxstd", wxLANGUAGE_UNKNOWN);
    return translations;
}
} // namespace SZK_LOCAL
} // namespace

void ReadLibraryCatalogue()
{
    if (SZK_LOCAL::libraryCatalogueFolder.empty())
        return;
    bindtextdomain(SZK_LOCAL::kLibraryDomain, SZK_LOCAL::libraryCatalogueFolder.c_str());
    SZK_LOCAL::libraryCatalogueFolder.clear();
}

bool SetUpPolishLanguage()
{
    SZK_LOCAL::LeaveLibraryCatalogueUnread();
    // Native dialogs translate through the C library's catalogues, which
    // follow LANGUAGE before the locale's own name.
    setenv("LANGUAGE", "pl", 1);
    SZK_LOCAL::ScanFileModulesUntranslated();
    // The toolkit translates the descriptions of its widgets' properties,
    // which no window shows, from a catalogue of its own: left unread.
    bindtextdomain("gtk30-properties", "/dev/null");
    // The locale and the toolkit's catalogue are named directly: the
    // toolkit's table of all languages (built by any look-up of a language
    // by its number) is never needed.
    bool polish = false;
    {
        wxLogNull quiet;
        polish = wxUILocale::UseLocaleName("pl_PL");
    }
    // No Polish locale on this system: messages still in Polish (the C
    // library ignores LANGUAGE only under the plain "C" locale).
    if (!polish)
        std::setlocale(LC_ALL, "C.UTF-8");
    // Sources hold UTF-8 literals; narrow-to-wide conversion follows LC_CTYPE.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    // The toolkit converts every narrow text (its own literals too, several
    // per HTML tag) through the C library; with UTF-8 settled a converter of
    // our own gives the same text in a fraction of the time.
    static NarrowTextConv narrowText;
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        wxConvLibcPtr = &narrowText;
    // Numbers in command texts are written with a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The toolkit's catalogue (thousands of texts) is read on the main
    // thread when it is attached: read on a thread of its own, its texts kept
    // that thread's pages resident beside them (about 0.5 MB more) and the
    // start was no sooner on a loaded machine.
    SZK_LOCAL::catalogueToRead = true;
    return polish;
}

void ListFontFamilies()
{
    const char* current = std::setlocale(LC_COLLATE, nullptr);
    const std::string collation = current ? current : "C";
    std::setlocale(LC_COLLATE, "C");
    // The list is made at the first check and kept for the session.
    wxFontEnumerator::IsValidFacename(wxString());
    std::setlocale(LC_COLLATE, collation.c_str());
}

void AttachToolkitCatalogue()
{
    if (!SZK_LOCAL::catalogueToRead)
        return;
    SZK_LOCAL::catalogueToRead = false;
    wxTranslations::Set(SZK_LOCAL::ReadToolkitCatalogue());
}
} // namespace szk
