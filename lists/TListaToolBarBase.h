// Toolbar of every list window: tools with fixed command ids shared by the
// list bases, added and removed on request.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
// Command ids of the list tools.
enum ListToolId
{
    ListToolAdd = 1,
    ListToolEdit = 2,
    ListToolDelete = 3,
    ListToolFilter = 4,
    ListToolPrint = 10,
    ListToolUp = 11,
    ListToolDown = 12,
    ListToolRefresh = 13,
    ListToolFind = 22,
    ListToolAdmin = 23,
    ListToolApply = 24,
    ListToolDownload = 30,
    ListToolPreview = 31,
    ListToolDataCheck = 37,
};

class TListaToolBarBase : public wxToolBar
{
public:
    // The style is ignored: always flat and horizontal, 32 x 32 bitmaps.
    TListaToolBarBase(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    void ShowAddTool(bool show, const wxString& tooltip);
    void ShowEditTool(bool show, const wxString& tooltip);
    void ShowDeleteTool(bool show, const wxString& tooltip);
    void ShowPrintTool(bool show);
    void ShowMoveUpTool(bool show);
    void ShowMoveDownTool(bool show);
    void ShowRefreshTool(bool show);
    void ShowFindTool(bool show, const wxString& text);
    void ShowAdminTool(bool show, const wxString& text);
    void ShowApplyTool(bool show, const wxString& text);
    void ShowDownloadTool(bool show, const wxString& text);
    void ShowPreviewTool(bool show);
    void ShowDataCheckTool(bool show);
    void ShowTool(bool show, int id, const wxString& iconPath, const wxString& text);

protected:
    // Appends or removes one tool (a tool already there stays as it is),
    // then realizes the toolbar.
    void SetToolShown(bool show, int id, const wxString& label, const wxString& tooltip,
                      const wxString& iconPath);
    // The same for a tool of the fixed table, with an optional caller's text.
    void SetStandardToolShown(bool show, int id, const wxString* callerText = nullptr);
};
} // namespace szk
