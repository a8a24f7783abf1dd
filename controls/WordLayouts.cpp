#include "controls/WordLayouts.h"
#include <functional>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <wx/fontutil.h>

namespace szk
{
struct WordLayouts::Store
{
    // A font by its shared data, which the entry's own copy of the font keeps.
    struct Key
    {
        const void* font;
        std::wstring word;
    };
    struct KeyView
    {
        const void* font;
        std::wstring_view word;
    };
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const
        {
            return std::hash<std::wstring_view>{}(key.word) ^ (std::hash<const void*>{}(key.font) << 1);
        }
        std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.font, key.word}); }
    };
    struct Equal
    {
        using is_transparent = void;
        static KeyView View(const Key& key) { return {key.font, key.word}; }
        static KeyView View(const KeyView& key) { return key; }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const
        {
            return View(a).font == View(b).font && View(a).word == View(b).word;
        }
    };
    struct Entry
    {
        wxFont font;
        PangoLayout* layout = nullptr;
    };

    explicit Store(std::size_t capacity) : capacity(capacity) {}
    ~Store() { Clear(); }

    void Clear()
    {
        for (auto& [key, entry] : words)
            g_object_unref(entry.layout);
        words.clear();
        order.clear();
        oldest = 0;
    }

    // The oldest word makes room for the next one.
    void MakeRoom()
    {
        if (order.size() < capacity)
            return;
        const auto found = words.find(*order[oldest]);
        g_object_unref(found->second.layout);
        words.erase(found);
    }

    void Added(const Key* key)
    {
        if (order.size() < capacity)
            order.push_back(key);
        else
        {
            order[oldest] = key;
            oldest = (oldest + 1) % capacity;
        }
    }

    // What the words were shaped for.
    struct Target
    {
        double xx = 0, xy = 0, yx = 0, yy = 0;
        unsigned long options = 0;
        bool operator==(const Target&) const = default;
    };

    static Target Of(cairo_t* cr)
    {
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), options);
        const Target target{matrix.xx, matrix.xy, matrix.yx, matrix.yy, cairo_font_options_hash(options)};
        cairo_font_options_destroy(options);
        return target;
    }

    std::size_t capacity;
    Target target;
    bool painted = false;
    std::unordered_map<Key, Entry, Hash, Equal> words;
    // The words in the order they came, from order[oldest] once full.
    std::vector<const Key*> order;
    std::size_t oldest = 0;
};

WordLayouts::WordLayouts(std::size_t capacity) : store(std::make_unique<Store>(capacity == 0 ? 1 : capacity))
{
}

WordLayouts::~WordLayouts() = default;

PangoLayout* WordLayouts::Get(cairo_t* cr, const wxFont& font, const wxString& word)
{
    const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
    if (!cr || !info || !info->description)
        return nullptr;
    const std::wstring_view text(word.wx_str(), word.length());
    const auto found = store->words.find(Store::KeyView{font.GetRefData(), text});
    if (found != store->words.end())
        return found->second.layout;
    // As the toolkit lays a text out for drawing.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, info->description);
    const wxScopedCharBuffer utf8 = word.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    font.GTKSetPangoAttrs(layout);
    store->MakeRoom();
    const auto added =
        store->words.emplace(Store::Key{font.GetRefData(), std::wstring(text)}, Store::Entry{font, layout});
    store->Added(&added.first->first);
    return layout;
}

void WordLayouts::Begin(cairo_t* cr)
{
    // Words shaped for another scale or other font options (another screen)
    // are shaped anew.
    const Store::Target target = Store::Of(cr);
    if (!(target == store->target))
        store->Clear();
    store->target = target;
    store->painted = true;
}

bool WordLayouts::ShapesFor(cairo_t* cr) const
{
    return cr && store->painted && Store::Of(cr) == store->target;
}

bool WordLayouts::Measure(cairo_t* cr, const wxFont& font, const wxString& word, int& width, int& height,
                          int& descent)
{
    PangoLayout* layout = Get(cr, font, word);
    if (!layout)
        return false;
    // As the toolkit's cairo context measures a text.
    pango_layout_get_pixel_size(layout, &width, &height);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    const int baseline = pango_layout_iter_get_baseline(iter);
    pango_layout_iter_free(iter);
    descent = height - PANGO_PIXELS(baseline);
    return true;
}

std::size_t WordLayouts::Size() const
{
    return store->words.size();
}

void WordLayouts::Clear()
{
    store->Clear();
}
} // namespace szk
