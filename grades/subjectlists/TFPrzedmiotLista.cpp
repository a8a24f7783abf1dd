/*
 * Shows a subject list and carries out the operator's changes to it. The rows come either from the
 * engine, opened by group or by list id, or from a recordset of the caller that is attached and
 * used in place. Row changes to a stored list go through SaveRowChange with the counter last read,
 * and then header and rows are read again; an attached table is changed in memory. The group
 * window is reused between openings through Kept and Release, so whatever one opening leaves
 * behind must be reset by StartClean or overwritten by the next.
 */
#include "grades/subjectlists/TFPrzedmiotLista.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/SchoolPeriod.h"
#include "core/SubjectListKinds.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "forms/ConflictReload.h"
#include "grades/subjectlists/SubjectDialogRuns.h"
#include "grades/subjectlists/TFPrzedmListaUstawienia.h"
#include "grades/subjectlists/TPrzedmLstToolbar.h"
#include "lists/TWyborGrupy.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ListId = 7;
const wxString kColumns =
    "NAZWA,LICZBA,TYP_ZAJEC,TYP_OCENY,OCENA_PROMOCJA,ZALICZENIE,ZAL_OCENA,ZAL_PROMOCJA,EGZAMIN_USTNY,"
    "EGZ_USTNY_OCENA,EGZ_USTNY_PROMOCJA,EGZAMIN_PISEMNY,EGZ_PISEMNY_OCENA,EGZ_PISEMNY_PROMOCJA,EGZAMIN_"
    "LACZNA,"
    "EGZ_LACZNA_OCENA,EGZ_LACZNA_PROMOCJA";
// Lets answers that use the short EGZAMIN names fill the EGZ_USTNY columns. The table after it is
// the exact reverse and has to be changed along with it, because the destructor uses it to undo
// the renaming.
const wxString kAliases =
    "EGZAMIN:EGZAMIN_USTNY,EGZAMIN_OCENA:EGZ_USTNY_OCENA,EGZAMIN_PROMOCJA:EGZ_USTNY_PROMOCJA";
const wxString kAliasesBack =
    "EGZAMIN_USTNY:EGZAMIN,EGZ_USTNY_OCENA:EGZAMIN_OCENA,EGZ_USTNY_PROMOCJA:EGZAMIN_PROMOCJA";
const wxString kNoCreation = wxString('_', 17);
const wxString kNoPeriod = wxString('_', 31);

// The group-list window kept for the next opening.
wxWeakRef<TFPrzedmiotLista>& KeptWindow()
{
    // A weak reference becomes null by itself when the window is destroyed, for instance together
    // with its parent, so no dangling pointer is left for the next opening.
    static wxWeakRef<TFPrzedmiotLista> kept;
    return kept;
}

bool AnswerYes(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

bool IsOneOf(const wxString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}
} // namespace SZK_LOCAL
} // namespace

