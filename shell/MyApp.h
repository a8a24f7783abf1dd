// The application object: start-up, log-in, main window and shut-down.
#pragma once
#include <memory>
#include <wx/app.h>

namespace szk
{
// Text of the crash message; passwords and log-in commands are not shown.
wxString BuildCrashMessage(const wxString& lastEngineCommand, long lastMenuId, const wxString& lastMenuLabel);

// The engine command as the crash message may show it.
wxString CrashSafeCommand(const wxString& command);

class MyApp : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;
    // The program speaks only Polish: left to right, without the toolkit
    // looking the language up in its table of all languages.
    wxLayoutDirection GetLayoutDirection() const override { return wxLayout_LeftToRight; }
};
} // namespace szk
