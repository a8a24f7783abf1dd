// Whether one pupil of a grade list is promoted: from the grades of every
// subject part that counts for promotion, the per-subject attendance of the
// subjects that keep it and, when asked, the overall attendance. One object
// serves one analysis (Analyse adds to the counts).
#pragma once
#include <map>
#include <utility>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TEngineRecordset;

// Results of TPromotionAnalysis::Analyse.
constexpr int kPromotionUndecided = -1;
constexpr int kPromotionRefused = 0;
constexpr int kPromotionGranted = 1;
constexpr int kPromotionConditional = 3;

// States of TPromotionAnalysis (legend texts: PromotionStateText).
constexpr int kPromotionStateNone = 0;
constexpr int kPromotionStateIncomplete = 1;
constexpr int kPromotionStateOverallAttendance = 2;
constexpr int kPromotionStateSubjectAttendance = 3;
constexpr int kPromotionStateNotClassified = 4;
constexpr int kPromotionStateAdditionalTerm = 5;
constexpr int kPromotionStateOneFail = 6;
constexpr int kPromotionStateTwoFails = 7;
constexpr int kPromotionStateManyFails = 8;

class TPromotionAnalysis
{
public:
    TPromotionAnalysis() = default;

    // The promotion flags of a grade list's subjects, read once and shared
    // by the analyses of every pupil of the list.
    struct Subject
    {
        wxString id;
        long number = 0;         // id as a number
        bool grade = false;      // the subject's own grade counts
        bool attendance = false; // the subject keeps attendance
        unsigned parts = 0;      // bit kind-2: a further part exists and counts
    };
    using Subjects = std::vector<Subject>;
    static Subjects ReadSubjects(TEngineRecordset& subjects);

    // The grade rows of a grade list by pupil id, read once and shared by
    // the analyses of every pupil of the list: per pupil its first row and
    // the first row of each subject id and part kind, in answer order. Holds
    // the table's rows: read again after rows are added or removed.
    struct PupilRows
    {
        wxXmlNode* first = nullptr;
        // By subject id and part kind once Order has run.
        std::vector<std::pair<std::pair<long, long>, wxXmlNode*>> rows;
        // Orders the rows added by key, keeping the first of each key.
        void Order();
        // The row of the subject and part kind; null when none.
        wxXmlNode* Find(long subject, long kind) const;
    };
    using GradeRows = std::map<long, PupilRows>;
    static GradeRows ReadGrades(TEngineRecordset& grades);

    // subjects: the grade list's subject rows; grades: its grade rows (the
    // pupil's read from them, their filter left as it was); attendance: the
    // list's per-person rows or nullptr, read only when overallAttendance
    // is not 0.
    int Analyse(long pupilId, long overallAttendance, TEngineRecordset& subjects, TEngineRecordset& grades,
                TEngineRecordset* attendance);
    int Analyse(long pupilId, long overallAttendance, const Subjects& subjects, TEngineRecordset& grades,
                TEngineRecordset* attendance);
    // The same with the grades read by ReadGrades from grades.
    int Analyse(long pupilId, long overallAttendance, const Subjects& subjects, TEngineRecordset& grades,
                const GradeRows& byPupil, TEngineRecordset* attendance);

    // Ids of subjects with a failed part or a part in the additional term;
    // ascending, each once.
    std::vector<long> failingSubjects;
    int state = kPromotionStateIncomplete;
    int failCount = 0;
    int additionalTermCount = 0;
    int missingCount = 0;
    int attendanceMissingCount = 0;
    int notClassifiedCount = 0;
    int attendanceFailCount = 0;
    long gradeLineId = 0;

private:
    int AnalyseRows(long pupilId, long overallAttendance, const Subjects& subjects, TEngineRecordset& grades,
                    const PupilRows& own, TEngineRecordset* attendance);
    void Tally(int passState, long subjectId);
    int Decide();
};

wxString PromotionStateText(int state);
} // namespace szk
