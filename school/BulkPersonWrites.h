// Pieces shared by the windows that write one command per ticked person of a
// checked list and show each person's result in its row.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class wxCheckedListCtrl;
class wxMaskedTextCtrl;

// "Błąd" box with the exclamation icon; always false, for validation chains.
bool BulkRefuse(wxWindow* parent, const wxString& message);
// Yes/No box titled "Pytanie"; true for Yes.
bool BulkConfirm(wxWindow* parent, const wxString& question);

// The date checks of a run: an enabled field must hold a date, and a date
// that reads must not lie after the booking date. Shows the message, focuses
// the field and answers false on the first failure.
bool BulkValidateDate(wxWindow* parent, wxMaskedTextCtrl* dateField);

// Sends the write without the engine's message boxes and writes "OK" or
// "BŁĄD" into the row's result column and the engine's description into the
// column after it. True when the write succeeded.
bool BulkWriteForRow(wxCheckedListCtrl* list, long row, const wxString& command, int resultColumn);
} // namespace szk
