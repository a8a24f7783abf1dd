/*
 * Helpers for bulk-write dialogs: message boxes, a date check and one write with its result shown
 * in the row. BulkValidateDate reports through BulkRefuse, so a check can show its message and
 * return false in one statement.
 */
#include "school/BulkPersonWrites.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include <wx/msgdlg.h>

namespace szk
{
bool BulkRefuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

bool BulkConfirm(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

bool BulkValidateDate(wxWindow* parent, wxMaskedTextCtrl* dateField)
{
    const wxString entered = dateField->GetEnteredText();
    // A disabled field is exempt from this check, so an action that takes no date is not asked for
    // one.
    if (entered.empty() && dateField->IsEnabled())
    {
        dateField->SetFocus();
        return BulkRefuse(parent, _(L"Nie określona data"));
    }
    const wxDateTime date = ParseDate(entered);
    const wxDateTime booking = ParseDate(BookingDate);
    // An unreadable date is never later; an unreadable booking date is
    // earlier than any date.
    if (date.IsValid() && (!booking.IsValid() || date.GetDateOnly() > booking.GetDateOnly()))
    {
        dateField->SetFocus();
        return BulkRefuse(parent, _(L"Data nie może być poźniejsza niż data operacji"));
    }
    return true;
}

bool BulkWriteForRow(wxCheckedListCtrl* list, long row, const wxString& command, int resultColumn)
{
    TEngineQuery query;
    const bool ok = query.ExecuteWrite(command, false);
    list->SetItem(row, resultColumn, ok ? wxString("OK") : wxString(_(L"BŁĄD")));
    // Written on success as well as on failure, so the list needs a column after resultColumn.
    list->SetItem(row, resultColumn + 1, query.GetDescription());
    return ok;
}
} // namespace szk
