#include "controls/MeasuredCaption.h"

#include <unordered_map>
#include <wx/font.h>
#include <wx/stattext.h>

namespace szk
{
wxStaticText* NewMeasuredCaption(wxWindow* parent, const wxString& text, long style)
{
    style |= wxST_NO_AUTORESIZE;
    static std::unordered_map<wxString, wxSize> measured;
    wxString key = parent->GetFont().GetNativeFontInfoDesc();
    key << '\n' << style << '\n' << text;
    if (const auto found = measured.find(key); found != measured.end())
        return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, found->second, style);
    auto* caption = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    if (measured.size() >= 2048)
        measured.clear();
    measured.emplace(key, caption->GetSize());
    return caption;
}
} // namespace szk
