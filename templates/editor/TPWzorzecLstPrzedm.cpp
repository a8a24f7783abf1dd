/*
 * Keeps the ordered subject lines of a template in a local table and edits them there, sending no
 * changes to the engine itself. Load reads the stored lines into a fresh table, the toolbar
 * handlers add, delete, swap and edit rows, and GetSubjectsXml turns the table into elements for
 * the caller. The visible list is optional: MakeView attaches it to the same table, so the editing
 * methods finish with Redraw. A subject may stand only once across this panel and its partner,
 * while blank lines share the id -1 and may repeat.
 */
#include "templates/editor/TPWzorzecLstPrzedm.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/SubjectPickerHook.h"
#include "templates/editor/TFWzorzecPrzedm.h"
#include "templates/editor/TWzorzecTB.h"
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Both are sent as TYP in PRZEDM_LISTA commands, so they have to agree with the engine's own
// numbers.
constexpr int kTemplateSubjectList = 6;
constexpr int kCurriculumList = 4;
// Shown in place of a subject name when the id is negative. GetSubjectsXml writes the id and not
// this text.
constexpr const char* kBlankLine = "PUSTA LINIA";

void NoLineMessage(wxWindow* parent)
{
    wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

// Makes no toolbar or list, only a sizer to take them later, so the panel can load and give out
// lines before MakeView or without it.
TPWzorzecLstPrzedm::TPWzorzecLstPrzedm(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL), listRecord(std::make_unique<TEngineQuery>()),
      linesQuery(std::make_unique<TEngineQuery>()), lines(std::make_unique<TEngineRecordset>())
{
    SetSizer(new wxBoxSizer(wxVERTICAL));

    // These can be bound before the toolbar exists, because its tool events rise to the panel.
    Bind(wxEVT_TOOL, &TPWzorzecLstPrzedm::OnAddFromTree, this, TWzorzecTB::ToolAdd);
    Bind(wxEVT_TOOL, &TPWzorzecLstPrzedm::OnAddFromCurriculum, this, TWzorzecTB::ToolAddFromCurriculum);
    Bind(wxEVT_TOOL, &TPWzorzecLstPrzedm::OnAddAllFromCurriculum, this, TWzorzecTB::ToolAddAllFromCurriculum);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteSelectedLine(); }, TWzorzecTB::ToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddBlankLine(); }, TWzorzecTB::ToolBlankLine);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditSelectedLine(); }, TWzorzecTB::ToolEditLine);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveSelectedLine(true); }, TWzorzecTB::ToolMoveUp);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveSelectedLine(false); }, TWzorzecTB::ToolMoveDown);
}

// Defined here, where the classes held by unique_ptr are complete, as deleting them requires.
TPWzorzecLstPrzedm::~TPWzorzecLstPrzedm() = default;

void TPWzorzecLstPrzedm::MakeView()
{
    // A second call does nothing, so the panel gets one toolbar and one list.
    if (list)
        return;
    toolbar = new TWzorzecTB(this);
    list = new wxXmlVirtListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    GetSizer()->Add(toolbar, 0, wxEXPAND);
    GetSizer()->Add(list, 1, wxEXPAND);
    list->SetColumnCaptions(_("PRZEDMIOT:Przedmiot,OPIS:Inny opis,PRZESUNIECIE:Przesunięcie (mm)"));
    list->SetColumns("PRZEDMIOT,OPIS,PRZESUNIECIE");
    list->SetColumnWidths("PRZEDMIOT:200,OPIS:200,PRZESUNIECIE:150");
    // Attaches the current table, which is the loaded one if Load ran earlier and otherwise the
    // empty one from the constructor.
    list->AttachTableWithKey(lines.get(), "ID_PRZEDMIOT");
    InvalidateBestSize();
}

TEngineRecordset* TPWzorzecLstPrzedm::Lines() const
{
    return lines.get();
}

