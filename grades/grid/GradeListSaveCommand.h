// The save command of a grade list: the grade list with its persons, its own
// subject list with the subjects, and every person's row (overall attendance
// and certificate data) followed by the person's grades. Built from plain
// values; every text is escaped.
#pragma once
#include <utility>
#include <vector>
#include <wx/string.h>

namespace szk
{
// The list's own values.
struct TGradeListHeader
{
    long gradeListId = 0; // 0: a new list
    long registerListId = 0;
    long groupId = 0;
    long periodCode = 0;
    long vocationId = 0;
    long ownSubjectListId = 0; // 0: the subject list is made with the list
    long parentSubjectListId = 0;
    int listType = 2;
    int rowType = 1;
    int hasAttendanceColumn = 0;
    // The list's change counter as read; the save of a stored list carries it.
    wxString changeCounter;
};

// A person of the list as read from the persons' answer.
struct TGradeListPerson
{
    wxString id, position, surname, firstName, status;
};

// One grade column's value for a person.
struct TGradeListGrade
{
    long subjectId = 0;
    int partKind = 1;
    int gradeType = 1;
    wxString stored;
    wxString description;
};

// A person's row: attendance ("" none), certificate data and grades.
struct TGradeListRow
{
    TGradeListPerson person;
    wxString attendance;
    std::vector<std::pair<wxString, wxString>> certificate; // name, value
    std::vector<TGradeListGrade> grades;
};

using TGradeListFields = std::vector<std::pair<wxString, wxString>>;

// The certificate data of a person's row as the save command carries them.
const std::vector<wxString>& GradeListCertificateAttributes();
// The fields of a subject line, ID_PRZEDMIOT first.
const std::vector<wxString>& GradeListSubjectFields();

// "<PRZEDMIOT .../>\n" of one subject (fields by name, missing ones empty).
wxString BuildGradeListSubjectElement(const TGradeListFields& subject);
// The KL_LISTA part.
wxString BuildGradeRegisterListPart(const TGradeListHeader& header,
                                    const std::vector<TGradeListPerson>& persons);
// The PRZEDM_LISTA part around the subject lines.
wxString BuildGradeSubjectListPart(const TGradeListHeader& header, const wxString& subjectElements);
// The LISTA_OCEN_EDYTUJ element of a stored list ("" for a new one).
wxString BuildGradeListEditElement(const TGradeListHeader& header);
// The persons' rows with their grades.
wxString BuildGradeRows(const TGradeListHeader& header, const std::vector<TGradeListRow>& rows);
// The whole command.
wxString BuildGradeListSaveCommand(const TGradeListHeader& header,
                                   const std::vector<TGradeListPerson>& persons,
                                   const wxString& subjectElements, const std::vector<TGradeListRow>& rows);
} // namespace szk
