/*
 * Shows a caption and a drop-down of trades, and refuses to validate until a listed trade is
 * chosen. The constructor leaves the list disabled and hands it to tradeChoice; Validate later
 * reads the selection and the enabled state straight from the control.
 */
#include "forms/TPUczenZawod.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TPUczenZawod::TPUczenZawod(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    label = new wxStaticText(this, wxID_ANY, _(L"Zawód"));
    const wxString empty[] = {wxString()};
    tradeList = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1, empty,
                               wxCB_DROPDOWN);
    tradeList->SetMinSize(wxSize(400, -1));
    tradeList->Disable();
    tradeList->SetSelection(wxNOT_FOUND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(label, 0, wxALL, 5);
    sizer->Add(tradeList);
    SetSizerAndFit(sizer);
    tradeChoice.SetControl(tradeList);
}

bool TPUczenZawod::Validate()
{
    // A typed text that is no item counts as no choice.
    const int at = tradeList->GetSelection();
    // The selection is tested first, so GetString is not called with wxNOT_FOUND as an index. The
    // text comparison matters because the list is editable: an item still marked as selected does
    // not count once the typed text differs from it.
    if (at != wxNOT_FOUND && tradeList->GetString(at) == tradeList->GetValue())
        return true;
    wxString text = _(L"Dla ucznia szkoły branżowej należy określić zawód");
    // A branch that offers no trade leaves the list disabled: say where the
    // trades come from.
    if (!tradeList->IsEnabled())
        text += _(L"\n\nGałąź główna grupy nie ma przypisanych zawodów. Zawody przypisuje się w "
                  L"„Ustawienia/Zawody dla miasta” gałęzi głównej zaznaczonej w „Grupa/Lista aktywnych "
                  L"gałęzi głównych”.");
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}
} // namespace szk
