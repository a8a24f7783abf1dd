// A system options page built from a table of rows in a framed two-column
// grid: check boxes, text and masked entries under their option keys; the
// page's options read from the answer and written as attributes.
#pragma once
#include <cstddef>
#include <wx/panel.h>

class wxFlexGridSizer;

namespace szk
{
class TEngineQuery;

class OptionRowsPage : public wxPanel
{
public:
    enum class Kind
    {
        Empty,
        Check,
        Text,
        Masked,
    };
    struct Row
    {
        Kind kind;
        const char* key;
        const wchar_t* caption;
        const char* mask = nullptr;    // of a masked entry
        const char* initial = nullptr; // the entry's text as made
        int topMargin = 0;             // above a check box
    };

    wxString GetAttributes();
    void Load(const TEngineQuery& answer);

protected:
    explicit OptionRowsPage(wxWindow* parent);

    // The rows' controls, each named by its key, in the grid.
    template <std::size_t N> void AddRows(wxFlexGridSizer* grid, const Row (&rows)[N])
    {
        for (const Row& row : rows)
            AddRow(grid, row);
    }
    void AddRow(wxFlexGridSizer* grid, const Row& row);
    // Automatic numbering needs a format (blanks count as one): false after
    // the message.
    bool FormatGiven(const char* autoKey, const char* formatKey, const wxString& message);
};
} // namespace szk
