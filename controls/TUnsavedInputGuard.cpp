/*
 * Compares the dialog's input values with a stored snapshot and asks before Cancel discards a
 * difference. Until TakeSnapshot has run, HasChanges answers false and Cancel passes without a
 * question.
 */
#include "controls/TUnsavedInputGuard.h"

#include <map>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool SameValues(const std::vector<TShownValue>& a, const std::vector<TShownValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].field != b[i].field || a[i].text != b[i].text)
            return false;
    return true;
}
} // namespace SZK_LOCAL
} // namespace

TUnsavedInputGuard::TUnsavedInputGuard(wxDialog* owner) : dialog(owner)
{
    dialog->Bind(wxEVT_BUTTON, &TUnsavedInputGuard::OnCancel, this, wxID_CANCEL);
}

void TUnsavedInputGuard::TakeSnapshot()
{
    snapshot = ShownControlValues(dialog);
    taken = true;
}

void TUnsavedInputGuard::TakeMadeInput()
{
    if (!taken)
        return;
    std::map<wxString, wxString> before;
    for (const TShownValue& v : snapshot)
        before.emplace(v.field, v.text);
    std::vector<TShownValue> now = ShownControlValues(dialog);
    // A field known before gets its old text back and a new one keeps its current text: with A "1"
    // in the snapshot, A now "2" and B new as "x", the result is A "1" and B "x", so the edit of A
    // still counts as a change.
    for (TShownValue& v : now)
        if (const auto it = before.find(v.field); it != before.end())
            v.text = it->second;
    snapshot = std::move(now);
}

bool TUnsavedInputGuard::HasChanges() const
{
    return taken && !SZK_LOCAL::SameValues(snapshot, ShownControlValues(dialog));
}

bool TUnsavedInputGuard::ConfirmDiscard()
{
    return !HasChanges() ||
           wxMessageBox(_(L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?"),
                        _("Pytanie"), wxYES_NO | wxICON_QUESTION, dialog) == wxYES;
}

void TUnsavedInputGuard::OnCancel(wxCommandEvent& event)
{
    // Skip passes the event on to the dialog's own Cancel handling; without it the window stays
    // open.
    if (ConfirmDiscard())
        event.Skip();
}
} // namespace szk
