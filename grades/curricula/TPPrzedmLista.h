// The subjects of a trade-school subject list with their assessment
// settings: edited through the subject dialog, deleted, moved and imported
// from a trade-school curriculum in the panel's own table; its host saves
// them with the list.
#pragma once
#include "controls/FormWalkers.h"

#include <memory>
#include <wx/panel.h>

class wxXmlNode;

namespace szk
{
class SubjectRowsTable;
class TEngineRecordset;
class TListaToolBar;
class wxXmlVirtListCtrl;

class TPPrzedmLista : public wxPanel
{
public:
    TPPrzedmLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    ~TPPrzedmLista() override;

    bool LoadSubjects(int classType);
    bool Load(long subjectListId, int classType);
    // One <PRZEDMIOT .../> line per row in the order shown, every column of
    // the answer under its own name.
    wxString BuildSaveText();
    bool IsOnList(long subjectId);
    // The rows as one text, as a refused save lists them.
    wxString ShownRows() const;
    // Every subject of an import answer not yet listed, as class type 1 and
    // grade type 1; then the positions 1, 2, 3 ...
    void ImportRows(TEngineRecordset& source);

    void AddSubject();
    void EditSubject();
    void DeleteSubject();
    void MoveUp();
    void MoveDown();
    void ImportFromPlan();

    wxXmlVirtListCtrl* GetList() const { return list; }
    TListaToolBar* GetToolbar() const { return toolbar; }

private:
    TEngineRecordset* Rows() const;
    // The subject dialog's values into the row (a new row when none); a
    // subject other than the row's own that is already listed is refused.
    bool WriteFields(wxXmlNode* row, const TFieldMap& fields, long keptSubjectId);

    std::unique_ptr<SubjectRowsTable> table;
    TListaToolBar* toolbar;
    wxXmlVirtListCtrl* list;
    int classType = 0;
    long subjectListId = 0;
};
} // namespace szk
