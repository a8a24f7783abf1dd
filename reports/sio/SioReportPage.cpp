/*
 * Shows the HTML of a pupils' report and fills an SIO file from the data of the same answer. Fill
 * replaces both together, so an export matches the page on the screen. Save goes through
 * SaveSioPage, which chooses by the file's extension between writing the HTML and calling
 * ExportTo.
 */
#include "reports/sio/SioReportPage.h"

#include "controls/ListExports.h"
#include "controls/SaveFileChoice.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "reports/sio/SioExportProgress.h"
#include "reports/sio/SioFileWriter.h"
#include "reports/sio/TFSioEksport.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowError(const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION);
}
} // namespace SZK_LOCAL
} // namespace

SioReportPage::SioReportPage(wxWindow* parent, std::string reportData)
    : wxHtmlWindow(parent, wxID_ANY), reportData(std::move(reportData))
{
    progress = new TProgressStrip(this);
}

TProgressStrip::Outcome SioReportPage::Fill(const wxString& command)
{
    TEngineQuery query;
    const TProgressStrip::Outcome outcome =
        progress->Run([&query, &command] { return query.Execute(command, false, true); });
    // Any other outcome leaves the earlier page and its data as they were, still a matching pair.
    if (outcome == TProgressStrip::Outcome::Done)
    {
        reportData = SioFileWriter::DataText(query.FindNode("DANE"));
        ShowReport(query.GetField("HTML"));
    }
    return outcome;
}

bool SioReportPage::ShowReport(const wxString& text)
{
    html = text;
    return SetPage(text);
}

bool SaveSioPage(wxWindow* parent, const wxString& html,
                 const std::function<bool(const wxString& path)>& exportTo)
{
    const wxString path = AskSaveFilePath(parent, _(L"plik HTML (*.html)|*.html|raport SIO (*.xml)|*.xml"));
    if (path.empty())
        return true;
    // The extension is compared in lower case, so "a.XML" is exported as well. The result of
    // exportTo is dropped, as the exporter tells the operator of a failure itself.
    if (wxFileName(path).GetExt().Lower() == "xml")
        exportTo(path);
    // A saved page is opened in a spreadsheet too: its PESEL numbers stay text.
    else if (!WriteStringToFile(path, ListExportSpreadsheetPage(html)))
        SZK_LOCAL::ShowError(_(L"Nie można zapisać pliku ") + path);
    return true;
}

bool SioReportPage::Save()
{
    return SaveSioPage(this, html, [this](const wxString& path) { return ExportTo(path); });
}

bool SioReportPage::ExportTo(const wxString& path)
{
    wxBusyCursor busy;
    SioFileWriter writer(reportData);
    // A local object that follows the work on the file; it hides the page's member of the same
    // name, which follows the report's command.
    SioExportProgress progress(this);
    writer.SetProgress(progress.Callback());
    std::vector<std::string> professions;
    const bool checked = writer.CheckPupilFile(path, professions);
    // Finished before a message or the choice of profession can come up.
    progress.Finish();
    if (!checked)
    {
        if (!writer.WasCancelled())
            SZK_LOCAL::ShowError(writer.GetError());
        return false;
    }
    // Stays empty when FillProfessions returns false. A report made per profession takes all of
    // them without asking; otherwise one is chosen, and cancelling the choice ends here with the
    // file unwritten.
    std::string ids;
    TFSioEksport choice(this);
    if (choice.FillProfessions(professions))
    {
        if (writer.IsPerProfession())
            ids = choice.GetAllProfessions();
        else if (choice.ShowModal() == wxID_OK)
            ids = choice.GetChosenProfession();
        else
            return false;
    }
    if (!writer.ExportPupils(path, ids))
    {
        // Stopped by the operator: the file is as it was, nothing to tell.
        if (!writer.WasCancelled())
            SZK_LOCAL::ShowError(writer.GetError());
        return false;
    }
    wxMessageBox(_("Dane zapisane poprawnie"), _("Informacja"), wxOK | wxICON_INFORMATION);
    return true;
}
} // namespace szk
