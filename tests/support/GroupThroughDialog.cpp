/*
 * Adds tree elements for tests by two roads: a group through its data dialog, which is loaded,
 * named and saved without being shown, and an accommodation place by a direct engine command. Both
 * report a refusal as a non-fatal failure, so the test runs on and the caller must check for id 0.
 */
#include "tests/support/GroupThroughDialog.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "school/TFKategoria.h"
#include <gtest/gtest.h>

namespace szk::test
{
long AddGroupThroughDialog(long parentId, const wxString& name)
{
    TFKategoria dialog(nullptr);
    if (!dialog.Load(0, parentId))
    {
        ADD_FAILURE() << "the group dialog did not load below " << parentId;
        return 0;
    }
    dialog.GetNameField()->SetValue(name);
    if (!dialog.Save())
    {
        ADD_FAILURE() << "the group dialog did not save " << name;
        return 0;
    }
    // Read only after Save has succeeded, when the new element has its id.
    return dialog.GetGroupId();
}

long AddAccommodationPlace(long parentId, const wxString& name)
{
    long id = 0;
    EXPECT_TRUE(EngineSetId(
        FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" PRZESTRZEN=\"ZAKWATER\"/>",
                      parentId, name),
        id))
        << name;
    return id;
}
} // namespace szk::test
