/*
 * Runs the import of a text file inside a modal dialog, one line per turn of the event loop. The
 * first idle event after the window appears calls Start, which reads the file and resets the run;
 * Advance then calls Step and posts itself again until Step returns false. Step hands a line to
 * ImportLine, which sends it and updates the counts, or closes the run through Finish. Stopping
 * only sets stopRequested, which Step looks at before the next line, so a line already being sent
 * is completed. One dialog serves one run, as started is never cleared.
 */
#include "cutdata/TFTabImport.h"
#include "core/CommandText.h"
#include "core/ImportFiles.h"
#include "core/TEngineQuery.h"
#include "cutdata/TabImportListCtrl.h"
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Placeholder shown until the first line of that kind is counted; a count that stays at zero keeps
// it.
const wchar_t* const kNoCount = L"__________";
const int kStopId = wxWindow::NewControlId();

void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFTabImport::TFTabImport(wxWindow* parent, wxWindowID id)
    : wxDialog(parent, id, _(L"Import danych"), wxDefaultPosition, wxSize(800, 300), wxDEFAULT_DIALOG_STYLE)
{
    pathField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    pathField->SetMinSize(wxSize(500, -1));
    importedLabel = new wxStaticText(this, wxID_ANY, SZK_LOCAL::kNoCount);
    knownLabel = new wxStaticText(this, wxID_ANY, SZK_LOCAL::kNoCount);
    errorsLabel = new wxStaticText(this, wxID_ANY, SZK_LOCAL::kNoCount);
    wxFont bold(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    importedLabel->SetFont(bold);
    knownLabel->SetFont(bold);
    errorsLabel->SetFont(bold);
    gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    errorList = new TabImportListCtrl(this);
    stopButton = new wxButton(this, SZK_LOCAL::kStopId, _(L"Przerwij"));
    stopButton->Disable();
    auto* close = new wxButton(this, wxID_CANCEL, _(L"Zamknij"));

    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Plik danych")), 0, wxALIGN_RIGHT | wxALL, 5);
    grid->Add(pathField, 1, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Ilość zaimportowanych rekordów:")), 0,
              wxALIGN_RIGHT | wxALL, 5);
    auto* counts = new wxBoxSizer(wxHORIZONTAL);
    counts->Add(importedLabel, 0, wxALL, 6);
    counts->Add(new wxStaticText(this, wxID_ANY, _(L"Zaimportowanych wcześniej:")), 0, wxALL, 5);
    counts->Add(knownLabel, 0, wxALL, 6);
    counts->Add(new wxStaticText(this, wxID_ANY, _(L"Ilość błędów:")), 0, wxALL, 5);
    counts->Add(errorsLabel, 0, wxALL, 6);
    grid->Add(counts);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(stopButton, 0, wxALL, 5);
    buttons->Add(close, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND);
    top->Add(gauge, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND);
    top->Add(new wxStaticText(this, wxID_ANY, _(L"Lista błędów")), 0, wxALL, 5);
    top->Add(errorList, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(top);
    Layout();
    Centre();

    Bind(wxEVT_IDLE, &TFTabImport::OnIdle, this);
    stopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Stop(); });
    // Closing while the run goes stops it first.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event)
        {
            // Skipping the event lets the dialog's own cancel handling close the window after the
            // flag is set.
            stopRequested = true;
            event.Skip();
        },
        wxID_CANCEL);
}

void TFTabImport::SetFile(const wxString& file)
{
    path = file;
    pathField->ChangeValue(path);
}

// Idle events keep arriving for as long as the window lives, so started limits them to one launch.
// Waiting for IsShown puts any message from Start over a visible window.
void TFTabImport::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (started || !IsShown())
        return;
    if (Start())
        CallAfter(&TFTabImport::Advance);
}

void TFTabImport::Advance()
{
    // Posting the next call instead of looping returns control to the event loop, where a click on
    // the stop button or a repaint gets its turn between two lines.
    if (Step())
        CallAfter(&TFTabImport::Advance);
}

