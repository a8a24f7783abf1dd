#include "controls/CachingHtmlParser.h"
#include "controls/PlainRowsTableCell.h"
#include "controls/WordLayouts.h"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/hashmap.h>
#include <wx/html/htmlcell.h>

namespace szk
{
struct CachingHtmlParser::Cache
{
    struct Extent
    {
        wxCoord width = 0, height = 0, descent = 0, leading = 0;
    };
    // The words of one font: an open-addressed table of 32-bit hashes and
    // entry numbers over the words, whose letters are kept one after another.
    class Words
    {
    public:
        const Extent* Find(std::wstring_view word, std::uint32_t hash) const
        {
            if (slots.empty())
                return nullptr;
            for (std::size_t at = hash & (slots.size() - 1);; at = (at + 1) & (slots.size() - 1))
            {
                const Slot slot = slots[at];
                if (!slot.entry)
                    return nullptr;
                if (slot.hash != hash)
                    continue;
                const Entry& entry = entries[slot.entry - 1];
                if (std::wstring_view(letters.data() + entry.start, entry.length) == word)
                    return &entry.extent;
            }
        }

        // The returned extent stays valid until the next word is added.
        const Extent& Add(std::wstring_view word, std::uint32_t hash, const Extent& extent)
        {
            // At most half full.
            if ((entries.size() + 1) * 2 > slots.size())
                Grow();
            entries.push_back({letters.size(), word.size(), extent});
            letters.insert(letters.end(), word.begin(), word.end());
            Place(hash, static_cast<std::uint32_t>(entries.size()));
            return entries.back().extent;
        }

        void Clear()
        {
            slots.clear();
            entries.clear();
            letters.clear();
        }

    private:
        struct Slot
        {
            std::uint32_t hash = 0;
            std::uint32_t entry = 0; // 1-based; 0 is an empty slot
        };
        struct Entry
        {
            std::size_t start = 0, length = 0;
            Extent extent;
        };

        void Place(std::uint32_t hash, std::uint32_t entry)
        {
            std::size_t at = hash & (slots.size() - 1);
            while (slots[at].entry)
                at = (at + 1) & (slots.size() - 1);
            slots[at] = {hash, entry};
        }

        void Grow()
        {
            std::vector<Slot> old = std::move(slots);
            slots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
            for (const Slot& slot : old)
                if (slot.entry)
                    Place(slot.hash, slot.entry);
        }

        std::vector<Slot> slots;
        std::vector<Entry> entries;
        std::vector<wchar_t> letters;
    };
    // By the font's description.
    std::unordered_map<wxString, Words, wxStringHash, wxStringEqual> fonts;
    // The fonts seen, by their shared data (each is held, so its data stays
    // where it is), ahead of writing out their description.
    std::vector<std::pair<wxFont, Words*>> seen;
    std::size_t words = 0;
};

namespace
{
namespace SZK_LOCAL
{
// Past this many words (a few megabytes) the cache starts again.
constexpr std::size_t kMaxWords = 50000;

// Measures through the DC the window gave: a word not measured before in the
// current font is measured there once and kept. Its own context only stands
// for the rest of a DC, which parsing does not draw on.
class MeasuringDCImpl : public wxGCDCImpl
{
public:
    MeasuringDCImpl(wxDC* owner, wxDC& given, CachingHtmlParser::Cache& cache, WordLayouts* shaped,
                    cairo_t* shapedOn)
        : wxGCDCImpl(owner, wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext()), given(given),
          cache(cache), shaped(shaped), shapedOn(shapedOn)
    {
    }

    // Parsing only measures: the font is noted, and set on the given DC when
    // a word has to be measured there.
    void SetFont(const wxFont& font) override
    {
        if (words && font.IsSameAs(m_font))
            return;
        m_font = font;
        words = font.IsOk() ? &WordsOf(font) : nullptr;
    }

