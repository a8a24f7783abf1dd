// "Dane opiekuna": the record of one guardian (person kind 11) with the
// personal data, the e-mail addresses and the remarks; no enrolment,
// workplace or photo. Loading and saving are the base dialog's.
#pragma once
#include "forms/TFKlient.h"

class wxNotebook;

namespace szk
{
class MainWindowHost;

class TFOpiekun : public TFKlient
{
public:
    TFOpiekun(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    wxNotebook* GetNotebook() const { return notebook; }

private:
    wxNotebook* notebook = nullptr;
};

// A new guardian; after OK the guardian's page.
void NewGuardian(MainWindowHost& host);
// The current guardian's record; after OK the guardian's page again. Nothing
// is shown when the guardian cannot be loaded.
void EditGuardian(MainWindowHost& host, long clientId);
} // namespace szk
