// One curriculum of type 4: its description and its ordered subjects with
// hours, edited in the dialog's own table and saved in one command; in mode 2
// it only shows the subjects and returns the one picked.
#pragma once
#include "controls/FormWalkers.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

namespace szk
{
class SubjectRowsTable;
class TEngineRecordset;
class TListaToolBar;
class wxXmlVirtListCtrl;

class TFPlanNauczania : public wxDialog
{
public:
    enum Mode
    {
        ModeEdit = 1,
        ModePick = 2,
    };

    TFPlanNauczania(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
    ~TFPlanNauczania() override;

    void SetMode(int mode);
    bool InitNew();
    bool Load(long listId);
    long GetChosenSubjectId() const { return chosenSubjectId; }
    long GetListId() const { return listId; }

    // The editing steps of the toolbar and the keys.
    void ChooseSubject();
    bool AddSubject(long subjectId);
    void EditHours();
    void DeleteSubject();
    void MoveUp();
    void MoveDown();
    void ImportFromPlan();
    // The rows of an import answer taken by the import rule.
    void ImportRows(TEngineRecordset& source);
    bool Save();
    void Pick();

    wxXmlVirtListCtrl* GetList() const { return list; }
    wxTextCtrl* GetDescription() const { return description; }
    const wxString& GetChangeCounter() const { return changeCounter; }
    TListaToolBar* GetToolbar() const { return toolbar; }

private:
    bool LoadRows(const wxString& command);
    std::vector<TShownValue> ShownValues() const;
    TEngineRecordset* Rows() const;

    int mode = ModeEdit;
    long chosenSubjectId = 0;
    long listId = 0;
    wxString changeCounter;
    int blockKind;
    wxTextCtrl* description;
    std::unique_ptr<SubjectRowsTable> table;
    TListaToolBar* toolbar;
    wxXmlVirtListCtrl* list;
    wxButton* okButton;
};
} // namespace szk
