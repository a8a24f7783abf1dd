// Openers of the exports: the transfer file of learner records and the
// definition of the tree of directions and groups.
#pragma once

class wxWindow;

namespace szk
{
void OpenZrqExport(wxWindow* parent);
// The group tree's definition read by the engine and saved as an XML file
// where the operator says.
void ExportGroupTreeDefinition(wxWindow* parent);
} // namespace szk
