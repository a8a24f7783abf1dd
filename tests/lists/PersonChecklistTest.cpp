/*
 * Drives a checklist of persons against a scripted engine that holds the expected commands and
 * their answers. LoadPersons puts a status into a command format, sends it and fills the list from
 * the returned table; ticked rows then come back as an XML list of ids. A test queues each answer
 * before the action that asks for it, and counts the commands sent to show when no reload took
 * place.
 */
#include "lists/TPWyborOsob.h"
#include "lists/TZaznaczToolbar.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Builds the engine's table answer. The row count comes from the argument, so an empty list makes
// a valid table without rows; each row must hold surname, first name and id in the order of the
// header.
wxString PersonChecklistAnswer(std::initializer_list<const char*> rows)
{
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"3\"/><DESC><td type=\"1\">NAZWISKO</td><td "
                                      "type=\"1\">IMIE</td><td type=\"3\">ID_KLIENT</td></DESC><TABLE>",
                                      rows.size());
    for (const char* row : rows)
        table += wxString::FromUTF8(row);
    return OkData(table + "</TABLE>");
}

const char* const PersonChecklistFormat = "<GRUPA_OSOBY ID_GRUPA=\"3\" STATUS=\"%d\"/>";

struct PersonChecklistTest : ::testing::Test
{
    ScriptedEngine engine;
    // Built from the engine, so it must be declared after it; it is then also destroyed first.
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    TPWyborOsob* panel = new TPWyborOsob(frame);
    ~PersonChecklistTest() override { frame->Destroy(); }

    void ChooseStatus(int index)
    {
        // Setting the selection in code raises no event, so the one a user's choice would send is
        // made by hand.
        panel->GetStatusChoice()->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, 2);
        event.SetInt(index);
        panel->GetStatusChoice()->ProcessWindowEvent(event);
    }
    void Tool(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        panel->GetToolBar()->ProcessWindowEvent(event);
    }
};
} // namespace

TEST_F(PersonChecklistTest, RowsNumberedAndTickedIdsGoIntoTheList)
{
    EXPECT_EQ(panel->GetSelectionXml(), "<LISTA></LISTA>");
    engine.Expect("<GRUPA_OSOBY ID_GRUPA=\"3\" STATUS=\"1\"/>",
                  PersonChecklistAnswer({"<tr><td>Nowak</td><td>Jan</td><td>11</td></tr>",
                                         "<tr><td>Łęcka</td><td>Ewa</td><td>12</td></tr>",
                                         "<tr><td>Lis</td><td>Ola</td><td>13</td></tr>"}));
    ASSERT_TRUE(panel->LoadPersons(PersonChecklistFormat, 1));
    ASSERT_EQ(panel->GetList()->GetCount(), 3u);
    // The number in front is the row's place counted from one, so index 1 shows 2.
    EXPECT_EQ(panel->GetList()->GetString(1), L"2. Łęcka Ewa");

    bool ok = true;
    wxTEST_DIALOG(ok = panel->CheckSelection(), ExpectBox(L"Nie zaznaczono żadnej osoby na liście", L"Błąd"));
    EXPECT_FALSE(ok);

    panel->GetList()->Check(0);
    panel->GetList()->Check(2);
    EXPECT_TRUE(panel->CheckSelection());
    EXPECT_EQ(panel->GetCheckedCount(), 2);
    // Only the ids of rows 0 and 2 appear, in list order; 12 is left out.
    EXPECT_EQ(panel->GetSelectionXml(),
              "<LISTA><KLIENT ID_KLIENT=\"11\" /><KLIENT ID_KLIENT=\"13\" /></LISTA>");

    Tool(ZaznaczToolCheckAll);
    EXPECT_EQ(panel->GetCheckedCount(), 3);
    Tool(ZaznaczToolUncheckAll);
    EXPECT_EQ(panel->GetCheckedCount(), 0);
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(PersonChecklistTest, StatusChoiceReloadsOnlyOnChange)
{
    engine.Expect("STATUS=\"1\"", PersonChecklistAnswer({"<tr><td>Nowak</td><td>Jan</td><td>11</td></tr>"}));
    ASSERT_TRUE(panel->LoadPersons(PersonChecklistFormat, 1));
    // This tick must not survive the reload below, although the same person is in the new list
    // too.
    panel->GetList()->Check(0);

    ChooseStatus(0); // already in effect
    EXPECT_EQ(engine.Commands().size(), 1u);

    engine.Expect("STATUS=\"0\"", PersonChecklistAnswer({"<tr><td>Lis</td><td>Ola</td><td>13</td></tr>",
                                                         "<tr><td>Nowak</td><td>Jan</td><td>11</td></tr>"}));
    ChooseStatus(9); // "Wszyscy"
    EXPECT_EQ(panel->GetList()->GetString(0), "1. Lis Ola");
    EXPECT_EQ(panel->GetCheckedCount(), 0);

    engine.Expect("STATUS=\"13\"", ErrAnswer("Błąd listy"));
    // An error answer shows a message box and leaves the two rows of the last good load in the
    // list.
    wxTEST_DIALOG(ChooseStatus(8), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(panel->GetList()->GetCount(), 2u);
    // A failed load is not remembered: the same choice tries again.
    engine.Expect("STATUS=\"13\"", PersonChecklistAnswer({}));
    // A successful answer without rows, unlike an error, does empty the list.
    ChooseStatus(8);
    EXPECT_EQ(panel->GetList()->GetCount(), 0u);
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(PersonChecklistTest, NegativeStatusSendsTheCommandAsItIsAndHidesTheChoice)
{
    engine.Expect("<MIESZKANCY PROCENT=\"%d\"/>",
                  PersonChecklistAnswer({"<tr><td>Nowak</td><td>Jan</td><td>11</td></tr>"}));
    // With -1 no status is filled in: the engine gets the text with its %d untouched.
    ASSERT_TRUE(panel->LoadPersons("<MIESZKANCY PROCENT=\"%d\"/>", -1));
    EXPECT_FALSE(panel->GetStatusChoice()->IsShown());
    // Even an event from the hidden choice sends nothing, so the count stays at one.
    ChooseStatus(9);
    EXPECT_EQ(engine.Commands().size(), 1u);

    panel->AddRefreshTool();
    EXPECT_EQ(panel->GetToolBar()->FindById(13)->GetShortHelp(), L"Odśwież listy");
    panel->EnableRefreshTool(false);
    EXPECT_FALSE(panel->GetToolBar()->GetToolEnabled(13));
}
