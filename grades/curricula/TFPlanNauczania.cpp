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
    toolbar = new TListaToolBar(this);
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    toolbar->ShowDownloadTool(true, _(L"Import z innego planu nauczania"));
    toolbar->Realize();
    list = new wxXmlVirtListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(600, 300));
    list->noHeaderSort = true;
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

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ChooseSubject(); }, ListToolAdd);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditHours(); }, ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteSubject(); }, ListToolDelete);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveUp(); }, ListToolUp);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveDown(); }, ListToolDown);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ImportFromPlan(); }, ListToolDownload);
    okButton->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&)
                   {
                       if (mode == ModePick)
                           Pick();
                       else
                           Save();
                   });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent&)
               {
                   if (mode == ModePick)
                       Pick();
                   else
                       EditHours();
               });
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFPlanNauczania::OnKeyDown, this);
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

std::vector<TShownValue> TFPlanNauczania::ShownValues() const
{
    return {{"OPIS", _(L"Opis"), description->GetValue()},
            {"PRZEDMIOTY", _(L"Przedmioty"), SubjectRowsText(Rows())}};
}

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
    return list->GetRecordset();
}

bool TFPlanNauczania::InitNew()
{
    return LoadRows(CurriculumRowsCommand(listId));
}

bool TFPlanNauczania::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(CurriculumHeaderCommand(id), true, false))
        return false;
    description->SetValue(query.GetField("OPIS"));
    changeCounter = query.GetField("ZMIANA_NR");
    listId = id;
    return LoadRows(CurriculumRowsInStoredOrderCommand(listId));
}

void TFPlanNauczania::ChooseSubject()
{
    if (!SubjectPickerHook())
        return;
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
    DeleteSelectedSubject(this, list, Rows());
}

void TFPlanNauczania::Move(int step)
{
    MoveSelectedSubject(this, list, Rows(), step);
}

void TFPlanNauczania::MoveUp()
{
    Move(-1);
}

void TFPlanNauczania::MoveDown()
{
    Move(1);
}

void TFPlanNauczania::ImportFromPlan()
{
    const long sourceId = ChooseCurriculum(this, false);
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
    const wxString command = CurriculumSaveCommand(listId, changeCounter, description->GetValue(),
                                                   rows ? CurriculumRowElements(*rows) : wxString());
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(listId); }, [this] { return ShownValues(); }))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

void TFPlanNauczania::Pick()
{
    TEngineRecordset* rows = Rows();
    const long index = list->GetSelectedIndex();
    if (!rows || index < 0)
    {
        wxMessageBox(_(L"Nie wybrano pozycji listy"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    chosenSubjectId = StrToLongOrZero(
        rows->GetFieldOfRow(rows->RowAt(int(index)), "ID_PRZEDMIOT", TFieldNameKind::Original));
    EndDialogWith(*this, wxID_OK);
}

void TFPlanNauczania::OnKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (mode == ModePick)
            Pick();
        else
            EditHours();
        break;
    case WXK_DELETE:
        if (mode != ModePick)
            DeleteSubject();
        break;
    case WXK_INSERT:
        if (mode != ModePick)
            ChooseSubject();
        break;
    default:
        event.Skip();
    }
}
} // namespace szk
