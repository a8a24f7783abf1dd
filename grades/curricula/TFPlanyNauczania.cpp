/*
 * Lists the curricula of one type and, depending on the mode, edits them, returns one of them or
 * returns a subject picked inside one. The list type chooses the columns, the query, the needed
 * right and the editor class, so SetTradeSchoolMode has to come before LoadList and before an
 * editor is made. Editors work on their own data, and the list is queried again after a change.
 * The free functions at the end make these calls in the right order for their callers.
 */
#include "grades/curricula/TFPlanyNauczania.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/TFPlanNauczania.h"
#include "grades/curricula/TFPlanNauczaniaPelny.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
// Both lambdas given to editorAhead read listType and mode when they are called, so the setters
// used after construction still take effect. An editor is wanted ahead only when browsing with the
// right to change.
TFPlanyNauczania::TFPlanyNauczania(wxWindow* parent, wxWindowID winid, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, title.empty() ? _(L"Plany nauczania") : title, pos, size, style),
      listType(SubjectListCurriculum),
      editorAhead(
          this, [this] { return MakeEditor(); }, [this] { return mode == ModeBrowse && MayChange(); })
{
    toolbar = new TListaToolBar(this);
    toolbar->Realize();
    list =
        new wxXmlListCtrl(this, 7, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));
    closeButton = new wxButton(this, wxID_CANCEL, _(L"Zamknij"));
    auto* main = new wxFlexGridSizer(3, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(1);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND);
    main->Add(closeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(main);
    Centre(wxBOTH);
    // wxWidgets uses one event type for tools and menu items, so wxEVT_MENU catches the toolbar
    // clicks that rise to the dialog.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Add(); }, ListToolAdd);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Edit(); }, ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Delete(); }, ListToolDelete);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFPlanyNauczania::OnActivated, this);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFPlanyNauczania::OnKeyDown, this);
}

void TFPlanyNauczania::SetTradeSchoolMode()
{
    listType = SubjectListTradeCurriculum;
    SetTitle(_(L"Plany nauczania-szkoły branżowe"));
}

void TFPlanyNauczania::SetMode(int newMode)
{
    mode = newMode;
    if (mode == ModePickSubject)
        closeButton->SetLabel(_(L"Anuluj"));
}

bool TFPlanyNauczania::MayChange() const
{
    return OperatorMayUse(listType == SubjectListCurriculum ? CmdTeachingPlans : CmdVocationalTeachingPlans);
}

// Call it once the type and mode are set and before ShowModal; on false the callers do not show
// the dialog.
bool TFPlanyNauczania::LoadList()
{
    // Opened as a chooser, the list changes only curricula the operator may
    // keep from the settings menu.
    if (!MayChange())
    {
        // Removing the tools is only half of the rule: Insert, Delete, Enter and a double click
        // still arrive, so Add, Edit and Delete check MayChange again.
        for (const int tool : {ListToolAdd, ListToolEdit, ListToolDelete})
            toolbar->DeleteTool(tool);
        toolbar->Realize();
    }
    if (listType == SubjectListCurriculum)
    {
        list->SetColumns("OPIS");
        list->SetColumnWidths("OPIS:300");
    }
    else
    {
        list->SetColumns("OPIS,TYP_SZKOLY,PODBUDOWA,ZAWOD");
        list->SetColumnWidths("OPIS:200,TYP_SZKOLY:200,PODBUDOWA:200,ZAWOD:200");
        // Four columns of 200 need 800 pixels, which the 850 wide window holds along with its
        // borders.
        SetSize(wxSize(850, 600));
    }
    list->SetColumnCaptions(L"OPIS:Opis,TYP_SZKOLY:Typ szkoły,PODBUDOWA:Podbudowa programowa,ZAWOD:Zawód");
    return list->LoadWithKey(CurriculumListCommand(listType), "ID_PRZEDM_LISTA", true, false);
}

// The index is tested first so that no selection always comes out as 0, the value callers treat as
// no curriculum.
long TFPlanyNauczania::GetSelectedId() const
{
    return list->GetSelectedIndex() >= 0 ? list->GetSelectedId() : 0;
}

