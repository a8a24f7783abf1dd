// The three labels under an SMS text field (characters, cost, most) and the
// field kept within the most its text's class allows, by the length rule
// the engine checks too.
#pragma once

class wxStaticText;
class wxTextCtrl;

namespace szk
{
struct SmsCounterLabels
{
    wxStaticText* count = nullptr;
    wxStaticText* cost = nullptr;
    wxStaticText* most = nullptr;
};

// Reads the field, cuts it to the longest start that fits its class (the
// caret kept, or at the end when beyond it) and sets the labels.
void UpdateSmsCounter(wxTextCtrl* field, const SmsCounterLabels& labels);
} // namespace szk
