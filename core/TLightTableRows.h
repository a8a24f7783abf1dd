// The rows of a table answer kept as their text: each row is an element
// without children (a handle in the answer's table) and its cells are
// ranges of the kept text, read without building nodes. The cells become
// the usual td and text nodes of every row at once when a caller needs
// the rows as elements.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TLightTableRows
{
public:
    // Reads the rows text [from, to) of the form AppendTableRows reads and
    // appends one childless tr per row to the table. False, with the table
    // left as it was, for anything else. The cells are then read from the
    // same text: kept where it is (its owner keeps it unchanged while the
    // rows are light) or copied.
    bool Read(const wxString& source, size_t from, size_t to, wxXmlNode* table);
    void KeepSource(const wxString* kept);
    void CopySource(const wxString& source);

    // The table element the handles were appended to.
    wxXmlNode* Table() const { return table; }
    size_t RowCount() const { return rows.size(); }
    // Whether the rows are still handles without cells (and their text is there).
    bool IsLight() const { return !built && !dropped && text; }
    // Gives every row its cells as nodes (as AppendTableRows builds them).
    void Build();
    // The table was freed: the handles are gone.
    void Drop() { dropped = true; }

    // Place of a handle among the rows; -1 for any other node.
    int RowOf(const wxXmlNode* row) const;
    // The text node a cell's td would hold: false when it has none.
    bool HasText(int row, int column) const;
    wxString Text(int row, int column) const;
    // Writes the cell's text into out (empty when none).
    void TextInto(int row, int column, wxString& out) const;
    // The cell's text where it lies, length characters; null when none.
    const wchar_t* CellData(int row, int column, size_t& length) const;

private:
    // Reads rows whose cells and blanks hold no reference or carriage
    // return, each cell where it lies; false at anything else.
    bool ReadPlain(const wchar_t* base, const wchar_t* p, const wchar_t* end);
    // Closes the cells read and appends one handle a row to the table.
    bool MakeRowHandles(wxXmlNode* into);

    struct Cell
    {
        uint32_t start = 0;
        uint32_t length = 0;
        // 0 no text node, 1 text in the rows text, 2 text in the decoded pool.
        uint8_t kind = 0;
    };
    const wxString* text = nullptr;
    wxString ownText;
    wxString decoded;
    std::vector<Cell> cells;
    // First cell of each row, and one past the last row's cells.
    std::vector<uint32_t> rowCells;
    // Each row's "<tr>" .. "</tr>" in the text.
    std::vector<std::pair<uint32_t, uint32_t>> rowSpans;
    std::vector<wxXmlNode*> rows;
    wxXmlNode* table = nullptr;
    bool built = false;
    bool dropped = false;
};
} // namespace szk
