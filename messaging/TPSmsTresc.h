// The text block of the SMS dialogs: the message field with its counter
// labels, and (when the school sends through the application) the title and
// the priority, preselected with the default priority and changed only with
// its right.
#pragma once
#include "messaging/SmsCounter.h"
#include "messaging/TSmsAppSettings.h"

#include <wx/panel.h>

class wxTextCtrl;

namespace szk
{
class wxComboBoxId;

class TPSmsTresc : public wxPanel
{
public:
    // withPriority false: no title and no priority (parents, residents, staff).
    TPSmsTresc(wxWindow* parent, bool withPriority);

    // Reads the settings; false when they cannot be read.
    bool LoadSettings();
    // Empty text: the message "Treść SMS jest pusta" shown, false.
    bool CheckText();
    // The attribute PRIORYTET (empty without the priority) and the elements
    // TRESC and TYTUL of the send.
    wxString PriorityAttribute() const;
    wxString TextElements() const;

    wxTextCtrl* GetText() const { return text; }
    wxTextCtrl* GetTitle() const { return title; }
    wxComboBoxId* GetPriority() const { return priority; }
    const SmsCounterLabels& GetLabels() const { return labels; }

    enum
    {
        ID_TEXT = 101,
    };

private:
    bool withPriority;
    TSmsAppSettings settings;
    wxTextCtrl* text;
    wxTextCtrl* title = nullptr;
    wxComboBoxId* priority = nullptr;
    wxWindow* priorityPanel = nullptr;
    SmsCounterLabels labels;
};
} // namespace szk
