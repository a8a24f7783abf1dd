/*
 * Shows a teacher's groups as rows and subjects as columns of a grid, and sends the editable
 * crossings back as one command. Load keeps a fixed order: LoadGroups finds the leaf groups that
 * LoadSubjects asks about, BuildColumns turns both answers into the grid and its id maps, and
 * LoadValues fills cells through those maps. From then on a cell's read-only state tells whether
 * it can be edited and saved. Grid rows and the groups vector share one order, which the save
 * relies on.
 */
#include "people/TFNauczycielPlanPracy.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}

// Shared by the dialog and TeacherPlanHasData, so both ask the same question about the groups.
wxString GroupListCommand(long clientId)
{
    return FormatCommand("<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA_GRUP\" ID_NAUCZYCEL=\"%ld\"/>", clientId);
}

bool HasRows(TEngineQuery& q)
{
    TEngineRecordset rs;
    rs.AttachQuery(q);
    rs.First();
    return !rs.Eof();
}
} // namespace SZK_LOCAL
} // namespace

TFNauczycielPlanPracy::TFNauczycielPlanPracy(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Plan pracy nauczyciela"));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Definicja"));
    grid = new wxGrid(box->GetStaticBox(), 1, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // Starts with the group column alone; BuildColumns appends the subjects and the description
    // behind it.
    grid->CreateGrid(0, 1);
    grid->SetColLabelValue(0, _("Grupa"));
    grid->SetColSize(0, 600);
    grid->SetDefaultRowSize(20);
    grid->SetRowLabelSize(30);
    grid->SetColLabelSize(20);
    grid->DisableDragRowSize();
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetLabelFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    grid->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    box->Add(grid, 1, wxEXPAND | wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")));
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    SetSizer(top);
    SetSize(1024, 480);
    Centre();
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_BUTTON, &TFNauczycielPlanPracy::OnOk, this, wxID_OK);
    grid->Bind(wxEVT_GRID_CELL_CHANGED, &TFNauczycielPlanPracy::OnCellChange, this);
    SetSearchAccelerator(this);
}

// Indents by six blanks a level: level 0 gives "[-] name", level 2 gives twelve blanks, then "[2]
// name". A level outside 0 to 6 gives an empty caption.
wxString TFNauczycielPlanPracy::GroupCaption(int level, const wxString& name)
{
    if (level == 0)
        return "[-] " + name;
    if (level < 1 || level > 6)
        return wxEmptyString;
    return wxString(' ', 6 * level) + wxString::Format("[%d] ", level) + name;
}

bool TFNauczycielPlanPracy::Load(long id)
{
    clientId = id;
    // Stops at the first failure; the comma operator lets BuildColumns, which returns nothing,
    // stand in the chain between the two answers it needs and the values that need its columns.
    return LoadGroups() && LoadSubjects() && (BuildColumns(), LoadValues());
}

bool TFNauczycielPlanPracy::LoadGroups()
{
    // The answer is kept in a member because BuildColumns walks it again for the captions.
    if (!groupsAnswer.Execute(SZK_LOCAL::GroupListCommand(clientId), true, true))
        return false;
    groups.clear();
    TEngineRecordset rs;
    rs.AttachQuery(groupsAnswer);
    // Only the exact value "0" in MA_POTOMKA makes a leaf; with any other value the group's row is
    // locked later.
    for (rs.First(); !rs.Eof(); rs.Next())
        groups.push_back({StrToLongOrZero(rs.GetField("ID_KATEGORIA")), rs.GetField("MA_POTOMKA") == "0"});
    return true;
}

bool TFNauczycielPlanPracy::LoadSubjects()
{
    wxString command = "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW_GRUP\" >";
    // Only leaf groups are asked about, since only their rows can hold entries.
    for (const GroupRow& g : groups)
        if (g.leaf)
            command += FormatCommand("<GRUPA ID_KATEGORIA=\"%ld\"/>", g.id);
    command += "</PRZEDM_LISTA>";
    if (subjectsAnswer.Execute(command, false, true))
        return true;
    // The case is recognised by the start of the engine's message, so a reworded message would be
    // shown as it came.
    if (LastEngineMessage.StartsWith(L"Nie znaleziono przedm"))
        SZK_LOCAL::Warn(
            this, _(L"Nie znaleziono przedmiotów przypisanych do grup.\nNależy sprawdzić czy dla grup "
                    L"związanych z nauczycielem utworzone są listy przedmiotów.\nOpcja: Grupa/Dane/Lista "
                    L"przedmiotów/Bieżąca"));
    else
        SZK_LOCAL::Warn(this, LastEngineMessage);
    return false;
}

