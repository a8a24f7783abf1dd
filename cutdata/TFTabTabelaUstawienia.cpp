/*
 * Lists the fields of one parameter group and lets the user edit, reorder or reset them before the
 * group is sent to the engine in a single command. Load picks the columns for the kind, keeps the
 * group's change counter and fills the list's recordset; the tools then change only that
 * recordset. The order of the rows is itself data, since BuildSaveCommand numbers them as they
 * stand. Load must succeed before the window is shown, because the tools and Save work on the
 * recordset it reads.
 */
#include "cutdata/TFTabTabelaUstawienia.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "cutdata/TFTabTabelaDane.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Load and BuildSaveCommand both take the group from here, so what is read and what is replaced
// stay the same set.
const char* const kGroup = "TABELA";

// The default fields: name, description, width.
const struct
{
    // Goes to NAZWA, while the second text goes to OPIS; they differ for REPEAT_, described as
    // REPEAT. The order of the entries becomes the order of the rows.
    const char* name;
    const char* description;
    int width;
} kDefaultFields[] = {
    {"DATE_TIME", "DATE_TIME", 120},
    {"FILE_NAME", "FILE_NAME", 100},
    {"TABLE_INDEX", "TABLE_INDEX", 70},
    {"MATERIAL", "MATERIAL", 70},
    {"WIDTH", "WIDTH", 70},
    {"REPEAT_", "REPEAT", 70},
    {"ORIGINAL_LENGTH", "ORIGINAL_LENGTH", 70},
    {"ACTUAL_LENGTH", "ACTUAL_LENGTH", 70},
    {"START_MODE", "START_MODE", 70},
    {"STOP_MODE", "STOP_MODE", 70},
    {"SLEW_DISTANCE", "SLEW_DISTANCE", 70},
    {"SLEW_TIME", "SLEW_TIME", 70},
    {"CUT_DISTANCE", "CUT_DISTANCE", 70},
    {"CUT_TIME", "CUT_TIME", 70},
    {"TOTAL_DISTANCE", "TOTAL_DISTANCE", 70},
    {"TOTAL_TIME", "TOTAL_TIME", 70},
    {"EPIPS", "EPIPS", 70},
    {"NUM_OPSTOPS", "NUM_OPSTOPS", 70},
    {"IDLE_TIME", "IDLE_TIME", 70},
    {"TIME_OPSTOP", "TIME_OPSTOP", 70},
    {"PAUSE_TIME", "PAUSE_TIME", 70},
    {"YIELD", "YIELD", 70},
    {"USER_ID", "USER_ID", 70},
};

const wchar_t* SettingsWindowTitle(FieldSettingsKind kind)
{
    switch (kind)
    {
    case FieldSettingsKind::Settings:
        return L"Ustawienia pól";
    case FieldSettingsKind::Display:
        return L"Wyświetlanie pól";
    case FieldSettingsKind::Dictionary:
        break;
    }
    // Reached by Dictionary, whose case only breaks, and by a value outside the enum, so a title
    // is returned in either case.
    return L"Słownik pól";
}
} // namespace SZK_LOCAL
} // namespace

TFTabTabelaUstawienia::TFTabTabelaUstawienia(wxWindow* parent, FieldSettingsKind kind)
    : wxDialog(parent, wxID_ANY, _(SZK_LOCAL::SettingsWindowTitle(kind)), wxDefaultPosition, wxSize(600, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kind(kind)
{
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_TEXT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(ToolEdit, _("Edytuj dane"), LoadProgramIcon("pics\\edit1.png", 32), _("Edytuj dane"));
    // Display can edit a field but offers no way to change its place.
    if (kind != FieldSettingsKind::Display)
    {
        toolbar->AddTool(ToolUp, _(L"W górę"), LoadProgramIcon("pics\\up.png", 32),
                         _(L"Przesuń element w górę"));
        toolbar->AddTool(ToolDown, _(L"W dół"), LoadProgramIcon("pics\\down.png", 32),
                         _(L"Przesuń element w dół"));
    }
    if (kind == FieldSettingsKind::Settings)
        toolbar->AddTool(ToolDefaults, _(L"Przywróć wartości domyślne"),
                         LoadProgramIcon("pics\\reload.png", 32), _(L"Przywróć wartości domyślne"));
    toolbar->Realize();
    list = new wxXmlVirtListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    // A sort by header would conflict with the row order, which the user sets with the move tools
    // and which is saved as each field's place.
    list->noHeaderSort = true;
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(list, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    Layout();
    Centre(wxBOTH);
    SetSearchAccelerator(this);

    // The four handlers are bound for every kind; a tool that was not added simply sends no event.
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditField(); }, ToolEdit);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveUp(); }, ToolUp);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveDown(); }, ToolDown);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { RestoreDefaults(); }, ToolDefaults);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditField(); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

