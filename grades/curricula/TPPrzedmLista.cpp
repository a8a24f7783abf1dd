/*
 * Edits the subjects of a list together with their assessment settings, holding all changes in a
 * local recordset until the host asks for BuildSaveText. The same rows are seen in two ways: the
 * list shows aliased column names and formatted words, while saving, editing and importing use the
 * original names and stored values. AddSubject and EditSubject pass a dialog's values through
 * WriteFields, which refuses duplicates; ImportRows skips them instead. Load has to come first, as
 * it supplies the recordset and the list id given to the dialog.
 */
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
#include "grades/curricula/SubjectRowsTable.h"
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
// Each pair is the original name, then the name shown: EGZAMIN_OCENA appears as EGZ_USTNY_OCENA.
// Code that writes rows uses the original one, so kColumns and the field names in ImportRows
// differ on purpose.
const char* const kOralExamAliases =
    "EGZAMIN:EGZAMIN_USTNY,EGZAMIN_OCENA:EGZ_USTNY_OCENA,EGZAMIN_PROMOCJA:EGZ_USTNY_PROMOCJA";
} // namespace SZK_LOCAL
} // namespace

TPPrzedmLista::TPPrzedmLista(wxWindow* parent, wxWindowID winid, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, winid, pos, size, wxTAB_TRAVERSAL)
{
    table = std::make_unique<SubjectRowsTable>(this, _(L"Import z planu nauczania"));
    toolbar = table->GetToolbar();
    list = table->GetList();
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

    table->Bind({[this] { AddSubject(); }, [this] { EditSubject(); }, [this] { EditSubject(); },
                 [this] { DeleteSubject(); }, [this] { ImportFromPlan(); }, true});
}

// The unique_ptr member needs SubjectRowsTable to be a complete type here, which the header does
// not provide.
TPPrzedmLista::~TPPrzedmLista() = default;

TEngineRecordset* TPPrzedmLista::Rows() const
{
    return table->Rows();
}

bool TPPrzedmLista::LoadSubjects(int kind)
{
    if (!list->LoadWithKey(CurriculumBlockRowsCommand(subjectListId, kind), "ID_PRZEDMIOT", true, false))
        return false;
    // Reached only after a successful load, so a failed LoadSubjects call leaves the class type
    // and formatter alone.
    classType = kind;
    list->SetCellFormatter(&TFPrzedmiotLista::FormatCell);
    if (TEngineRecordset* rows = Rows())
        rows->SetSort(wxEmptyString);
    list->RefreshRows(false);
    return true;
}

bool TPPrzedmLista::Load(long listId, int kind)
{
    // Stored before loading because LoadSubjects reads the id from the member, as do the subject
    // dialogs later.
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
    // A move alone does not promise an empty source, so the formatter is cleared explicitly.
    rows->fieldFormatter = nullptr;
    wxString text;
    // Walks the index rather than the raw rows, which gives the order on screen. GoTo moves the
    // recordset's current row, and it is not put back afterwards.
    for (int i = 0; i < rows->GetIndexCount(); ++i)
    {
        rows->GoTo(i);
        text += rows->RowToXmlElement("PRZEDMIOT", TFieldNameKind::Original) + "\n";
    }
    // Without this the list would go on showing stored codes instead of words. A return added
    // inside the loop would skip it.
    rows->fieldFormatter = std::move(formatter);
    return text;
}

bool TPPrzedmLista::IsOnList(long subjectId)
{
    TEngineRecordset* rows = Rows();
    return rows && RowsHoldSubject(*rows, subjectId);
}

