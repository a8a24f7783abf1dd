/*
 * Builds the dialog for one plain curriculum and runs it either as an editor or as a picker of one
 * subject. The subjects live in the recordset behind the list: the editing steps work on it, and
 * Save turns it, together with the description, into a single command. InitNew or Load has to fill
 * the list before the dialog is shown. The handlers bound in the constructor look at the mode when
 * an event arrives, so the same keys and clicks serve both uses.
 */
#include "grades/curricula/TFPlanNauczania.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "forms/SubjectPickerHook.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/LocalSubjectRows.h"
#include "grades/curricula/SubjectRowsTable.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFPlanNauczania::TFPlanNauczania(wxWindow* parent, wxWindowID winid, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, title.empty() ? _(L"Plan nauczania") : title, pos, size, style),
      blockKind(kPlainCurriculumBlockKind)
{
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    table = std::make_unique<SubjectRowsTable>(this, _(L"Import z innego planu nauczania"));
    toolbar = table->GetToolbar();
    list = table->GetList();
    okButton = new wxButton(this, wxID_OK, _(L"Zatwierdź"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _(L"Anuluj"));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, _(L"Opis")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(description, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* main = new wxFlexGridSizer(4, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(2);
    main->Add(top, 0, wxEXPAND);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(main);
    Centre(wxBOTH);

    // The handler does not skip the event, so wxDialog's own treatment of wxID_OK never runs. OK
    // closes the window only when Pick or Save reaches EndDialogWith, and a refused save leaves
    // the edits on screen.
    okButton->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&)
                   {
                       if (mode == ModePick)
                           Pick();
                       else
                           Save();
                   });
    // Picking, Enter and a double click choose the row; the edits wait.
    const auto pickOr = [this](void (TFPlanNauczania::*edit)())
    {
        // Copies this and the member pointer, because the closure runs after the constructor and
        // its local helpers are gone.
        return [this, edit]
        {
            if (mode == ModePick)
                Pick();
            else
                (this->*edit)();
        };
    };
    const auto unlessPicking = [this](void (TFPlanNauczania::*edit)())
    {
        return [this, edit]
        {
            if (mode != ModePick)
                (this->*edit)();
        };
    };
    // Filled by position: add, edit, enter, remove, import, focusList. The five actions share one
    // type, so reordering them in Actions would silently swap tools here.
    table->Bind({unlessPicking(&TFPlanNauczania::ChooseSubject), pickOr(&TFPlanNauczania::EditHours),
                 pickOr(&TFPlanNauczania::EditHours), unlessPicking(&TFPlanNauczania::DeleteSubject),
                 [this] { ImportFromPlan(); }, false});
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

TFPlanNauczania::~TFPlanNauczania() = default;

std::vector<TShownValue> TFPlanNauczania::ShownValues() const
{
    return {{"OPIS", _(L"Opis"), description->GetValue()},
            {"PRZEDMIOTY", _(L"Przedmioty"), SubjectRowsText(Rows())}};
}

// Works one way: only ModePick changes the controls, and nothing here turns them back into an
// editor.
void TFPlanNauczania::SetMode(int newMode)
{
    mode = newMode;
    if (mode != ModePick)
        return;
    okButton->SetLabel(_(L"Wybierz"));
    description->Disable();
    toolbar->Hide();
    Layout();
    list->SetFocus();
}

// Shared by InitNew and Load, which differ only in the command. The key column is the subject's
// id, the same column Pick reads back.
bool TFPlanNauczania::LoadRows(const wxString& command)
{
    list->SetColumnCaptions(L"NAZWA:Nazwa,LICZBA:Liczba godzin");
    list->SetColumns("NAZWA,LICZBA");
    list->SetColumnWidths("NAZWA:460");
    if (!list->LoadWithKey(command, "ID_PRZEDMIOT", true, false))
        return false;
    if (TEngineRecordset* rows = Rows())
        rows->SetSort(wxEmptyString);
    list->RefreshRows(false);
    return true;
}

TEngineRecordset* TFPlanNauczania::Rows() const
{
    return table->Rows();
}

// listId is still 0 and changeCounter empty for a new curriculum; Save sends both as they stand.
bool TFPlanNauczania::InitNew()
{
    return LoadRows(CurriculumRowsCommand(listId));
}

// Also the reload step of Save, so it must be repeatable: it overwrites the description, the
// counter and the rows of an already filled dialog.
bool TFPlanNauczania::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(CurriculumHeaderCommand(id), true, false))
        return false;
    description->SetValue(query.GetField("OPIS"));
    changeCounter = query.GetField("ZMIANA_NR");
    // Set only after the header was read, so a failed read leaves the previous id and counter
    // together.
    listId = id;
    return LoadRows(CurriculumRowsInStoredOrderCommand(listId));
}

void TFPlanNauczania::ChooseSubject()
{
    if (!SubjectPickerHook())
        return;
    // 0 stands for no subject chosen and adds nothing.
    const long subjectId = SubjectPickerHook()(this);
    if (subjectId != 0)
        AddSubject(subjectId);
}

bool TFPlanNauczania::AddSubject(long subjectId)
{
    TEngineRecordset* rows = Rows();
    return rows && AppendChosenSubject(this, list, *rows, subjectId, blockKind, false);
}

void TFPlanNauczania::EditHours()
{
    EditSelectedHours(this, list, Rows());
}

void TFPlanNauczania::DeleteSubject()
{
    table->DeleteSelected();
}

void TFPlanNauczania::MoveUp()
{
    table->MoveSelected(-1);
}

void TFPlanNauczania::MoveDown()
{
    table->MoveSelected(1);
}

void TFPlanNauczania::ImportFromPlan()
{
    SubjectRowsTable::ImportChosen(this, false, [this](TEngineRecordset& source) { ImportRows(source); });
}

// Changes only the rows in memory; the import reaches the database with the next Save.
void TFPlanNauczania::ImportRows(TEngineRecordset& source)
{
    TEngineRecordset* rows = Rows();
    if (!rows)
        return;
    MergeCurriculumRows(*rows, source, blockKind);
    list->RefreshRows(false);
}

bool TFPlanNauczania::Save()
{
    if (description->GetValue().empty())
    {
        description->SetFocus();
        wxMessageBox(_(L"Podaj opis planu nauczania"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineRecordset* rows = Rows();
    // The counter read by Load travels with the id, so the command names the state these edits
    // started from.
    const wxString command = CurriculumSaveCommand(listId, changeCounter, description->GetValue(),
                                                   rows ? CurriculumRowElements(*rows) : wxString());
    // On false the dialog stays open. Both callbacks use the current listId and controls, not
    // copies taken when the dialog was opened.
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(listId); }, [this] { return ShownValues(); }))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

void TFPlanNauczania::Pick()
{
    TEngineRecordset* rows = Rows();
    // Indexes start at 0, so a negative one means that no row is selected.
    const long index = list->GetSelectedIndex();
    if (!rows || index < 0)
    {
        wxMessageBox(_(L"Nie wybrano pozycji listy"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Stored before the dialog ends, because the caller asks for it once ShowModal has returned.
    chosenSubjectId = StrToLongOrZero(
        rows->GetFieldOfRow(rows->RowAt(int(index)), "ID_PRZEDMIOT", TFieldNameKind::Original));
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
