#include "controls/LongTableRows.h"
#include "controls/PlainRowsTableCell.h"
#include <algorithm>
#include <typeinfo>
#include <wx/html/htmlcell.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A container's first child and a colour cell's kind, which the toolkit keeps
// to its cells.
struct ContainerLinks : wxHtmlContainerCell
{
    static wxHtmlCell*& First(wxHtmlContainerCell& cell) { return cell.*(&ContainerLinks::m_Cells); }
};

struct ColourKind : wxHtmlColourCell
{
    static unsigned Of(const wxHtmlColourCell& cell) { return cell.*(&ColourKind::m_Flags); }
};

// Stands for the rows left out above the window: sets the font and colours
// their cells would have set.
class SkippedRowsState : public wxHtmlCell
{
public:
    void Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo& info) override
    {
        DrawInvisible(dc, x, y, info);
    }

    void DrawInvisible(wxDC& dc, int x, int y, wxHtmlRenderingInfo& info) override
    {
        for (wxHtmlCell* cell : {font, foreground, background})
            if (cell)
                cell->DrawInvisible(dc, x, y, info);
    }

    wxHtmlCell* font = nullptr;
    wxHtmlCell* foreground = nullptr;
    wxHtmlCell* background = nullptr;
};
} // namespace SZK_LOCAL
} // namespace

struct LongTableRows::Table
{
    // A cell and the last font and colour cells up to its end.
    struct Row
    {
        wxHtmlCell* row = nullptr;
        wxHtmlCell* font = nullptr;
        wxHtmlCell* foreground = nullptr;
        wxHtmlCell* background = nullptr;
    };

    // Notes the font and colour cells of cell and its children, in the order
    // a paint meets them.
    static void Collect(wxHtmlCell* cell, Row& state)
    {
        const std::type_info& kind = typeid(*cell);
        if (kind == typeid(wxHtmlFontCell))
            state.font = cell;
        else if (kind == typeid(wxHtmlColourCell))
        {
            const unsigned flags = SZK_LOCAL::ColourKind::Of(*static_cast<wxHtmlColourCell*>(cell));
            if (flags & wxHTML_CLR_FOREGROUND)
                state.foreground = cell;
            if (flags & wxHTML_CLR_BACKGROUND)
                state.background = cell;
        }
        for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
            Collect(child, state);
    }

    // The tallest cell, for the table's current width and height: a cell
    // spanning rows reaches below the cells after it. Without cells in order
    // from top to bottom the table is drawn whole.
    void Measure()
    {
        if (cell->GetWidth() == measuredWidth && cell->GetHeight() == measuredHeight)
            return;
        measuredWidth = cell->GetWidth();
        measuredHeight = cell->GetHeight();
        tallest = 0;
        ordered = true;
        int above = 0;
        for (const Row& r : rows)
        {
            tallest = std::max(tallest, r.row->GetHeight());
            ordered = ordered && r.row->GetPosY() >= above;
            above = r.row->GetPosY();
        }
    }

    // The state up to the end of row i: noted as far as a paint has needed
    // it (a paint from the top needs none).
    const Row& StateAt(std::size_t i)
    {
        for (; noted <= i; ++noted)
        {
            Collect(rows[noted].row, state);
            Row& r = rows[noted];
            r.font = state.font;
            r.foreground = state.foreground;
            r.background = state.background;
        }
        return rows[i];
    }

    wxHtmlContainerCell* cell = nullptr;
    // The table's cells (the toolkit keeps a table's cells, not its rows, as
    // its children), row after row.
    std::vector<Row> rows;
    std::size_t noted = 0;
    Row state;
    int measuredWidth = -1, measuredHeight = -1, tallest = 0;
    bool ordered = false;
};

LongTableRows::Shown::Shown() = default;

LongTableRows::Shown::~Shown()
{
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
    {
        SZK_LOCAL::ContainerLinks::First(*change->table) = change->first;
        if (change->lastShown)
            change->lastShown->SetNext(change->next);
    }
}

LongTableRows::LongTableRows() = default;
LongTableRows::~LongTableRows() = default;

void LongTableRows::Forget()
{
    indexed = nullptr;
    tables.clear();
}

void LongTableRows::Index(wxHtmlContainerCell* page)
{
    std::vector<wxHtmlContainerCell*> pending{page};
    while (!pending.empty())
    {
        wxHtmlContainerCell* container = pending.back();
        pending.pop_back();
        // Draws only its rows in view itself.
        if (dynamic_cast<PlainRowsTableCell*>(container))
            continue;
        std::size_t children = 0;
        bool containersOnly = true;
        for (wxHtmlCell* child = container->GetFirstChild(); child; child = child->GetNext(), ++children)
            containersOnly = containersOnly && dynamic_cast<wxHtmlContainerCell*>(child);
        if (containersOnly && children >= kLongTable)
        {
            auto table = std::make_unique<Table>();
            table->cell = container;
            table->rows.reserve(children);
            for (wxHtmlCell* child = container->GetFirstChild(); child; child = child->GetNext())
                table->rows.push_back({child});
            tables.push_back(std::move(table));
            continue;
        }
        for (wxHtmlCell* child = container->GetFirstChild(); child; child = child->GetNext())
            if (auto* inner = dynamic_cast<wxHtmlContainerCell*>(child))
                pending.push_back(inner);
    }
}

std::unique_ptr<LongTableRows::Shown> LongTableRows::ShowOnly(wxHtmlContainerCell* page, int top, int bottom)
{
    if (!page)
        return nullptr;
    if (page != indexed)
    {
        Forget();
        Index(page);
        indexed = page;
    }
    if (tables.empty())
        return nullptr;
    auto shown = std::make_unique<Shown>();
    for (const auto& table : tables)
    {
        std::vector<Table::Row>& rows = table->rows;
        table->Measure();
        if (!table->ordered)
            continue;
        const int origin = table->cell->GetAbsPos().y;
        // Cells starting higher than the tallest cell above the lines end
        // above them.
        const auto first = std::partition_point(
            rows.begin(), rows.end(),
            [&](const Table::Row& r) { return origin + r.row->GetPosY() + table->tallest <= top; });
        const auto end = std::partition_point(
            first, rows.end(), [&](const Table::Row& r) { return origin + r.row->GetPosY() <= bottom; });
        if (first == rows.begin() && end == rows.end())
            continue;
        Shown::Change change{table->cell, SZK_LOCAL::ContainerLinks::First(*table->cell), nullptr, nullptr};
        wxHtmlCell* shownFirst = first == end ? nullptr : first->row;
        if (end != rows.end() && first != end)
        {
            change.lastShown = (end - 1)->row;
            change.next = change.lastShown->GetNext();
            change.lastShown->SetNext(nullptr);
        }
        if (first != rows.begin())
        {
            auto state = std::make_unique<SZK_LOCAL::SkippedRowsState>();
            const Table::Row& above = table->StateAt(std::size_t(first - rows.begin()) - 1);
            state->font = above.font;
            state->foreground = above.foreground;
            state->background = above.background;
            state->SetParent(table->cell);
            state->SetNext(shownFirst);
            shownFirst = state.get();
            shown->states.push_back(std::move(state));
        }
        SZK_LOCAL::ContainerLinks::First(*table->cell) = shownFirst;
        shown->changes.push_back(change);
    }
    if (shown->changes.empty())
        return nullptr;
    return shown;
}
} // namespace szk
