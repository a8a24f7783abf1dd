// Openers of the registry's windows, called by the main window's commands,
// side-tree items and page links.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

void ShowPeselBlackList(wxWindow* parent);
// The refused saves of persons on the black list, for one date or a range
// the operator gives, as a page of the main window.
void ShowBlackListAttempts(MainWindowHost& host);
void ShowPeselExceptions(wxWindow* parent);
// The deposited documents of a client; nothing without one.
void ShowDeposits(wxWindow* parent, long clientId);
// The chain of a client's personal-data records; nothing without a client.
void ShowPersonDataHistory(wxWindow* parent, long clientId);
// The documents sent for a client from outside; shown only when there are some.
void ShowSentDocuments(wxWindow* parent, long clientId);
// A new account of the e-learning platform for a learner or a teacher,
// after the operator's confirmation (twice when the person's name has not
// changed since the last account).
void NewElearningAccount(wxWindow* parent, long clientId);
// The envelope of a person, on the size the operator chooses.
void ShowEnvelope(wxWindow* parent, long clientId);
// Envelopes of the persons the operator ticks in a group's list, on one size.
void ShowGroupEnvelopes(wxWindow* parent, long groupId);
// The envelope size chosen in the envelope dialog (5, 6 or 7), 0 when
// cancelled.
int ChooseEnvelopeKind(wxWindow* parent);
// Import of employers from a text file.
void OpenCompanyImport(wxWindow* parent);
// Import of pupils from a file.
void OpenPersonImport(wxWindow* parent);
// Import of teachers' personal data from a file.
void OpenTeacherImport(wxWindow* parent);
// Import of teachers' work e-mail addresses.
void OpenTeacherMailImport(wxWindow* parent);
// Import of teachers' staff data from a spreadsheet.
void OpenTeacherStaffImport(wxWindow* parent);
// A history entry's comment; after a change the current page runs again.
void OpenHistoryEntry(MainWindowHost& host, long entryId);
// The text stored with a history entry, in the printout viewer.
void ShowHistoryText(wxWindow* parent, long entryId);
} // namespace szk
