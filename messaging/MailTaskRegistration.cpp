/*
 * Registers the side-tree cases that open the group mail dialog on the current group record. Each
 * handler fetches the kept dialog, loads it, shows it modally and then calls Release. The
 * accommodation and room cases share one lambda, since the record read when it runs is what
 * differs.
 */
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "messaging/MessagingRegistration.h"
#include "messaging/TFMailGrupaZakw.h"

namespace szk
{
void RegisterMailTaskCommands(CommandRegistry& registry)
{
    // The residents of the accommodation element shown, and of its rooms.
    for (const CommandId id : {TreeAccommodationMail, TreeRoomMail})
        registry.SetSideTreeCase(id,
                                 [](MainWindowHost& h)
                                 {
                                     TFMailGrupaZakw& dialog = TFMailGrupaZakw::Kept(h.GetHostWindow());
                                     dialog.Load(h.GetCurrentRecord(CurrentRecord::Group), 0, 0);
                                     dialog.ShowModal();
                                     dialog.Release();
                                 });
    // The parents of the room's residents.
    registry.SetSideTreeCase(TreeRoomParentsMail,
                             [](MainWindowHost& h)
                             {
                                 TFMailGrupaZakw& dialog = TFMailGrupaZakw::Kept(h.GetHostWindow());
                                 // The parents' choice is set before Load, so that it is already
                                 // in force when the recipients are loaded.
                                 dialog.SetParents(true);
                                 dialog.Load(h.GetCurrentRecord(CurrentRecord::Group), 0, 0);
                                 dialog.ShowModal();
                                 dialog.Release();
                             });
}
} // namespace szk
