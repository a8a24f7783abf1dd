// Special operations of the administration branch of the side tree that
// send one command to the engine after the operator confirms them.
#pragma once

namespace szk
{
class MainWindowHost;

// "Ustaw semestralny tryb rozliczeń": payments are settled by semesters.
void SetSemesterSettlements(MainWindowHost& main);
// "Grupa-sprawdzenie pola MA_POTOMKA": the engine's report on the tree of
// directions and groups, shown in the current page.
void CheckGroupHasChildren(MainWindowHost& main);
// "Przypisanie płci i daty urodzenia wg numeru PESEL": the engine's counts
// of the persons changed, shown in the current page.
void AssignSexAndBirthFromPesel(MainWindowHost& main);
} // namespace szk