// The first row of the subject answer holds the subject ids, the second their headings, and the
// rest one row per group. Fields count from 1 and the first is no subject, so field i belongs to
// grid column i - 1: with n = 4, fields 2 to 4 fill columns 1 to 3 and the description gets column
// 4.
void TFNauczycielPlanPracy::BuildColumns()
{
    TEngineRecordset subjects;
    subjects.AttachQuery(subjectsAnswer);
    const int n = subjects.GetColumnCount();
    subjects.First();
    std::vector<wxString> ids;
    for (int i = 2; i <= n; ++i)
        ids.push_back(subjects.GetFieldAt(i));
    subjects.Next();
    subjectIds.clear();
    for (int i = 2; i <= n; ++i)
    {
        grid->AppendCols(1);
        const int col = i - 1;
        grid->SetColLabelValue(col, subjects.GetFieldAt(i));
        grid->SetColSize(col, 100);
        const long id = StrToLongOrZero(ids[size_t(i - 2)]);
        subjectIds.push_back(id);
        // Column 0 holds the captions, so 0 is free to mean an unknown subject in LoadValues.
        subjectColumn[id] = col;
    }
    grid->AppendCols(1);
    const int descColumn = n;
    grid->SetColLabelValue(descColumn, _("Opis"));
    grid->SetColSize(descColumn, 250);

    // Rows of the subject table after the two heading rows, by group id.
    std::unordered_map<long, wxXmlNode*> ownRows;
    // The first row of a group wins; later rows with the same id are ignored.
    for (subjects.Next(); !subjects.Eof(); subjects.Next())
    {
        const long g = StrToLongOrZero(subjects.GetField("ID_GRUPA"));
        if (!ownRows.contains(g))
            ownRows[g] = subjects.GetCurrentRow();
    }

    TEngineRecordset rs;
    rs.AttachQuery(groupsAnswer);
    size_t index = 0;
    // This is the answer LoadGroups read, in the same order, so index stays in step with the
    // groups vector.
    for (rs.First(); !rs.Eof(); rs.Next(), ++index)
    {
        const GroupRow& g = groups[index];
        const wxString caption =
            GroupCaption(int(StrToLongOrZero(rs.GetField("POZIOM"))), rs.GetField("NAZWA"));
        grid->AppendRows(1);
        const int r = grid->GetNumberRows() - 1;
        grid->SetCellValue(r, 0, caption);
        grid->SetReadOnly(r, 0);
        // Stored one higher than the grid row, so that 0 can mean an unknown group: row 0 is kept
        // as 1, and LoadValues subtracts the 1 again.
        groupRow[g.id] = r + 1;
        // A group that is not a leaf is only a heading: its subject cells and its description are
        // all locked.
        if (!g.leaf)
        {
            for (int c = 1; c <= descColumn; ++c)
                grid->SetReadOnly(r, c);
            continue;
        }
        auto own = ownRows.find(g.id);
        if (own == ownRows.end())
        {
            SZK_LOCAL::Warn(this, _(L"Nie znaleziono listy przedmiotów dla grupy: ") + caption);
            continue;
        }
        // Moves the recordset back to the row remembered for this group, so the fields read below
        // are this group's.
        subjects.SetCurrentRow(own->second);
        for (int i = 2; i <= n; ++i)
        {
            const int c = i - 1;
            grid->SetCellAlignment(r, c, wxALIGN_CENTRE, wxALIGN_CENTRE);
            // A "1" means the group has the subject: the cell becomes a tick box, and any other
            // value locks it. The grid takes over the renderer and the editor, so they are not
            // deleted here.
            if (subjects.GetFieldAt(i) == "1")
            {
                grid->SetCellRenderer(r, c, new wxGridCellBoolRenderer);
                grid->SetCellEditor(r, c, new wxGridCellBoolEditor);
            }
            else
                grid->SetReadOnly(r, c);
        }
    }
}

