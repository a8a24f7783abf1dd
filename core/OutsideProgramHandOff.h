// Hand-off of a file to an outside program of one kind (editor, spreadsheet)
// chosen in the local configuration: the first or the second program, with
// its path or found by itself; the data engine starts it.
#pragma once
#include <wx/string.h>

namespace szk
{
struct OutsideProgramChoice
{
    long choice;          // 1 the first program, otherwise the second
    long firstAutodetect; // found by itself rather than by its path
    long secondAutodetect;
    wxString firstPath;
    wxString secondPath;
};

// kind: the engine's TYP ("EDYTOR", "ARKUSZ").
void HandFileToOutsideProgram(const char* kind, const wxString& filePath,
                              const OutsideProgramChoice& program);
} // namespace szk
