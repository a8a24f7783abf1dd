// The printout history of a template (the history table "W%05d" of its id)
// shown in the main window's current page: for the current pupil, or for a
// day or a range of days the user chooses.
#pragma once
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// The history table of a template: "W00007" for template 7.
wxString TemplateHistoryTable(long templateId);
// The template's printouts for the current pupil.
void ShowTemplateHistory(MainWindowHost& host, long templateId);
// The template's printouts of the chosen dates; nothing when the dialog is
// left without OK.
void ShowTemplateHistoryForPeriod(MainWindowHost& host, long templateId);
} // namespace szk
