/*
 * Shows one owner's attributes in a one-column grid and turns the edited cells back into a save
 * element. The recordset stays attached to the query after loading, and both saving and the
 * description display walk it again by position. Grid row n therefore has to stay the n-th record:
 * sorting or deleting rows on one side alone would pair values with the wrong attribute. A first
 * successful load sets the flag without which saving yields nothing and selecting a cell has no
 * effect.
 */
#include "forms/TPAtrybuty.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"

#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
enum AttributeKind
{
    TextKind = 1,
    NumberKind = 2,
    YesNoKind = 3,
    ShortTextKind = 4,
};
constexpr long EditRight = 1504;
// Sent as PAR_WARTOSC_INT when a number or yes/no cell is empty; text rows send their empty string
// as it is.
constexpr const char* NoValue = "-9999999";

// Reads the record the set stands on, so the caller positions it first. A value outside the four
// kinds falls to the default branch of both switches.
long RowKind(TEngineRecordset& rows)
{
    return StrToLongOrZero(rows.GetField("TYP", TFieldNameKind::Original));
}
} // namespace SZK_LOCAL
} // namespace

TPAtrybuty::TPAtrybuty(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL), query(std::make_unique<TEngineQuery>()),
      attributes(std::make_unique<TEngineRecordset>())
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Opis"));
    grid = new wxGrid(this, 1, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    grid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
    grid->AppendCols(1);
    grid->SetColLabelValue(0, _(L"Wartość"));
    // Height 0 hides the column header, so the grid shows only row labels and values.
    grid->SetColLabelSize(0);
    grid->SetRowLabelSize(300);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetDefaultRowSize(20);
    grid->DisableDragRowSize();
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    grid->SetDefaultCellBackgroundColour(window);
    grid->SetLabelBackgroundColour(window);
    grid->SetLabelFont(GetFont());
    description = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxEmptyString);
    box->Add(description, 1, wxALL | wxEXPAND, 5);

    auto* top = new wxFlexGridSizer(2, 1, 0, 0);
    top->AddGrowableRow(0);
    top->AddGrowableCol(0);
    top->Add(grid, 1, wxEXPAND);
    top->Add(box, 0, wxALL | wxEXPAND, 5);
    SetSizer(top);

    // A click on a row label raises a different event from a cell selection; binding both lets the
    // description follow either.
    grid->Bind(wxEVT_GRID_SELECT_CELL, &TPAtrybuty::OnCellSelected, this);
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &TPAtrybuty::OnCellSelected, this);
}

TPAtrybuty::~TPAtrybuty() = default;