    wxCoord GetCharHeight() const override
    {
        SyncGivenFont();
        return given.GetCharHeight();
    }
    wxCoord GetCharWidth() const override
    {
        SyncGivenFont();
        return given.GetCharWidth();
    }

    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                         wxCoord* leading, const wxFont* font) const override
    {
        if (font || !words)
        {
            SyncGivenFont();
            given.GetTextExtent(text, width, height, descent, leading, font);
            return;
        }
        const std::wstring_view word(text.wx_str(), text.length());
        const auto hash = static_cast<std::uint32_t>(std::hash<std::wstring_view>{}(word));
        const CachingHtmlParser::Cache::Extent* at = words->Find(word, hash);
        if (!at)
        {
            if (cache.words >= kMaxWords)
            {
                // The font entries stay: words points into one of them.
                for (auto& kept : cache.fonts)
                    kept.second.Clear();
                cache.words = 0;
            }
            CachingHtmlParser::Cache::Extent e;
            if (!shaped || !shaped->Measure(shapedOn, m_font, text, e.width, e.height, e.descent))
            {
                SyncGivenFont();
                given.GetTextExtent(text, &e.width, &e.height, &e.descent, &e.leading);
            }
            at = &words->Add(word, hash, e);
            ++cache.words;
        }
        if (width)
            *width = at->width;
        if (height)
            *height = at->height;
        if (descent)
            *descent = at->descent;
        if (leading)
            *leading = at->leading;
    }

private:
    // A page switches fonts at every link and heading.
    CachingHtmlParser::Cache::Words& WordsOf(const wxFont& font)
    {
        for (const auto& [seen, kept] : cache.seen)
            if (seen.IsSameAs(font))
                return *kept;
        auto& kept = cache.fonts[font.GetNativeFontInfoDesc()];
        // Few fonts are seen; a page of many starts the list again.
        if (cache.seen.size() >= 32)
            cache.seen.clear();
        cache.seen.emplace_back(font, &kept);
        return kept;
    }

    void SyncGivenFont() const
    {
        if (m_font.IsOk() && !givenFont.IsSameAs(m_font))
        {
            given.SetFont(m_font);
            givenFont = m_font;
        }
    }

    wxDC& given;
    mutable wxFont givenFont;
    CachingHtmlParser::Cache& cache;
    CachingHtmlParser::Cache::Words* words = nullptr;
    WordLayouts* shaped;
    cairo_t* shapedOn;
};

// The placeholder of the page's run n: a row's template with a cell, whose
// inner tag stands for the cell's text.
const wxString kRowsTag = wxS("SZKROWS");
const wxString kCellTag = wxS("SZKCELL");
const wxString kTableTag = wxS("SZKTABLE");

wxString RowsPlaceholder(std::size_t n, bool wholeTable)
{
    if (wholeTable)
        return wxString::Format(wxS("<szktable n=\"%zu\"></szktable>"), n);
    return wxString::Format(wxS("<szkrows n=\"%zu\"><tr><td><szkcell></szkcell></td></tr></szkrows>"), n);
}

class MeasuringDC : public wxDC
{
public:
    MeasuringDC(wxDC& given, CachingHtmlParser::Cache& cache, WordLayouts* shaped, cairo_t* shapedOn)
        : wxDC(new MeasuringDCImpl(this, given, cache, shaped, shapedOn))
    {
    }
};
} // namespace SZK_LOCAL
} // namespace

CachingHtmlParser::CachingHtmlParser(wxHtmlWindowInterface* windowInterface)
    : wxHtmlWinParser(windowInterface), cache(std::make_unique<Cache>())
{
}

CachingHtmlParser::~CachingHtmlParser()
{
    FreeParsedTags();
}

void CachingHtmlParser::InitParser(const wxString& source)
{
    // The toolkit forgets the last word it made before the page's first.
    pastTable.reset();
    // The window sets a DC of its own before each page; measuring goes
    // through that DC, behind the cache.
    givenDC = GetDC();
    if (givenDC)
    {
        // Words are shaped for the paints on the DC's own context, when it
        // shapes as they do.
        wxGraphicsContext* context = givenDC->GetGraphicsContext();
        auto* cr = context && givenDC->GetContentScaleFactor() == 1.0
                       ? static_cast<cairo_t*>(context->GetNativeContext())
                       : nullptr;
        WordLayouts* shaped = shapedWords && shapedWords->ShapesFor(cr) ? shapedWords : nullptr;
        measuringDC = std::make_unique<SZK_LOCAL::MeasuringDC>(*givenDC, *cache, shaped, cr);
        SetDC(measuringDC.get(), GetPixelScale(), 1.0);
    }
    madeRows = false;
    madeTables = 0;
    pageText = std::wstring_view(source.wx_str(), source.length());
    runs.clear();
    runParts.clear();
    if (directRows)
        runs = TableRowRuns::Find(pageText, kDirectRows, &runParts);
    if (runs.empty())
    {
        wxHtmlWinParser::InitParser(source);
        return;
    }
    // The page as parsed: each run of rows one placeholder.
    wxString parsed;
    std::size_t at = 0;
    for (std::size_t n = 0; n < runs.size(); ++n)
    {
        parsed.append(source, at, runs[n].begin - at);
        parsed += SZK_LOCAL::RowsPlaceholder(n, runs[n].wholeTable);
        at = runs[n].end;
    }
    parsed.append(source, at, wxString::npos);
    wxHtmlWinParser::InitParser(parsed);
}