TFPrzedmiotLista::TFPrzedmiotLista(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                   const wxSize&, long style)
    : wxDialog(parent, id, _(L"Grupa - lista przedmiotów"), pos, wxSize(895, 480), style | wxRESIZE_BORDER)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    toolbar = new TPrzedmLstToolbar(this);
    column->Add(toolbar, 0, wxEXPAND);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    createdLabel = new wxStaticText(box->GetStaticBox(), wxID_ANY, SZK_LOCAL::kNoCreation);
    box->Add(createdLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    box->Add(100, 20);
    periodLabel = new wxStaticText(box->GetStaticBox(), wxID_ANY, SZK_LOCAL::kNoPeriod);
    box->Add(periodLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    attendanceBox = new wxCheckBox(box->GetStaticBox(), wxID_ANY, _(L"Ewidencja łącznej frekwencji"));
    // For display only: the flag is changed in the settings dialog and shown here from the header.
    attendanceBox->Disable();
    box->Add(attendanceBox, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 100);
    column->Add(box, 0, wxEXPAND | wxALL, 5);

    list = new wxXmlVirtListCtrl(this, SZK_LOCAL::ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetColumnCaptions(kSubjectEntryCaptions);
    list->SetColumns(SZK_LOCAL::kColumns);
    list->SetColumnWidths("NAZWA:200");
    list->SetColumnAliases(SZK_LOCAL::kAliases);
    list->SetCellFormatter([](const wxString& c, const wxString& v) { return FormatCell(c, v); });
    // Its columns are wider than a display: the list scrolls them itself
    // rather than asking the window for their whole width (the dialog would
    // then scroll as a whole, the last columns past its edge).
    list->SetMinSize(wxSize(600, -1));
    column->Add(list, 1, wxEXPAND | wxALL, 5);

    // With the cancel id the dialog's default handling closes it, for the button and for Escape,
    // so no handler is bound.
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    column->Add(closeButton, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(column);
    SetSize(wxSize(895, 480));
    centring.Centre(*this, true);

    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { OpenSettings(); }, SubjectListToolSettings);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { Add(); }, SubjectListToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { Edit(); }, SubjectListToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { View(); }, SubjectListToolPreview);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { Delete(); }, SubjectListToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveUp(); }, SubjectListToolUp);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveDown(); }, SubjectListToolDown);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteList(); }, SubjectListToolErase);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { CopyToGroup(); }, SubjectListToolCopy);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ImportFromCurriculum(); }, SubjectListToolImport);
    // Bound by the list's id: a list made read-only answers neither.
    Bind(
        wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Edit(); }, SZK_LOCAL::ListId);
    Bind(wxEVT_LIST_KEY_DOWN, &TFPrzedmiotLista::OnListKey, this, SZK_LOCAL::ListId);
}

TFPrzedmiotLista::~TFPrzedmiotLista()
{
    // The caller's table leaves with its own names and raw cells.
    if (attached)
    {
        attached->fieldFormatter = nullptr;
        attached->SetColumnMap(SZK_LOCAL::kAliasesBack);
        attached->SetColumnMap(attachedMap);
    }
}

// Turns the engine's codes into display text. Columns outside the three groups below, such as the
// name, pass through unchanged.
wxString TFPrzedmiotLista::FormatCell(const wxString& column, const wxString& value)
{
    long number = 0;
    // A failed conversion can still leave a partial number behind, so it is set back to 0. An
    // empty cell therefore shows as "NIE" in a yes/no column and as blank in the other coded
    // columns.
    if (!value.ToLong(&number))
        number = 0;
    if (column == "TYP_ZAJEC")
    {
        static const wchar_t* const kinds[] = {L"Obowiązkowe", L"Dodatkowe", L"Opcjonalne",
                                               L"Dla arkusza ocen"};
        // Codes count from 1 and the array from 0: "2" gives kinds[1], "Dodatkowe", while 0 or 5
        // gives an empty text.
        return number >= 1 && number <= 4 ? wxGetTranslation(kinds[number - 1]) : wxString();
    }
    // The oral exam's columns are listed under both their names, so the result is the same with or
    // without the aliases.
    if (SZK_LOCAL::IsOneOf(column, {"TYP_OCENY", "ZAL_OCENA", "EGZ_USTNY_OCENA", "EGZAMIN_OCENA",
                                    "EGZ_PISEMNY_OCENA", "EGZ_LACZNA_OCENA", "PRACA_OCENA"}))
    {
        static const wchar_t* const grades[] = {L"Skala ocen", L"Zaliczenie", L"Brak oceny"};
        return number >= 1 && number <= 3 ? wxGetTranslation(grades[number - 1]) : wxString();
    }
    if (SZK_LOCAL::IsOneOf(column, {"OCENA_PROMOCJA", "ZAL_PROMOCJA", "EGZ_USTNY_PROMOCJA",
                                    "EGZAMIN_PROMOCJA", "EGZ_PISEMNY_PROMOCJA", "EGZ_LACZNA_PROMOCJA",
                                    "PRACA_PROMOCJA", "ZALICZENIE", "EGZAMIN_USTNY", "EGZAMIN",
                                    "EGZAMIN_PISEMNY", "EGZAMIN_LACZNA", "PRACA_KONCOWA"}))
    {
        if (number == 0)
            return _("NIE");
        // A number other than 0 or 1 is shown as blank, not as a yes.
        return number == 1 ? _("TAK") : wxString();
    }
    return value;
}