bool TPAtrybuty::LoadAttributes(long owner)
{
    ownerId = owner;
    if (!query->Execute(FormatCommand(
            "<PARAM_LISTA TYP_AKCJI=\"LISTA_ATRYBUTOW\" GRUPA=\"ATRYBUT_GR\" ID_KLIENT=\"%ld\" />", owner)))
        return false;
    attributes->AttachQuery(*query);
    attributes->First();
    // A new owner has no list yet, whatever is stored under 0.
    listCounter = owner == 0 || attributes->Eof()
                      ? wxString()
                      : attributes->GetField("LISTA_ZMIANA_NR", TFieldNameKind::Original);
    // Rows of an earlier load go first: the loop numbers rows from 0, while AppendRows adds at the
    // end.
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    int row = 0;
    for (attributes->First(); !attributes->Eof(); attributes->Next(), ++row)
    {
        grid->AppendRows(1);
        grid->SetRowLabelValue(row, attributes->GetField("NAZWA", TFieldNameKind::Original));
        grid->SetCellBackgroundColour(row, 0, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        // A locked row still takes part in saving and sends its value back unchanged.
        if (attributes->GetField("OPCJE", TFieldNameKind::Original) == "1")
            grid->SetReadOnly(row, 0);
        switch (SZK_LOCAL::RowKind(*attributes))
        {
        case SZK_LOCAL::TextKind:
        case SZK_LOCAL::ShortTextKind:
            // The two text kinds differ only in the longest entry the editor accepts, 100 or 10
            // characters.
            grid->SetCellEditor(
                row, 0,
                new wxGridCellTextEditor(SZK_LOCAL::RowKind(*attributes) == SZK_LOCAL::TextKind ? 100 : 10));
            grid->SetCellValue(row, 0, attributes->GetField("PAR_WARTOSC_TEKST", TFieldNameKind::Original));
            break;
        case SZK_LOCAL::NumberKind:
            grid->SetCellEditor(row, 0, new wxGridCellNumberEditor());
            grid->SetCellRenderer(row, 0, new wxGridCellNumberRenderer());
            grid->SetCellValue(row, 0, attributes->GetField("PAR_WARTOSC_INT", TFieldNameKind::Original));
            break;
        case SZK_LOCAL::YesNoKind:
        {
            auto* editor = new wxGridCellBoolEditor();
            // An unticked box gives an empty cell, not "0", so saving writes it as -9999999, just
            // like an empty number.
            editor->UseStringValues("1", "");
            grid->SetCellEditor(row, 0, editor);
            grid->SetCellRenderer(row, 0, new wxGridCellBoolRenderer());
            grid->SetCellValue(row, 0, attributes->GetField("PAR_WARTOSC_INT", TFieldNameKind::Original));
            break;
        }
        default:
            // A row of another kind gets a choice editor without choices and shows no value;
            // saving leaves it out too.
            grid->SetCellEditor(row, 0, new wxGridCellChoiceEditor());
            break;
        }
    }
    if (RightsControl && !SessionOperator.IsAdministrator() && !SessionHoldsRight(SZK_LOCAL::EditRight))
        grid->EnableEditing(false);
    loaded = true;
    if (grid->GetNumberRows() == 0)
        description->SetLabel(_(L"Brak zdefiniowanych atrybutów"));
    return true;
}

// Needs a successful load. Walks records and rows in step, choosing the value attribute by the
// record's kind, and stops at whichever ends first.
wxString TPAtrybuty::BuildSaveCommand()
{
    if (!loaded || grid->GetNumberRows() == 0)
        return wxString();
    // Text in an open cell editor is not in the grid yet; without this the entry being typed would
    // be missing from the element.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    wxString items;
    int row = 0;
    for (attributes->First(); !attributes->Eof() && row < grid->GetNumberRows(); attributes->Next(), ++row)
    {
        const wxString id = attributes->GetField("ID_PARAMETR", TFieldNameKind::Original);
        const wxString value = grid->GetCellValue(row, 0);
        switch (SZK_LOCAL::RowKind(*attributes))
        {
        case SZK_LOCAL::TextKind:
        case SZK_LOCAL::ShortTextKind:
            items += FormatCommand("<PARAMETR ID=\"%s\" PAR_WARTOSC_TEKST=\"%s\"/>", id, value);
            break;
        case SZK_LOCAL::NumberKind:
        case SZK_LOCAL::YesNoKind:
            // A cell with 5 gives PAR_WARTOSC_INT="5"; an empty one gives
            // PAR_WARTOSC_INT="-9999999".
            items += FormatCommand("<PARAMETR ID=\"%s\" PAR_WARTOSC_INT=\"%s\"/>", id,
                                   value.empty() ? wxString(SZK_LOCAL::NoValue) : value);
            break;
        default:
            break;
        }
    }
    // Without a counter the whole ZMIANA_NR attribute is left out instead of being sent empty.
    const wxString counter =
        listCounter.empty() ? wxString() : FormatCommand(" ZMIANA_NR=\"%s\"", listCounter);
    // The counter and the items are markup already, hence XmlFragment; ids and cell values went in
    // as plain strings above.
    return FormatCommand(
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"%d\" ID_KLIENT=\"%ld\"%s/>%s"
        "</PARAM_LISTA>",
        6, ownerId, XmlFragment{counter}, XmlFragment{items});
}

void TPAtrybuty::OnCellSelected(wxGridEvent& event)
{
    // Leaves the event to the grid, which selects the row itself after a label click.
    event.Skip();
    if (!loaded || event.GetRow() < 0)
        return;
    // The set is moved by steps from its first record: row 2 means First and two calls of Next.
    attributes->First();
    for (int row = 0; row < event.GetRow() && !attributes->Eof(); ++row)
        attributes->Next();
    if (attributes->Eof())
        return;
    description->SetLabel(attributes->GetField("OPIS", TFieldNameKind::Original));
}
} // namespace szk
