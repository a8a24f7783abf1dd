// Captions that keep their text and controls of a fixed kind, measured once
// and kept between runs (MeasuredSizeStore).
#pragma once
#include <wx/string.h>
#include <wx/window.h>

class wxCheckBox;
class wxStaticText;

namespace szk
{
// A caption that keeps its text (wxST_NO_AUTORESIZE), made at the size the
// same text in the same font and style was measured at before: measuring a
// label is most of the cost of making it, and the record dialogs make the
// same captions at every opening.
wxStaticText* NewMeasuredCaption(wxWindow* parent, const wxString& text, long style = 0);
// A label that fits each text it is given later (without
// wxST_NO_AUTORESIZE), made at the size its first text was measured at
// before.
wxStaticText* NewMeasuredLabel(wxWindow* parent, const wxString& text);

// A check box made at the size the same caption was measured at before.
wxCheckBox* NewMeasuredCheckBox(wxWindow* parent, wxWindowID id, const wxString& caption);

// The least size a control of that kind (the key names what decides it: its
// class, style and given width or height) was measured at before under
// the parent's font; wxDefaultSize the first time. A control
// made at it and given it as its least size is not measured again.
wxSize MeasuredControlSize(const wxWindow* parent, const wxString& kind);
// Keeps the least size the control was measured at for its kind.
void KeepMeasuredControlSize(const wxWindow* parent, const wxString& kind, const wxWindow* control);

// A control made by make at the size given to it, the least size its kind
// was measured at before (wxDefaultSize the first time, when
// least, if given, fixes what it sets and the control is measured).
template <class Control, class Make>
Control* MakeAtMeasuredSize(wxWindow* parent, const wxString& kind, Make make,
                            const wxSize& least = wxDefaultSize)
{
    const wxSize known = MeasuredControlSize(parent, kind);
    Control* control = make(known);
    if (known != wxDefaultSize)
        control->SetMinSize(known);
    else
    {
        if (least != wxDefaultSize)
            control->SetMinSize(least);
        KeepMeasuredControlSize(parent, kind, control);
    }
    return control;
}
} // namespace szk
