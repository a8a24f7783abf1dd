// The codes of practical training and their texts: the kinds in each place
// that shows them, the grades, the print state, the lines that show a pupil
// and an employer, and which rows of a pupil's list may move.
#pragma once
#include <wx/string.h>

namespace szk
{
enum class TrainingKind : long
{
    Practice = 1,   // "Praktyka zawodowa"
    Classes = 2,    // "Zajęcia praktyczne"
    Traineeship = 3 // "Staż uczniowski"
};

enum class KindPlace
{
    DataPanel, // the choice of the record
    PupilList, // the pupil's list
    ListPage   // the list page
};

// The kind's text in a place; "-" on the pupil's list and empty on the
// page for an unknown code (not offered by the data panel).
wxString TrainingKindText(long code, KindPlace place);

// "100" shows "X", "101" "NK"; any other code as it stands.
wxString GradeDisplayText(const wxString& code);
// Back from the shown text: "X" gives "100", "NK" "101".
wxString GradeCode(const wxString& text);

// The printed flag of a row: "" for 0 (or nothing), "T" for any other
// value on the pupil's list, "Tak" on the page.
bool IsPrintedValue(const wxString& value);
wxString PrintedText(const wxString& value, KindPlace place);
// "(login) Surname Name" of the operator who printed an item.
wxString PrintOperatorText(const wxString& login, const wxString& surname, const wxString& name);

// "00-950 Warszawa, Długa 5/12" (no flat: "Długa 5").
wxString PupilAddressLine(const wxString& code, const wxString& town, const wxString& street,
                          const wxString& house, const wxString& flat);
wxString EmployerNameLine(const wxString& name1, const wxString& name2, const wxString& name3);
wxString EmployerAddressLine(const wxString& code, const wxString& town, const wxString& street);

// A pupil's list of rows rows, printedRows of them printed: the selected
// row (-1 none, selectedPrinted its flag) moves up only past unprinted rows
// and down only within the list.
bool CanMoveUp(long rows, long selected, long printedRows, bool selectedPrinted);
bool CanMoveDown(long rows, long selected, bool selectedPrinted);
} // namespace szk
