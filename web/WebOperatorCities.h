// The cities an operator works for, as the web dialogs offer them: the
// first part of each path of his assigned categories (type 1), or every
// top-level branch of the group tree when he has none.
#pragma once
#include <wx/arrstr.h>

namespace szk
{
struct WebOperatorCities
{
    wxArrayString names;
    bool own = false; // the operator's assigned cities, not all of them
};

// False when a command failed (its error shown).
bool LoadWebOperatorCities(long operatorId, WebOperatorCities& cities);
// Every top-level branch of the group tree, by name.
bool LoadAllWebCities(WebOperatorCities& cities);
// The city of a category path: its part before the first "/" (the whole
// path when that part is empty).
wxString CityOfCategoryPath(const wxString& path);
} // namespace szk
