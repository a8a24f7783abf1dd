// The subjects of one block of a curriculum (a class type): added from the
// subject tree, given hours, deleted, moved and imported from another
// curriculum in the panel's own table; its host saves them. With an owner (the
// trade-school curriculum editor) a subject stands in one block only.
#pragma once
#include <memory>
#include <wx/panel.h>

class wxStaticText;

namespace szk
{
class TEngineRecordset;
class SubjectRowsTable;
class TFPlanNauczaniaPelny;
class TListaToolBar;
class wxXmlVirtListCtrl;

class TPPlanNauczania : public wxPanel
{
public:
    TPPlanNauczania(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~TPPlanNauczania() override;

    void SetCaption(const wxString& text);
    // 11 makes the import choose among trade-school curricula.
    void SetPlanType(int type) { planType = type; }
    bool LoadSubjects(int classType);
    bool Load(long subjectListId, int classType);
    // <PRZEDMIOT ID LICZBA TYP_ZAJEC/> of every row in the order shown.
    wxString BuildSaveText();
    bool IsOnList(long subjectId);
    // The rows as one text, as a refused save lists them.
    wxString ShownRows() const;
    // Appends the rows of an import answer that the import rule takes.
    void ImportRows(TEngineRecordset& source);

    void ChooseSubject();
    bool AddSubject(long subjectId);
    void EditHours();
    void DeleteSubject();
    void MoveUp();
    void MoveDown();
    void ImportFromPlan();

    int GetClassType() const { return classType; }
    wxXmlVirtListCtrl* GetList() const { return list; }

    TFPlanNauczaniaPelny* owner = nullptr;

private:
    TEngineRecordset* Rows() const;
    bool TakenByOtherBlock(long subjectId);

    wxStaticText* caption;
    std::unique_ptr<SubjectRowsTable> table;
    TListaToolBar* toolbar;
    wxXmlVirtListCtrl* list;
    int planType;
    int classType = 0;
    long subjectListId = 0;
};
} // namespace szk
