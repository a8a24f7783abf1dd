/*
 * Connects the choice-list editor to its menu command and four register imports to their side-tree
 * entries. The imports share one table, so another register needs a row rather than another
 * handler.
 */
#include "admin/choicelists/ChoiceListRegistration.h"
#include "admin/choicelists/TFEdList_szkola.h"
#include "admin/choicelists/TerytImport.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"

namespace szk
{
void RegisterChoiceListCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdParameterLists,
                            [](MainWindowHost& host) { OpenChoiceListEditor(host.GetHostWindow()); });

    static const struct
    {
        CommandId id;
        TerytRegister reg;
    } imports[] = {
        {TreeAdminImportSimc, TerytRegister::Simc},
        {TreeAdminImportTerc, TerytRegister::Terc},
        {TreeAdminImportUlic, TerytRegister::Ulic},
        {TreeAdminImportWmrodz, TerytRegister::Wmrodz},
    };
    // The handler keeps its own copy of the register, because it runs after this loop has ended.
    for (const auto& import : imports)
        registry.SetSideTreeCase(import.id, [reg = import.reg](MainWindowHost& host)
                                 { ImportTeryt(host.GetHostWindow(), reg); });
}
} // namespace szk