// Hands out the window for a group's list, reusing the hidden one when it still fits. The caller
// has to give it back with Release, whether or not it was shown.
TFPrzedmiotLista& TFPrzedmiotLista::Kept(wxWindow* parent)
{
    wxWeakRef<TFPrzedmiotLista>& kept = SZK_LOCAL::KeptWindow();
    // One still open (an opening from inside it) stays with its caller.
    if (kept && !kept->IsShown() &&
        (kept->GetParent() != parent || !kept->reusable ||
         kept->toolbar->HasTool(SubjectListToolAdd) != OperatorMayUse(RightSubjectOutsideCurriculum)))
    {
        kept->Destroy();
        // Destroying a dialog is deferred, so the reference would still point at the old window
        // for a while; clearing it makes the code below create a new one.
        kept = nullptr;
    }
    // A kept one was made clean when its last opening ended.
    if (!kept || kept->IsShown())
        kept = new TFPrzedmiotLista(parent);
    return *kept;
}

// Brings a kept window back to the state of a new one. The label texts are left alone, as the next
// opening compares them with its own.
void TFPrzedmiotLista::StartClean()
{
    listId = 0;
    changeCounter.clear();
    owner = 0;
    listType = SubjectListGroup;
    period = 0;
    list->ResetHeaderSort();
    // Worked out before the window is restored, because a maximized window needs its size set
    // again as well.
    const bool resized = IsMaximized() || GetSize() != wxSize(895, 480);
    if (IsMaximized())
        Maximize(false);
    if (resized)
        SetSize(wxSize(895, 480));
    centring.Centre(*this, resized);
}

void TFPrzedmiotLista::Release()
{
    // A window that is not the kept one has no further use and would otherwise live on until its
    // parent is destroyed.
    if (this != SZK_LOCAL::KeptWindow().get())
    {
        Destroy();
        return;
    }
    // Hidden first, so the emptying and resizing cannot be seen.
    Hide();
    list->DropRows();
    StartClean();
}

bool TFPrzedmiotLista::OpenGroupList(long ownerId, long periodCode, int type)
{
    listType = type;
    owner = ownerId;
    period = periodCode;
    // Having no list is a normal state, not an error: with listId at 0 the window opens empty, and
    // Add or OpenSettings can create the list.
    listId = 0;
    // Wide texts: a narrow one is converted each time.
    query.GetId(FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\" "
                              L"STATUS=\"%d\"/>",
                              owner, listType, period, 1),
                listId, false);
    // A kept window still holds the last opening's label.
    if (listId == 0)
        ShowLabel(createdLabel, SZK_LOCAL::kNoCreation);
    LoadHeader();
    // The rows are asked for by owner, type and period instead of by list id, so the same command
    // fits before and after the list is created.
    return list->LoadWithKey(FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"%ld\" "
                                           L"TYP=\"%d\" ID_OKRES=\"%ld\" STATUS=\"%d\"/>",
                                           owner, listType, period, 1),
                             L"ID_PRZEDMIOT");
}

// Called without an owner set, it lets LoadHeader take owner and type from the stored list.
bool TFPrzedmiotLista::OpenList(long id)
{
    listId = id;
    LoadHeader();
    return list->LoadWithKey(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", listId),
        "ID_PRZEDMIOT");
}

// Shows the caller's table without copying it, so moves made here change the caller's rows. The
// window becomes unfit for reuse, because it now depends on that table.
void TFPrzedmiotLista::AttachSubjects(TEngineRecordset* table, long id)
{
    listId = id;
    reusable = false;
    attached = table;
    if (table)
    {
        // Saved before the aliases are set, as the destructor needs the caller's own map to
        // restore it.
        attachedMap = table->GetColumnMap();
        table->SetColumnMap(SZK_LOCAL::kAliases);
        // Rows are found, moved and removed by the row index: in answer
        // order when the table has none yet.
        if (table->GetIndexCount() == 0)
            table->SetSort(wxEmptyString);
    }
    list->AttachTableWithKey(table, "ID_PRZEDMIOT");
}