// Compares the column by its alias WIDOCZNE, not by the stored name OPCJE. Anything other than
// "1", an empty value included, shows as "N".
wxString TFTabTabelaUstawienia::FormatCell(const wxString& column, const wxString& value)
{
    if (column == "WIDOCZNE")
        return value == "1" ? "T" : "N";
    return value;
}

bool TFTabTabelaUstawienia::Load()
{
    // Each pair is the stored name and the list's name for it. Columns, widths, captions and
    // FormatCell use the second one, while the field reads and writes with
    // TFieldNameKind::Original use the first.
    list->SetColumnAliases("NAZWA:POLE,WARTOSC_INT:SZEROKOSC,OPCJE:WIDOCZNE");
    switch (kind)
    {
    case FieldSettingsKind::Settings:
        list->SetColumns("POLE,OPIS,SZEROKOSC,WIDOCZNE");
        list->SetColumnWidths("OPIS:150");
        break;
    case FieldSettingsKind::Display:
        list->SetColumns("OPIS,SZEROKOSC,WIDOCZNE");
        list->SetColumnWidths("OPIS:150");
        break;
    case FieldSettingsKind::Dictionary:
        list->SetColumns("POLE,OPIS");
        list->SetColumnWidths("POLE:200,OPIS:200");
        break;
    }
    list->SetCellFormatter(&TFTabTabelaUstawienia::FormatCell);
    list->SetColumnCaptions("POLE:Pole,OPIS:Opis,SZEROKOSC:Szerokość,WIDOCZNE:Widoczne");
    // The counter is read before the rows. If another workstation saves between the two reads, the
    // older counter is kept and the save is refused, instead of passing with rows that are out of
    // date.
    TEngineQuery counter;
    if (!counter.Execute(FormatCommand("<PARAMETRY_DANE GRUPA=\"%s\"/>", SZK_LOCAL::kGroup)))
        return false;
    groupCounter = counter.GetField("ZMIANA_NR");
    if (!list->LoadWithKey(
            FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" KOLEJNOSC=\"ID_WLASNE\"/>",
                          SZK_LOCAL::kGroup, 1),
            "ID_PARAMETR"))
        return false;
    list->GetRecordset()->SetSort(wxEmptyString);
    // The defaults go into the recordset only; leaving with "Anuluj" keeps the stored group empty.
    if (list->GetRecordset()->GetRowCount() == 0)
        FillDefaults();
    list->RefreshRows(false);
    // A field's name and description are read whole.
    list->WidenColumnsToCells(FromDIP(250));
    return true;
}

// Appends without clearing, so callers must start from an empty table: Load checks the row count
// and RestoreDefaults clears first.
void TFTabTabelaUstawienia::FillDefaults()
{
    TEngineRecordset& rows = *list->GetRecordset();
    for (const auto& field : SZK_LOCAL::kDefaultFields)
    {
        wxXmlNode* row = rows.AppendRow();
        // The id 0 marks a row the engine does not hold yet; BuildSaveCommand then sends it
        // without a counter or status.
        rows.SetField(row, "ID_PARAMETR", "0", TFieldNameKind::Original);
        rows.SetField(row, "ZMIANA_NR", "", TFieldNameKind::Original);
        rows.SetField(row, "NAZWA", field.name, TFieldNameKind::Original);
        rows.SetField(row, "OPIS", field.description, TFieldNameKind::Original);
        rows.SetField(row, "WARTOSC_INT", wxString::Format("%d", field.width), TFieldNameKind::Original);
        rows.SetField(row, "OPCJE", "1", TFieldNameKind::Original);
    }
}

