// The parser of an HTML window that measures each word once per font: the
// extents it measured are kept for the window's later pages, so a long list
// (a search result's names, places and dates) costs one text measurement per
// distinct word rather than one per word shown. The plain rows of a page's
// tables (TableRowRuns) are not read into the toolkit's tag tree: each run
// stands in the parsed source as one placeholder, and its cells are made by
// the toolkit's own table handler straight from the page's text, a link's
// cells as the toolkit's link handler makes them. A table whose rows are all
// plain is made whole, its rows' cells as the toolkit's table handler makes
// them, in a table of our own (PlainRowsTableCell).
#pragma once
#include "controls/TableRowRuns.h"
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>
#include <wx/html/winpars.h>

namespace szk
{
class PlainRowsTableCell;
class WordLayouts;

class CachingHtmlParser : public wxHtmlWinParser, private TableRowRuns::Visitor
{
public:
    explicit CachingHtmlParser(wxHtmlWindowInterface* windowInterface);
    ~CachingHtmlParser() override;

    void InitParser(const wxString& source) override;
    void DoneParser() override;

    // A word never measured before is measured from its shape in words,
    // kept there for the page's paints, while the window's DC shapes as the
    // paints do; null: measured through the DC alone.
    void ShapeWordsInto(WordLayouts* words) { shapedWords = words; }

    // Words kept over all fonts.
    std::size_t CachedWords() const;
    void ClearCache();
    // Deletes the tag trees of the pages parsed since the last call: a long
    // page's tags take a while to delete, which the window leaves until it
    // is idle.
    void FreeParsedTags();

    // Runs of at least this many plain rows are made straight from the text.
    static constexpr std::size_t kDirectRows = 8;
    // Whether the cells of the page last parsed came straight from its text,
    // and how many of its tables were made whole.
    bool MadeRowsDirectly() const { return madeRows; }
    std::size_t MadeTables() const { return madeTables; }
    // Parses every page through the toolkit's tag tree alone (for comparing).
    void SetDirectRows(bool on) { directRows = on; }

    struct Cache;

protected:
    void AddTag(const wxHtmlTag& tag) override;

private:
    void MakeRows(const wxHtmlTag& placeholder);
    void MakeTable(const wxHtmlTag& placeholder);
    // A cell of the table being made, as the toolkit's table handler makes
    // a cell of text, of a link or a header's text.
    void AddTableCell(std::wstring_view text, const std::wstring_view* href, bool header);
    // A cell's text (entities not yet read), and a link's text with the
    // font and colour cells of a link around it.
    void AddCellText(std::wstring_view text);
    // The words of a text in a container just opened or set, made as the
    // toolkit's AddText makes them (spaces before the first word dropped,
    // each word with one space for the spaces after it).
    void AddWords(const wxString& text);
    void AddLinkText(std::wstring_view text, std::wstring_view href);
    void Space(std::wstring_view text) override;
    void Row() override;
    void Cell(std::wstring_view text, const std::wstring_view* href) override;
    void Header(std::wstring_view text) override;

    wxDC* givenDC = nullptr;
    WordLayouts* shapedWords = nullptr;
    std::unique_ptr<wxDC> measuringDC;
    std::unique_ptr<Cache> cache;
    std::vector<wxHtmlTag*> parsedTags;

    bool directRows = true;
    bool madeRows = false;
    std::size_t madeTables = 0;
    // The table being made, and the container around it.
    PlainRowsTableCell* table = nullptr;
    wxHtmlContainerCell* aroundTable = nullptr;
    // The page's text and its runs of plain rows while it is parsed.
    std::wstring_view pageText;
    std::vector<TableRowRuns::Run> runs;
    std::vector<TableRowRuns::Part> runParts;
    // The placeholder's template tags while a run's rows are made: a row and
    // a cell; each cell's text (or link) stands where the template's inner
    // tag is met.
    struct Template
    {
        const wxHtmlTag* row = nullptr;
        const wxHtmlTag* textCell = nullptr;
        wxHtmlTag* textPlace = nullptr;
        wxHtmlTagHandler* rowHandler = nullptr;
        wxHtmlTagHandler* cellHandler = nullptr;
    } shape;
    std::wstring_view cellText;
    wxString pieceText, wordText;
    // Words of a table's cells made here, not through AddText, since the
    // table began; and a word outside the page, which the toolkit takes for
    // the last word it made once a table's words were made here.
    bool madeWords = false;
    std::unique_ptr<wxHtmlContainerCell> pastTable;
    const std::wstring_view* cellHref = nullptr;
    bool cellPending = false;
};
} // namespace szk
