#include "shell/FolderRegistration.h"
#include "commands/CommandsRegistration.h"
#include "core/CommandRegistry.h"
#include "forms/FormsRegistration.h"
#include "people/PeopleRegistration.h"
#include "reports/ReportDocumentHandler.h"
#include "school/SchoolRegistration.h"

namespace szk
{
void RegisterFolderCommands()
{
    static const bool registered = []
    {
        CommandRegistry& registry = MainCommandRegistry();
        RegisterFormsCommands(registry);
        RegisterSchoolCommands(registry);
        RegisterPeopleCommands(registry);
        RegisterCommandsFolder(registry);
        RegisterReportWriter();
        return true;
    }();
    (void)registered;
}
} // namespace szk