// Sets index to a usable row and returns true, or shows the message and returns false; callers
// must not use index after false.
bool TFTabTabelaUstawienia::SelectedRow(long& index)
{
    index = list->GetSelectedIndex();
    if (index >= 0 && index < list->GetRecordset()->GetIndexCount())
        return true;
    wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFTabTabelaUstawienia::EditField()
{
    long index = 0;
    if (!SelectedRow(index))
        return;
    TEngineRecordset& rows = *list->GetRecordset();
    // The dialog takes the recordset's current row, so the selected one has to be made current
    // first.
    rows.GoTo(static_cast<int>(index));
    TFTabTabelaDane dialog(this, kind);
    dialog.Load(rows);
    // The dialog has already written to the row by now, so the list only needs to be redrawn.
    if (dialog.ShowModal() == wxID_OK)
        list->RefreshRows(false);
}

void TFTabTabelaUstawienia::MoveUp()
{
    long index = 0;
    // The top row has nowhere to go and is left alone without a message.
    if (!SelectedRow(index) || index == 0)
        return;
    // SwapRows is given the lower row of the pair: with row 4 selected, MoveUp passes 4 and
    // MoveDown passes 5.
    list->GetRecordset()->SwapRows(static_cast<int>(index));
    list->RefreshRows(false);
    // The selection follows the moved field, so repeated clicks keep carrying the same one.
    list->SelectRow(index - 1);
    list->EnsureVisible(index - 1);
}

void TFTabTabelaUstawienia::MoveDown()
{
    long index = 0;
    if (!SelectedRow(index) || index + 1 >= list->GetRecordset()->GetIndexCount())
        return;
    list->GetRecordset()->SwapRows(static_cast<int>(index + 1));
    list->RefreshRows(false);
    list->SelectRow(index + 1);
    list->EnsureVisible(index + 1);
}

void TFTabTabelaUstawienia::RestoreDefaults()
{
    // The stored ids go with the rows, so the next save sends the default fields as new ones.
    // Until then the engine's group is unchanged.
    list->GetRecordset()->ClearTable();
    FillDefaults();
    list->RefreshRows(false);
}

// Puts the group's deletion first and then one element per row, all inside one PARAMETRY_ZAPISZ.
// It moves the recordset's current row as it goes and leaves it on the last one.
wxString TFTabTabelaUstawienia::BuildSaveCommand()
{
    TEngineRecordset& rows = *list->GetRecordset();
    wxString elements = FormatCommand("<GRUPA_SKASUJ GRUPA=\"%s\"/>", SZK_LOCAL::kGroup);
    const int count = rows.GetIndexCount();
    for (int i = 0; i < count; ++i)
    {
        rows.GoTo(i);
        // Text that is empty or not a number leaves this 0 in place, so the attribute is still a
        // number.
        long width = 0;
        rows.GetField("WARTOSC_INT", TFieldNameKind::Original).ToLong(&width);
        const wxString visible = rows.GetField("OPCJE", TFieldNameKind::Original) == "1" ? "1" : "0";
        long id = 0;
        rows.GetField("ID_PARAMETR", TFieldNameKind::Original).ToLong(&id);
        // A stored field is written back with the counter read, so that
        // another workstation's change in between is not overwritten.
        const wxString stored = id != 0
                                    ? FormatCommand("ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" STATUS=\"1\"", id,
                                                    rows.GetField("ZMIANA_NR", TFieldNameKind::Original))
                                    : wxString("ID_PARAMETR=\"0\"");
        // The place is the row's position counted from 1, which is how a move reaches the engine:
        // the third row gets ID_WLASNE="3". XmlFragment marks text that is already markup and must
        // go in as it is.
        elements += FormatCommand(
            "<PARAMETR_ZAPISZ %s GRUPA=\"%s\" ID_WLASNE=\"%d\" NAZWA=\"%s\" OPIS=\"%s\" "
            "WARTOSC_INT=\"%ld\" OPCJE=\"%s\"/>",
            XmlFragment{stored}, SZK_LOCAL::kGroup, i + 1, rows.GetField("NAZWA", TFieldNameKind::Original),
            rows.GetField("OPIS", TFieldNameKind::Original), width, visible);
    }
    // The group is replaced whole: refused when it was saved since it was read.
    return FormatCommand("<PARAMETRY_ZAPISZ GRUPA=\"%s\" ZMIANA_NR=\"%s\">%s</PARAMETRY_ZAPISZ>",
                         SZK_LOCAL::kGroup, groupCounter, XmlFragment{elements});
}

bool TFTabTabelaUstawienia::Save()
{
    TEngineQuery query;
    if (!query.ExecuteWrite(BuildSaveCommand(), false))
    {
        // A write refused before sending has shown its own message.
        if (!query.GetDescription().empty())
            wxMessageBox(query.GetDescription(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxMessageBox(_(L"Parametry listy zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void ShowCutDataFieldSettings(wxWindow* parent, FieldSettingsKind kind)
{
    TFTabTabelaUstawienia dialog(parent, kind);
    // When the read fails the window is never shown, so an unread group cannot be replaced from
    // here.
    if (dialog.Load())
        dialog.ShowModal();
}
} // namespace szk
