#include "forms/FormsRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "forms/AdditionalDataOpeners.h"

namespace szk
{
void RegisterFormsCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    static const struct
    {
        CommandId id;
        void (*run)(Host& host, long clientId);
    } cases[] = {
        {TreePupilAdditionalOverview, &ShowAdditionalData},
        {TreePupilAdditionalEdit, &EditAdditionalData},
        {TreePupilAdditionalHistory, &ShowAdditionalDataHistory},
    };
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, [run = row.run](Host& host)
                                 { run(host, host.GetCurrentRecord(CurrentRecord::Client)); });
}
} // namespace szk
