// The first block shared by the enrolment panels: the group button with the
// group, type, intake and candidate row, the direction, the path and the
// book with the planned end.
#pragma once
#include <wx/string.h>

class wxSizer;
class wxStaticText;
class wxWindow;

namespace szk
{
class TPUczen;

// The colour of the texts the group fills in.
void PaintGroupTexts(TPUczen& panel);
wxSizer* EnrolmentHeaderBlock(TPUczen& panel, wxStaticText* typeCaption, wxStaticText* directionCaption,
                              wxStaticText* pathCaption, wxStaticText* bookCaption);
// A caption of the lower row: 5-pixel border left, right and top, right-aligned.
void AddRowCaption(wxSizer* row, wxStaticText* caption);
} // namespace szk