// On false the former lines and their table stay in use, since they are replaced only in the last
// steps. The owner id, and the list id once it has been found, are already the new ones by then.
bool TPWzorzecLstPrzedm::Load(long templateId)
{
    ownerId = templateId;
    // Id 0 has no list to look up, so the lines are read for the list id already held.
    if (ownerId != 0)
    {
        long id = 0;
        if (!listRecord->GetId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                                             ownerId, SZK_LOCAL::kTemplateSubjectList),
                               id))
            return false;
        listId = id;
        // List id 0 means that the template has no stored list, so no record is read and
        // GetListField gives empty text.
        if (listId != 0 && !listRecord->Execute(FormatCommand(
                               "<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\" />", listId)))
            return false;
    }
    auto read = std::make_unique<TEngineQuery>();
    if (!read->Execute(FormatCommand(
            "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\" TYP_ZAJEC=\"%d\"/>",
            listId, classType)))
        return false;
    // The list shows the table it was given: a new one after it is attached.
    auto table = std::make_unique<TEngineRecordset>();
    table->AttachQuery(*read);
    // Without a sort the rows keep the order of the lines, which MoveSelectedLine changes and
    // GetSubjectsXml writes out.
    table->SetSort(wxEmptyString);
    TEngineRecordset* lines = table.get();
    for (lines->First(); !lines->Eof(); lines->Next())
    {
        wxXmlNode* row = lines->GetCurrentRow();
        long subject = 0;
        lines->GetField("ID_PRZEDMIOT").ToLong(&subject);
        if (subject < 0)
            lines->SetField(row, "PRZEDMIOT", SZK_LOCAL::kBlankLine);
        // A shift of 0 is shown as an empty cell, and GetSubjectsXml then sends it as an empty
        // LICZBA.
        if (lines->GetField("PRZESUNIECIE") == "0")
            lines->SetField(row, "PRZESUNIECIE", wxEmptyString);
    }
    // Attached before the move below destroys the old table, so the list is never left pointing at
    // a freed one. The old query goes last, after the table that was attached to it.
    if (list)
        list->AttachTableWithKey(table.get(), "ID_PRZEDMIOT");
    this->lines = std::move(table);
    linesQuery = std::move(read);
    return true;
}

wxString TPWzorzecLstPrzedm::GetListField(const wxString& name) const
{
    return listId != 0 ? listRecord->GetField(name) : wxString();
}

int TPWzorzecLstPrzedm::GetLineCount() const
{
    TEngineRecordset* lines = Lines();
    return lines ? lines->GetIndexCount() : 0;
}

// Writes one element per line in the order shown. A line with id 15 and shift 3, for class type 2,
// gives ID 15, LICZBA 3 and TYP_ZAJEC 2.
wxString TPWzorzecLstPrzedm::GetSubjectsXml() const
{
    wxString xml;
    TEngineRecordset* lines = Lines();
    if (!lines)
        return xml;
    for (int i = 0; i < lines->GetIndexCount(); ++i)
    {
        wxXmlNode* row = lines->RowAt(i);
        long subject = 0;
        lines->GetFieldOfRow(row, "ID_PRZEDMIOT").ToLong(&subject);
        // Any negative id goes out as -1, so -7 becomes -1 while 15 stays 15.
        xml += FormatCommand("<PRZEDMIOT ID=\"%ld\" PRZEDM_OPIS=\"%s\"  LICZBA=\"%s\" TYP_ZAJEC=\"%d\"/>",
                             subject < 0 ? -1L : subject, lines->GetFieldOfRow(row, "OPIS"),
                             lines->GetFieldOfRow(row, "PRZESUNIECIE"), classType);
    }
    return xml;
}

bool TPWzorzecLstPrzedm::Contains(long subjectId) const
{
    TEngineRecordset* lines = Lines();
    if (!lines)
        return false;
    // Ids are compared as text, so the number is formatted just as it is when a line is added.
    const wxString id = wxString::Format("%ld", subjectId);
    for (int i = 0; i < lines->GetIndexCount(); ++i)
        if (lines->GetFieldOfRow(lines->RowAt(i), "ID_PRZEDMIOT") == id)
            return true;
    return false;
}

// Adds at the end without looking for duplicates or redrawing. Both are left to the caller, so
// that a bulk add redraws once.
void TPWzorzecLstPrzedm::AppendLine(const wxString& subjectId, const wxString& name)
{
    TEngineRecordset* lines = Lines();
    if (!lines)
        return;
    wxXmlNode* row = lines->AppendRow();
    if (!row)
        return;
    lines->SetField(row, "ID_PRZEDMIOT", subjectId);
    lines->SetField(row, "PRZEDMIOT", name);
    lines->SetField(row, "OPIS", wxEmptyString);
    lines->SetField(row, "PRZESUNIECIE", wxEmptyString);
}

void TPWzorzecLstPrzedm::Redraw()
{
    if (list)
        list->RefreshRows(false);
}

