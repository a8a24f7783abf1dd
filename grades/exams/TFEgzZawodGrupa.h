// "Wyniki egzaminów zawodowych": the vocational-exam results of a group.
// The columns come from the subjects marked for the exam analysis: each of
// the first ten gets one column per semester I to IV, between "Zgłoszony"
// and four fixed results. A stored list keeps its own copy of the subject
// list; tool 2 replaces it with the group's current subjects, each result
// staying with its subject.
#pragma once
#include "grades/exams/TFEgzaminGrupa.h"

namespace szk
{
class TFEgzZawodGrupa : public TFEgzaminGrupa
{
public:
    TFEgzZawodGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Tool 2 without the question; false when the group has no subject list.
    bool ReloadSubjects();

    TEngineRecordset& GetSubjectTable() { return subjectTable; }
    long GetOwnSubjectList() const { return ownSubjectList; }

protected:
    bool LoadNewList() override;
    bool LoadSavedList() override;
    int RegisterListKind() const override { return kVocationalRegisterListKind; }
    int GradeListKind() const override { return kVocationalGradeListKind; }
    wxString OwnSavePart() override;
    wxString GradeLines(int row, const wxString& clientId) override;
    bool LookUpName(int gradeType, const wxString& text, wxString& value) override;
    void OnExtraTool(int toolId) override;

private:
    long FindGroupSubjectList();
    bool LoadSubjects(long list);
    void BuildColumns();
    std::vector<long> SubjectIds();
    void RefreshSubjects();

    long groupSubjectList = 0;
    long ownSubjectList = 0;
    TEngineQuery subjectQuery;
    TEngineRecordset subjectTable;
};
} // namespace szk
