/*
 * Finds the visible GtkMessageDialog among the process's toplevel windows, then reads one of its
 * buttons or sends it a response. GTK and GLib are called through pointers that dlsym fills once,
 * on first use, so their headers are not needed. When a symbol is missing no box is found: the
 * text comes back empty and the answer is false.
 */
#include "tests/support/RealDialogs.h"
#include <cstddef>
#include <dlfcn.h>

namespace szk::test
{
namespace
{
// The few GTK and GLib calls used, looked up in the running process.
struct GtkCalls
{
    // Laid out as GLib's GList, whose nodes are read directly; the order of the fields must stay.
    struct List
    {
        void* data;
        List* next;
        List* prev;
    };
    // Laid out as GtkStockItem, which gtk_stock_lookup fills in, so size and field order must
    // match.
    struct StockItem
    {
        char* stockId;
        char* label;
        int modifier;
        unsigned keyval;
        char* domain;
    };
    List* (*listToplevels)() = nullptr;
    void (*freeList)(List*) = nullptr;
    const char* (*typeName)(std::size_t) = nullptr;
    void* (*widgetForResponse)(void*, int) = nullptr;
    const char* (*buttonLabel)(void*) = nullptr;
    int (*stockLookup)(const char*, StockItem*) = nullptr;
    void (*respond)(void*, int) = nullptr;
    int (*visible)(void*) = nullptr;

    GtkCalls()
    {
        find(listToplevels, "gtk_window_list_toplevels");
        find(freeList, "g_list_free");
        find(typeName, "g_type_name");
        find(widgetForResponse, "gtk_dialog_get_widget_for_response");
        find(buttonLabel, "gtk_button_get_label");
        find(stockLookup, "gtk_stock_lookup");
        find(respond, "gtk_dialog_response");
        find(visible, "gtk_widget_get_visible");
    }
    template <class F> static void find(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
    // All or nothing: MessageBox checks this first, so a box it returns means that the other
    // pointers can be called too.
    bool Ok() const
    {
        return listToplevels && freeList && typeName && widgetForResponse && buttonLabel && stockLookup &&
               respond && visible;
    }
    // The first message box shown among the toplevel windows.
    void* MessageBox() const
    {
        if (!Ok())
            return nullptr;
        void* found = nullptr;
        List* all = listToplevels();
        for (List* item = all; item && !found; item = item->next)
        {
            // An instance starts with its class, whose first field is its type.
            const std::size_t type = **static_cast<std::size_t**>(item->data);
            // The name is compared exactly, so a class derived from GtkMessageDialog would not
            // match.
            const char* name = typeName(type);
            if (name && wxString(name) == "GtkMessageDialog" && visible(item->data))
                found = item->data;
        }
        // Frees the list nodes only; the windows still belong to GTK, so found stays usable.
        freeList(all);
        return found;
    }
};

const GtkCalls& Gtk()
{
    static const GtkCalls calls;
    return calls;
}
} // namespace

wxString NativeMessageBoxButtonText(int response)
{
    void* box = Gtk().MessageBox();
    void* button = box ? Gtk().widgetForResponse(box, response) : nullptr;
    const char* label = button ? Gtk().buttonLabel(button) : nullptr;
    if (!label)
        return wxString();
    // A stock button shows its stock item's (translated) label.
    GtkCalls::StockItem item{};
    // The lookup fails for an ordinary label, which is then used as it is.
    wxString text = wxString::FromUTF8(Gtk().stockLookup(label, &item) ? item.label : label);
    // Removes each underscore: "_Yes" becomes "Yes".
    text.Replace("_", "");
    return text;
}

bool AnswerNativeMessageBox(int response)
{
    void* box = Gtk().MessageBox();
    if (!box)
        return false;
    Gtk().respond(box, response);
    return true;
}
} // namespace szk::test
