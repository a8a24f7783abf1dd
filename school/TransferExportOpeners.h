// Opener of the transfer-file export of learner records.
#pragma once

class wxWindow;

namespace szk
{
void OpenZrqExport(wxWindow* parent);
} // namespace szk
