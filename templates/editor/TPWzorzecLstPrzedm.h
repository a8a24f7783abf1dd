// The subject list of a certificate template: an ordered list of subjects of
// the subject tree, each with another description to print and its shift,
// and blank lines. The template editor holds two, compulsory (class type 1)
// and supplementary (2), each the other's partner so that a subject stands
// on one of them only; nothing reaches the engine until the editor saves.
// The lines are read and kept without the toolbar and the list, which
// MakeView makes (the editor's page made when first turned to).
#pragma once
#include <memory>
#include <wx/panel.h>

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class TWzorzecTB;
class wxXmlVirtListCtrl;

class TPWzorzecLstPrzedm : public wxPanel
{
public:
    TPWzorzecLstPrzedm(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    ~TPWzorzecLstPrzedm() override;
    void MakeView();

    void SetClassType(int type) { classType = type; }
    void SetOtherList(TPWzorzecLstPrzedm* other) { partner = other; }
    // The template's lines of this class type (0: a template not yet saved);
    // false when a command failed (its message shown).
    bool Load(long templateId);
    long GetListId() const { return listId; }
    // A field of the subject-list record read by the last load.
    wxString GetListField(const wxString& name) const;
    // One PRZEDMIOT element per line, in list order.
    wxString GetSubjectsXml() const;
    int GetLineCount() const;
    // The subject of a line, -1 for a blank line.
    bool Contains(long subjectId) const;

    // The operations of the toolbar, also for tests.
    bool AddSubject(long subjectId);
    void AddAllFromSubjectList(long subjectListId);
    void AddBlankLine();
    void DeleteSelectedLine();
    void MoveSelectedLine(bool up);
    void EditSelectedLine();
    // Null until the view is made.
    wxXmlVirtListCtrl* GetList() const { return list; }

private:
    void AppendLine(const wxString& subjectId, const wxString& name);
    void Redraw();
    bool HasSelection();
    TEngineRecordset* Lines() const;

    void OnAddFromTree(wxCommandEvent& event);
    void OnAddFromCurriculum(wxCommandEvent& event);
    void OnAddAllFromCurriculum(wxCommandEvent& event);

    long ownerId = 0;
    long listId = 0;
    int classType = 1;
    TPWzorzecLstPrzedm* partner = nullptr;
    std::unique_ptr<TEngineQuery> listRecord;
    std::unique_ptr<TEngineQuery> linesQuery;
    std::unique_ptr<TEngineRecordset> lines;
    TWzorzecTB* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
};
} // namespace szk
