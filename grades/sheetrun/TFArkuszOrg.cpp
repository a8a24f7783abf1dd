/*
 * Lets the operator define, over a tree of groups, which ones form columns of a sheet, which are
 * counted and how they are captioned, then has the engine build the page. Load fills the grid and
 * the parallel rows vector from the tree and ApplyStored lays the saved definition over them. OnOk
 * reads the grid back through CurrentDefinition, saves it when the operator has the right and
 * keeps the built text for the caller. Grid row i and rows[i] describe the same group, so the two
 * have to be filled and cleared together. Load must run before OK, because it supplies the node,
 * period, stored id and counter for the save.
 */
#include "grades/sheetrun/TFArkuszOrg.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include "forms/ConflictReload.h"
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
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
// "Definicja arkusza organizacyjnego"
constexpr long kRightDefinition = 1452;

// Reduces an id field to what a check cell shows: an empty text or "0" gives "0", while an id such
// as "57" gives "1".
wxString Mark(const wxString& value)
{
    return value.empty() || value == "0" ? wxString("0") : wxString("1");
}

void BoolCell(wxGrid* grid, int row, int col)
{
    // The grid takes over the reference to a renderer or editor it is given, so a new pair is made
    // per cell and nothing is deleted here.
    grid->SetCellRenderer(row, col, new wxGridCellBoolRenderer);
    grid->SetCellEditor(row, col, new wxGridCellBoolEditor);
    grid->SetCellAlignment(row, col, wxALIGN_CENTRE, wxALIGN_CENTRE);
}
} // namespace SZK_LOCAL
} // namespace

TFArkuszOrg::TFArkuszOrg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Arkusz organizacyjny"), wxDefaultPosition, wxSize(931, 507),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    auto* periodBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* periodCaption = new wxStaticText(periodBox, wxID_ANY, _("Okres: "));
    // The underscores hold the place until Load writes the period.
    periodLabel = new wxStaticText(periodBox, wxID_ANY, "___________________________________________\n");
    auto* gridBox = new wxStaticBox(this, wxID_ANY, _("Definicja"));
    grid = new wxGrid(gridBox, ID_GRID);
    grid->CreateGrid(0, ColCount);
    grid->SetRowLabelSize(30);
    grid->SetColLabelSize(20);
    grid->SetDefaultRowSize(20);
    grid->DisableDragRowSize();
    grid->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    grid->SetLabelFont(GetFont());
    const struct
    {
        const wchar_t* caption;
        int width;
    } columns[ColCount] = {{L"Grupa", 300},  {L"Lista przedm.", 80}, {L"L.p.-klas.końcowa", 100},
                           {L"Kolumna", 80}, {L"Wliczać", 80},       {L"Opis kolumny", 250}};
    for (int c = 0; c < ColCount; ++c)
    {
        // The captions follow the order of the column enum. The table holds plain literals, so the
        // translation is looked up here, at run time.
        grid->SetColLabelValue(c, wxGetTranslation(columns[c].caption));
        grid->SetColSize(c, columns[c].width);
    }
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* periodSizer = new wxStaticBoxSizer(periodBox, wxHORIZONTAL);
    periodSizer->Add(periodCaption, 0, wxALL, 5);
    periodSizer->Add(periodLabel, 1, wxALL, 5);
    auto* gridSizer = new wxStaticBoxSizer(gridBox, wxVERTICAL);
    gridSizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(3, 1, 5, 5);
    top->AddGrowableCol(0);
    // Row 1 is the grid's box, so a taller window gives its extra height to the grid and not to
    // the buttons.
    top->AddGrowableRow(1);
    top->Add(periodSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(gridSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    Layout();
    Centre();

    // The right is read once, at construction; Load, LockSubtree and OnOk go by this flag
    // afterwards.
    editable = OperatorMayUse(SZK_LOCAL::kRightDefinition);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFArkuszOrg::OnOk, this, wxID_OK);
    grid->Bind(wxEVT_GRID_CELL_CHANGED, &TFArkuszOrg::OnCellChanged, this);
}

