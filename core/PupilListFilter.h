// The learner list with a filter (TRANSAKCJA TYP="KLIENT_LISTA"): the group
// run's and the group messages' pupil lists.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
struct PupilListFilter
{
    long group = 0;
    // Learner status; 0 leaves the criterion out.
    int status = 0;
    // Recruitment period (ID_OKRES of NABORY); 0 leaves the criterion out.
    long recruitment = 0;
    // Condition texts over the learner's columns, each sent as one
    // WARUNEK_SQL for the engine's condition grammar.
    std::vector<wxString> conditions;
};

// <TRANSAKCJA TYP="KLIENT_LISTA" DANE_FINANSOWE="0"><FILTR>...</FILTR><POLA/>
// <WARUNEK WARTOSC=""/></TRANSAKCJA>, every value escaped.
wxString PupilListCommand(const PupilListFilter& filter);
} // namespace szk
