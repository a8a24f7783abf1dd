// Openers of the declensions, the e-register settings and the mail settings.
#pragma once

class wxWindow;

namespace szk
{
// The declension list, shown when it loaded.
void ShowWordForms(wxWindow* parent);
// The e-register settings, shown when they loaded.
void ShowERegisterSettings(wxWindow* parent);
// The e-mail settings window, shown when its three pages loaded.
void ShowMailSettings(wxWindow* parent);
// The mail account of the operator: his assigned account, or a new one
// assigned to him when he has none.
void EditOperatorMailAccount(wxWindow* parent, long operatorId);
} // namespace szk
