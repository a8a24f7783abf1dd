/*
 * Ties three kinds of template items in the command registry to the functions that print a
 * template or show its history.
 */
#include "templates/printjob/TemplatePrintRegistration.h"
#include "core/CommandRegistry.h"
#include "templates/printjob/RecordTemplateRun.h"
#include "templates/printjob/TemplateHistoryPages.h"

namespace szk
{
void RegisterTemplatePrintCommands(CommandRegistry& registry)
{
    // The lambda drops the bool result; the history functions return void and are passed directly.
    registry.SetTemplateHandler(TemplateItems::RecordPrintout, [](MainWindowHost& host, long templateId)
                                { RunRecordTemplate(host, templateId); });
    registry.SetTemplateHandler(TemplateItems::History, &ShowTemplateHistory);
    registry.SetTemplateHandler(TemplateItems::HistoryForPeriod, &ShowTemplateHistoryForPeriod);
}
} // namespace szk
