// The machine-data table's field settings (parameter group TABELA): one row
// per field with its description, column width, visibility and place. The
// rows live in the list's recordset until "Ok" writes the group whole.
#pragma once
#include "cutdata/FieldSettingsKind.h"
#include <wx/dialog.h>

class wxToolBar;

namespace szk
{
class wxXmlVirtListCtrl;

class TFTabTabelaUstawienia : public wxDialog
{
public:
    enum Tool
    {
        ToolEdit = 2,
        ToolUp = 11,
        ToolDown = 12,
        ToolDefaults = 13,
    };

    TFTabTabelaUstawienia(wxWindow* parent, FieldSettingsKind kind);

    // Reads the group (the default fields when it is empty); false when the
    // read failed.
    bool Load();
    void EditField();
    void MoveUp();
    void MoveDown();
    void RestoreDefaults();
    // Writes the group; true when the engine took it (a refusal is shown).
    bool Save();
    wxString BuildSaveCommand();

    wxXmlVirtListCtrl* GetList() const { return list; }
    wxToolBar* GetToolBar() const { return toolbar; }

    // The shown form of a cell: "T" or "N" for the visible flag.
    static wxString FormatCell(const wxString& column, const wxString& value);

private:
    bool SelectedRow(long& index);
    void FillDefaults();

    FieldSettingsKind kind;
    wxToolBar* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
    // The group's change counter as it was read, sent with its save.
    wxString groupCounter;
};

void ShowCutDataFieldSettings(wxWindow* parent, FieldSettingsKind kind);
} // namespace szk