void TFPrzedmiotLista::SetPreviewMode()
{
    reusable = false;
    // The mode is kept besides the reduced toolbar because Add, Delete and Edit can also be
    // reached by key or double-click; they test it themselves.
    mode = SubjectListMode::Preview;
    toolbar->ShowPreviewOnly();
}

void TFPrzedmiotLista::HideListTools()
{
    reusable = false;
    toolbar->RemoveListTools();
}

// Reads the header of listId and brings the labels, the attendance box, the period and the change
// counter up to date. It must run after each write that is followed by another, since the next one
// sends the counter read here. With listId 0 nothing is read and only the box, the period text and
// the layout are refreshed.
void TFPrzedmiotLista::LoadHeader()
{
    bool attendance = false;
    if (listId != 0)
    {
        TEngineQuery header;
        // Its fields are read where they lie in the answer.
        header.KeepRecordAsText(true);
        if (header.Execute(
                FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", listId)))
        {
            // A reopening mostly shows the same list: its label is made again
            // only from other values.
            const wxString date = header.GetField(L"DATA_WPISU");
            const wxString time = header.GetField(L"CZAS_WPISU");
            if (createdText.empty() || date != createdDate || time != createdTime)
            {
                createdText = wxString::Format(_("Lista utworzona: %s %s"), date, time);
                createdDate = date;
                createdTime = time;
            }
            ShowLabel(createdLabel, createdText);
            attendance = header.GetFieldLongOrZero(L"PARINT1") != 0;
            period = header.GetFieldLongOrZero(L"ID_OKRES");
            changeCounter = header.GetField(L"ZMIANA_NR");
            // Only a window opened by list id has no owner yet; for a group opening the values
            // given by the caller stand.
            if (owner == 0)
            {
                listType = static_cast<int>(header.GetFieldLongOrZero(L"TYP"));
                owner = header.GetFieldLongOrZero(L"ID_KLIENT");
            }
        }
    }
    // A kept window still shows the last opening's box: it is set only when
    // it differs.
    if (attendanceBox->GetValue() != attendance)
        attendanceBox->SetValue(attendance);
    // The flag tells a text never made from one made for period 0, which is a valid empty text.
    if (!periodTextMade || period != periodTextOf)
    {
        periodText = period != 0 ? wxString::Format(_("Okres: %s"), FormatSchoolPeriod(period)) : wxString();
        periodTextOf = period;
        periodTextMade = true;
    }
    ShowLabel(periodLabel, periodText);
    // The header's room before the window is shown: laid out narrower, the
    // toolkit gives the check box less than it needs when it first sizes it.
    const int least = ClientToWindowSize(GetSizer()->GetMinSize()).x;
    if (GetSize().x < least)
    {
        SetSize(wxSize(least, GetSize().y));
        laidOut = false;
    }
    if (!laidOut || labelWidthChanged)
        Layout();
    laidOut = true;
    labelWidthChanged = false;
}

void TFPrzedmiotLista::ShowLabel(wxStaticText* label, const wxString& text)
{
    // A kept window mostly opens on the same texts: a label is set only when
    // its text changed, and the window laid out again (by LoadHeader) when
    // its width did.
    if (label->GetLabel() == text)
        return;
    const int width = label->GetBestSize().x;
    label->SetLabel(text);
    // Joined with the earlier value, because several labels can change before LoadHeader does its
    // single layout.
    labelWidthChanged = labelWidthChanged || label->GetBestSize().x != width;
}

// Looks through the table in index order and returns the position, or -1 with no table or no
// match. The original field name is used so that the aliases set on the table do not matter; a row
// whose id is not a number is passed over.
int TFPrzedmiotLista::FindAttachedRow(long subjectId) const
{
    if (!attached)
        return -1;
    for (int i = 0; i < attached->GetIndexCount(); ++i)
    {
        long id = 0;
        if (attached->GetFieldOfRow(attached->RowAt(i), "ID_PRZEDMIOT", TFieldNameKind::Original)
                .ToLong(&id) &&
            id == subjectId)
            return i;
    }
    return -1;
}

bool TFPrzedmiotLista::Refresh()
{
    return list->Requery(true, false);
}

bool TFPrzedmiotLista::Reread()
{
    // The header comes first because it brings the counter that the next change has to send.
    LoadHeader();
    return Refresh();
}

// One change of the stored list under the counter read with it; refused as
// stale, the list is offered to be read again.
bool TFPrzedmiotLista::SaveRowChange(const wxString& element)
{
    const wxString command = FormatCommand(
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\">%s</PRZEDM_LISTA>",
        listId, changeCounter, XmlFragment{element});
    // There are no typed entries to show after a refusal, so the list of shown values is empty.
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Reread(); }, [] { return std::vector<TShownValue>(); }))
        return false;
    // False can therefore also mean that the change was written but the rows could not be read
    // again; callers then stop their follow-up steps.
    return Reread();
}

