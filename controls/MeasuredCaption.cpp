#include "controls/MeasuredCaption.h"

#include <unordered_map>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
std::unordered_map<wxString, wxSize>& ControlSizes()
{
    static std::unordered_map<wxString, wxSize> sizes;
    return sizes;
}

wxString ControlKey(const wxWindow* parent, const wxString& kind)
{
    wxString key = parent->GetFont().GetNativeFontInfoDesc();
    key << '\n' << kind;
    return key;
}
} // namespace SZK_LOCAL
} // namespace

wxSize MeasuredControlSize(const wxWindow* parent, const wxString& kind)
{
    const auto& sizes = SZK_LOCAL::ControlSizes();
    const auto found = sizes.find(SZK_LOCAL::ControlKey(parent, kind));
    return found == sizes.end() ? wxDefaultSize : found->second;
}

void KeepMeasuredControlSize(const wxWindow* parent, const wxString& kind, const wxWindow* control)
{
    auto& sizes = SZK_LOCAL::ControlSizes();
    if (sizes.size() >= 512)
        sizes.clear();
    sizes[SZK_LOCAL::ControlKey(parent, kind)] = control->GetEffectiveMinSize();
}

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

wxStaticText* NewMeasuredLabel(wxWindow* parent, const wxString& text)
{
    static std::unordered_map<wxString, wxSize> measured;
    wxString key = parent->GetFont().GetNativeFontInfoDesc();
    key << '\n' << text;
    const auto found = measured.find(key);
    if (found == measured.end())
    {
        auto* label = new wxStaticText(parent, wxID_ANY, text);
        if (measured.size() >= 512)
            measured.clear();
        measured.emplace(key, label->GetBestSize());
        return label;
    }
    // Made as a caption that keeps its size, then let fit its texts again:
    // its best size is the one measured, its least size left to it.
    auto* label =
        new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, found->second, wxST_NO_AUTORESIZE);
    label->SetWindowStyleFlag(label->GetWindowStyleFlag() & ~wxST_NO_AUTORESIZE);
    label->SetMinSize(wxDefaultSize);
    label->CacheBestSize(found->second);
    return label;
}
} // namespace szk
