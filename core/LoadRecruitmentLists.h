// Recruitment periods loaded at start-up, and the dictionaries handed to the
// second engine library.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
// Active periods ("ID_OKRES$OPIS"); "0$" alone when there are none.
extern wxArrayString ActiveRecruitmentChoices;
// Inactive periods, always ending with "0$".
extern wxArrayString RecruitmentChoices;
// Period marked current ("BIEZACY" 1); -1 when none.
extern long CurrentRecruitmentPeriodId;
// Period marked "BIEZACY" 2; keeps its value when none.
extern long SecondRecruitmentPeriodId;

void LoadRecruitmentLists();
// Every recruitment period, the active ones first, ending with "0$".
wxArrayString AllRecruitmentChoices();
// "<LISTA_PARAMETROW TYP=...>" with one PAR per item, as a write to the second
// engine; nothing is sent for an empty list.
void SendDictionaryToSecondEngine(const wxString& type, const wxArrayString& choices);
} // namespace szk
