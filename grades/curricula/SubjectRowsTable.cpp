/*
 * Pairs a toolbar with a virtual list for editing subject rows inside an owner window. The
 * constructor creates both controls, and Bind then connects tools, activation and keys. Adding,
 * editing, removing and importing go to the callbacks supplied by the window, while moving is
 * handled here through LocalSubjectRows. The rows live in the list's recordset, which Rows looks
 * up on each call.
 */
#include "grades/curricula/SubjectRowsTable.h"

#include "controls/ListEditKeys.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/LocalSubjectRows.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "lists/TListaToolBar.h"

namespace szk
{
SubjectRowsTable::SubjectRowsTable(wxWindow* owner_, const wxString& importCaption) : owner(owner_)
{
    toolbar = new TListaToolBar(owner);
    // The tools are chosen before Realize, which lays out the toolbar from what it has by then.
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    toolbar->ShowDownloadTool(true, importCaption);
    toolbar->Realize();
    list = new wxXmlVirtListCtrl(owner, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(600, 300));
    list->noHeaderSort = true;
}

void SubjectRowsTable::Bind(const Actions& actions)
{
    // Tool events travel up from the toolbar to its parent, so they are bound on the owner. The
    // callbacks are copied into the handlers, so actions need not outlive this call, but this
    // object must last as long as the owner can deliver such events.
    owner->Bind(
        wxEVT_MENU,
        [this, add = actions.add, focus = actions.focusList](wxCommandEvent&)
        {
            if (focus)
                list->SetFocus();
            add();
        },
        ListToolAdd);
    owner->Bind(
        wxEVT_MENU, [edit = actions.edit](wxCommandEvent&) { edit(); }, ListToolEdit);
    owner->Bind(
        wxEVT_MENU, [remove = actions.remove](wxCommandEvent&) { remove(); }, ListToolDelete);
    owner->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveSelected(-1); }, ListToolUp);
    owner->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveSelected(1); }, ListToolDown);
    owner->Bind(
        wxEVT_MENU, [import = actions.import](wxCommandEvent&) { import(); }, ListToolDownload);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [edit = actions.edit](wxListEvent&) { edit(); });
    // Takes enter separately from edit, so the key can act differently from activating a row.
    BindListEditKeys(list, actions.enter, actions.remove, actions.add);
}

TEngineRecordset* SubjectRowsTable::Rows() const
{
    return list->GetRecordset();
}

void SubjectRowsTable::DeleteSelected()
{
    DeleteSelectedSubject(owner, list, Rows());
}

void SubjectRowsTable::MoveSelected(int step)
{
    MoveSelectedSubject(owner, list, Rows(), step);
}

void SubjectRowsTable::ImportChosen(wxWindow* parent, bool tradeSchool,
                                    const std::function<void(TEngineRecordset& source)>& take)
{
    const long sourceId = ChooseCurriculum(parent, tradeSchool);
    // Nothing is imported when the choice is cancelled.
    if (sourceId == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(CurriculumImportSourceCommand(sourceId), true, false))
        return;
    // Declared after query and so destroyed before it. Both end with this function: take must copy
    // what it needs and not keep the reference. It is not called at all when the query fails.
    TEngineRecordset source;
    source.AttachQuery(query);
    take(source);
}
} // namespace szk
