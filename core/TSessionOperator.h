// The logged-in operator and the other values of the running session.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
class ProgressIndicator;
class TEngineRecordset;

class TSessionOperator
{
public:
    long id = 0;                   // ID_OPERATOR; 0 before log-in
    wxString firstName;            // IMIE
    wxString surname;              // NAZWISKO
    wxString userName;             // USER_NAME
    wxString passwordDigest;       // HASLO, never shown or logged
    wxString email;                // E_MAIL
    wxString mobilePhone;          // TEL_KOM
    long status = 0;               // STATUS
    long type = 0;                 // TYP, bit value 2: administrator
    long clientId = 0;             // ID_KLIENT
    long accountId = 0;            // ID_RACHUNEK
    long unitId = 0;               // ID_KATEGORIA; its right locks are denied
    long rightsProfile = 0;        // PROFIL_PRAW; 0: the operator's own rights
    long localWork = 0;            // PRACA_LOKALNA
    wxDateTime passwordChangeDate; // DATA_ZM_HASLA
    long forcePasswordChange = 0;  // WYMUS_ZM_HASLA
    wxString groupsHandled;        // OBSLUGA_GRUP
    wxString accommodationHandled; // OBSLUGA_ZAKW
    long service = 0;              // SERWIS: the service operator, set by an administrator

    bool IsAdministrator() const { return (type & 2) != 0; }
    bool IsServiceOperator() const { return service != 0; }
};

extern TSessionOperator SessionOperator;

// "dd-mm-yyyy" or "yyyy-mm-dd"; empty before log-in.
extern wxString SessionDateFormat;
// Booking date in the session date format.
extern wxString BookingDate;
extern wxString SchoolYear;
// Rights control is on for this session.
extern bool RightsControl;
// Idle lock in milliseconds (0: off).
extern long IdleLockLimitMs;
// Longest session in minutes (0: no limit).
extern long SessionLengthLimit;
extern long LastMenuCommandId;
extern wxString LastMenuCommandLabel;
// Progress dialog of the main window's initialisation; null otherwise.
extern ProgressIndicator* SessionProgress;

// Called first by every top-menu, toolbar and side-tree handler.
void SetLastMenuCommand(long id, const wxString& label);

// Moves SessionProgress (when set) to the position with the message.
void ReportSessionProgress(int position, const wxString& message);

// The booking date ("GLOBAL"/"Data_ksiegowania") into BookingDate.
void LoadBookingDate();
// The same from a parameter table already loaded.
void LoadBookingDateFromTable(TEngineRecordset& parameters);
// A stored booking date as BookingDate holds it in the session format.
wxString ConvertBookingDate(const wxString& stored);
} // namespace szk
