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
    };

    // The runs of at least minRows rows that stand between a table's rows:
    // after a row's end or the table's start, before another row or the
    // table's end.
    static std::vector<Run> Find(std::wstring_view source, std::size_t minRows);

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

    // Hands the rows of the run to visitor.
    static void Read(std::wstring_view source, const Run& run, Visitor& visitor);
};
} // namespace szk