// Also run by OnOk as the reload after a refused save, so it has to cope with a grid that is
// already filled. The tree is queried before the old rows are cleared, so a failure there leaves
// them standing.
bool TFArkuszOrg::Load(long nodeId, long periodCode)
{
    node = nodeId;
    period = periodCode;
    periodLabel->SetLabel(FormatSchoolPeriod(period));
    TEngineQuery tree;
    if (!tree.Execute(FormatCommand(
            "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_GRUP\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\"/>", node, period)))
        return false;
    TEngineRecordset answer;
    answer.AttachQuery(tree);
    rows.clear();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    // Repainting is held until the matching EndBatch; a return added between the two would leave
    // the grid frozen.
    grid->BeginBatch();
    for (answer.First(); !answer.Eof(); answer.Next())
    {
        TreeRow r{answer.GetField("ID_KATEGORIA"), StrToLongOrZero(answer.GetField("POZIOM")),
                  answer.GetField("MA_POTOMKA") == "1"};
        // The count before appending is the index of the new row, and also the index r gets in
        // rows at the end of the pass.
        const int row = grid->GetNumberRows();
        grid->AppendRows(1);
        grid->SetCellValue(row, ColGroup, IndentedGroupName(r.level, answer.GetField("NAZWA")));
        grid->SetReadOnly(row, ColGroup);
        grid->SetCellValue(row, ColSubjectList, SZK_LOCAL::Mark(answer.GetField("ID_DOD")));
        grid->SetCellValue(row, ColFinalList, SZK_LOCAL::Mark(answer.GetField("ID_DOD1")));
        // These two marks only report whether the group has the lists; they are closed to editing
        // and do not enter the definition.
        for (int c : {ColSubjectList, ColFinalList})
        {
            SZK_LOCAL::BoolCell(grid, row, c);
            grid->SetReadOnly(row, c);
        }
        SZK_LOCAL::BoolCell(grid, row, ColColumn);
        // A group with children has no counted mark: its cell stays empty, and CurrentDefinition
        // passes that empty text on. A leaf starts as counted.
        if (r.hasChildren)
            grid->SetReadOnly(row, ColCounted);
        else
        {
            SZK_LOCAL::BoolCell(grid, row, ColCounted);
            grid->SetCellValue(row, ColCounted, "1");
        }
        // The group's own name is the default caption, kept unless a stored definition replaces
        // it.
        grid->SetCellValue(row, ColCaption, answer.GetField("NAZWA"));
        rows.push_back(r);
    }
    grid->EndBatch();

    long id = 0;
    TEngineQuery found;
    if (!found.GetId(FormatCommand("<TEKST TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\"/>",
                                   node, 3, period),
                     id))
        return false;
    // An id of 0 means that no definition is stored yet for this node and period; it goes into the
    // save command as it is.
    storedId = id;
    storedCounter.clear();
    if (id != 0)
    {
        TEngineQuery stored;
        if (!stored.Execute(FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id)))
            return false;
        storedStatus = stored.GetFieldLongOrZero("STATUS");
        storedCounter = stored.GetField("ZMIANA_NR");
        // The document as stored: its entities are kept for the parser.
        ApplyStored(FindXmlNodeText(stored.GetAnswer(), "TEKST", false));
    }
    // The first three columns were closed while filling, so closing these three makes the whole
    // grid read-only.
    if (!editable)
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            for (int c : {ColColumn, ColCounted, ColCaption})
                grid->SetReadOnly(row, c);
    return true;
}

void TFArkuszOrg::ApplyStored(const wxString& document)
{
    const std::vector<OrganisationSheetRow> stored = ReadOrganisationSheet(document);
    std::vector<wxString> groups;
    for (const TreeRow& r : rows)
        groups.push_back(r.group);
    // The loops below use a position in stored as an index into both rows and the grid, so they
    // depend on this check. On a mismatch the defaults set by Load stay and the operator is only
    // warned.
    if (!SameGroups(stored, groups))
    {
        wxMessageBox(_(L"Od czasu ostatniego wydruku, struktura drzewa kierunków i grup została zmieniona.\n"
                       L"Należy sprawdzić definicję arkusza organizacyjnego."),
                     _(L"Ostrzeżenie"), wxOK | wxICON_WARNING, this);
        return;
    }
    grid->BeginBatch();
    for (std::size_t i = 0; i < stored.size(); ++i)
    {
        const int row = static_cast<int>(i);
        grid->SetCellValue(row, ColColumn, stored[i].column);
        grid->SetCellValue(row, ColCounted, stored[i].counted);
        grid->SetCellValue(row, ColCaption, stored[i].caption);
    }
    // A second pass, because locking writes "0" into rows further down, which the first loop would
    // overwrite with stored marks. It calls LockSubtree itself, since SetCellValue raises no
    // change event. The batches nest, so the grid repaints once, at the outer EndBatch.
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i].column == "1" && rows[i].hasChildren)
            LockSubtree(static_cast<int>(i), true);
    grid->EndBatch();
}

