#include "controls/CheckMarkImages.h"
#include "core/ProgramTempFolder.h"
#include <cstdlib>
#include <gtk/gtk.h>
#include <string>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr const char* kAssets = "/org/gtk/libgtk/theme/Adwaita/assets/";
// The theme's own rules and the files they draw.
constexpr const char* kRules[][2] = {
    {"check:checked", "check"},
    {"check:indeterminate", "dash"},
    {"treeview.view radio:checked:selected, radio:checked", "bullet"},
    {"treeview.view radio:indeterminate:selected, radio:indeterminate", "dash"},
};

// The rules, the theme's marks written as icons of their own into the
// program's temporary folder, which joins the icon theme's search path;
// empty when one cannot be written. The theme's pictures of its SVG files
// are taken (the same pixels): an SVG icon would load the SVG renderer's
// library at the first box shown.
// The ending of the theme's symbolic pictures (not one of the program's).
constexpr char kSymbolicPicture[] = ".symbolic"
                                    ".png";

std::string MakeRules()
{
    const wxString folder = ProgramTempFolder();
    if (folder.empty())
        return {};
    const std::string icons = (folder + "/marks").utf8_string();
    if (g_mkdir_with_parents(icons.c_str(), 0700) != 0)
        return {};
    std::string rules;
    for (const auto& [selector, mark] : kRules)
    {
        const std::string icon = std::string("szk-") + mark + "-symbolic";
        const std::string path = icons + "/" + icon + kSymbolicPicture;
        rules += std::string(selector) + " { -gtk-icon-source: -gtk-icontheme(\"" + icon + "\"); }\n";
        if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
            continue;
        GdkPixbuf* picture = gdk_pixbuf_new_from_resource(
            (std::string(kAssets) + mark + "-symbolic" + kSymbolicPicture).c_str(), nullptr);
        if (!picture)
            return {};
        const bool written = gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
        g_object_unref(picture);
        if (!written)
            return {};
    }
    gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), icons.c_str());
    return rules;
}

GtkCssProvider* provider = nullptr;
bool inUse = false;
// False while a test compares with the theme's own drawing.
bool wantedByProgram = true;

// The theme's name as the toolkit takes it: GTK_THEME first ("name:variant").
std::string ThemeInUse()
{
    if (const char* forced = std::getenv("GTK_THEME"); forced && *forced)
    {
        const std::string theme = forced;
        return theme.substr(0, theme.find(':'));
    }
    gchar* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &name, nullptr);
    std::string theme = name ? name : "";
    g_free(name);
    return theme;
}

void Follow()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen || !provider)
        return;
    const bool wanted = wantedByProgram && ThemeInUse() == "Adwaita";
    if (wanted == inUse)
        return;
    // Just above the theme (which the toolkit adds at the settings' priority):
    // the program's and the user's own styles still win.
    if (wanted)
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_SETTINGS + 1);
    else
        gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider));
    inUse = wanted;
}

void OnThemeChanged(GObject*, GParamSpec*, gpointer)
{
    Follow();
}
} // namespace SZK_LOCAL
} // namespace

void UseCachedCheckMarks(bool use)
{
    SZK_LOCAL::wantedByProgram = use;
    if (SZK_LOCAL::provider)
    {
        SZK_LOCAL::Follow();
        return;
    }
    if (!gtk_settings_get_default())
        return;
    const std::string rules = SZK_LOCAL::MakeRules();
    if (rules.empty())
        return;
    SZK_LOCAL::provider = gtk_css_provider_new();
    if (!gtk_css_provider_load_from_data(SZK_LOCAL::provider, rules.c_str(), -1, nullptr))
    {
        g_object_unref(SZK_LOCAL::provider);
        SZK_LOCAL::provider = nullptr;
        return;
    }
    SZK_LOCAL::Follow();
    g_signal_connect(gtk_settings_get_default(), "notify::gtk-theme-name",
                     G_CALLBACK(SZK_LOCAL::OnThemeChanged), nullptr);
}

bool CachedCheckMarksInUse()
{
    return SZK_LOCAL::inUse;
}
} // namespace szk
