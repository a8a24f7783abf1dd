#include "controls/WordLayouts.h"
#include <algorithm>
#include <cstring>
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
        // Read from the layout at the first GlyphsOf: 0 not yet, 1 kept in
        // glyphs, 2 none.
        int glyphState = 0;
        WordLayouts::Glyphs glyphs;
    };

    static void Release(Entry& entry)
    {
        g_object_unref(entry.layout);
        if (entry.glyphs.font)
            cairo_scaled_font_destroy(entry.glyphs.font);
    }

    // As the shaping library's cairo renderer draws a one-line layout at
    // 0,0: the run's glyphs from the line's left end on its baseline.
    static bool ReadGlyphs(PangoLayout* layout, WordLayouts::Glyphs& out)
    {
        if (pango_layout_get_line_count(layout) != 1)
            return false;
        // A single underline over the whole word is drawn as the renderer
        // draws it; any other attribute leaves the word to the renderer.
        bool underlined = false, other = false;
        if (PangoAttrList* attrs = pango_layout_get_attributes(layout))
        {
            const auto length = static_cast<guint>(std::strlen(pango_layout_get_text(layout)));
            GSList* list = pango_attr_list_get_attributes(attrs);
            for (GSList* at = list; at; at = at->next)
            {
                const auto* attr = static_cast<const PangoAttribute*>(at->data);
                if (attr->klass->type == PANGO_ATTR_UNDERLINE && attr->start_index == 0 &&
                    attr->end_index >= length)
                {
                    const int kind = reinterpret_cast<const PangoAttrInt*>(attr)->value;
                    underlined = underlined || kind == PANGO_UNDERLINE_SINGLE;
                    other = other || (kind != PANGO_UNDERLINE_SINGLE && kind != PANGO_UNDERLINE_NONE);
                }
                else
                    other = true;
            }
            g_slist_free_full(list, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
            if (other)
                return false;
        }
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        if (!line || !line->runs || line->runs->next)
            return false;
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        PangoFont* font = run->item->analysis.font;
        if (!font || !PANGO_IS_CAIRO_FONT(font))
            return false;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
        if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
            return false;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(iter);
        pango_layout_iter_free(iter);
        const PangoGlyphString* glyphs = run->glyphs;
        const double baseX = double(logical.x) / PANGO_SCALE, baseY = double(baseline) / PANGO_SCALE;
        int position = 0;
        out.glyphs.clear();
        for (int i = 0; i < glyphs->num_glyphs; ++i)
        {
            const PangoGlyphInfo& info = glyphs->glyphs[i];
            if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                return false;
            if (info.glyph != PANGO_GLYPH_EMPTY)
                out.glyphs.push_back({info.glyph,
                                      baseX + double(position + info.geometry.x_offset) / PANGO_SCALE,
                                      baseY + double(info.geometry.y_offset) / PANGO_SCALE});
            position += info.geometry.width;
        }
        out.underlined = underlined;
        if (underlined)
        {
            PangoFontMetrics* metrics = pango_font_get_metrics(font, run->item->analysis.language);
            const int thickness = pango_font_metrics_get_underline_thickness(metrics);
            const int below = pango_font_metrics_get_underline_position(metrics);
            pango_font_metrics_unref(metrics);
            // Under the ink and the advance both, from the further left.
            PangoRectangle ink, advance;
            pango_glyph_string_extents(run->glyphs, font, &ink, &advance);
            out.lineX = baseX + double(std::min(ink.x, advance.x)) / PANGO_SCALE;
            out.lineWidth = double(std::max(ink.width, advance.width)) / PANGO_SCALE;
            out.lineY = double(baseline - below) / PANGO_SCALE;
            out.lineHeight = double(thickness) / PANGO_SCALE;
        }
        out.font = cairo_scaled_font_reference(scaled);
        return true;
    }

    explicit Store(std::size_t capacity) : capacity(capacity) {}

    // The word's entry, shaped now when not kept; null for a font the
    // toolkit does not describe to the shaping library.
    Entry* Find(cairo_t* cr, const wxFont& font, const wxString& word)
    {
        const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
        if (!cr || !info || !info->description)
            return nullptr;
        const std::wstring_view text(word.wx_str(), word.length());
        const auto found = words.find(KeyView{font.GetRefData(), text});
        if (found != words.end())
            return &found->second;
        // As the toolkit lays a text out for drawing.
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, info->description);
        const wxScopedCharBuffer utf8 = word.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        MakeRoom();
        Entry entry;
        entry.font = font;
        entry.layout = layout;
        const auto added = words.emplace(Key{font.GetRefData(), std::wstring(text)}, std::move(entry));
        Added(&added.first->first);
        return &added.first->second;
    }
    ~Store() { Clear(); }

    void Clear()
    {
        for (auto& [key, entry] : words)
            Release(entry);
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
        Release(found->second);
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
    Store::Entry* entry = store->Find(cr, font, word);
    return entry ? entry->layout : nullptr;
}

const WordLayouts::Glyphs* WordLayouts::GlyphsOf(cairo_t* cr, const wxFont& font, const wxString& word)
{
    Store::Entry* entry = store->Find(cr, font, word);
    if (!entry)
        return nullptr;
    if (entry->glyphState == 0)
        entry->glyphState = Store::ReadGlyphs(entry->layout, entry->glyphs) ? 1 : 2;
    return entry->glyphState == 1 ? &entry->glyphs : nullptr;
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
