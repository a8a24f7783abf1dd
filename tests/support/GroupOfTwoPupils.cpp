/*
 * Builds the group, its pupils and its period step by step, and keeps the ids in members for later
 * calls. SetUpGroup needs the main window open and must run before AddPupil or SaveSubjectList,
 * which use the group and period it stores. NewSubject is static and depends on neither.
 */
#include "tests/support/GroupOfTwoPupils.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/PupilThroughForm.h"

#include <gtest/gtest.h>

namespace szk::test
{
// The assertions end only this method, so a caller has to check HasFatalFailure before it relies
// on the ids.
void GroupOfTwoPupils::SetUpGroup(const wxString& name)
{
    ASSERT_NE(main, nullptr);
    group = AddGroupThroughDialog(1, name);
    ASSERT_GT(group, 0);
    first = AddPupil(L"Adamska", L"Ola");
    second = AddPupil(L"Zieliński", L"Jan");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    TEngineQuery query;
    // The engine answers with the group's period, and a missing or zero ID_OKRES stops the set-up
    // at the assertion below.
    ASSERT_TRUE(query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)));
    period = query.GetFieldLongOrZero("ID_OKRES");
    ASSERT_GT(period, 0);
}

long GroupOfTwoPupils::NewSubject(const wxString& name, long parent)
{
    TEngineQuery query;
    long id = 0;
    EXPECT_TRUE(query.SetId(
        FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"%ld\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", parent, name),
        id))
        << name;
    return id;
}

void GroupOfTwoPupils::SaveSubjectList(const std::vector<long>& ids, const wxString& attributes)
{
    // One PRZEDMIOT element per id, in the order given: ids 5 and 7 give two elements with the
    // same attributes. An empty vector sends a list without subjects.
    wxString lines;
    for (long id : ids)
        lines += FormatCommand("<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" %s/>", id, XmlFragment{attributes});
    TEngineQuery query;
    // The attributes and the joined lines are already XML, so they go in as XmlFragment, while the
    // ids are formatted as numbers.
    ASSERT_TRUE(
        query.ExecuteWrite(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                                         "<PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"0\" ID_OKRES=\"%ld\"/>%s"
                                         "</PRZEDM_LISTA>",
                                         group, period, XmlFragment{lines}),
                           false))
        << query.GetDescription();
}

long GroupOfTwoPupils::AddPupil(const wxString& surname, const wxString& name)
{
    return AddPupilThroughForm(main, group, BookingDate, surname, name);
}
} // namespace szk::test
