#include "controls/WordLayouts.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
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
        // Null for a word shaped on its own (see Shaper) until a paint asks
        // for its layout.
        PangoLayout* layout = nullptr;
        // Read from the layout at the first GlyphsOf: 0 not yet, 1 kept in
        // glyphs, 2 none.
        int glyphState = 0;
        WordLayouts::Glyphs glyphs;
        // The extent of a word shaped on its own.
        int width = 0, height = 0, descent = 0;
    };

    static void Release(Entry& entry)
    {
        if (entry.layout)
            g_object_unref(entry.layout);
        if (entry.glyphs.font)
            cairo_scaled_font_destroy(entry.glyphs.font);
    }

    // Shapes words of one font and script without a layout each: the
    // analysis of a word the font's layout shaped as one run of that font,
    // and the line's height and baseline, which are the font's. A word is
    // shaped so only when the layout would have made it one run of the
    // same font: every letter of that script (or common to all), the font
    // the first of its set to have it, nothing the layout treats on its own
    // (controls, tabs, soft hyphens, right-to-left writing).
    struct Shaper
    {
        const void* fontData = nullptr;
        GUnicodeScript script = G_UNICODE_SCRIPT_COMMON;
        wxFont font;
        bool usable = false;
        PangoAnalysis analysis{};
        PangoShapeFlags flags = PANGO_SHAPE_NONE;
        PangoFontset* fontset = nullptr;
        // The font's own for cairo (the font keeps it).
        cairo_scaled_font_t* scaledFont = nullptr;
        int height = 0, baseline = 0;
        // An underlined font's line, as ReadGlyphs places it.
        int underlineThickness = 0, underlinePosition = 0;
        // By character below kChecked: 0 not looked at, 1 the font's own, 2
        // another font's.
        std::vector<unsigned char> own;
        static constexpr wchar_t kChecked = 0x590;

        Shaper() = default;
        Shaper(const Shaper&) = delete;
        Shaper& operator=(const Shaper&) = delete;
        ~Shaper()
        {
            if (analysis.font)
                g_object_unref(analysis.font);
            if (fontset)
                g_object_unref(fontset);
        }

        // The script a layout gives the word as one run, or false when the
        // word is left to a layout.
        static bool ScriptOf(std::wstring_view word, GUnicodeScript& script)
        {
            script = G_UNICODE_SCRIPT_COMMON;
            bool graphic = false;
            for (const wchar_t c : word)
            {
                if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad || c >= kChecked)
                    return false;
                graphic = graphic || c != L' ';
                const GUnicodeScript of = g_unichar_get_script(gunichar(c));
                if (of == G_UNICODE_SCRIPT_COMMON || of == G_UNICODE_SCRIPT_INHERITED)
                    continue;
                if (script == G_UNICODE_SCRIPT_COMMON)
                    script = of;
                else if (script != of)
                    return false;
            }
            return graphic;
        }

        // Whether the layout would take each of the word's letters from
        // this font.
        bool Owns(std::wstring_view word)
        {
            for (const wchar_t c : word)
            {
                // Spaces keep the font of the letters around them.
                if (c == L' ')
                    continue;
                unsigned char& known = own[std::size_t(c)];
                if (!known)
                {
                    PangoFont* chosen = pango_fontset_get_font(fontset, guint(c));
                    known = chosen == analysis.font ? 1 : 2;
                    if (chosen)
                        g_object_unref(chosen);
                }
                if (known != 1)
                    return false;
            }
            return true;
        }

        // The word shaped as the layout shapes its one run: its extent and
        // its glyphs as ReadGlyphs reads them.
        bool Shape(const std::string& utf8, int& width, int& descent, WordLayouts::Glyphs& out) const
        {
            PangoGlyphString* glyphs = pango_glyph_string_new();
            pango_shape_with_flags(utf8.data(), int(utf8.size()), utf8.data(), int(utf8.size()), &analysis,
                                   glyphs, flags);
            out.glyphs.clear();
            out.glyphs.reserve(std::size_t(glyphs->num_glyphs));
            const double baseY = double(baseline) / PANGO_SCALE;
            int position = 0;
            bool known = true;
            for (int i = 0; i < glyphs->num_glyphs; ++i)
            {
                const PangoGlyphInfo& info = glyphs->glyphs[i];
                if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                    known = false;
                if (info.glyph != PANGO_GLYPH_EMPTY)
                    out.glyphs.push_back({info.glyph, double(position + info.geometry.x_offset) / PANGO_SCALE,
                                          baseY + double(info.geometry.y_offset) / PANGO_SCALE});
                position += info.geometry.width;
            }
            out.underlined = font.GetUnderlined();
            if (known && out.underlined)
            {
                PangoRectangle ink, advance;
                pango_glyph_string_extents(glyphs, analysis.font, &ink, &advance);
                out.lineX = double(std::min(ink.x, advance.x)) / PANGO_SCALE;
                out.lineWidth = double(std::max(ink.width, advance.width)) / PANGO_SCALE;
                out.lineY = double(baseline - underlinePosition) / PANGO_SCALE;
                out.lineHeight = double(underlineThickness) / PANGO_SCALE;
            }
            pango_glyph_string_free(glyphs);
            if (!known)
                return false;
            // As the layout rounds its line's extent to whole pixels.
            width = PANGO_PIXELS_CEIL(position);
            descent = height - PANGO_PIXELS(baseline);
            return true;
        }

        // Figures and the signs between them (numbers, dates, identity
        // numbers): in most fonts each is shaped alike wherever it stands,
        // so a word of them is put together from their glyphs.
        static constexpr std::wstring_view kFigures = L"0123456789-./";
        // 0 not checked yet, 1 each figure shaped alike next to any other, 2 not.
        int figuresAlike = 0;
        int figuresShaped = 0;
        static constexpr int kFiguresBeforeCheck = 24;
        std::vector<PangoGlyphInfo> figureGlyphs;

        static bool AllFigures(std::wstring_view word)
        {
            return !word.empty() &&
                   std::all_of(word.begin(), word.end(),
                               [](wchar_t c)
                               { return (c >= L'0' && c <= L'9') || (c >= L'-' && c <= L'/'); });
        }

        // Shapes each figure alone and every pair of them in one text: the
        // figures are put together when each pair comes out as its two
        // figures alone (no kerning, ligature or contextual form).
        bool CheckFigures()
        {
            if (font.GetUnderlined())
                return false;
            std::string text;
            for (const wchar_t c : kFigures)
                text += char(c);
            PangoGlyphString* glyphs = pango_glyph_string_new();
            figureGlyphs.clear();
            bool alike = true;
            for (std::size_t i = 0; alike && i < text.size(); ++i)
            {
                pango_shape_with_flags(text.data() + i, 1, text.data() + i, 1, &analysis, glyphs, flags);
                alike = glyphs->num_glyphs == 1 && !(glyphs->glyphs[0].glyph & PANGO_GLYPH_UNKNOWN_FLAG);
                if (alike)
                    figureGlyphs.push_back(glyphs->glyphs[0]);
            }
            // Every pair once, one overlapping the next (the figures' Lyndon
            // words of one and two in order, and the first figure again).
            std::string pairs;
            for (std::size_t a = 0; a < text.size(); ++a)
            {
                pairs += text[a];
                for (std::size_t b = a + 1; b < text.size(); ++b)
                {
                    pairs += text[a];
                    pairs += text[b];
                }
            }
            pairs += text[0];
            if (alike)
            {
                pango_shape_with_flags(pairs.data(), int(pairs.size()), pairs.data(), int(pairs.size()),
                                       &analysis, glyphs, flags);
                alike = glyphs->num_glyphs == int(pairs.size());
            }
            for (int i = 0; alike && i < glyphs->num_glyphs; ++i)
            {
                const PangoGlyphInfo& got = glyphs->glyphs[i];
                const PangoGlyphInfo& alone = figureGlyphs[text.find(pairs[std::size_t(i)])];
                alike = glyphs->log_clusters[i] == i && got.glyph == alone.glyph &&
                        got.geometry.width == alone.geometry.width &&
                        got.geometry.x_offset == alone.geometry.x_offset &&
                        got.geometry.y_offset == alone.geometry.y_offset;
            }
            pango_glyph_string_free(glyphs);
            return alike;
        }

        // A word of figures put together from their glyphs as Shape would
        // shape it; false when the font shapes figures apart.
        bool ShapeFigures(std::wstring_view word, int& width, int& descent, WordLayouts::Glyphs& out)
        {
            // The check pays for itself over a list of figures, not over a
            // few: the first ones are shaped each on its own.
            if (!figuresAlike && ++figuresShaped <= kFiguresBeforeCheck)
                return false;
            if (!figuresAlike)
                figuresAlike = CheckFigures() ? 1 : 2;
            if (figuresAlike != 1)
                return false;
            out.glyphs.clear();
            out.glyphs.reserve(word.size());
            const double baseY = double(baseline) / PANGO_SCALE;
            int position = 0;
            for (const wchar_t c : word)
            {
                // Figures, then the signs (in kFigures' order).
                const PangoGlyphInfo& info =
                    figureGlyphs[c <= L'/' ? 10 + std::size_t(c - L'-') : std::size_t(c - L'0')];
                if (info.glyph != PANGO_GLYPH_EMPTY)
                    out.glyphs.push_back({info.glyph, double(position + info.geometry.x_offset) / PANGO_SCALE,
                                          baseY + double(info.geometry.y_offset) / PANGO_SCALE});
                position += info.geometry.width;
            }
            out.underlined = false;
            width = PANGO_PIXELS_CEIL(position);
            descent = height - PANGO_PIXELS(baseline);
            return true;
        }
    };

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

    static const PangoFontDescription* DescriptionOf(cairo_t* cr, const wxFont& font)
    {
        const wxNativeFontInfo* info = cr && font.IsOk() ? font.GetNativeFontInfo() : nullptr;
        return info ? info->description : nullptr;
    }

    // As the toolkit lays a text out for drawing.
    static PangoLayout* MakeLayout(cairo_t* cr, const wxFont& font, const wxString& word)
    {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, DescriptionOf(cr, font));
        const wxScopedCharBuffer utf8 = word.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        return layout;
    }

    Entry* Lookup(const wxFont& font, const wxString& word)
    {
        const auto found =
            words.find(KeyView{font.GetRefData(), std::wstring_view(word.wx_str(), word.length())});
        return found != words.end() ? &found->second : nullptr;
    }

    Entry& Add(const wxFont& font, const wxString& word, PangoLayout* layout)
    {
        MakeRoom();
        Entry entry;
        entry.font = font;
        entry.layout = layout;
        const auto added = words.emplace(Key{font.GetRefData(), std::wstring(word.wx_str(), word.length())},
                                         std::move(entry));
        Added(&added.first->first);
        return added.first->second;
    }

    // The word's entry with its layout, made now when not kept; null for a
    // font the toolkit does not describe to the shaping library.
    Entry* Find(cairo_t* cr, const wxFont& font, const wxString& word)
    {
        if (!DescriptionOf(cr, font))
            return nullptr;
        Entry* entry = Lookup(font, word);
        if (!entry)
            return &Add(font, word, MakeLayout(cr, font, word));
        if (!entry->layout)
            entry->layout = MakeLayout(cr, font, word);
        return entry;
    }

    Shaper* ShaperFor(const wxFont& font, GUnicodeScript script)
    {
        for (const std::unique_ptr<Shaper>& shaper : shapers)
            if (shaper->fontData == font.GetRefData() && shaper->script == script)
                return shaper.get();
        return nullptr;
    }

    // A shaper of the font and script from the word's layout, when the
    // layout made the word one run of the first font of its set and the
    // shaper shapes the word as the layout did.
    void LearnShaper(const wxFont& font, GUnicodeScript script, const wxString& word, PangoLayout* layout)
    {
        // Few fonts are seen; a page of many starts the list again.
        if (shapers.size() >= 32)
            shapers.clear();
        auto& shaper = *shapers.emplace_back(std::make_unique<Shaper>());
        shaper.fontData = font.GetRefData();
        shaper.script = script;
        shaper.font = font;
        if (font.GetStrikethrough() || pango_layout_get_line_count(layout) != 1)
            return;
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        if (!line || !line->runs || line->runs->next)
            return;
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        const int length = int(std::strlen(pango_layout_get_text(layout)));
        if (!run->item->analysis.font || run->item->offset != 0 || run->item->length != length ||
            (run->item->analysis.level & 1))
            return;
        // Only an underline may come with the run (the font's own).
        for (GSList* at = run->item->analysis.extra_attrs; at; at = at->next)
            if (static_cast<const PangoAttribute*>(at->data)->klass->type != PANGO_ATTR_UNDERLINE)
                return;
        PangoContext* context = pango_layout_get_context(layout);
        shaper.flags =
            pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
        shaper.analysis = run->item->analysis;
        shaper.analysis.extra_attrs = nullptr;
        g_object_ref(shaper.analysis.font);
        shaper.fontset = pango_context_load_fontset(context, pango_layout_get_font_description(layout),
                                                    shaper.analysis.language);
        if (!shaper.fontset)
            return;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        shaper.baseline = pango_layout_iter_get_baseline(iter);
        pango_layout_iter_free(iter);
        int width = 0;
        pango_layout_get_pixel_size(layout, &width, &shaper.height);
        PangoFontMetrics* metrics = pango_font_get_metrics(shaper.analysis.font, shaper.analysis.language);
        shaper.underlineThickness = pango_font_metrics_get_underline_thickness(metrics);
        shaper.underlinePosition = pango_font_metrics_get_underline_position(metrics);
        pango_font_metrics_unref(metrics);
        shaper.own.assign(Shaper::kChecked, 0);
        const std::wstring_view text(word.wx_str(), word.length());
        if (!shaper.Owns(text))
            return;
        // The word shaped by the shaper comes out as its layout.
        WordLayouts::Glyphs shaped, laid;
        int shapedWidth = 0, descent = 0;
        if (!shaper.Shape(std::string(word.utf8_str()), shapedWidth, descent, shaped) ||
            shapedWidth != width || !ReadGlyphs(layout, laid) || laid.glyphs.size() != shaped.glyphs.size() ||
            laid.underlined != shaped.underlined || laid.lineY != shaped.lineY ||
            laid.lineX != shaped.lineX || laid.lineWidth != shaped.lineWidth ||
            laid.lineHeight != shaped.lineHeight)
        {
            if (laid.font)
                cairo_scaled_font_destroy(laid.font);
            return;
        }
        cairo_scaled_font_destroy(laid.font);
        for (std::size_t i = 0; i < laid.glyphs.size(); ++i)
            if (laid.glyphs[i].index != shaped.glyphs[i].index || laid.glyphs[i].x != shaped.glyphs[i].x ||
                laid.glyphs[i].y != shaped.glyphs[i].y)
                return;
        shaper.usable = true;
    }

    // The word never shaped before in font, shaped without a layout when a
    // shaper shapes it as its layout would; null when it needs its layout.
    Entry* ShapeAlone(cairo_t* cr, const wxFont& font, const wxString& word)
    {
        const std::wstring_view text(word.wx_str(), word.length());
        GUnicodeScript script;
        if (!DescriptionOf(cr, font) || !Shaper::ScriptOf(text, script))
            return nullptr;
        Shaper* shaper = ShaperFor(font, script);
        if (!shaper)
        {
            Entry* entry = Find(cr, font, word);
            LearnShaper(font, script, word, entry->layout);
            return nullptr;
        }
        if (!shaper->usable || !shaper->Owns(text))
            return nullptr;
        WordLayouts::Glyphs glyphs;
        int width = 0, descent = 0;
        if (!(Shaper::AllFigures(text) && shaper->ShapeFigures(text, width, descent, glyphs)) &&
            !shaper->Shape(std::string(word.utf8_str()), width, descent, glyphs))
            return nullptr;
        if (!shaper->scaledFont)
            shaper->scaledFont = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(shaper->analysis.font));
        glyphs.font = cairo_scaled_font_reference(shaper->scaledFont);
        Entry& entry = Add(font, word, nullptr);
        entry.glyphState = 1;
        entry.glyphs = std::move(glyphs);
        entry.width = width;
        entry.height = shaper->height;
        entry.descent = descent;
        return &entry;
    }

    ~Store() { Clear(); }

    void Clear()
    {
        ForgetWords();
        shapers.clear();
    }

    void ForgetWords()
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
    std::vector<std::unique_ptr<Shaper>> shapers;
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
    // A word shaped on its own has its glyphs.
    Store::Entry* entry = Store::DescriptionOf(cr, font) ? store->Lookup(font, word) : nullptr;
    if (!entry || entry->glyphState != 1)
        entry = store->Find(cr, font, word);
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
    if (!Store::DescriptionOf(cr, font))
        return false;
    Store::Entry* entry = store->Lookup(font, word);
    if (!entry)
        entry = store->ShapeAlone(cr, font, word);
    if (entry && !entry->layout)
    {
        width = entry->width;
        height = entry->height;
        descent = entry->descent;
        return true;
    }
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

std::size_t WordLayouts::ShapedAlone() const
{
    return std::size_t(std::count_if(store->words.begin(), store->words.end(),
                                     [](const auto& word) { return !word.second.layout; }));
}

void WordLayouts::Clear()
{
    store->Clear();
}

void WordLayouts::ForgetWords()
{
    store->ForgetWords();
}
} // namespace szk