bool TFNauczycielPlanPracy::LoadValues()
{
    TEngineQuery values;
    if (!values.Execute(
            FormatCommand("<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA\" ID_KL_NAUCZYCIEL=\"%ld\" TYP=\"%d\" "
                          "STATUS=\"%d\"/>",
                          clientId, 1, 1)))
        return false;
    const int descColumn = grid->GetNumberCols() - 1;
    TEngineRecordset rs;
    rs.AttachQuery(values);
    // Every row carries the plan's counter; a plan with no entries has 0.
    planCounter = 0;
    for (rs.First(); !rs.Eof(); rs.Next())
    {
        planCounter = StrToLongOrZero(rs.GetField("ZMIANA_NR"));
        // An id missing from a map yields 0, which makes the row -1 or the column 0; such an entry
        // is skipped.
        const int row = groupRow[StrToLongOrZero(rs.GetField("ID_KTG_GRUPA"))] - 1;
        const int col = subjectColumn[StrToLongOrZero(rs.GetField("ID_KTG_PRZEDMIOT"))];
        if (row < 0 || col == 0)
            continue;
        const wxString value = rs.GetField("WARTOSC");
        // An entry in a locked cell is only shown, as an X; BuildSaveCommand passes over it.
        if (grid->IsReadOnly(row, col))
        {
            if (value == "1")
                grid->SetCellValue(row, col, "X");
            continue;
        }
        grid->SetCellValue(row, col, value);
        // Each entry carries a description but the grid has one per group, so the last entry read
        // for a row decides the text.
        grid->SetCellValue(row, descColumn, rs.GetField("OPIS"));
    }
    return true;
}

wxString TFNauczycielPlanPracy::BuildSaveCommand() const
{
    wxString text =
        FormatCommand("<NAUCZYCIEL_PLAN TYP_AKCJI=\"ZAPISZ\" ID_KL_NAUCZYCIEL=\"%ld\" ZMIANA_NR=\"%ld\">",
                      clientId, planCounter);
    const int descColumn = grid->GetNumberCols() - 1;
    // r serves both as the index into groups and as the grid row.
    for (size_t r = 0; r < groups.size(); ++r)
    {
        if (!groups[r].leaf)
            continue;
        for (size_t i = 0; i < subjectIds.size(); ++i)
        {
            const int c = int(i) + 1;
            if (grid->IsReadOnly(int(r), c))
                continue;
            // Unticked cells are sent too, with their current value, and the row's description is
            // repeated in each of its positions.
            text += FormatCommand(
                "<POZYCJA ID_KL_NAUCZYCIEL=\"%ld\" ID_KTG_GRUPA=\"%ld\" ID_KTG_PRZEDMIOT=\"%ld\" "
                "WARTOSC=\"%s\" OPIS=\"%s\"/>",
                clientId, groups[r].id, subjectIds[i], grid->GetCellValue(int(r), c),
                grid->GetCellValue(int(r), descColumn));
        }
    }
    return text + "</NAUCZYCIEL_PLAN>";
}

bool TFNauczycielPlanPracy::Save()
{
    // Text still open in a cell editor is not in the grid yet; without this step the last edit
    // would be missing from the command.
    grid->SaveEditControlValue();
    TEngineQuery write;
    return write.ExecuteWrite(BuildSaveCommand());
}

void TFNauczycielPlanPracy::OnOk(wxCommandEvent&)
{
    // A failed save leaves the dialog open with its entries, so the user can try again.
    if (Save())
        EndModal(wxID_OK);
}

void TFNauczycielPlanPracy::OnCellChange(wxGridEvent& event)
{
    grid->SetFocus();
    event.Skip();
}

// When loading fails the dialog is never shown, but it is still destroyed.
void ShowTeacherWorkPlan(wxWindow* parent, long clientId)
{
    auto* dialog = new TFNauczycielPlanPracy(parent);
    if (dialog->Load(clientId))
        dialog->ShowModal();
    dialog->Destroy();
}

// Both the groups and the subjects must have rows. The subjects are asked for only when groups
// were found, and a failed query counts as no data.
bool TeacherPlanHasData(long clientId)
{
    TEngineQuery groups;
    if (!groups.Execute(SZK_LOCAL::GroupListCommand(clientId), false) || !SZK_LOCAL::HasRows(groups))
        return false;
    TEngineQuery subjects;
    return subjects.Execute(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"%ld\" "
                                          "TYP=\"%d\"/>",
                                          clientId, 1),
                            false) &&
           SZK_LOCAL::HasRows(subjects);
}
} // namespace szk