void TFPrzedmiotLista::OnListKey(wxListEvent& event)
{
    // Add and Delete only where the toolbar offers them.
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
        Edit();
        break;
    case WXK_DELETE:
        if (toolbar->HasTool(SubjectListToolDelete))
            Delete();
        break;
    case WXK_INSERT:
        if (toolbar->HasTool(SubjectListToolAdd))
            Add();
        break;
    default:
        // Other keys, such as the arrows, must reach the list or moving the selection would stop
        // working.
        event.Skip();
    }
}

void TFPrzedmiotLista::Add()
{
    if (mode == SubjectListMode::Preview)
        return;
    // The first subject added to a group without a list creates the list, after a question.
    if (listId == 0)
    {
        if (!SZK_LOCAL::AnswerYes(this, _(L"Czy utworzyć nową listę przedmiotów?")))
            return;
        long created = 0;
        const wxString make = FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                                            "<PRZEDM_LISTA_NOWA TYP=\"%d\" ID_OKRES=\"%ld\"/></PRZEDM_LISTA>",
                                            owner, listType, period);
        if (!query.SetId(make, created, false))
        {
            SZK_LOCAL::ShowError(this, LastEngineMessage);
            return;
        }
        listId = created;
        // The new list's counter is needed before the subject dialog can save into it.
        LoadHeader();
    }
    // The right covers adding the subject, not making the list: without it the method ends here
    // with the list created and empty.
    if (!OperatorMayUse(RightSubjectOutsideCurriculum))
        return;
    if (RunSubjectDialogToAdd(this, listId, changeCounter))
        Reread();
}