void CachingHtmlParser::AddTag(const wxHtmlTag& tag)
{
    if (cellPending && &tag == shape.textPlace)
    {
        // The cell's text in the innermost container the cell's handler
        // opened, as the toolkit parses a cell's text; a link's text between
        // the colour and font cells the toolkit's link handler puts around
        // it.
        cellPending = false;
        if (cellHref)
            AddLinkText(cellText, *cellHref);
        else
            AddCellText(cellText);
        return;
    }
    if (!runs.empty())
    {
        const wxString name = tag.GetName();
        if (name == SZK_LOCAL::kRowsTag)
        {
            MakeRows(tag);
            return;
        }
        if (name == SZK_LOCAL::kTableTag)
        {
            MakeTable(tag);
            return;
        }
        if (name == SZK_LOCAL::kCellTag)
            return;
    }
    wxHtmlWinParser::AddTag(tag);
}

void CachingHtmlParser::AddCellText(std::wstring_view text)
{
    if (text.empty())
        return;
    // One buffer for the page's cells: the toolkit copies the text it is
    // given into words of its own.
    pieceText.assign(text.data(), text.size());
    const wxString& words =
        text.find(L'&') == std::wstring_view::npos ? pieceText : GetEntitiesParser()->Parse(pieceText);
    if (table)
        AddWords(words);
    else
        AddText(words);
}

void CachingHtmlParser::AddWords(const wxString& text)
{
    if (GetWhitespaceMode() != Whitespace_Normal)
    {
        AddText(text);
        return;
    }
    const auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    const wchar_t* const letters = text.wx_str();
    const std::size_t length = text.length();
    // Most cells hold one word: the text itself.
    if (length > 0 && std::none_of(letters, letters + length,
                                   [&space](wchar_t c) { return space(c) || c == wchar_t(0xA0); }))
    {
        auto* word = new wxHtmlWordCell(text, *GetDC());
        ApplyStateToCell(word);
        GetContainer()->InsertCell(word);
        madeWords = true;
        StopCollapsingSpaces();
        return;
    }
    std::size_t at = 0;
    while (at < length && space(letters[at]))
        ++at;
    bool spaceAfter = true;
    while (at < length)
    {
        std::size_t end = at;
        while (end < length && !space(letters[end]))
            ++end;
        std::size_t next = end;
        while (next < length && space(letters[next]))
            ++next;
        spaceAfter = next > end;
        wordText.assign(letters + at, end - at);
        if (spaceAfter)
            wordText += L' ';
        // A no-break space is drawn and measured as a space.
        if (wordText.find(wxChar(0xA0)) != wxString::npos)
            wordText.Replace(wxString(wxChar(0xA0)), wxS(" "));
        auto* word = new wxHtmlWordCell(wordText, *GetDC());
        ApplyStateToCell(word);
        GetContainer()->InsertCell(word);
        madeWords = true;
        at = next;
    }
    // Spaces after the last word are dropped before the next text, as
    // AddText leaves it.
    if (!spaceAfter)
        StopCollapsingSpaces();
}

void CachingHtmlParser::AddLinkText(std::wstring_view text, std::wstring_view href)
{
    const wxHtmlLinkInfo oldLink = GetLink();
    const wxColour oldColour = GetActualColor();
    const int oldUnderlined = GetFontUnderlined();
    SetActualColor(GetLinkColor());
    GetContainer()->InsertCell(new wxHtmlColourCell(GetLinkColor()));
    SetFontUnderlined(true);
    GetContainer()->InsertCell(new wxHtmlFontCell(CreateCurrentFont()));
    SetLink(wxHtmlLinkInfo(wxString(href.data(), href.size())));
    AddCellText(text);
    SetLink(oldLink);
    SetFontUnderlined(oldUnderlined);
    GetContainer()->InsertCell(new wxHtmlFontCell(CreateCurrentFont()));
    SetActualColor(oldColour);
    GetContainer()->InsertCell(new wxHtmlColourCell(oldColour));
}

void CachingHtmlParser::MakeRows(const wxHtmlTag& placeholder)
{
    int n = -1;
    const auto rowHandler = m_HandlersHash.find(wxS("TR"));
    const auto cellHandler = m_HandlersHash.find(wxS("TD"));
    shape.row = placeholder.GetChildren();
    shape.textCell = shape.row ? shape.row->GetChildren() : nullptr;
    shape.textPlace = shape.textCell ? shape.textCell->GetChildren() : nullptr;
    if (!placeholder.GetParamAsInt(wxS("N"), &n) || n < 0 || std::size_t(n) >= runs.size() ||
        !shape.textPlace || rowHandler == m_HandlersHash.end() || cellHandler == m_HandlersHash.end())
        return;
    shape.rowHandler = rowHandler->second;
    shape.cellHandler = cellHandler->second;
    // The parse goes on after the placeholder once its rows are made.
    wxHtmlTag* const next = m_CurTag;
    madeRows = true;
    TableRowRuns::Replay(runParts, runs[std::size_t(n)], *this);
    // Each run is made once.
    runs[std::size_t(n)].rows = 0;
    runs[std::size_t(n)].endPart = runs[std::size_t(n)].firstPart;
    m_CurTag = next;
    shape = {};
}

