// The save of a record dialog after another workstation wrote the record
// since the dialog read it.
#pragma once
#include <functional>
#include <wx/string.h>

namespace szk::test
{
// The save (true when saved) is refused with the offer to read the record
// again, the offer is taken ("Tak"), and the box that follows lists what was
// typed, among its lines typedLine ("caption: text").
void ExpectReloadOffered(const std::function<bool()>& save, const wxString& typedLine);
} // namespace szk::test