void TFPrzedmiotLista::EditStored(bool readOnly)
{
    if (list->GetSelectedIndex() < 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    if (attached)
    {
        // A table held by a window (a grade sheet's copy in preview) shows
        // its own row; nothing is read or written.
        const int at = FindAttachedRow(list->GetSelectedId());
        if (at < 0)
            return;
        // Makes the found row the table's current one, which is the row the dialog loads from.
        attached->GoTo(at);
        // The dialog runs read-only, so the values it gives back are dropped.
        TFieldMap unused;
        RunSubjectDialogLocally(this, attached, true, unused);
        return;
    }
    if (RunSubjectDialogToEdit(this, listId, changeCounter, list->GetSelectedId(), readOnly))
        Reread();
}

void TFPrzedmiotLista::Edit()
{
    EditStored(mode == SubjectListMode::Preview);
}

void TFPrzedmiotLista::View()
{
    EditStored(true);
}

void TFPrzedmiotLista::Delete()
{
    if (mode == SubjectListMode::Preview)
        return;
    if (list->GetSelectedIndex() < 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    if (!SZK_LOCAL::AnswerYes(this, _(L"Czy usunąć wybrany przedmiot z listy?")))
        return;
    if (!SaveRowChange(FormatCommand("<PRZEDMIOT_USUN ID_PRZEDMIOT=\"%ld\"/>", list->GetSelectedId())))
        return;
    // SaveRowChange has read the list again by now, so the count is the one after the deletion and
    // the counter below is the new one.
    if (list->GetItemCount() != 0 ||
        !SZK_LOCAL::AnswerYes(this, _(L"Lista przedmiotów jest pusta. Czy skasować również nagłówek listy?")))
        return;
    if (query.ExecuteWrite(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ><PRZEDM_LISTA_SKASUJ "
                                         "ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\"/></PRZEDM_LISTA>",
                                         listId, changeCounter)))
    {
        createdLabel->SetLabel(wxString('_', 19));
        // Back to the state without a list: the next Add asks whether to create one.
        listId = 0;
    }
}

// Swaps the selected subject with its neighbour: step -1 is up, 1 is down. At the ends nothing
// happens: from index 0 up, partner is -1, and in a list of five from index 4 down it is 5.
void TFPrzedmiotLista::Move(int step)
{
    const long index = list->GetSelectedIndex();
    if (index < 0)
    {
        SZK_LOCAL::ShowError(this, _("Linia nie została wybrana"));
        return;
    }
    const long partner = index + step;
    if (partner < 0 || partner >= list->GetItemCount())
        return;
    if (attached)
    {
        // A table held by a window changes its order itself.
        wxXmlNode* one = attached->RowAt(FindAttachedRow(list->GetSelectedId()));
        wxXmlNode* other = attached->RowAt(FindAttachedRow(list->GetIdAt(partner)));
        if (!one || !other)
            return;
        // The two rows stay where they are in the table and exchange their values column by
        // column, under the original names. Column numbers start at 1.
        for (int c = 1; c <= attached->GetColumnCount(); ++c)
        {
            const wxString name = attached->GetColumnName(c, TFieldNameKind::Original);
            const wxString kept = attached->GetFieldOfRow(one, name, TFieldNameKind::Original);
            attached->SetField(one, name, attached->GetFieldOfRow(other, name, TFieldNameKind::Original),
                               TFieldNameKind::Original);
            attached->SetField(other, name, kept, TFieldNameKind::Original);
        }
        list->Repopulate();
        // The selection follows the moved subject, so pressing the same button again moves it
        // further.
        list->SelectRow(partner);
        return;
    }
    // The engine swaps the two subjects by id. Both ids are read before the call, because the
    // re-read inside it replaces the rows.
    if (SaveRowChange(FormatCommand("<ZMIEN_KOLEJNOSC ID_PRZEDMIOT1=\"%ld\" ID_PRZEDMIOT2=\"%ld\"/>",
                                    list->GetSelectedId(), list->GetIdAt(partner))))
        list->SelectRow(partner);
}

void TFPrzedmiotLista::MoveUp()
{
    Move(-1);
}

void TFPrzedmiotLista::MoveDown()
{
    Move(1);
}

void TFPrzedmiotLista::OpenSettings()
{
    TFPrzedmListaUstawienia settings(this);
    if (listId == 0)
    {
        settings.SetNewList(owner, period);
        settings.SetListType(listType);
        if (settings.ShowModal() == wxID_OK)
        {
            // Taking over the new id makes later additions go into this list instead of offering
            // to create another.
            listId = settings.GetListId();
            LoadHeader();
        }
        return;
    }
    // The settings are shown only if the list could be read. They do not touch the subjects, so
    // the header alone is read again.
    if (settings.LoadList(listId) && settings.ShowModal() == wxID_OK)
        LoadHeader();
}

void TFPrzedmiotLista::DeleteList()
{
    if (listId == 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Lista  przedmiotów nie jest jeszcze utworzona"));
        return;
    }
    if (!SZK_LOCAL::AnswerYes(this, _(L"Czy usunąć całą listę przedmiotów?")))
        return;
    // The window closes only when the engine accepted the deletion; otherwise it stays open on the
    // list.
    if (query.ExecuteWrite(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ><PRZEDM_LISTA_SKASUJ "
                                         "ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\"/></PRZEDM_LISTA>",
                                         listId, changeCounter)))
        EndDialogWith(*this, wxID_OK);
}

