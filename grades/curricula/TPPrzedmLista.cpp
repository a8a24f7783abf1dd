#include "grades/curricula/TPPrzedmLista.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/SubjectListKinds.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TXmlTable.h"
#include "core/TextHelpers.h"
#include "forms/TFPrzedmiot.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/LocalSubjectRows.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char* const kColumns =
    "NAZWA,LICZBA,TYP_ZAJEC,TYP_OCENY,OCENA_PROMOCJA,ZALICZENIE,ZAL_OCENA,ZAL_PROMOCJA,"
    "EGZAMIN_USTNY,EGZ_USTNY_OCENA,EGZ_USTNY_PROMOCJA,EGZAMIN_PISEMNY,EGZ_PISEMNY_OCENA,"
    "EGZ_PISEMNY_PROMOCJA,EGZAMIN_LACZNA,EGZ_LACZNA_OCENA,EGZ_LACZNA_PROMOCJA";
const char* const kOralExamAliases =
    "EGZAMIN:EGZAMIN_USTNY,EGZAMIN_OCENA:EGZ_USTNY_OCENA,EGZAMIN_PROMOCJA:EGZ_USTNY_PROMOCJA";
} // namespace SZK_LOCAL
} // namespace

TPPrzedmLista::TPPrzedmLista(wxWindow* parent, wxWindowID winid, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, winid, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TListaToolBar(this);
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    toolbar->ShowDownloadTool(true, _(L"Import z planu nauczania"));
    toolbar->Realize();
    list = new wxXmlVirtListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(600, 300));
    list->noHeaderSort = true;
    list->SetColumnAliases(SZK_LOCAL::kOralExamAliases);
    list->SetColumnCaptions(kSubjectEntryCaptions);
    list->SetColumns(SZK_LOCAL::kColumns);
    list->SetColumnWidths("NAZWA:200");

    auto* main = new wxFlexGridSizer(2, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(1);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND);
    SetSizerAndFit(main);

    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            list->SetFocus();
            AddSubject();
        },
        ListToolAdd);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditSubject(); }, ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteSubject(); }, ListToolDelete);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveUp(); }, ListToolUp);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveDown(); }, ListToolDown);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ImportFromPlan(); }, ListToolDownload);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditSubject(); });
    list->Bind(wxEVT_LIST_KEY_DOWN, &TPPrzedmLista::OnListKey, this);
}

TEngineRecordset* TPPrzedmLista::Rows() const
{
    return list->GetRecordset();
}

bool TPPrzedmLista::LoadSubjects(int kind)
{
    if (!list->LoadWithKey(CurriculumBlockRowsCommand(subjectListId, kind), "ID_PRZEDMIOT", true, false))
        return false;
    classType = kind;
    list->SetCellFormatter(&TFPrzedmiotLista::FormatCell);
    if (TEngineRecordset* rows = Rows())
        rows->SetSort(wxEmptyString);
    list->RefreshRows(false);
    return true;
}

bool TPPrzedmLista::Load(long listId, int kind)
{
    subjectListId = listId;
    classType = kind;
    return LoadSubjects(kind);
}

wxString TPPrzedmLista::BuildSaveText()
{
    TEngineRecordset* rows = Rows();
    if (!rows)
        return wxString();
    // The stored values, not the words the list shows.
    auto formatter = std::move(rows->fieldFormatter);
    rows->fieldFormatter = nullptr;
    wxString text;
    for (int i = 0; i < rows->GetIndexCount(); ++i)
    {
        rows->GoTo(i);
        text += rows->RowToXmlElement("PRZEDMIOT", TFieldNameKind::Original) + "\n";
    }
    rows->fieldFormatter = std::move(formatter);
    return text;
}

bool TPPrzedmLista::IsOnList(long subjectId)
{
    TEngineRecordset* rows = Rows();
    return rows && RowsHoldSubject(*rows, subjectId);
}