long TFPlanyNauczania::SelectedOrSay()
{
    const long id = GetSelectedId();
    if (id == 0)
        wxMessageBox(_(L"Plan nauczania nie został wybrany"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return id;
}

// Must make the same class that RunEditor takes for each list type; change the two together.
wxDialog* TFPlanyNauczania::MakeEditor()
{
    if (listType == SubjectListCurriculum)
        return new TFPlanNauczania(this);
    return new TFPlanNauczaniaPelny(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
}

// A curriculum that cannot be loaded is not shown and counts as not saved. wxID_OK comes from the
// editor's Save, so true means that the list is out of date.
bool TFPlanyNauczania::RunEditor(long listId)
{
    if (listType == SubjectListCurriculum)
    {
        const auto editor = editorAhead.Take<TFPlanNauczania>();
        const bool ready = listId == 0 ? editor->InitNew() : editor->Load(listId);
        return ready && editor->ShowModal() == wxID_OK;
    }
    const auto editor = editorAhead.Take<TFPlanNauczaniaPelny>();
    const bool ready = listId == 0 ? editor->InitNew() : editor->Load(listId);
    return ready && editor->ShowModal() == wxID_OK;
}

void TFPlanyNauczania::Add()
{
    if (MayChange() && RunEditor(0))
        list->Requery(true, false);
}

void TFPlanyNauczania::Edit()
{
    if (!MayChange())
        return;
    const long id = SelectedOrSay();
    if (id != 0 && RunEditor(id))
        list->Requery(true, false);
}

void TFPlanyNauczania::Delete()
{
    if (!MayChange())
        return;
    // Asked before the question, so the user is not made to confirm a deletion with nothing
    // selected.
    const long id = SelectedOrSay();
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrany plan nauczania?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The list read again after a refusal too: it shows what another
    // workstation changed.
    TEngineQuery query;
    // Sends the counter held by the list with the id, so the command tells which state of the
    // curriculum the user saw.
    query.ExecuteWrite(CurriculumDeleteCommand(id, SelectedListCounter(list)), true, false);
    list->Requery(true, false);
}

void TFPlanyNauczania::PickSubject()
{
    const long id = SelectedOrSay();
    if (id == 0)
        return;
    // Uses the plain curriculum dialog whatever the list type, as only that one has a picking
    // mode.
    TFPlanNauczania picker(this);
    picker.SetMode(TFPlanNauczania::ModePick);
    if (picker.Load(id) && picker.ShowModal() == wxID_OK)
        chosenSubjectId = picker.GetChosenSubjectId();
    // Cancelling the picker leaves the id at 0 and this window open, so the user can go on to
    // another curriculum.
    if (chosenSubjectId != 0)
        EndDialogWith(*this, wxID_OK);
}

void TFPlanyNauczania::OnActivated(wxListEvent&)
{
    switch (mode)
    {
    case ModePickSubject:
        PickSubject();
        break;
    case ModeChooseCurriculum:
        // An activation comes from a row, so the selection is not tested here, unlike for Enter in
        // OnKeyDown.
        EndDialogWith(*this, wxID_OK);
        break;
    default:
        Edit();
    }
}

void TFPlanyNauczania::OnKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (mode == ModePickSubject)
            PickSubject();
        else if (mode == ModeChooseCurriculum)
        {
            // Enter can be pressed with no row selected; closing with wxID_OK then would report a
            // choice of 0.
            if (GetSelectedId() != 0)
                EndDialogWith(*this, wxID_OK);
        }
        else
            Edit();
        break;
    case WXK_DELETE:
        Delete();
        break;
    case WXK_INSERT:
        Add();
        break;
    default:
        // Other keys go on to the list, which needs them for moving the selection. The handled
        // ones stop here.
        event.Skip();
    }
}

// The id is read from the list after ShowModal returns, which works because the chooser lives
// until the end of this function. A failed load and a cancelled choice both give 0.
long ChooseCurriculum(wxWindow* parent, bool tradeSchool)
{
    TFPlanyNauczania chooser(parent);
    if (tradeSchool)
        chooser.SetTradeSchoolMode();
    chooser.SetMode(TFPlanyNauczania::ModeChooseCurriculum);
    if (chooser.LoadList() && chooser.ShowModal() == wxID_OK)
        return chooser.GetSelectedId();
    return 0;
}

// Sets no mode, so the default ModeBrowse applies and the result of ShowModal carries nothing to
// read.
void OpenCurricula(wxWindow* parent)
{
    TFPlanyNauczania dialog(parent);
    if (dialog.LoadList())
        dialog.ShowModal();
}

void OpenTradeSchoolCurricula(wxWindow* parent)
{
    TFPlanyNauczania dialog(parent);
    dialog.SetTradeSchoolMode();
    if (dialog.LoadList())
        dialog.ShowModal();
}
} // namespace szk