// Rows() must not be null here; both callers check that first. A null row means append, and it is
// appended only after the duplicate check, so a refusal leaves no empty row behind.
bool TPPrzedmLista::WriteFields(wxXmlNode* row, const TFieldMap& fields, long keptSubjectId)
{
    TEngineRecordset* rows = Rows();
    const auto subject = fields.find("ID_PRZEDMIOT");
    const long subjectId = StrToLongOrZero(subject != fields.end() ? subject->second : wxString());
    // A row may keep its own subject. When the row of subject 7 is edited, saving 7 again passes,
    // while changing it to 9 is refused if 9 is already listed.
    if (subjectId != keptSubjectId && RowsHoldSubject(*rows, subjectId))
    {
        wxMessageBox(_(L"Wybrany przedmiot jest już na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (!row)
        row = rows->AppendRow();
    // Column numbers start at 1 and 0 means no such column, so dialog fields that the loaded
    // answer lacks are dropped.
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
    // A new row goes to the end, hence the last index is selected. After a refusal the dialog's
    // values are discarded.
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
    // This pointer is used again after the dialog closes, so the rows must not be reloaded while
    // it is open.
    wxXmlNode* row = rows->RowAt(int(index));
    const long subjectId =
        StrToLongOrZero(rows->GetFieldOfRow(row, "ID_PRZEDMIOT", TFieldNameKind::Original));
    // The dialog reads the row as stored: the answer's own names, no words.
    TXmlTable copy;
    for (int n = 1; n <= rows->GetColumnCount(); ++n)
        copy.AddColumn(rows->GetColumnName(n, TFieldNameKind::Original), 1);
    // Works on the copy declared above it, which therefore has to outlive it; the real rows stay
    // untouched if the user cancels.
    TEngineRecordset stored(&copy);
    wxXmlNode* storedRow = stored.AppendRow();
    for (int n = 1; n <= rows->GetColumnCount(); ++n)
    {
        const wxString name = rows->GetColumnName(n, TFieldNameKind::Original);
        stored.SetField(storedRow, name, rows->GetFieldOfRow(row, name, TFieldNameKind::Original));
    }
    // LoadFromRow receives only the recordset, so the row it should read is made current first.
    stored.SetCurrentRow(storedRow);
    dialog.LoadFromRow(stored);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TFieldMap fields;
    dialog.StoreFields(fields);
    // The subject id read before the dialog opened tells WriteFields which subject this row may
    // keep.
    WriteFields(row, fields, subjectId);
}

void TPPrzedmLista::DeleteSubject()
{
    table->DeleteSelected();
}

void TPPrzedmLista::MoveUp()
{
    table->MoveSelected(-1);
}

void TPPrzedmLista::MoveDown()
{
    table->MoveSelected(1);
}

void TPPrzedmLista::ImportFromPlan()
{
    list->SetFocus();
    // The flag asks for trade-school curricula, the same choice TPPlanNauczania makes from its
    // plan type.
    SubjectRowsTable::ImportChosen(this, true, [this](TEngineRecordset& source) { ImportRows(source); });
}

void TPPrzedmLista::ImportRows(TEngineRecordset& source)
{
    TEngineRecordset* rows = Rows();
    if (!rows)
        return;
    for (source.First(); !source.Eof(); source.Next())
    {
        const long subjectId = StrToLongOrZero(source.GetField("ID_PRZEDMIOT", TFieldNameKind::Original));
        // Rows appended earlier in this loop count too: with 5 and 8 listed, a source of 8, 9, 9
        // adds 9 once.
        if (RowsHoldSubject(*rows, subjectId))
            continue;
        wxXmlNode* row = rows->AppendRow();
        rows->SetField(row, "ID_PRZEDMIOT", wxString::Format("%ld", subjectId), TFieldNameKind::Original);
        // Only the id and name come from the source. Its hours are not copied, and the settings
        // below get fixed starting values.
        rows->SetField(row, "NAZWA", source.GetField("NAZWA", TFieldNameKind::Original),
                       TFieldNameKind::Original);
        rows->SetField(row, "TYP_ZAJEC", "1", TFieldNameKind::Original);
        // Every grade type the scale, as the subject dialog starts them.
        for (const char* grade :
             {"TYP_OCENY", "ZAL_OCENA", "EGZAMIN_OCENA", "EGZ_PISEMNY_OCENA", "EGZ_LACZNA_OCENA"})
            rows->SetField(row, grade, "1", TFieldNameKind::Original);
    }
    // Done after the loop so that the old and the appended rows form one unbroken sequence.
    RenumberPositions(*rows);
    list->RefreshRows(false);
}

wxString TPPrzedmLista::ShownRows() const
{
    return SubjectRowsText(Rows());
}
} // namespace szk
