// A person and its client saved by the transaction the record window of that
// kind sends (UCZEN, WYCHOWANEK, MIESZKANIEC...), through the program's own
// engine connection: for states the windows reach by a road too long to walk
// in every test.
#pragma once
#include <wx/string.h>

namespace szk::test
{
// The new client's id; 0 when refused (a test failure is added). client:
// the client's attributes (group, status, days); person: more of the
// person's (address); more: the window's further records (its additional
// data).
long AddPersonThroughCommand(const wxString& window, const wxString& surname, const wxString& name,
                             const wxString& client, const wxString& person = wxString(),
                             const wxString& more = wxString());
} // namespace szk::test
