// The enrolment panel of a ward: the pupil panel without the album and
// ID-card numbers, with the one type "Wychowanek".
#pragma once
#include "forms/TPUczen.h"

namespace szk
{
class TPWychowanek : public TPUczen
{
public:
    TPWychowanek(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

private:
    void DoLayout();
    wxStaticBox* frame = nullptr;
    wxStaticText* typeCaption = nullptr;
    wxStaticText* directionCaption = nullptr;
    wxStaticText* pathCaption = nullptr;
    wxStaticText* bookCaption = nullptr;
    wxStaticText* numberCaption = nullptr;
    wxStaticText* admissionCaption = nullptr;
};
} // namespace szk
