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
    if (at != wxNOT_FOUND && tradeList->GetString(at) == tradeList->GetValue())
        return true;
    wxMessageBox(_(L"Dla ucznia szkoły branżowej należy określić zawód"), _(L"Błąd"),
                 wxOK | wxICON_EXCLAMATION, this);
    return false;
}
} // namespace szk
