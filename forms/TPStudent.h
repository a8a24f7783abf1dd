// The enrolment panel of pupils, students and adult learners: the base's
// controls in one framed block.
#pragma once
#include "forms/TPUczen.h"

namespace szk
{
class TPStudent : public TPUczen
{
public:
    TPStudent(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

private:
    void DoLayout();
    wxStaticBox* frame = nullptr;
    wxStaticText* typeCaption = nullptr;
    wxStaticText* directionCaption = nullptr;
    wxStaticText* pathCaption = nullptr;
    wxStaticText* bookCaption = nullptr;
    wxStaticText* numberCaption = nullptr;
    wxStaticText* albumCaption = nullptr;
    wxStaticText* cardCaption = nullptr;
    wxStaticText* admissionCaption = nullptr;
};
} // namespace szk
