#include "training/TrainingRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "training/TFPracodawca.h"
#include "training/TFPracodawcy.h"
#include "training/TFPraktykaUczen.h"
#include "training/TPPraktyki.h"

namespace szk
{
void RegisterTrainingCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdEmployers, [](Host& h) { ShowEmployers(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdEmployerNew, [](Host& h) { OpenEmployer(h.GetHostWindow(), 0); });
    registry.SetSideTreeCase(TreePupilPracticalTraining,
                             [](Host& h)
                             {
                                 if (const long pupil = h.GetCurrentRecord(CurrentRecord::Client); pupil != 0)
                                     ShowPupilTrainings(h.GetHostWindow(), pupil);
                             });
    registry.SetSideTreeCase(TreePracticalTrainingStatement, [](Host& h) { OpenTrainingPage(h); });
    for (CommandId group : {TreeGroupPracticalTraining, TreeGroupWithSubgroupsPracticalTraining})
        registry.SetSideTreeCase(group, [](Host& h)
                                 { OpenGroupTrainingPage(h, h.GetCurrentRecord(CurrentRecord::Group)); });
}
} // namespace szk
