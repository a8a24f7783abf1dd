// A person's row on a class register as the register panel keeps it: the
// answer's texts, written back into the save as they stand.
#pragma once
#include <wx/string.h>

namespace szk
{
struct RegisterPersonRow
{
    wxString clientId;      // ID_KLIENT, negated for an earlier occurrence
    wxString position;      // POZYCJA
    wxString status;        // STATUS: "1" on the list, "2" struck off
    wxString surname;       // NAZWISKO
    wxString firstName;     // IMIE
    wxString learnerStatus; // KL_STATUS, a learner status code

    bool IsOnList() const { return status == "1"; }
};
} // namespace szk
