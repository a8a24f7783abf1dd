/*
 * Builds one PROGRAM_ZEWN command from the file and the chosen program's settings and runs it
 * through a query local to the call.
 */
#include "core/OutsideProgramHandOff.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
void HandFileToOutsideProgram(const char* kind, const wxString& filePath, const OutsideProgramChoice& program)
{
    // A choice other than 1 takes the second flag and path, while ID_PROGRAM carries the number
    // unchanged.
    const bool first = program.choice == 1;
    TEngineQuery query;
    query.ExecuteWrite(FormatCommand("<PROGRAM_ZEWN TYP=\"%s\" PLIK=\"%s\" ID_PROGRAM=\"%ld\" "
                                     "AUTODETEKCJA=\"%ld\" SCIEZKA=\"%s\"/>",
                                     kind, filePath, program.choice,
                                     first ? program.firstAutodetect : program.secondAutodetect,
                                     first ? program.firstPath : program.secondPath),
                       true, false);
}
} // namespace szk
