// Buttons pressed in a dialog a test answers, the dialog not shown modally
// there (its EndModal's assertion is quiet).
#pragma once

class wxDialog;

namespace szk::test
{
// "OK" pressed as the operator presses it; the end code it leaves, wxID_OK
// or wxID_CANCEL when the dialog stayed open.
int PressOkAnswered(wxDialog& dialog);
} // namespace szk::test