bool TPPrzedmLista::WriteFields(wxXmlNode* row, const TFieldMap& fields, long keptSubjectId)
{
    TEngineRecordset* rows = Rows();
    const auto subject = fields.find("ID_PRZEDMIOT");
    const long subjectId = StrToLongOrZero(subject != fields.end() ? subject->second : wxString());
    if (subjectId != keptSubjectId && RowsHoldSubject(*rows, subjectId))
    {
        wxMessageBox(_(L"Wybrany przedmiot jest już na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (!row)
        row = rows->AppendRow();
    for (const auto& [name, value] : fields)
        if (rows->GetColumnIndex(name, TFieldNameKind::Original) != 0)
            rows->SetField(row, name, value, TFieldNameKind::Original);
    list->RefreshRows(false);
    return true;
}

void TPPrzedmLista::AddSubject()
{
    if (!Rows())
        return;
    TFPrzedmiot dialog(this);
    dialog.SetListId(subjectListId);
    dialog.SetLocalEdit(true);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TFieldMap fields;
    dialog.StoreFields(fields);
    if (WriteFields(nullptr, fields, 0))
        list->SelectRow(Rows()->GetIndexCount() - 1);
}

void TPPrzedmLista::EditSubject()
{
    TEngineRecordset* rows = Rows();
    const long index = list->GetSelectedIndex();
    if (!rows || index < 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TFPrzedmiot dialog(this);
    dialog.SetListId(subjectListId);
    dialog.SetLocalEdit(true);
    wxXmlNode* row = rows->RowAt(int(index));
    const long subjectId =
        StrToLongOrZero(rows->GetFieldOfRow(row, "ID_PRZEDMIOT", TFieldNameKind::Original));
    // The dialog reads the row as stored: the answer's own names, no words.
    TXmlTable copy;
    for (int n = 1; n <= rows->GetColumnCount(); ++n)
        copy.AddColumn(rows->GetColumnName(n, TFieldNameKind::Original), 1);
    TEngineRecordset stored(&copy);
    wxXmlNode* storedRow = stored.AppendRow();
    for (int n = 1; n <= rows->GetColumnCount(); ++n)
    {
        const wxString name = rows->GetColumnName(n, TFieldNameKind::Original);
        stored.SetField(storedRow, name, rows->GetFieldOfRow(row, name, TFieldNameKind::Original));
    }
    stored.SetCurrentRow(storedRow);
    dialog.LoadFromRow(stored);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TFieldMap fields;
    dialog.StoreFields(fields);
    WriteFields(row, fields, subjectId);
}

void TPPrzedmLista::DeleteSubject()
{
    DeleteSelectedSubject(this, list, Rows());
}

void TPPrzedmLista::Move(int step)
{
    MoveSelectedSubject(this, list, Rows(), step);
}

void TPPrzedmLista::MoveUp()
{
    Move(-1);
}

void TPPrzedmLista::MoveDown()
{
    Move(1);
}

void TPPrzedmLista::ImportFromPlan()
{
    list->SetFocus();
    const long sourceId = ChooseCurriculum(this, true);
    // Nothing is imported when the choice is cancelled.
    if (sourceId == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(CurriculumImportSourceCommand(sourceId), true, false))
        return;
    TEngineRecordset source;
    source.AttachQuery(query);
    ImportRows(source);
}

void TPPrzedmLista::ImportRows(TEngineRecordset& source)
{
    TEngineRecordset* rows = Rows();
    if (!rows)
        return;
    for (source.First(); !source.Eof(); source.Next())
    {
        const long subjectId = StrToLongOrZero(source.GetField("ID_PRZEDMIOT", TFieldNameKind::Original));
        if (RowsHoldSubject(*rows, subjectId))
            continue;
        wxXmlNode* row = rows->AppendRow();
        rows->SetField(row, "ID_PRZEDMIOT", wxString::Format("%ld", subjectId), TFieldNameKind::Original);
        rows->SetField(row, "NAZWA", source.GetField("NAZWA", TFieldNameKind::Original),
                       TFieldNameKind::Original);
        rows->SetField(row, "TYP_ZAJEC", "1", TFieldNameKind::Original);
        // Every grade type the scale, as the subject dialog starts them.
        for (const char* grade :
             {"TYP_OCENY", "ZAL_OCENA", "EGZAMIN_OCENA", "EGZ_PISEMNY_OCENA", "EGZ_LACZNA_OCENA"})
            rows->SetField(row, grade, "1", TFieldNameKind::Original);
    }
    RenumberPositions(*rows);
    list->RefreshRows(false);
}

void TPPrzedmLista::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        EditSubject();
        break;
    case WXK_DELETE:
        DeleteSubject();
        break;
    case WXK_INSERT:
        AddSubject();
        break;
    default:
        event.Skip();
    }
}

wxString TPPrzedmLista::ShownRows() const
{
    return SubjectRowsText(Rows());
}
} // namespace szk
