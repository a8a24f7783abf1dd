// The scrolled form of a pupil's certificate additional data in one grade
// list: behaviour, extended subjects, extra and other classes, individual
// programme, achievements, missed hours, exam lines, the council resolution,
// two qualification exams and the eighth-grade exam. It loads from and
// stores into a per-person row of the grade list or a single-record answer.
#pragma once
#include "grades/certificate/CertificateDataChecks.h"
#include <array>
#include <vector>
#include <wx/scrolwin.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxFlexGridSizer;
class wxPanel;
class wxTextCtrl;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class TPOcenyEgzamin;
class wxComboBoxId;
class wxMaskedTextCtrl;

inline constexpr int kExtendedSubjectCount = 4;
inline constexpr int kSubjectSlotCount = kExtendedSubjectCount + kExamLineCount;

class TPOcenyDodDane : public wxScrolledWindow
{
public:
    TPOcenyDodDane(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // Row type 1-6 of the grade list: hides sections and refills the
    // resolution choice.
    void SetListType(int type);
    int GetListType() const { return listType; }
    void FitToContents();
    void SetReadOnly();
    // NAZWA of a category; failed 1 (the engine's error shown) when it cannot be read.
    wxString GetCategoryName(long id, int& failed);

    bool Validate() override;
    bool ValidateQualificationExam(int n);
    TCertificateEntries Entries() const;

    void LoadFromRow(TEngineRecordset& rows);
    bool LoadFromAnswer(TEngineQuery& answer);
    bool StoreToRecord();
    void AttachRowSet(TEngineRecordset& rows);
    bool ApplyEnteredToRow();

    void OnPickExtendedSubject1(wxCommandEvent&) { PickSubject(0); }
    void OnPickExtendedSubject2(wxCommandEvent&) { PickSubject(1); }
    void OnPickExtendedSubject3(wxCommandEvent&) { PickSubject(2); }
    void OnPickExtendedSubject4(wxCommandEvent&) { PickSubject(3); }
    void OnPickExamSubject1(wxCommandEvent&) { PickSubject(4); }
    void OnPickExamSubject2(wxCommandEvent&) { PickSubject(5); }
    void OnPickExamSubject3(wxCommandEvent&) { PickSubject(6); }
    void OnPickExamSubject4(wxCommandEvent&) { PickSubject(7); }
    void OnPickExamSubject5(wxCommandEvent&) { PickSubject(8); }
    void OnPickExamSubject6(wxCommandEvent&) { PickSubject(9); }

    long GetSubjectId(int slot) const { return subjectIds[slot]; }
    void SetSubject(int slot, long id, const wxString& name);

    // The controls, for the hosts and the tests.
    wxChoice* behaviour;
    std::array<wxTextCtrl*, kExtendedSubjectCount> extendedSubject{};
    std::array<wxButton*, kExtendedSubjectCount> extendedButton{};
    std::array<wxTextCtrl*, 3> extraName{}, otherName{};
    std::array<wxComboBoxId*, 3> extraGrade{};
    std::array<wxComboBox*, 3> otherGrade{};
    std::array<wxTextCtrl*, 3> programme{}, achievement{};
    wxMaskedTextCtrl* hoursTotal;
    wxMaskedTextCtrl* hoursUnexcused;
    TPOcenyEgzamin* examPanel;
    wxMaskedTextCtrl* resolutionDate;
    wxComboBoxId* resolutionResult;
    struct Qualification
    {
        wxComboBoxId* type = nullptr;
        wxTextCtrl* number = nullptr;
        wxCheckBox* planned = nullptr;
        wxTextCtrl* body = nullptr;
        wxTextCtrl* name = nullptr;
    };
    std::array<Qualification, 2> qualification;
    wxTextCtrl* eighthGrade;

    enum Section
    {
        SectionBehaviour,
        SectionExtended,
        SectionProgramme,
        SectionAchievements,
        SectionHours,
        SectionResolution,
        SectionQualification1,
        SectionQualification2,
        SectionCount
    };
    std::array<wxPanel*, SectionCount> sections{};

private:
    enum class Kind
    {
        Position,
        SubjectName,
        SubjectId,
        IdChoice,
        TextChoice,
        FreeText,
        Masked,
        Date,
        Flag
    };
    struct Binding
    {
        wxString name;
        Kind kind;
        wxWindow* control;
        int slot; // subject slot of SubjectName/SubjectId, -1 otherwise
    };

    void BuildControls();
    void LayoutForm();
    void BuildBindings();
    void PickSubject(int slot);
    void LoadValue(const Binding& b, const wxString& value);
    wxString StoredValue(const Binding& b) const;
    bool IsEntered(const Binding& b) const;
    void FocusAndTell(wxWindow* control, const wxString& message);

    int listType = 0;
    wxFlexGridSizer* top = nullptr;
    TEngineRecordset* rowSet = nullptr;
    TEngineQuery* answer = nullptr;
    std::array<long, kSubjectSlotCount> subjectIds{};
    std::vector<Binding> bindings;
};
} // namespace szk
