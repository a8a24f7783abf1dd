// The branch and governing-body fields that the records of school units and
// accommodation places share: reading their texts and choosing the body.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace szk
{
// The path of a tree element; false (the error shown) when it cannot be read.
bool ReadBranchPath(long elementId, wxString& path);
// "(short name) name" of a company record; false (the error shown) when it
// cannot be read.
bool ReadGoverningBodyText(long companyDataId, wxString& text);
// A governing body picked from the active company records of one kind; 0
// when none was picked.
long ChooseGoverningBody(wxWindow* parent, int companyKind);
} // namespace szk