void CachingHtmlParser::MakeTable(const wxHtmlTag& placeholder)
{
    int n = -1;
    if (!placeholder.GetParamAsInt(wxS("N"), &n) || n < 0 || std::size_t(n) >= runs.size() ||
        !runs[std::size_t(n)].wholeTable)
        return;
    TableRowRuns::Run& run = runs[std::size_t(n)];
    // As the toolkit's table handler: the table in a container of its own,
    // each cell's text in two containers within the cell, the first aligned
    // as the cell before, the second as the cell itself.
    const int oldAlign = GetAlign();
    aroundTable = OpenContainer();
    table = new PlainRowsTableCell(aroundTable, run.border, run.spacing, run.padding, GetPixelScale(),
                                   int(run.columns));
    madeRows = true;
    ++madeTables;
    madeWords = false;
    TableRowRuns::Replay(runParts, run, *this);
    run.rows = 0;
    run.endPart = run.firstPart;
    run.headEnd = run.headFirst;
    table = nullptr;
    if (madeWords)
    {
        // The toolkit lets a word run on from the last word it made when
        // both share a container: after a table that word is in one of its
        // cells, which nothing follows. A word of a container outside the
        // page stands for it.
        if (!pastTable)
            pastTable = std::make_unique<wxHtmlContainerCell>(nullptr);
        SetContainer(pastTable.get());
        AddText(wxS("x"));
        madeWords = false;
    }
    SetAlign(oldAlign);
    SetContainer(aroundTable);
    CloseContainer();
    aroundTable = nullptr;
}

void CachingHtmlParser::AddTableCell(std::wstring_view text, const std::wstring_view* href, bool header)
{
    SetContainer(table->AddCell());
    SetAlign(header ? wxHTML_ALIGN_CENTER : wxHTML_ALIGN_LEFT);
    // The toolkit puts a cell's text two containers deep, the first aligned
    // as the cell before, the second as the cell itself: a text aligned left
    // stands in the cell as it would in them (the cell aligns left).
    if (header || text.empty())
    {
        OpenContainer();
        OpenContainer();
    }
    const int oldBold = GetFontBold();
    if (header)
    {
        SetFontBold(true);
        GetContainer()->InsertCell(new wxHtmlFontCell(CreateCurrentFont()));
    }
    if (href)
        AddLinkText(text, *href);
    else
        AddCellText(text);
    if (header)
    {
        SetFontBold(oldBold);
        GetContainer()->InsertCell(new wxHtmlFontCell(CreateCurrentFont()));
    }
    // Text between the cells stays out of them.
    SetContainer(aroundTable);
}

void CachingHtmlParser::Header(std::wstring_view text)
{
    if (table)
        AddTableCell(text, nullptr, true);
}

void CachingHtmlParser::Space(std::wstring_view text)
{
    pieceText.assign(text.data(), text.size());
    AddText(pieceText);
}

void CachingHtmlParser::Row()
{
    // The toolkit parses a row's cells after its handler; Cell follows. A
    // table made whole knows its rows by the number of their cells.
    if (!table)
        shape.rowHandler->HandleTag(*shape.row);
}

void CachingHtmlParser::Cell(std::wstring_view text, const std::wstring_view* href)
{
    if (table)
    {
        AddTableCell(text, href, false);
        return;
    }
    // The cell's handler parses the template cell's inner tags from the
    // current tag on: the placeholder of the text.
    cellText = text;
    cellHref = href;
    cellPending = true;
    m_CurTag = shape.textPlace;
    shape.cellHandler->HandleTag(*shape.textCell);
    cellPending = false;
}

void CachingHtmlParser::DoneParser()
{
    // Kept from the toolkit's deletion until FreeParsedTags.
    if (m_Tags)
        parsedTags.push_back(m_Tags);
    m_Tags = m_CurTag = nullptr;
    wxHtmlWinParser::DoneParser();
    if (measuringDC)
    {
        SetDC(givenDC, GetPixelScale(), 1.0);
        measuringDC.reset();
    }
    givenDC = nullptr;
    runs.clear();
    runParts.clear();
    pageText = {};
}

std::size_t CachingHtmlParser::CachedWords() const
{
    return cache->words;
}

void CachingHtmlParser::FreeParsedTags()
{
    for (wxHtmlTag* tags : parsedTags)
        while (tags)
        {
            wxHtmlTag* next = tags->GetNextSibling();
            delete tags;
            tags = next;
        }
    parsedTags.clear();
}

void CachingHtmlParser::ClearCache()
{
    cache->seen.clear();
    cache->fonts.clear();
    cache->words = 0;
}
} // namespace szk
