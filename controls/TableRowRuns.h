// Runs of plain rows in a page's tables: rows whose cells each hold a text,
// or one link around a text, with nothing but white space between the tags,
// as the program writes its result lists. A page's parser makes the cells of
// such rows straight from the source, without the toolkit's tag tree.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace szk
{
class TableRowRuns
{
public:
    struct Run
    {
        // The first row's "<tr>" to the last row's "</tr>".
        std::size_t begin = 0, end = 0;
        std::size_t rows = 0;
        // Its parts in the parts Find noted, when it noted them.
        std::size_t firstPart = 0, endPart = 0;
    };

    // What a run holds, as Find notes it: white space between tags outside
    // the cells, a row's start, a cell of text, a cell of a link.
    struct Part
    {
        enum Kind : unsigned char
        {
            Space,
            Row,
            Text,
            Link
        } kind;
        std::wstring_view text, href;
    };

    // The runs of at least minRows rows that stand between a table's rows:
    // after a row's end or the table's start, before another row or the
    // table's end; their parts noted in parts when given.
    static std::vector<Run> Find(std::wstring_view source, std::size_t minRows,
                                 std::vector<Part>* parts = nullptr);

    // What a run holds, in the order of the source.
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        // White space between tags outside the cells.
        virtual void Space(std::wstring_view text) = 0;
        virtual void Row() = 0;
        // A cell's text (entities not yet read); the link's target, when the
        // text is a link, else null.
        virtual void Cell(std::wstring_view text, const std::wstring_view* href) = 0;
    };

    // Hands the rows of the run, as Find noted their parts, to visitor.
    static void Replay(const std::vector<Part>& parts, const Run& run, Visitor& visitor);
};
} // namespace szk
