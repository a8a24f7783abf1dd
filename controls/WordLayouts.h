// Words shaped for drawing, kept per font: a page paints the same words
// again at every scroll, uncovering and refresh, and shaping a word takes
// longer than drawing it. The oldest words go once the store is full.
#pragma once
#include <cairo.h>
#include <cstddef>
#include <memory>
#include <vector>
#include <wx/font.h>
#include <wx/string.h>

typedef struct _PangoLayout PangoLayout;

namespace szk
{
class WordLayouts
{
public:
    explicit WordLayouts(std::size_t capacity = kCapacity);
    ~WordLayouts();
    WordLayouts(const WordLayouts&) = delete;
    WordLayouts& operator=(const WordLayouts&) = delete;

    // Starts a paint on cr.
    void Begin(cairo_t* cr);
    // The word in font, shaped for the paint's cr (kept for the next
    // paints); null for a font the toolkit does not describe to the shaping
    // library.
    PangoLayout* Get(cairo_t* cr, const wxFont& font, const wxString& word);
    // Whether a word shaped on cr comes out as it does for the paints so far
    // (the same scale and font options).
    bool ShapesFor(cairo_t* cr) const;
    // The extent of word in font as the toolkit measures a text, taken from
    // the word shaped on cr, which is kept for the paints (so a word never
    // shown before is shaped once, not once to measure and again to draw);
    // false for a font the toolkit does not describe to the shaping library.
    // A word of a font and script seen before is shaped without a layout of
    // its own when a layout would make it one run of that font.
    bool Measure(cairo_t* cr, const wxFont& font, const wxString& word, int& width, int& height,
                 int& descent);
    // The glyphs of a word shaped as one run of one font (underlined or
    // plain), placed where the shaped word draws them at 0,0 (its top left),
    // so that words can be drawn together; null when the word needs drawing
    // as a whole.
    struct Glyphs
    {
        cairo_scaled_font_t* font = nullptr;
        std::vector<cairo_glyph_t> glyphs;
        // An underlined word's line, filled after its glyphs.
        bool underlined = false;
        double lineX = 0, lineY = 0, lineWidth = 0, lineHeight = 0;
    };
    const Glyphs* GlyphsOf(cairo_t* cr, const wxFont& font, const wxString& word);
    std::size_t Size() const;
    // Words kept without a layout: shaped on their own, as one run of their
    // font would be in a layout.
    std::size_t ShapedAlone() const;
    void Clear();
    // Forgets the words but keeps what was learnt of the fonts for shaping
    // words alone (valid while the paints' scale and font options stay).
    void ForgetWords();

    static constexpr std::size_t kCapacity = 4096;

private:
    struct Store;
    std::unique_ptr<Store> store;
};
} // namespace szk