// Opens or closes the column marks below a row, so that a group and its descendants are not both
// columns. The range comes from the levels alone and is half-open: first is included, end is not.
void TFArkuszOrg::LockSubtree(int row, bool lock)
{
    std::vector<long> levels;
    for (const TreeRow& r : rows)
        levels.push_back(r.level);
    const auto [first, end] = SubtreeRows(levels, static_cast<std::size_t>(row));
    grid->BeginBatch();
    for (std::size_t i = first; i < end; ++i)
    {
        const int r = static_cast<int>(i);
        // Locking wipes the marks below. Unlocking does not bring them back: they stay at "0"
        // until the operator sets them again.
        if (lock)
            grid->SetCellValue(r, ColColumn, "0");
        grid->SetCellBackgroundColour(
            r, ColColumn, wxSystemSettings::GetColour(lock ? wxSYS_COLOUR_BTNFACE : wxSYS_COLOUR_WINDOW));
        // Unlocking reopens a cell only for an operator with the right; with editable false it
        // stays read-only either way.
        grid->SetReadOnly(r, ColColumn, lock || !editable);
    }
    grid->EndBatch();
}

void TFArkuszOrg::ColumnMarkChanged(int row)
{
    // Only a mark that reads as 1 locks the rows below; the unticked state unlocks them.
    LockSubtree(row, StrToLongOrZero(grid->GetCellValue(row, ColColumn)) == 1);
}

void TFArkuszOrg::OnCellChanged(wxGridEvent& event)
{
    if (event.GetCol() == ColColumn)
        ColumnMarkChanged(event.GetRow());
    event.Skip();
}

// Group and level are taken from rows, because the grid shows just an indented name; the marks and
// the caption come from the grid, unsaved edits included.
std::vector<OrganisationSheetRow> TFArkuszOrg::CurrentDefinition() const
{
    std::vector<OrganisationSheetRow> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int row = static_cast<int>(i);
        out.push_back({rows[i].group, wxString::Format("%ld", rows[i].level),
                       grid->GetCellValue(row, ColColumn), grid->GetCellValue(row, ColCounted),
                       grid->GetCellValue(row, ColCaption)});
    }
    return out;
}

std::vector<TShownValue> TFArkuszOrg::ShownDefinition() const
{
    std::vector<TShownValue> out;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        // The indent put in front of the name by Load is taken off again for the message.
        const wxString group = grid->GetCellValue(row, ColGroup).Strip(wxString::both);
        // The row number keeps the keys apart even if two groups share a name: row 4 gives "4K",
        // "4W" and "4O".
        const wxString key = wxString::Format("%d", row);
        out.push_back({key + "K", group + _(L" - kolumna"), grid->GetCellValue(row, ColColumn)});
        out.push_back({key + "W", group + _(L" - wliczać"), grid->GetCellValue(row, ColCounted)});
        out.push_back({key + "O", group + _(L" - opis kolumny"), grid->GetCellValue(row, ColCaption)});
    }
    return out;
}

void TFArkuszOrg::OnOk(wxCommandEvent&)
{
    // A cell still being edited has its value in the editor and not yet in the grid. Saving it
    // first also raises the change event, so a freshly ticked column locks its subtree before the
    // definition is read.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    const std::vector<OrganisationSheetRow> definition = CurrentDefinition();
    // Without the definition's right the engine refuses the write: the sheet
    // is built from the definition as shown, nothing stored.
    if (editable &&
        !SaveEditOrOfferReload(
            this,
            OrganisationSheetSaveCommand(storedId, storedStatus, storedCounter, node, period, definition),
            nullptr, [this] { return Load(node, period); }, [this] { return ShownDefinition(); }))
        return;
    TEngineQuery build;
    // Uses the same copy of the definition that was saved, so the page agrees with the stored
    // state. If the build fails the dialog stays open, although the definition may already be
    // saved.
    if (!build.Execute(OrganisationSheetBuildCommand(node, definition)))
        return;
    reportHtml = build.GetText();
    // EndModal is valid only while the dialog runs modally; otherwise just the return code is set
    // and closing is left to the caller.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
} // namespace szk