bool TFTabImport::Start()
{
    if (started)
        return false;
    // Set before the checks because their message boxes run an event loop of their own: an idle
    // event arriving there would otherwise start the run a second time. A failed start therefore
    // also uses up the dialog.
    started = true;
    if (path.empty())
    {
        SZK_LOCAL::ShowError(this, _(L"Wybierz plik z danymi do importu"));
        return false;
    }
    wxString error;
    if (!ReadImportTextFile(path, lines, error))
    {
        SZK_LOCAL::ShowError(this, _(L"Podany plik nie istnieje"));
        return false;
    }
    if (lines.empty())
    {
        SZK_LOCAL::ShowError(this, _(L"Plik jest pusty"));
        return false;
    }
    if (lines.size() == 1)
    {
        SZK_LOCAL::ShowError(this, _(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"));
        return false;
    }
    // lines[0] is the header, so a file of 5 lines has a range of 4 and next runs from 1 to 4. The
    // last line imported brings the gauge to its end.
    gauge->SetRange(static_cast<int>(lines.size() - 1));
    errorList->DeleteAllItems();
    imported = known = errors = 0;
    next = 1;
    running = true;
    stopRequested = false;
    stopButton->Enable();
    return true;
}

bool TFTabImport::Step()
{
    if (!running)
        return false;
    // The end of the file takes precedence over a stop request. With 5 lines and next already at
    // 5, a late stop still ends as a completed run; with next at 3 it is reported as interrupted.
    if (stopRequested || next >= lines.size())
    {
        Finish(stopRequested && next < lines.size());
        return false;
    }
    const long number = static_cast<long>(next);
    gauge->SetValue(static_cast<int>(next));
    ImportLine(number, lines[next]);
    ++next;
    return true;
}

void TFTabImport::Stop()
{
    stopRequested = true;
}

// Sends one line and puts it into one of three counts. A blank line is passed over without being
// counted, though the gauge still moves, so the counts may add up to less than the number of data
// lines.
void TFTabImport::ImportLine(long lineNumber, const wxString& line)
{
    wxString trimmed(line);
    trimmed.Trim(true);
    if (trimmed.empty())
        return;
    TEngineQuery query;
    // The header goes with each line, so every command can be read by itself. The line is sent as
    // it was read; the trimmed copy serves only the blank test and the error list.
    const wxString command = FormatCommand(
        "<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s</LINIA></CUT_DATA>", lines[0], line);
    // An engine error is one refused line: counted and listed with its text.
    const bool answered = query.ExecuteWrite(command, false);
    if (answered && query.GetField("WYNIK") == "OK")
    {
        // A line the engine had already is left as it was stored.
        if (query.GetField("NOWA") == "0")
            knownLabel->SetLabel(wxString::Format("%d", ++known));
        else
            importedLabel->SetLabel(wxString::Format("%d", ++imported));
        return;
    }
    // Writes switched off (its message shown): no further line can go.
    if (!answered && query.GetSentText().empty())
    {
        // Only the flag is set here; the following Step ends the run. The line that could not be
        // sent enters none of the counts.
        Stop();
        return;
    }
    errorsLabel->SetLabel(wxString::Format("%d", ++errors));
    // The answer's own description and data are preferred. Without them the list shows the query's
    // error text and the line as read from the file, so a refused line can still be recognised.
    const wxString description =
        query.GetField("OPIS").empty() ? query.GetDescription() : query.GetField("OPIS");
    const wxString data = query.GetField("DANE").empty() ? trimmed : query.GetField("DANE");
    errorList->AddResultRow(lineNumber, data, query.GetField("WYNIK"), description);
}

void TFTabImport::Finish(bool stopped)
{
    // Cleared before the message box opens, so IsRunning and Step already see the run as over
    // while the box waits.
    running = false;
    stopButton->Disable();
    const wxString counts = wxString::Format(
        _(L"Nowych linii: %d, zaimportowanych wcześniej: %d, błędów: %d."), imported, known, errors);
    if (stopped)
        wxMessageBox(_(L"Import danych z pliku przerwany") + "\n" + counts, _(L"Informacja"),
                     wxOK | wxICON_INFORMATION, this);
    else
        wxMessageBox(_(L"Import danych z pliku zakończony") + "\n" + counts, _(L"Informacja"),
                     wxOK | wxICON_INFORMATION, this);
}

bool ImportCutDataFile(wxWindow* parent)
{
    wxFileDialog files(parent, _(L"Wybierz plik zawierający dane do importu"), wxEmptyString, wxEmptyString,
                       _(L"Pliki CSV (*csv)|*.csv|Pliki tekstowe (*.txt)|*.txt"), wxFD_OPEN);
    if (files.ShowModal() != wxID_OK)
        return false;
    TFTabImport dialog(parent);
    dialog.SetFile(files.GetPath());
    dialog.ShowModal();
    return true;
}
} // namespace szk
