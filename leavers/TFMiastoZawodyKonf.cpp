/*
 * Edits which school kinds offer each profession in one city, as a grid with a row per profession
 * and three mark columns. Load reads the active professions, then the city's own list, and turns
 * each profession's bits into marks; Save turns the marks back into bits and writes the whole list
 * in one command. Row r of the grid stands for professions[r], so rows must not be sorted or
 * removed apart from that vector. After loading, edits live in the grid alone; the bits in
 * professions are not updated.
 */
#include "leavers/TFMiastoZawodyKonf.h"

#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "lists/TFGToolbar.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kCityProfessionKind = 8;
constexpr long kAnyKind = 7;
// The default text of wxGridCellBoolEditor for a checked cell; an unchecked one is empty.
constexpr const char* kMarked = "1";
} // namespace SZK_LOCAL
} // namespace

// The values do not rise in argument order: the second argument is worth 4 and the third 2,
// matching ProfessionBitOfColumn. Marks in the first and third give 1 + 2 = 3; all three give 7.
long ProfessionBits(bool tradeSchool, bool tradeSchoolSecond, bool technical)
{
    return (tradeSchool ? 1 : 0) + (tradeSchoolSecond ? 4 : 0) + (technical ? 2 : 0);
}

TFMiastoZawodyKonf::TFMiastoZawodyKonf(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(800, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_(L"Przypisanie zawodów do miasta"));
    auto* tools = new TFGToolbar(this);
    tools->Realize();
    auto* cityRow = new wxBoxSizer(wxHORIZONTAL);
    cityRow->Add(new wxStaticText(this, wxID_ANY, _("Miasto:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    cityLabel = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    cityLabel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    cityRow->Add(cityLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid = new wxGrid(this, GridId);
    grid->CreateGrid(0, 4, wxGrid::wxGridSelectCells);
    grid->SetRowLabelSize(30);
    grid->SetColLabelSize(20);
    grid->SetDefaultRowSize(20);
    grid->DisableDragRowSize();
    grid->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    grid->SetLabelFont(*wxNORMAL_FONT);
    const wchar_t* captions[] = {L"Zawód", L"Szkoła branżowa", L"Szk.branżowa II st", L"Technikum"};
    const int widths[] = {400, 100, 100, 100};
    for (int c = 0; c < 4; ++c)
    {
        grid->SetColLabelValue(c, wxGetTranslation(captions[c]));
        grid->SetColSize(c, widths[c]);
        if (c > 0)
            grid->SetColFormatBool(c);
    }
    // The school kinds' captions are longer than their 100-pixel columns.
    FitColumnsToCaptions(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(cityRow, 0);
    top->Add(grid, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    SetSize(wxSize(800, 600));
    CentreOnParent();
    SetSearchAccelerator(this);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MarkSelectedCells(); }, FGToolCheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ClearSelectedCells(); }, FGToolUncheckAll);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

// Returns false at the first failed read, before the grid is touched, so the caller shows the
// dialog only with complete data. It can be run again: the vector, the list id and the grid rows
// are replaced.
bool TFMiastoZawodyKonf::Load(long city, const wxString& cityName)
{
    cityId = city;
    cityLabel->SetLabel(cityName);
    TEngineQuery list;
    if (!list.Execute(
            FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"ZAWOD\" KOLEJNOSC=\"wartosc_tekst\"/>", 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(list);
    professions.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long id = 0;
        rows.GetField("ID_PARAMETR").ToLong(&id);
        professions.push_back({id, rows.GetField("WARTOSC_TEKST"), 0});
    }
    TEngineQuery assigned;
    if (!assigned.Execute(
            FormatCommand("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", city,
                          SZK_LOCAL::kCityProfessionKind)))
        return false;
    TEngineRecordset cityRows;
    cityRows.AttachQuery(assigned);
    listId.clear();
    for (cityRows.First(); !cityRows.Eof(); cityRows.Next())
    {
        // The list id is taken from the first row that has one. It stays empty when the city has
        // no list yet, and the save then creates one.
        if (listId.empty())
            listId = cityRows.GetField("ID_PARAM_LISTA");
        long id = 0, bits = 0;
        cityRows.GetField("ID_PARAMETR").ToLong(&id);
        cityRows.GetField("PAR_WARTOSC_INT").ToLong(&bits);
        // An assigned parameter that is not among the professions read above matches nothing and
        // gets no row.
        for (Profession& p : professions)
            if (p.id == id)
            {
                p.bits = bits;
                break;
            }
    }
    // The change number is read only for an existing list, since only the edit command sends it.
    if (!listId.empty())
    {
        TEngineQuery header;
        if (!header.Execute(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_PARAM_LISTA=\"%s\"/>", listId)))
            return false;
        TEngineRecordset head;
        head.AttachQuery(header);
        head.First();
        changeNumber = head.GetField("ZMIANA_NR");
    }
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(static_cast<int>(professions.size()));
    for (int r = 0; r < static_cast<int>(professions.size()); ++r)
    {
        grid->SetCellValue(r, 0, professions[r].text);
        grid->SetReadOnly(r, 0);
        for (int c = 1; c <= 3; ++c)
        {
            // Each cell gets an editor of its own because the grid takes over the reference it is
            // given.
            grid->SetCellEditor(r, c, new wxGridCellBoolEditor);
            grid->SetCellAlignment(r, c, wxALIGN_CENTRE, wxALIGN_CENTRE);
            // Bits of 5 contain 1 and 4 but not 2, so columns 1 and 2 are marked and column 3
            // stays empty.
            grid->SetCellValue(
                r, c, (professions[r].bits & ProfessionBitOfColumn[c]) != 0 ? SZK_LOCAL::kMarked : "");
        }
    }
    grid->EndBatch();
    return true;
}

void TFMiastoZawodyKonf::SetSelectedCells(const wxString& value)
{
    wxArrayString cells;
    GetSelectedGridCells(grid, cells);
    for (const wxString& cell : cells)
    {
        long row = 0, col = 0;
        // The cells come as texts of row and column parted by a semicolon. Column 0 holds the
        // profession's name and is left alone even when selected; a text that does not parse is
        // skipped.
        if (!cell.BeforeFirst(';').ToLong(&row) || !cell.AfterFirst(';').ToLong(&col) || col <= 0)
            continue;
        grid->SetCellValue(static_cast<int>(row), static_cast<int>(col), value);
    }
}

void TFMiastoZawodyKonf::MarkSelectedCells()
{
    SetSelectedCells(SZK_LOCAL::kMarked);
}

void TFMiastoZawodyKonf::ClearSelectedCells()
{
    SetSelectedCells(wxEmptyString);
}

// Counts rows, not marks: a row marked in columns 1 and 3 adds one for kind 7. A single kind is
// compared for equality, so a sum such as 3 matches no column and gives 0.
int TFMiastoZawodyKonf::CountMarked(long kind) const
{
    int n = 0;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
    {
        bool any = false;
        for (int c = 1; c <= 3; ++c)
            if (grid->GetCellValue(r, c) == SZK_LOCAL::kMarked &&
                (kind == SZK_LOCAL::kAnyKind || ProfessionBitOfColumn[c] == kind))
                any = true;
        n += any ? 1 : 0;
    }
    return n;
}

wxString TFMiastoZawodyKonf::BuildSaveCommand() const
{
    wxString members;
    for (int r = 0; r < grid->GetNumberRows() && r < static_cast<int>(professions.size()); ++r)
    {
        const long bits = ProfessionBits(grid->GetCellValue(r, 1) == SZK_LOCAL::kMarked,
                                         grid->GetCellValue(r, 2) == SZK_LOCAL::kMarked,
                                         grid->GetCellValue(r, 3) == SZK_LOCAL::kMarked);
        if (bits > 0)
            members +=
                FormatCommand("<PARAMETR ID=\"%ld\" PAR_WARTOSC_INT=\"%ld\"/>", professions[r].id, bits);
    }
    if (members.empty())
        return wxString();
    // A known list is edited under the change number it was read with; otherwise a new one is
    // created for the city.
    const wxString head = !listId.empty()
                              ? FormatCommand("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%s\" ZMIANA_NR=\"%s\"/>",
                                              listId, changeNumber)
                              : FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\" ID_KLIENT=\"%ld\"/>",
                                              SZK_LOCAL::kCityProfessionKind, cityId);
    return FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">%s%s</PARAM_LISTA>", XmlFragment{head},
                         XmlFragment{members});
}

bool TFMiastoZawodyKonf::Save()
{
    // An open cell editor still holds its value apart from the grid; without this step the last
    // mark could be missed by both the count and the command.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    // This check also keeps BuildSaveCommand from returning an empty text below, since at least
    // one row then has a bit set.
    if (CountMarked(SZK_LOCAL::kAnyKind) == 0)
    {
        wxMessageBox(_(L"Nie zaznaczono żadnej pozycji na liście"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    TEngineQuery q;
    if (!q.ExecuteWrite(BuildSaveCommand()))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
