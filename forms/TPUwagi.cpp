#include "forms/TPUwagi.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
TPUwagi::TPUwagi(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBox(this, wxID_ANY, _(L"Uwagi"));
    text = new wxTextCtrl(this, wxID_ANY);
    text->SetMinSize(wxSize(-1, 42));
    text->SetMaxLength(200);
    auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
    sizer->Add(text, 0, wxEXPAND);
    SetSizerAndFit(sizer);
}

wxString TPUwagi::GetText() const
{
    return text->GetValue();
}

void TPUwagi::SetText(const wxString& value)
{
    // The length limit is for typing: a longer text is shown whole (the
    // toolkit cuts a text down to a limit set after it).
    text->SetMaxLength(std::max<unsigned long>(200, value.length()));
    text->ChangeValue(value);
}
} // namespace szk
