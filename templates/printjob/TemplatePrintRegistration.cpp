#include "templates/printjob/TemplatePrintRegistration.h"
#include "core/CommandRegistry.h"
#include "templates/printjob/RecordTemplateRun.h"

namespace szk
{
void RegisterTemplatePrintCommands(CommandRegistry& registry)
{
    registry.SetTemplateHandler(TemplateItems::RecordPrintout, [](MainWindowHost& host, long templateId)
                                { RunRecordTemplate(host, templateId); });
}
} // namespace szk
