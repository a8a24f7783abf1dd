/*
 * Lets the user pick a stored report and carries out the choice. FillList collects the paths and
 * gives each row the index of its path, through which a selection is turned back into a file.
 * Preview and Print store the path and the action and close the dialog, after which
 * ChooseStoredReport loads the file into a new writer and runs the action. Delete works inside the
 * dialog and refills the list.
 */
#include "reports/wxReportSelector.h"
#include "reports/wxReportWriter.h"
#include <memory>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
enum
{
    IdLabel = 10000,
    IdList = 10001,
    IdPreview = 10002,
    IdPrint = 10003,
    IdDelete = 10004,
};
} // namespace

wxReportSelector::wxReportSelector(wxWindow* parent, const wxString& title, const wxString& folder)
    : wxDialog(parent, wxID_ANY, title, wxPoint(50, 50)), folder(folder)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, IdLabel, "Select a report:"), 0, wxALL, 5);
    list = new wxListCtrl(this, IdList, wxDefaultPosition, wxSize(450, 200), wxLC_REPORT | wxSUNKEN_BORDER);
    list->InsertColumn(0, "Date", wxLIST_FORMAT_LEFT, 120);
    list->InsertColumn(1, "User", wxLIST_FORMAT_LEFT, 80);
    list->InsertColumn(2, "Info", wxLIST_FORMAT_LEFT, 200);
    top->Add(list, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IdPreview, "Preview"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, IdPrint, "Print"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, IdDelete, "Delete"), 0, wxALL, 5);
    // The standard cancel id closes the dialog by itself and leaves the action at ActionNone.
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    close->SetDefault();
    buttons->Add(close, 0, wxALL, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &wxReportSelector::OnPreview, this, IdPreview);
    Bind(wxEVT_BUTTON, &wxReportSelector::OnPrint, this, IdPrint);
    Bind(wxEVT_BUTTON, &wxReportSelector::OnDelete, this, IdDelete);
    Bind(wxEVT_IDLE, &wxReportSelector::OnIdle, this);
    FillList();
}

void wxReportSelector::FillList()
{
    list->DeleteAllItems();
    paths.clear();
    wxArrayString files;
    // A folder that does not exist gives an empty list. With wxDIR_FILES alone, subfolders are not
    // searched.
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, "*.vlp", wxDIR_FILES);
    wxArrayString keys;
    for (const wxString& file : files)
    {
        wxDateTime created, accessed, modified;
        if (!wxFileName(file).GetTimes(&accessed, &modified, &created))
            continue;
        // Date and time have a fixed width and run from year to second, so sorting the keys as
        // text sorts them by time.
        keys.Add(wxString::Format("%s%s=%s", modified.FormatISODate(), modified.FormatISOTime(), file));
    }
    keys.Sort();
    // Walks backwards to put the newest first; the test before the decrement also ends the loop at
    // once for no keys. The path starts after the first '=', so it may contain that sign itself.
    for (size_t i = keys.size(); i-- > 0;)
        paths.Add(keys[i].AfterFirst('='));
    // A scratch writer in loaded mode reads the texts and writes nothing.
    auto* scratch = new wxReportWriter(nullptr, wxString(), wxPoint(0, 0), wxSize(10, 10));
    scratch->SetLoadedMode();
    for (size_t i = 0; i < paths.size(); ++i)
    {
        // Clears what the previous file left in the scratch writer.
        scratch->SetReportDateText(wxString());
        scratch->SetReportUser(wxString());
        scratch->SetReportInfo(wxString());
        // A file whose header cannot be read is named by its file name.
        const bool read = scratch->ReadReportInfo(paths[i]) == 0;
        const long row =
            list->InsertItem(long(i), read ? scratch->GetReportDate() : wxFileName(paths[i]).GetFullName());
        // Selections are resolved through this index and not through the row number.
        list->SetItemData(row, long(i));
        list->SetItem(row, 1, read ? scratch->GetReportUser() : wxString());
        list->SetItem(row, 2, read ? scratch->GetReportInfo() : wxString("?"));
    }
    // A frame is released with Destroy, which lets wxWidgets delete it once its pending events are
    // done.
    scratch->Destroy();
}

// Gives the first selected row's index when several are selected, and -1 for none.
int wxReportSelector::GetSelectedIndex() const
{
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? -1 : int(list->GetItemData(row));
}

void wxReportSelector::Choose(int chosenAction)
{
    const int index = GetSelectedIndex();
    if (index >= 0 && size_t(index) < paths.size())
    {
        chosenPath = paths[size_t(index)];
        action = chosenAction;
    }
    // Closes even without a valid selection; the action then stays ActionNone and
    // ChooseStoredReport returns false.
    EndModal(wxID_OK);
}

void wxReportSelector::OnPreview(wxCommandEvent&)
{
    Choose(ActionPreview);
}

void wxReportSelector::OnPrint(wxCommandEvent&)
{
    Choose(ActionPrint);
}

void wxReportSelector::OnDelete(wxCommandEvent&)
{
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        const long index = long(list->GetItemData(row));
        if (index >= 0 && size_t(index) < paths.size() && wxFileExists(paths[size_t(index)]))
            wxRemoveFile(paths[size_t(index)]);
    }
    // Refilled only after the loop, because a refill would clear the rows and paths the loop still
    // walks through.
    FillList();
}

void wxReportSelector::OnIdle(wxIdleEvent& event)
{
    // Checked in idle time, so the buttons follow the selection however it changed, also after a
    // refill.
    const bool selected = list->GetSelectedItemCount() > 0;
    for (int id : {int(IdPreview), int(IdPrint), int(IdDelete)})
        if (wxWindow* button = FindWindow(id))
            button->Enable(selected);
    event.Skip();
}

bool ChooseStoredReport(wxWindow* parent, const wxString& folder)
{
    wxReportSelector selector(parent, "Reports", folder);
    if (selector.ShowModal() != wxID_OK || selector.GetAction() == wxReportSelector::ActionNone)
        return false;
    auto* writer = new wxReportWriter(parent, wxString(), wxPoint(0, 0), wxSize(10, 10));
    writer->SetReportFolder(folder);
    // A damaged report that still produced pages goes on to be shown; only one without pages is
    // turned away.
    if (writer->LoadReport(selector.GetChosenPath()) < 0 && writer->GetPageCount() == 0)
    {
        wxMessageBox(writer->GetLoadError().empty() ? wxString("Report File corrupt")
                                                    : writer->GetLoadError(),
                     wxMessageBoxCaptionStr, wxOK | wxCENTRE, parent);
        writer->Destroy();
        return false;
    }
    if (selector.GetAction() == wxReportSelector::ActionPreview)
        return writer->Preview(true);
    const bool printed = writer->Print();
    writer->Destroy();
    return printed;
}
} // namespace szk
