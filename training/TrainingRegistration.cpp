/*
 * Connects the training commands of the menu and the side tree to the functions that open their
 * windows and pages. The handlers capture nothing: each gets the host when its command runs and
 * asks it then for the current record, so registration needs no record to be chosen.
 */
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
    // A new employer, saved, shows its page; an edited one its page again.
    const auto newEmployer = [](Host& h)
    {
        // The 0 passed here stands for a new employer; the value returned is the id whose page is
        // shown, and 0 leaves the main window as it is.
        if (const long company = OpenEmployer(h.GetHostWindow(), 0); company != 0)
            h.ShowRecordPage(RecordPage::Employer, company);
    };
    registry.SetMenuHandler(CmdEmployerNew, newEmployer);
    registry.SetSideTreeCase(TreeEmployerNew, newEmployer);
    registry.SetSideTreeCase(TreeEmployerEdit,
                             [](Host& h)
                             {
                                 // With no current company (0) the command does nothing. Without
                                 // this test the 0 would open the window for a new employer.
                                 const long company = h.GetCurrentRecord(CurrentRecord::Company);
                                 if (company != 0 && OpenEmployer(h.GetHostWindow(), company) != 0)
                                     h.ShowRecordPage(RecordPage::Employer, company);
                             });
    registry.SetSideTreeCase(TreePupilPracticalTraining,
                             [](Host& h)
                             {
                                 if (const long pupil = h.GetCurrentRecord(CurrentRecord::Client); pupil != 0)
                                     ShowPupilTrainings(h.GetHostWindow(), pupil);
                             });
    registry.SetSideTreeCase(TreePracticalTrainingStatement, [](Host& h) { OpenTrainingPage(h); });
    // Both group cases share one handler, which passes the current group's id.
    for (CommandId group : {TreeGroupPracticalTraining, TreeGroupWithSubgroupsPracticalTraining})
        registry.SetSideTreeCase(group, [](Host& h)
                                 { OpenGroupTrainingPage(h, h.GetCurrentRecord(CurrentRecord::Group)); });
}
} // namespace szk