// Separates two cases for its callers: false means that the read failed, while true with
// curriculum at 0 means that the group has none assigned.
bool TFPrzedmiotLista::ReadCurriculum(long group, long& curriculum)
{
    TEngineQuery data;
    if (!data.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group)))
        return false;
    curriculum = data.GetFieldLongOrZero("PLAN_NAUCZANIA");
    return true;
}

void TFPrzedmiotLista::CopyToGroup()
{
    if (listId == 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Lista przedmiotów nie została jeszcze utworzona"));
        return;
    }
    if (list->GetItemCount() == 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Lista przedmiotów jest pusta, skopiowanie jest niemożliwe"));
        return;
    }
    long curriculum = 0;
    const bool anyCurriculum = OperatorMayUse(RightCopySubjectListAcrossCurricula);
    // Without the right to copy across curricula, the source and target groups must have the same
    // one. Checking the source first spares the operator choosing a target in vain.
    if (!anyCurriculum)
    {
        if (!ReadCurriculum(owner, curriculum))
            return;
        if (curriculum == 0)
        {
            SZK_LOCAL::ShowError(this, _(L"Plan nauczania dla grupy nie jest określony"));
            return;
        }
    }
    // The shared picker: its tree is loaded once and kept up to date.
    TWyborGrupy* picker = GroupPickerInstance();
    // Other windows may have left the shared picker in another mode, so it is set before each use;
    // the picker is not destroyed here.
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    const long target = picker->GetSelectedId();
    if (!anyCurriculum)
    {
        long other = 0;
        if (!ReadCurriculum(target, other))
            return;
        if (other == 0)
        {
            SZK_LOCAL::ShowError(this, _(L"Plan nauczania dla grupy docelowej nie jest określony"));
            return;
        }
        // Source 7 and target 7 go on to the copy; 7 and 9 are refused.
        if (other != curriculum)
        {
            SZK_LOCAL::ShowError(this,
                                 _(L"Do grupy docelowej przypisany jest inny plan nauczania - skopiowanie "
                                   L"listy przedmiotów nie jest możliwe"));
            return;
        }
    }
    // The copy is filed under the target group with the same type and period. This window's own
    // list does not change, so nothing is read again.
    query.ExecuteWrite(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ><PRZEDM_LISTA_SKOPIUJ ID_PRZEDM_LISTA="
                      "\"%ld\" ID_KLIENT1=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\"/></PRZEDM_LISTA>",
                      listId, target, listType, period));
}

void TFPrzedmiotLista::ImportFromCurriculum()
{
    if (!SZK_LOCAL::AnswerYes(this, _(L"Czy zaimportować listę przedmiotów z planu nauczania?")))
        return;
    long curriculum = 0;
    if (!ReadCurriculum(owner, curriculum))
        return;
    if (curriculum == 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Plan nauczania dla grupy nie jest określony"));
        return;
    }
    // Addressed by group, type and period, not by list id, so it also works while the group has no
    // list yet.
    if (!query.ExecuteWrite(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ><PRZEDM_LISTA_IMPORT ID_GRUPA="
                                          "\"%ld\" ID_PRZEDM_LISTA_IMPORTOWANA=\"%ld\" TYP=\"%d\" "
                                          "ID_OKRES=\"%ld\"/></PRZEDM_LISTA>",
                                          owner, curriculum, listType, period)))
        return;
    // The import may just have created the list, so its id has to be looked up; otherwise the next
    // Add would offer to make a new one.
    if (listId == 0)
    {
        // Found by the period too: the import filled the list of this period.
        if (!query.GetId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" "
                                       "ID_OKRES=\"%ld\" STATUS=\"%d\"/>",
                                       owner, listType, period, 1),
                         listId))
            return;
        LoadHeader();
    }
    Refresh();
}
} // namespace szk
