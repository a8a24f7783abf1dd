/*
 * Keeps the subjects of one curriculum block in a local recordset that the user edits and the host
 * later collects as text. Load stores the list id and fills the recordset; adding, editing hours,
 * moving and importing then change only those rows. BuildSaveText turns them into elements for the
 * host's save. When an owner is set, it is asked whether another block already has a subject
 * before one is added or imported.
 */
#include "grades/curricula/TPPlanNauczania.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/SubjectPickerHook.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/LocalSubjectRows.h"
#include "grades/curricula/SubjectRowsTable.h"
#include "grades/curricula/TFPlanNauczaniaPelny.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TPPlanNauczania::TPPlanNauczania(wxWindow* parent, wxWindowID winid, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, winid, pos, size, wxTAB_TRAVERSAL), planType(SubjectListCurriculum)
{
    caption = new wxStaticText(this, wxID_ANY, _(L"Opis"));
    wxFont font = caption->GetFont();
    font.SetPointSize(8);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    caption->SetFont(font);
    table = std::make_unique<SubjectRowsTable>(this, _(L"Import z innego planu nauczania"));
    toolbar = table->GetToolbar();
    list = table->GetList();

    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(caption, 0, wxALL, 5);
    auto* main = new wxFlexGridSizer(3, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(2);
    main->Add(captionRow, 0, wxEXPAND);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND);
    SetSizerAndFit(main);

    table->Bind({[this] { ChooseSubject(); }, [this] { EditHours(); }, [this] { EditHours(); },
                 [this] { DeleteSubject(); }, [this] { ImportFromPlan(); }, true});
}

// Defined here because the header only declares SubjectRowsTable, and the unique_ptr needs the
// full type to delete it.
TPPlanNauczania::~TPPlanNauczania() = default;

void TPPlanNauczania::SetCaption(const wxString& text)
{
    caption->SetLabel(text);
}

// Can be null, so callers test the result or hand it on to a helper that takes a pointer.
TEngineRecordset* TPPlanNauczania::Rows() const
{
    return table->Rows();
}

bool TPPlanNauczania::LoadSubjects(int kind)
{
    list->SetColumnCaptions(L"NAZWA:Nazwa,LICZBA:Liczba godzin");
    list->SetColumns("NAZWA,LICZBA");
    list->SetColumnWidths("NAZWA:460");
    if (!list->LoadWithKey(CurriculumBlockRowsCommand(subjectListId, kind), "ID_PRZEDMIOT", true, false))
        return false;
    classType = kind;
    // An empty sort keeps the rows in their own sequence, which moving changes and saving writes
    // out.
    if (TEngineRecordset* rows = Rows())
        rows->SetSort(wxEmptyString);
    list->RefreshRows(false);
    return true;
}

bool TPPlanNauczania::Load(long listId, int kind)
{
    // The id must be set first, since LoadSubjects builds its command from it. Calling
    // LoadSubjects alone reads the same list again for another class type.
    subjectListId = listId;
    classType = kind;
    return LoadSubjects(kind);
}

wxString TPPlanNauczania::BuildSaveText()
{
    TEngineRecordset* rows = Rows();
    return rows ? CurriculumBlockRowElements(*rows, classType) : wxString();
}

bool TPPlanNauczania::IsOnList(long subjectId)
{
    TEngineRecordset* rows = Rows();
    return rows && RowsHoldSubject(*rows, subjectId);
}

bool TPPlanNauczania::TakenByOtherBlock(long subjectId)
{
    // Without an owner the panel stands alone and no subject counts as taken.
    return owner && owner->IsSubjectInOtherBlock(this, subjectId);
}

void TPPlanNauczania::ChooseSubject()
{
    // The picker is an optional hook; while none is installed, choosing a subject does nothing.
    if (!SubjectPickerHook())
        return;
    // 0 means that nothing was picked.
    const long subjectId = SubjectPickerHook()(this);
    if (subjectId != 0)
        AddSubject(subjectId);
}

bool TPPlanNauczania::AddSubject(long subjectId)
{
    TEngineRecordset* rows = Rows();
    return rows && AppendChosenSubject(this, list, *rows, subjectId, classType, TakenByOtherBlock(subjectId));
}

void TPPlanNauczania::EditHours()
{
    EditSelectedHours(this, list, Rows());
}

void TPPlanNauczania::DeleteSubject()
{
    table->DeleteSelected();
}

void TPPlanNauczania::MoveUp()
{
    table->MoveSelected(-1);
}

void TPPlanNauczania::MoveDown()
{
    table->MoveSelected(1);
}

void TPPlanNauczania::ImportFromPlan()
{
    list->SetFocus();
    // The flag selects trade-school curricula, so SetPlanType has to be called before the import
    // is used.
    SubjectRowsTable::ImportChosen(this, planType == SubjectListTradeCurriculum,
                                   [this](TEngineRecordset& source) { ImportRows(source); });
}

void TPPlanNauczania::ImportRows(TEngineRecordset& source)
{
    TEngineRecordset* rows = Rows();
    if (!rows)
        return;
    // Merged rows get this block's class type, and the callback lets the merge ask about subjects
    // held by other blocks.
    MergeCurriculumRows(*rows, source, classType,
                        [this](long subjectId) { return TakenByOtherBlock(subjectId); });
    // Positions are renumbered once the merge is complete, and before the refresh, so that the
    // list shows the final numbering.
    RenumberPositions(*rows);
    list->RefreshRows(false);
}

wxString TPPlanNauczania::ShownRows() const
{
    return SubjectRowsText(Rows());
}
} // namespace szk
