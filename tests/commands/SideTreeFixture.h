// Shared set-up of the side tree tests: a template list, the group and
// accommodation trees, rights, the rights control option and a shown frame.
#pragma once
#include "core/CategoryLists.h"
#include "core/EngineLibrary.h"
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>

namespace szk::test
{
// One template row: NAZWA, ID_WZORZEC, OPIS, HISTORIA, KATEGORIE, TYP_SZKOLY, ID_TEKST.
using SideTreeTemplate = std::array<const char*, 7>;

// Builds the engine's answer for a template list. The columns in DESC have to stay in the order of
// SideTreeTemplate, as cells are written by position. Cell text goes in as it is, so a value
// containing markup characters must already be escaped.
inline wxString SideTreeTemplateTable(const std::vector<SideTreeTemplate>& rows)
{
    wxString table = wxString::Format(
        "<PAR ROWS=\"%zu\" COLS=\"7\"/><DESC><td type=\"1\">NAZWA</td><td type=\"3\">ID_WZORZEC</td>"
        "<td type=\"1\">OPIS</td><td type=\"3\">HISTORIA</td><td type=\"1\">KATEGORIE</td>"
        "<td type=\"1\">TYP_SZKOLY</td><td type=\"3\">ID_TEKST</td></DESC><TABLE>",
        rows.size());
    for (const auto& r : rows)
    {
        table += "<tr>";
        for (const char* cell : r)
            table += wxString("<td>") + wxString::FromUTF8(cell) + "</td>";
        table += "</tr>";
    }
    return OkData(table + "</TABLE>");
}

// Rows of ID_KATEGORIA, WYZEJ, NAZWA.
inline wxString SideTreeCategoryTable(const std::vector<std::array<const char*, 3>>& rows)
{
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"3\"/><DESC><td type=\"3\">ID_KATEGORIA</td>"
                                      "<td type=\"3\">WYZEJ</td><td type=\"1\">NAZWA</td></DESC><TABLE>",
                                      rows.size());
    for (const auto& r : rows)
        table += wxString::Format("<tr><td>%s</td><td>%s</td><td>%s</td></tr>", r[0], r[1], r[2]);
    return OkData(table + "</TABLE>");
}

// Holds the global state the side tree depends on and swaps it for known values around each test.
// A derived fixture with its own SetUp or TearDown has to call these.
class SideTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set hands back the current configuration without deleting it, so it can be kept for
        // TearDown.
        previousConfig = wxConfigBase::Set(nullptr);
        wxStringInputStream empty("");
        // A configuration built from an empty stream has no file behind it, so tests neither read
        // nor change the user's settings. The call returns the null set above, which is harmless
        // to delete.
        delete wxConfigBase::Set(new wxFileConfig(empty));
        previousSecond = SecondEngineLoaded;
        SecondEngineLoaded = false;
        SessionRights = TRights();
        SessionOperator = TSessionOperator();
        SessionOperator.id = 7;
        SessionOperator.userName = "jan";
        // School 2 > technical school 5 > class 17; boarding house 30 > floor 31 > room 32.
        ScopedMainEngine scope(engine);
        // The list is a global that an earlier test may have filled. Marking it out of date makes
        // Load ask the engine again, and the answer must be queued before that.
        GroupList.MarkOutOfDate();
        engine.Answer(SideTreeCategoryTable({{"2", "0", "Szkoła"},
                                             {"5", "2", "Technikum"},
                                             {"17", "5", "1A"},
                                             {"18", "5", "1B"},
                                             {"40", "0", "Liceum"}}));
        ASSERT_TRUE(GroupList.Load());
        AccommodationList.MarkOutOfDate();
        // Each row names its parent in the second cell, with 0 for a top row: 32 lies under 31,
        // and 31 under 30.
        engine.Answer(
            SideTreeCategoryTable({{"30", "0", "Bursa"}, {"31", "30", "Piętro"}, {"32", "31", "Pokój"}}));
        ASSERT_TRUE(AccommodationList.Load());
        SetRightsControl("0");
    }
    void TearDown() override
    {
        // Set returns the configuration made in SetUp, which is deleted here, and puts the earlier
        // one back in the same step.
        delete wxConfigBase::Set(previousConfig);
        SecondEngineLoaded = previousSecond;
        SessionRights = TRights();
        SessionOperator = TSessionOperator();
        SetRightsControl("0");
        if (frame)
            delete frame;
    }
    void SetRightsControl(const char* value)
    {
        // Uses its own engine scope, so it can be called from a test that has none. SetUp calls it
        // while its own scope on the same engine is still open.
        ScopedMainEngine scope(engine);
        ASSERT_TRUE(SystemOptions.LoadFromText(wxString("<OPCJE><BezpKontrolaPraw>") + value +
                                               "</BezpKontrolaPraw></OPCJE>"));
    }
    void LoadTemplates(const std::vector<SideTreeTemplate>& rows)
    {
        ScopedMainEngine scope(engine);
        engine.Answer(SideTreeTemplateTable(rows));
        ASSERT_TRUE(LoadTemplateList(templateRows, 7));
    }
    // Makes the frame on first use and returns the same one afterwards, so tests that need no
    // window do not open one. TearDown owns the deletion.
    wxFrame* Frame()
    {
        if (!frame)
        {
            frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(400, 600));
            frame->Show();
        }
        return frame;
    }
    // Every right of the catalogue's range granted, but the given ones.
    static void GrantAllBut(const std::vector<long>& missing)
    {
        // Starts from an empty list, so a second call replaces the first. Denied rights and
        // printout locks are left as they are.
        SessionRights.granted.clear();
        // Both ends are included, which makes 896 ids; GrantAllBut({1031}) therefore grants 895.
        // SetUp leaves rights control off, so a test that wants the gaps to count must turn it on.
        for (long id = 1000; id <= 1895; ++id)
            if (std::find(missing.begin(), missing.end(), id) == missing.end())
                SessionRights.granted.push_back(id);
    }

    ScriptedEngine engine;
    TEngineRecordset templateRows;
    wxFrame* frame = nullptr;
    wxConfigBase* previousConfig = nullptr;
    bool previousSecond = false;
};
} // namespace szk::test
