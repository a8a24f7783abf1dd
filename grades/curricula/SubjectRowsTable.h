// The table of subjects a curriculum window edits in place until its save
// (a curriculum, one block of a curriculum, a trade-school subject list):
// the list tools (add, edit, delete, up, down, import) over the list, the
// keys Enter, Delete and Insert, and the selected row deleted or moved and
// the rows of a chosen curriculum read for an import.
#pragma once
#include <functional>
#include <wx/string.h>

class wxSizer;
class wxWindow;

namespace szk
{
class TEngineRecordset;
class TListaToolBar;
class wxXmlVirtListCtrl;

class SubjectRowsTable
{
public:
    struct Actions
    {
        std::function<void()> add;    // the add tool and Insert
        std::function<void()> edit;   // the edit tool and a double click
        std::function<void()> enter;  // Enter
        std::function<void()> remove; // the delete tool and Delete
        std::function<void()> import; // the import tool
        // The add tool takes the focus to the list first.
        bool focusList = false;
    };

    // The tools and the list, made in the owner; importCaption names the import tool.
    SubjectRowsTable(wxWindow* owner, const wxString& importCaption);
    // The tools' and the keys' actions; up and down move the selected row.
    void Bind(const Actions& actions);

    TEngineRecordset* Rows() const;
    void DeleteSelected();
    void MoveSelected(int step);
    // The rows of a curriculum the user chooses (trade-school ones when
    // tradeSchool) handed to take; nothing when the choice is cancelled or
    // the rows cannot be read.
    static void ImportChosen(wxWindow* parent, bool tradeSchool,
                             const std::function<void(TEngineRecordset& source)>& take);

    TListaToolBar* GetToolbar() const { return toolbar; }
    wxXmlVirtListCtrl* GetList() const { return list; }

private:
    wxWindow* owner;
    TListaToolBar* toolbar;
    wxXmlVirtListCtrl* list;
};
} // namespace szk
