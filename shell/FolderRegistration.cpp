/*
 * Gathers the menu handlers and side-tree cases of the subsystem folders into the one main
 * registry. The work is done on the first call, in the order written, and later calls find it
 * done.
 */
#include "shell/FolderRegistration.h"
#include "admin/AdminRegistration.h"
#include "commands/CommandsRegistration.h"
#include "core/CommandRegistry.h"
#include "cutdata/CutDataRegistration.h"
#include "enrolment/EnrolmentRegistration.h"
#include "finance/FinanceRegistration.h"
#include "forms/FormsRegistration.h"
#include "grades/GradesRegistration.h"
#include "leavers/LeaversRegistration.h"
#include "messaging/MessagingRegistration.h"
#include "people/PeopleRegistration.h"
#include "reports/ReportDocumentHandler.h"
#include "reports/ReportsRegistration.h"
#include "school/SchoolRegistration.h"
#include "shell/ShellCommands.h"
#include "templates/TemplatesRegistration.h"
#include "training/TrainingRegistration.h"
#include "web/WebRegistration.h"

namespace szk
{
void RegisterFolderCommands()
{
    // The static's initialiser runs the lambda once, and C++ makes a concurrent first caller wait
    // for it. Were a registration to throw, the static would stay uninitialised and the next call
    // would start again from the first folder.
    static const bool registered = []
    {
        CommandRegistry& registry = MainCommandRegistry();
        RegisterShellCommands(registry);
        RegisterFormsCommands(registry);
        RegisterSchoolCommands(registry);
        RegisterPeopleCommands(registry);
        RegisterTrainingCommands(registry);
        RegisterLeaversCommands(registry);
        RegisterEnrolmentCommands(registry);
        RegisterGradesCommands(registry);
        RegisterFinanceCommands(registry);
        RegisterTemplatesCommands(registry);
        RegisterMessagingCommands(registry);
        RegisterAdminCommands(registry);
        RegisterWebCommands(registry);
        RegisterCutDataCommands(registry);
        RegisterCommandsFolder(registry);
        // Unlike its neighbours, this call is not handed the registry.
        RegisterReportWriter();
        RegisterReportsCommands(registry);
        return true;
    }();
    (void)registered;
}
} // namespace szk
