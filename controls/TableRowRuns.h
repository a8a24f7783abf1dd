// Runs of plain rows in a page's tables: rows whose cells each hold a text,
// or one link around a text, with nothing but white space between the tags,
// as the program writes its result lists. A page's parser makes the cells of
// such rows straight from the source, without the toolkit's tag tree. A run
// that is the whole body of a table of a plain shape (a table tag of at most
// a border, spacing and padding, one optional row of header cells, rows of
// one number of cells) is noted as the whole table.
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
        // A whole table: begin and end are its "<table ...>" and past its
        // "</table>"; its header row's parts (with the white space around
        // the rows) are headFirst..headEnd, read before the run's own.
        bool wholeTable = false;
        std::size_t headFirst = 0, headEnd = 0;
        std::size_t columns = 0;
        int border = 0, spacing = 2, padding = 3;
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
            Link,
            Header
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
        // A header cell's text (entities not yet read).
        virtual void Header(std::wstring_view text) = 0;
    };

    // Hands the rows of the run (a whole table's header row first), as Find
    // noted their parts, to visitor.
    static void Replay(const std::vector<Part>& parts, const Run& run, Visitor& visitor);

private:
    static void ReplayPart(const Part& part, Visitor& visitor);
};
} // namespace szk
