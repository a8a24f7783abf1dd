// A pupil's current settlement accounts: the command that lists them, the
// text each is offered by, the pick-one list and the schedule test.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TEngineRecordset;

// "<FINANSE TYP_AKCJI="RACHUNEK_KONTA_BIEZACE" ...>" of the holder's settlement accounts.
wxString CurrentAccountsCommand(long holderId);
// "OPIS_KONTA 2023/2024" of the recordset's current row.
wxString CurrentAccountText(TEngineRecordset& rows);
// The pick-one list of the holder's current accounts: the chosen ID_STAN, 0
// when none is chosen (holder 0 reported).
long SelectCurrentAccountState(wxWindow* parent, long holderId);
// The school-year label of the column OKRES_SZKOLNY, other cells unchanged.
wxString FormatAccountStateCell(const wxString& column, const wxString& value);
// Whether the state has schedule rows (false when the read fails).
bool HasPaymentSchedule(long stateId);
} // namespace szk
