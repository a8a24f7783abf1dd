// The rows of a page's long tables, indexed once per page so that a paint
// walks only the rows it shows. The toolkit walks every cell of a page at
// every paint to keep the text's font and colours; for a list of thousands of
// rows that walk takes far longer than drawing the window.
#pragma once
#include <memory>
#include <vector>

class wxHtmlCell;
class wxHtmlContainerCell;

namespace szk
{
class LongTableRows
{
public:
    LongTableRows();
    ~LongTableRows();

    // The page's cells are going (another page is set).
    void Forget();

    // Until the returned object goes, each long table of page holds only the
    // cells that may reach into the page's lines top..bottom, led by a cell
    // that sets the font and colours the cells left out above would have
    // set. Null when nothing is left out.
    class Shown
    {
    public:
        Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
        // Puts the rows back.
        ~Shown();

    private:
        friend class LongTableRows;
        struct Change
        {
            wxHtmlContainerCell* table;
            wxHtmlCell* first;
            wxHtmlCell* lastShown;
            wxHtmlCell* next;
        };
        std::vector<Change> changes;
        std::vector<std::unique_ptr<wxHtmlCell>> states;
    };
    std::unique_ptr<Shown> ShowOnly(wxHtmlContainerCell* page, int top, int bottom);

    // Tables of at least this many cells are indexed.
    static constexpr std::size_t kLongTable = 200;

private:
    struct Table;
    void Index(wxHtmlContainerCell* page);

    wxHtmlContainerCell* indexed = nullptr;
    std::vector<std::unique_ptr<Table>> tables;
};
} // namespace szk
