/*
 * Stores two reports and one file that holds no report in a temporary folder, then opens the
 * selector on that folder and checks its list. The files have to be there before the selector is
 * built, since the test asks for no reload. Deleting the selected entry must take away both its
 * file and its row.
 */
#include "core/ProgramTempFolder.h"
#include "reports/wxReportSelector.h"
#include "reports/wxReportWriter.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listctrl.h>

using namespace szk;

namespace
{
// Writes a finished report with the texts into the folder and keeps it.
wxString StoreReport(const wxString& folder, const wxString& user, const wxString& info)
{
    auto* w = new wxReportWriter(nullptr, "r", wxPoint(0, 0), wxSize(10, 10));
    w->SetReportFolder(folder);
    w->SetReportDateText("2026-12-14 10:00");
    w->SetReportUser(user);
    w->SetReportInfo(info);
    w->FinishReportFile();
    // The file gets a name of its own, such as anna.vlp, before its writer is destroyed.
    const wxString name = w->GetReportFileName();
    const wxString kept = wxFileName(folder, user + ".vlp").GetFullPath();
    wxRenameFile(name, kept);
    w->Destroy();
    // Runs the deletion that Destroy may leave to idle time.
    wxTheApp->ProcessIdle();
    return kept;
}

TEST(ReportSelectorTest, ListsReportsWithTheirTextsAndDeletesTheSelected)
{
    const wxString folder = ProgramTempFolder() + "/stored";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString a = StoreReport(folder, "anna", "Lista klas");
    const wxString b = StoreReport(folder, "jan", "Oceny");
    // A file that is no report still gets a row, named by its file.
    wxFile(wxFileName(folder, "zepsuty.vlp").GetFullPath(), wxFile::write).Write("XXXX");

    wxReportSelector selector(nullptr, "Reports", folder);
    wxListCtrl* list = selector.GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    wxArrayString users;
    for (long row = 0; row < list->GetItemCount(); ++row)
        users.Add(list->GetItemText(row, 1));
    EXPECT_NE(users.Index("anna"), wxNOT_FOUND);
    EXPECT_NE(users.Index("jan"), wxNOT_FOUND);
    EXPECT_EQ(selector.GetSelectedIndex(), -1);

    // Both stored reports carry this date, so the row found may be anna's or jan's; the path is
    // therefore asked from the selector.
    const long annaRow = list->FindItem(-1, "2026-12-14 10:00");
    ASSERT_GE(annaRow, 0);
    list->SetItemState(annaRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const wxString chosen = selector.GetPaths()[size_t(selector.GetSelectedIndex())];
    wxCommandEvent remove(wxEVT_BUTTON, 10004);
    selector.ProcessWindowEvent(remove);
    EXPECT_FALSE(wxFileExists(chosen));
    EXPECT_EQ(list->GetItemCount(), 2);
    (void)a;
    (void)b;
}
} // namespace
