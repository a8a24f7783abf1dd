/*
 * Adds and removes the buttons of a list window's toolbar. The methods for the standard tools take
 * icon and texts from one table by tool id, some with a text from the caller, while ShowTool gets
 * everything from its caller. Both ways end in SetToolShown, which changes the bar and lays it out
 * again. New tools go to the end, so the order of the calls is the order of the buttons.
 */
#include "lists/TListaToolBarBase.h"

#include "core/ProgramIcons.h"

namespace szk
{
namespace
{
// One standard tool; its texts are UTF-8 and are translated when the tool is shown.
struct ListaToolBarTool
{
    int id;
    const char* label;   // nullptr: the caller's text
    const char* tooltip; // nullptr: the caller's text
    const char* icon;
};

// The fixed tools of list windows.
const ListaToolBarTool ListaToolBarTools[] = {
    {ListToolAdd, "Dodaj", "Dodaj element", "pics\\add.png"},
    {ListToolEdit, "Edytuj", "Edytuj pozycję", "pics\\edit1.png"},
    {ListToolDelete, "Usuń", "Usuń pozycję", "pics\\delete.png"},
    {ListToolPrint, "Drukuj", "Drukuj", "pics\\fileprint.png"},
    {ListToolUp, "W górę", "Przesuń element w górę", "pics\\up.png"},
    {ListToolDown, "W dół", "Przesuń element w dół", "pics\\down.png"},
    {ListToolRefresh, "Odśwież dane", "Odśwież dane", "pics\\reload.png"},
    {ListToolFind, nullptr, nullptr, "pics\\find.png"},
    {ListToolAdmin, nullptr, nullptr, "pics\\administracja.png"},
    {ListToolApply, nullptr, nullptr, "pics\\apply.png"},
    {ListToolDownload, nullptr, nullptr, "pics\\download.png"},
    {ListToolPreview, "Podgląd", "Podgląd danych", "pics\\viewmag.png"},
    {ListToolDataCheck, "Kontrola", "Kontrola danych", "pics\\kontrola.png"},
};

const ListaToolBarTool* FindListaToolBarTool(int id)
{
    for (const auto& tool : ListaToolBarTools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}
} // namespace

// The style argument is not used: the bar is flat and horizontal whatever is passed.
TListaToolBarBase::TListaToolBarBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long)
    : wxToolBar(parent, id, pos, size, wxTB_FLAT | wxTB_HORIZONTAL)
{
    SetToolBitmapSize(wxSize(32, 32));
}

void TListaToolBarBase::SetToolShown(bool show, int id, const wxString& label, const wxString& tooltip,
                                     const wxString& iconPath)
{
    // DeleteTool only returns false for an id that is not on the bar, and a tool already there is
    // not added twice. Such a tool also keeps its old texts and icon; to change them it must be
    // hidden first.
    if (!show)
        DeleteTool(id);
    else if (!FindById(id))
        AddTool(id, label, LoadProgramIcon(iconPath, 32), wxNullBitmap, wxITEM_NORMAL, tooltip,
                wxEmptyString);
    // Added tools do not appear properly until the bar is realized.
    Realize();
}

void TListaToolBarBase::SetStandardToolShown(bool show, int id, const wxString* callerText)
{
    // The id must have a row in the table, and a row without a label needs callerText, since both
    // pointers are dereferenced.
    const ListaToolBarTool* tool = FindListaToolBarTool(id);
    const wxString label = tool->label ? wxString::FromUTF8(tool->label) : *callerText;
    // The label prefers the table and the tooltip prefers the caller: ListToolEdit with the text
    // "X" is labelled "Edytuj" and has the tooltip "X".
    const wxString tooltip = callerText ? *callerText : wxString::FromUTF8(tool->tooltip);
    SetToolShown(show, id, wxGetTranslation(label), wxGetTranslation(tooltip), tool->icon);
}

void TListaToolBarBase::ShowAddTool(bool show, const wxString& tooltip)
{
    SetStandardToolShown(show, ListToolAdd, &tooltip);
}
void TListaToolBarBase::ShowEditTool(bool show, const wxString& tooltip)
{
    SetStandardToolShown(show, ListToolEdit, &tooltip);
}
void TListaToolBarBase::ShowDeleteTool(bool show, const wxString& tooltip)
{
    SetStandardToolShown(show, ListToolDelete, &tooltip);
}
void TListaToolBarBase::ShowPrintTool(bool show)
{
    SetStandardToolShown(show, ListToolPrint);
}
void TListaToolBarBase::ShowMoveUpTool(bool show)
{
    SetStandardToolShown(show, ListToolUp);
}
void TListaToolBarBase::ShowMoveDownTool(bool show)
{
    SetStandardToolShown(show, ListToolDown);
}
void TListaToolBarBase::ShowRefreshTool(bool show)
{
    SetStandardToolShown(show, ListToolRefresh);
}
// The table has no texts for this tool, so the given text becomes both label and tooltip.
void TListaToolBarBase::ShowFindTool(bool show, const wxString& text)
{
    SetStandardToolShown(show, ListToolFind, &text);
}
void TListaToolBarBase::ShowAdminTool(bool show, const wxString& text)
{
    SetStandardToolShown(show, ListToolAdmin, &text);
}
void TListaToolBarBase::ShowApplyTool(bool show, const wxString& text)
{
    SetStandardToolShown(show, ListToolApply, &text);
}
void TListaToolBarBase::ShowDownloadTool(bool show, const wxString& text)
{
    SetStandardToolShown(show, ListToolDownload, &text);
}
void TListaToolBarBase::ShowPreviewTool(bool show)
{
    SetStandardToolShown(show, ListToolPreview);
}
void TListaToolBarBase::ShowDataCheckTool(bool show)
{
    SetStandardToolShown(show, ListToolDataCheck);
}

// Looks nothing up in the table and translates nothing: the text is used as it stands for both
// label and tooltip.
void TListaToolBarBase::ShowTool(bool show, int id, const wxString& iconPath, const wxString& text)
{
    SetToolShown(show, id, text, text, iconPath);
}
} // namespace szk
