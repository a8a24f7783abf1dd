/*
 * Turns a chosen criterion and a typed value into a row filter: field "name" and "abc" give
 * "name:abc*". The criterion is checked first, so with both missing only that is asked for, and
 * fieldAt never receives wxNOT_FOUND.
 */
#include "controls/ListTextFilter.h"

#include <wx/ctrlsub.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace szk
{
wxString ChosenTextFilter(wxWindow* parent, wxControlWithItems* criterion, wxTextCtrl* value,
                          const std::function<wxString(int at)>& fieldAt)
{
    const int at = criterion->GetSelection();
    if (at == wxNOT_FOUND)
    {
        criterion->SetFocus();
        wxMessageBox(_(L"Wybierz kryterium filtrowania"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return wxString();
    }
    if (value->GetValue().empty())
    {
        value->SetFocus();
        wxMessageBox(_(L"Podaj wartość filtru"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return wxString();
    }
    return fieldAt(at) + ":" + value->GetValue() + "*";
}
} // namespace szk
