// Event of the side command tree: an item's command is to run (with the page
// it runs in), or the selection moved to a print-template item.
#pragma once
#include <wx/event.h>

namespace szk
{
// Where the command writes its answer.
enum class SideTreeTarget
{
    CurrentPage,      // activation, "&Uruchom"
    NewSelectedPage,  // "&Nowe okno": a new page "Okno", selected
    NewBackgroundPage // middle click: a new page "okno", not selected, made current
};

class SideTreeCommandEvent : public wxCommandEvent
{
public:
    explicit SideTreeCommandEvent(wxEventType type = wxEVT_NULL, int winid = 0);

    // Command id of the item (a catalogue id or a template item id).
    long GetCommandId() const { return commandId; }
    void SetCommandId(long value) { commandId = value; }
    // Text of the item.
    const wxString& GetItemText() const { return itemText; }
    void SetItemText(const wxString& value) { itemText = value; }
    SideTreeTarget GetTarget() const { return target; }
    void SetTarget(SideTreeTarget value) { target = value; }
    // Template of the selected item (0: not a template item) and its help
    // text id (0: none); EVT_SIDE_TREE_TEMPLATE_HELP only.
    long GetTemplateId() const { return templateId; }
    void SetTemplateId(long value) { templateId = value; }
    long GetHelpTextId() const { return helpTextId; }
    void SetHelpTextId(long value) { helpTextId = value; }

    wxEvent* Clone() const override { return new SideTreeCommandEvent(*this); }

private:
    long commandId = 0;
    wxString itemText;
    SideTreeTarget target = SideTreeTarget::CurrentPage;
    long templateId = 0;
    long helpTextId = 0;
};

// An item's command is to run; sent by the tree after the last menu command
// was recorded. Not handled by anyone, it runs in the current page through
// the tree's dispatcher.
wxDECLARE_EVENT(EVT_SIDE_TREE_COMMAND, SideTreeCommandEvent);
// The selection moved to an item with a command id; the main window enables
// its template-help tool exactly when GetHelpTextId() is not 0.
wxDECLARE_EVENT(EVT_SIDE_TREE_TEMPLATE_HELP, SideTreeCommandEvent);
// The tree shows another branch (its items changed); sent after the fact.
wxDECLARE_EVENT(EVT_SIDE_TREE_BRANCH_SHOWN, SideTreeCommandEvent);
} // namespace szk
