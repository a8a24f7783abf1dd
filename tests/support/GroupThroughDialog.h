// A group of the school's tree added the way the tree's "+" adds it: the
// group data dialog of a new element below the parent, named and saved.
#pragma once
#include <wx/string.h>

namespace szk::test
{
// The new group's id; 0 when the dialog refused it (a test failure is added).
long AddGroupThroughDialog(long parentId, const wxString& name);

// A house or room of the accommodation tree added by the tree's command;
// its id (0 with a test failure when refused).
long AddAccommodationPlace(long parentId, const wxString& name);
} // namespace szk::test
