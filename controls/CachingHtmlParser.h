// The parser of an HTML window that measures each word once per font: the
// extents it measured are kept for the window's later pages, so a long list
// (a search result's names, places and dates) costs one text measurement per
// distinct word rather than one per word shown.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>
#include <wx/html/winpars.h>

namespace szk
{
class WordLayouts;

class CachingHtmlParser : public wxHtmlWinParser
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

    struct Cache;

private:
    wxDC* givenDC = nullptr;
    WordLayouts* shapedWords = nullptr;
    std::unique_ptr<wxDC> measuringDC;
    std::unique_ptr<Cache> cache;
    std::vector<wxHtmlTag*> parsedTags;
};
} // namespace szk