bool TPWzorzecLstPrzedm::AddSubject(long subjectId)
{
    // Both lists are checked before the engine is asked for the name, so a duplicate costs no
    // query. The partner may be null, and then only this list counts.
    if (Contains(subjectId))
    {
        wxMessageBox(_("Wybrany przedmiot jest już na liście"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (partner && partner->Contains(subjectId))
    {
        wxMessageBox(_("Wybrany przedmiot jest już na drugiej liście"), _("Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", subjectId)))
        return false;
    AppendLine(wxString::Format("%ld", subjectId), query.GetField("NAZWA"));
    Redraw();
    return true;
}

void TPWzorzecLstPrzedm::AddAllFromSubjectList(long subjectListId)
{
    if (subjectListId == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand(
            "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", subjectListId)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long subject = 0;
        rows.GetField("ID_PRZEDMIOT").ToLong(&subject);
        // Blank lines and duplicates are passed over without a message, unlike in AddSubject.
        // Contains also sees the rows added earlier in this loop, so a source of 5, 5, -1, 8 adds
        // 5 and 8 to empty lists.
        if (subject <= 0 || Contains(subject) || (partner && partner->Contains(subject)))
            continue;
        AppendLine(wxString::Format("%ld", subject), rows.GetField("NAZWA"));
    }
    Redraw();
}

void TPWzorzecLstPrzedm::AddBlankLine()
{
    // Goes straight to AppendLine, because Contains would find an earlier blank line by the same
    // id.
    AppendLine("-1", SZK_LOCAL::kBlankLine);
    Redraw();
}

// Shows the message itself, so callers simply return on false. The upper bound rejects a selected
// position past the end of the table.
bool TPWzorzecLstPrzedm::HasSelection()
{
    if (list && list->GetSelectedIndex() >= 0 && list->GetSelectedIndex() < GetLineCount())
        return true;
    SZK_LOCAL::NoLineMessage(this);
    return false;
}

void TPWzorzecLstPrzedm::DeleteSelectedLine()
{
    if (!HasSelection())
        return;
    Lines()->DeleteRow(int(list->GetSelectedIndex()));
    Redraw();
}

void TPWzorzecLstPrzedm::MoveSelectedLine(bool up)
{
    if (!HasSelection())
        return;
    const long at = list->GetSelectedIndex();
    const long to = up ? at - 1 : at + 1;
    // The first line cannot go up nor the last one down; such a move is ignored without a message.
    if (to < 0 || to >= GetLineCount())
        return;
    Lines()->SwapRows(int(up ? at : to));
    Redraw();
    // The selection follows the moved line, so repeated clicks carry it further.
    list->SelectRow(to);
    list->EnsureVisible(to);
}

void TPWzorzecLstPrzedm::EditSelectedLine()
{
    if (!HasSelection())
        return;
    TEngineRecordset* lines = Lines();
    wxXmlNode* row = lines->RowAt(int(list->GetSelectedIndex()));
    long subject = 0;
    lines->GetFieldOfRow(row, "ID_PRZEDMIOT").ToLong(&subject);
    TFWzorzecPrzedm dialog(this);
    dialog.SetValues(subject, lines->GetFieldOfRow(row, "PRZEDMIOT"), lines->GetFieldOfRow(row, "OPIS"),
                     lines->GetFieldOfRow(row, "PRZESUNIECIE"));
    // The row is changed only after OK, and then just in its description and shift; the subject
    // stays the same.
    if (dialog.ShowModal() != wxID_OK)
        return;
    lines->SetField(row, "OPIS", dialog.GetDescription());
    lines->SetField(row, "PRZESUNIECIE", dialog.GetShift());
    Redraw();
}

void TPWzorzecLstPrzedm::OnAddFromTree(wxCommandEvent&)
{
    // The picker is supplied through a hook; while none is set the tool does nothing. An id of 0
    // or less counts as no choice.
    if (!SubjectPickerHook().IsSet())
        return;
    if (const long id = SubjectPickerHook()(this); id > 0)
        AddSubject(id);
}

// One subject of a curriculum: the curriculum, then its subject.
void TPWzorzecLstPrzedm::OnAddFromCurriculum(wxCommandEvent&)
{
    long curriculum = 0;
    {
        // The block ends the first dialog before the second is made; only the curriculum's id is
        // carried out of it.
        TFXmlWybor dialog(this);
        dialog.SetColumns("OPIS");
        dialog.SetColumnWidths("OPIS:200");
        if (!dialog.LoadList(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"%d\"/>",
                                           SZK_LOCAL::kCurriculumList),
                             "ID_PRZEDM_LISTA") ||
            dialog.ShowModal() != wxID_OK)
            return;
        curriculum = dialog.GetSelectedRow();
    }
    if (curriculum == 0)
        return;
    TFXmlWybor dialog(this);
    dialog.SetColumns("NAZWA");
    dialog.SetColumnWidths("NAZWA:250");
    if (!dialog.LoadList(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                          curriculum),
            "ID_PRZEDMIOT") ||
        dialog.ShowModal() != wxID_OK)
        return;
    // Only a positive id is a subject, so a blank line in the curriculum's list is not added.
    if (const long subject = dialog.GetSelectedRow(); subject > 0)
        AddSubject(subject);
}

void TPWzorzecLstPrzedm::OnAddAllFromCurriculum(wxCommandEvent&)
{
    TFXmlWybor dialog(this);
    dialog.SetColumns("OPIS");
    dialog.SetColumnWidths("OPIS:200");
    if (!dialog.LoadList(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"%d\"/>",
                                       SZK_LOCAL::kCurriculumList),
                         "ID_PRZEDM_LISTA") ||
        dialog.ShowModal() != wxID_OK)
        return;
    // No check for 0 is needed here, as AddAllFromSubjectList returns at once for it.
    AddAllFromSubjectList(dialog.GetSelectedRow());
}
} // namespace szk
