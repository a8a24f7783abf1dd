#include "controls/MeasuredCaption.h"

#include "controls/MeasuredSizeStore.h"

#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The store's key: what was measured, the parent's font and what decides the
// size (the kind of control, or the style and the text).
wxString Key(const char* what, const wxWindow* parent, const wxString& rest)
{
    wxString key = what;
    key << '\n' << parent->GetFont().GetNativeFontInfoDesc() << '\n' << rest;
    return key;
}
} // namespace SZK_LOCAL
} // namespace

wxSize MeasuredControlSize(const wxWindow* parent, const wxString& kind)
{
    wxSize size;
    return MeasuredSizeStore::Session().Find(SZK_LOCAL::Key("control", parent, kind), size) ? size
                                                                                            : wxDefaultSize;
}

void KeepMeasuredControlSize(const wxWindow* parent, const wxString& kind, const wxWindow* control)
{
    MeasuredSizeStore::Session().Keep(SZK_LOCAL::Key("control", parent, kind),
                                      control->GetEffectiveMinSize());
}

wxStaticText* NewMeasuredCaption(wxWindow* parent, const wxString& text, long style)
{
    style |= wxST_NO_AUTORESIZE;
    MeasuredSizeStore& store = MeasuredSizeStore::Session();
    const wxString key = SZK_LOCAL::Key("caption", parent, wxString::Format("%ld\n", style) + text);
    if (wxSize known; store.Find(key, known))
        return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, known, style);
    auto* caption = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    store.Keep(key, caption->GetSize());
    return caption;
}

wxStaticText* NewMeasuredLabel(wxWindow* parent, const wxString& text)
{
    MeasuredSizeStore& store = MeasuredSizeStore::Session();
    const wxString key = SZK_LOCAL::Key("label", parent, text);
    wxSize known;
    if (!store.Find(key, known))
    {
        auto* label = new wxStaticText(parent, wxID_ANY, text);
        store.Keep(key, label->GetBestSize());
        return label;
    }
    // Made as a caption that keeps its size, then let fit its texts again:
    // its best size is the one measured, its least size left to it.
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, known, wxST_NO_AUTORESIZE);
    label->SetWindowStyleFlag(label->GetWindowStyleFlag() & ~wxST_NO_AUTORESIZE);
    label->SetMinSize(wxDefaultSize);
    label->CacheBestSize(known);
    return label;
}

wxCheckBox* NewMeasuredCheckBox(wxWindow* parent, wxWindowID id, const wxString& caption)
{
    return MakeAtMeasuredSize<wxCheckBox>(
        parent, "check box\n" + caption,
        [&](const wxSize& known) { return new wxCheckBox(parent, id, caption, wxDefaultPosition, known); });
}
} // namespace szk
