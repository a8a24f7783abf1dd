// The branch and governing-body fields that the records of school units and
// accommodation places share: reading their texts and choosing the body.
#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

namespace szk
{
// Shows the path of a tree element in the field; false (the error shown)
// when it cannot be read.
bool ShowBranchPath(long elementId, wxTextCtrl* field);
// Shows "(short name) name" of a company record in the field; false (the
// error shown) when it cannot be read.
bool ShowGoverningBody(long companyDataId, wxTextCtrl* field);
// A governing body picked from the active company records of one kind; 0
// when none was picked.
long ChooseGoverningBody(wxWindow* parent, int companyKind);
} // namespace szk
