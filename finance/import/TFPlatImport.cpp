/*
 * Imports payments from a text file or a bank statement, booking each through the engine. Run
 * checks the input, then hands the lines to ImportLines or ImportStatement; both go item by item
 * through FindPayer, FindAccountState and a write command. The members payerId and stateId carry
 * the current item's learner and account state between these steps, and mode tells FindPayer which
 * kind of input it serves. Outcomes gather in the results list, from which Run counts its summary,
 * and in a log file when the box is ticked.
 */
#include "finance/import/TFPlatImport.h"

#include "controls/wxImportListCtrl.h"
#include "core/AccountState.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/ImportFiles.h"
#include "core/LogRecords.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "core/XmlTextHelpers.h"
#include "finance/import/TFPlatImpFormat.h"
#include "finance/import/TFPlatImpLstOs.h"
#include "finance/import/TFPlatPrzegladPrzelewow.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TFWybStudentPelnyPlat.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TWyborGrupy.h"

#include <algorithm>
#include <map>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
enum
{
    FileButton = 1,
    RunButton = 2,
    GroupButton = 3,
    FormatButton = 4,
};

namespace SZK_LOCAL
{
// Stands in the group label until a group is chosen, and FindPayer passes the label's text on to
// the candidates window.
const wxString NoGroup(46, '_');
// Sent as NAGLOWEK with each text line, whatever its format and whether or not the file has a
// header of its own.
const wxString Header = "Opis;Kwota;Data";
const wxString Ok = "OK";
const wxString PupilsAccount = "200";
// clang-format off
const char* const LineImport = "<IMPORT TYP=\"WPLATA\"><FORMAT>%d</FORMAT><NAGLOWEK>%s</NAGLOWEK><LINIA>%s</LINIA><KOLEJNY>%ld</KOLEJNY><ID_KLIENT>%ld</ID_KLIENT><ID_STAN>%ld</ID_STAN></IMPORT>";
// Filled by position in ImportTransfer: format, amount, day, payer, state, title, key. A change of
// order here has to be made there too.
const char* const TransferImport = "<IMPORT TYP=\"WPLATA\"><FORMAT>%d</FORMAT><KWOTA>%s</KWOTA><DATA>%s</DATA><ID_KLIENT>%ld</ID_KLIENT><ID_STAN>%ld</ID_STAN><INFO1>%s</INFO1><KLUCZ>%s</KLUCZ></IMPORT>";
// clang-format on

bool Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    // The constant false lets a caller report and leave in one return statement.
    return false;
}
} // namespace SZK_LOCAL
} // namespace

TFPlatImport::TFPlatImport(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Import płatności"))
{
    pathField = new wxTextCtrl(this, wxID_ANY);
    pathField->SetMinSize(wxSize(400, -1));
    auto* fileButton = new wxButton(this, FileButton, _("Plik"));
    // At least 90 pixels, but wider when a translated caption needs it.
    fileButton->SetMinSize(wxSize(std::max(90, fileButton->GetBestSize().x), -1));
    logBox = new wxCheckBox(this, wxID_ANY, _("Zapisuj log importu"));
    logBox->SetValue(true);
    groupLabel = new wxStaticText(this, wxID_ANY, SZK_LOCAL::NoGroup);
    groupLabel->SetForegroundColour(wxColour(204, 50, 50));
    auto* groupButton = new wxButton(this, GroupButton, _("Grupa"));
    groupButton->SetMinSize(wxSize(std::max(90, groupButton->GetBestSize().x), -1));
    formatLabel = new wxStaticText(this, wxID_ANY, PaymentFormatLabel(0));
    auto* formatButton = new wxButton(this, FormatButton, _(L"Zmień format"));
    formatButton->SetMinSize(wxSize(std::max(90, formatButton->GetBestSize().x), -1));
    results = new wxImportListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    results->SetMinSize(wxSize(700, 400));

    auto* grid = new wxFlexGridSizer(3, 5, 5);
    grid->AddGrowableCol(0);
    grid->Add(pathField, 1, wxEXPAND);
    grid->Add(fileButton);
    grid->Add(logBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(groupLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(groupButton);
    // An empty third cell, so that the format row starts in the first column.
    grid->Add(20, 20);
    auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
    formatRow->Add(new wxStaticText(this, wxID_ANY, _("Format:")), 0, wxRIGHT, 5);
    formatRow->Add(formatLabel);
    grid->Add(formatRow, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(formatButton);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, RunButton, _("Uruchom")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 5);
    top->Add(results, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    // The four buttons with their own ids are bound here; the closing button uses wxID_CANCEL,
    // which wxDialog handles itself.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFile(); }, FileButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseGroup(); }, GroupButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeFormat(); }, FormatButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(); }, RunButton);
}

// Changes the field and the log path together. Run works out the log path again, since a path can
// also be typed into the field.
void TFPlatImport::SetFile(const wxString& path)
{
    pathField->SetValue(path);
    logPath = ImportLogPath(path);
}

void TFPlatImport::ChooseFile()
{
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający dane do importu"), wxEmptyString, wxEmptyString,
                        _("Pliki tekstowe (*.txt)|*.txt|Pliki CSV (*.csv)|*.csv|Wszystkie pliki (*.*)|*"),
                        wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
        SetFile(dialog.GetPath());
}

void TFPlatImport::ChooseGroup()
{
    // The shared picker: its tree is loaded once and kept up to date.
    TWyborGrupy* chooser = GroupPickerInstance();
    // Set on every opening, because the picker is shared and may have been left in another mode.
    chooser->SetSelectionMode(TGroupSelectionMode::Any);
    if (chooser->ShowModal() == wxID_OK)
        SetGroup(chooser->GetSelectedId());
}

// The engine is asked for the group's path first; if that fails, the previous group and its label
// stay in force together.
bool TFPlatImport::SetGroup(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)))
        return false;
    groupId = id;
    groupLabel->SetLabel(query.GetField("SCIEZKA"));
    Layout();
    return true;
}

void TFPlatImport::ChangeFormat()
{
    TFPlatImpFormat dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // OK replaces both settings at once: a dialog confirmed untouched gives format 0 and no
    // header, while a cancel keeps the old values.
    SetFormat(dialog.GetFormat());
    headerLine = dialog.HasHeaderLine();
}

void TFPlatImport::SetFormat(int index)
{
    format = index;
    formatLabel->SetLabel(PaymentFormatLabel(index));
    Layout();
}

// Every refusal comes before the first line is handled. The result tells whether the run reached
// its end, not whether each payment was booked.
bool TFPlatImport::Run()
{
    const wxString path = pathField->GetValue();
    if (path.empty())
        return SZK_LOCAL::Refuse(this, _("Wybierz plik z danymi do importu"));
    // Every line books: nothing starts while writes are switched off.
    if (!WritesAllowed)
        return SZK_LOCAL::Refuse(this, _(L"Zapis do bazy danych nie jest możliwy"));
    std::vector<wxString> lines;
    wxString error;
    if (!ReadImportTextFile(path, lines, error))
        return SZK_LOCAL::Refuse(this, _("Podany plik nie istnieje"));
    const bool statement = format == int(PaymentFileFormat::BankStatement);
    // A header with nothing after it counts as empty. The header setting has no meaning for a
    // statement, which is passed on whole.
    if (lines.empty() || (!statement && headerLine && lines.size() == 1))
        return SZK_LOCAL::Refuse(this, _("Plik jest pusty"));
    // The log goes beside the file imported, however its path was given.
    logPath = ImportLogPath(path);
    const bool done = statement ? ImportStatement(lines) : ImportLines(lines);
    // What became of the lines: booked ("OK"), skipped, or refused.
    long booked = 0, skipped = 0, failed = 0;
    // Both import methods clear the list when they start, so the rows counted belong to this run.
    // Rows are told apart by their texts: the skip text must stay equal to the one ImportLine and
    // ImportTransfer give to AddResult.
    for (long row = 0; row < results->GetItemCount(); ++row)
    {
        if (results->GetCell(row, 2) == "OK")
            ++booked;
        else if (results->GetCell(row, 3) == _(L"Linia pominięta"))
            ++skipped;
        else
            ++failed;
    }
    // The arguments follow the order of the message: booked, errors, skipped.
    const wxString summary =
        wxString::Format(_(L"Zaksięgowano: %ld, błędy: %ld, pominięto: %ld"), booked, failed, skipped);
    wxMessageBox(
        (done ? _(L"Import płatności z pliku zakończony") : _(L"Import płatności z pliku został przerwany")) +
            "\n" + summary,
        _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return done;
}

// Two passes over the file: the whole of it is checked by one command, then each line is booked on
// its own.
bool TFPlatImport::ImportLines(const std::vector<wxString>& lines)
{
    // Makes FindPayer search by the criteria of the chosen layout.
    mode = 1;
    results->DeleteAllItems();
    const size_t first = headerLine ? 1 : 0;
    // The engine reads every line first: a malformed one stops the run
    // before anything is booked.
    wxString check;
    for (size_t i = first; i < lines.size(); ++i)
        check += FormatCommand("<LINIA NR=\"%ld\">%s</LINIA>", long(i + 1), lines[i]);
    TEngineQuery checked;
    if (!checked.Execute(FormatCommand("<IMPORT TYP=\"WPLATA_SPRAWDZ\"><FORMAT>%d</FORMAT>%s</IMPORT>",
                                       format, XmlFragment{check})))
        return false;
    TEngineRecordset malformed;
    malformed.AttachQuery(checked);
    // The answer lists the malformed lines; no rows means that booking may start.
    if (malformed.GetRowCount() > 0)
    {
        for (malformed.First(); !malformed.Eof(); malformed.Next())
            AddResult(
                malformed.GetField("LINIA"), _(L"BŁĄD"),
                wxString::Format(_("Linia %s: %s"), malformed.GetField("NR"), malformed.GetField("OPIS")));
        return false;
    }
    // Equal lines of one file are payments of their own: each goes with
    // its place among them, so that a file imported again is recognised.
    std::map<wxString, long> seen;
    // The counter starts at 0 and is raised before use, so three equal lines go as 1, 2 and 3.
    // Blanks at the ends are ignored in the comparison, while the line itself is sent unchanged.
    for (size_t i = first; i < lines.size(); ++i)
        ImportLine(lines[i], ++seen[wxString(lines[i]).Trim(true).Trim(false)]);
    // Skipped or refused lines do not stop the run; they are reported in their own rows.
    return true;
}

// The payer has to be found before the account state, and both before the write, because each step
// uses the member set by the one before.
void TFPlatImport::ImportLine(const wxString& line, long occurrence)
{
    // Cleared so that the previous line's payer and state cannot be used for this one.
    payerId = 0;
    stateId = 0;
    // FindPayer takes its text by a changeable reference, so it gets a copy and the line is sent
    // as read.
    wxString text = line;
    if (FindPayer(text, nullptr) <= 0)
        return AddResult(line, _(L"BŁĄD"), _(L"Linia pominięta"));
    if (!FindAccountState())
        return AddResult(line, _(L"BŁĄD"), _(L"Terminarz wpłat nie jest określony"));
    TEngineQuery query;
    const bool ok = query.ExecuteWrite(
        FormatCommand(SZK_LOCAL::LineImport, format, SZK_LOCAL::Header, line, occurrence, payerId, stateId));
    if (ok)
        results->AddResultRow(query.GetField("DANE"), query.GetField("WYNIK"), query.GetField("OPIS"));
    if (logBox->GetValue())
        WriteImportLog(logPath, CsvQuote(query.GetField("DANE")), CsvQuote(query.GetField("WYNIK")),
                       CsvQuote(query.GetField("OPIS")), wxEmptyString);
}

// For outcomes decided here, without an answer from a booking command: malformed lines, skipped
// payers and missing payment schedules.
void TFPlatImport::AddResult(const wxString& person, const wxString& result, const wxString& description)
{
    results->AddResultRow(person, result, description);
    if (logBox->GetValue())
        WriteImportLog(logPath, CsvQuote(person), CsvQuote(result), CsvQuote(description), wxEmptyString);
}

// The engine decodes the statement into transfers, the operator reviews them, and those with
// status 1 are booked one after another.
bool TFPlatImport::ImportStatement(const std::vector<wxString>& lines)
{
    // Makes FindPayer leave out the layout search and use the transfer's own fields.
    mode = 2;
    results->DeleteAllItems();
    wxString statement;
    // The lines are joined again because one MT940 entry can run over several of them.
    for (size_t i = 0; i < lines.size(); ++i)
        statement += (i > 0 ? "\n" : "") + lines[i];
    TEngineQuery decoded;
    // A "]]>" inside the statement would end the CDATA section early, hence the escaping.
    if (!decoded.Execute("<BANK_WYCIAG TYP_AKCJI=\"DEKODUJ\" FORMAT=\"MT940\">\n<TRESC><![CDATA[\n" +
                         EscapeCdataEnd(statement) + "]]></TRESC>\n</BANK_WYCIAG>"))
        return false;
    TEngineRecordset transfers;
    transfers.AttachQuery(decoded);
    // Cancelling the review ends the import before any transfer is booked. The loop below reads
    // Status from the same recordset that the window was given.
    if (!ReviewTransfers(transfers))
        return false;
    bool done = true;
    for (int i = 0; done && i < transfers.GetRowCount(); ++i)
    {
        transfers.GoTo(i);
        // A transfer with another status counts as done and is passed over; a false from
        // ImportTransfer ends the loop.
        done = transfers.GetField("Status") != "1" || ImportTransfer(transfers);
    }
    // The chooser serves all transfers of one statement. Clearing the pointer makes the next run
    // create a new one.
    if (transferChooser)
        transferChooser->Destroy();
    transferChooser = nullptr;
    return done;
}

bool TFPlatImport::ReviewTransfers(TEngineRecordset& transfers)
{
    TFPlatPrzegladPrzelewow review(this);
    review.SetTransfers(&transfers);
    return review.ShowModal() == wxID_OK;
}

// True means that the statement goes on, also when this transfer was skipped or had no account
// state; false stops it.
bool TFPlatImport::ImportTransfer(TEngineRecordset& transfers)
{
    wxString line;
    payerId = 0;
    stateId = 0;
    // The answer's row, kept: the choice windows may run commands of their own.
    const wxString amount = transfers.GetField("Kwota");
    const wxString day = transfers.GetField("DataKsiegowania");
    const wxString title = transfers.GetField("TytulOperacji");
    const wxString key = transfers.GetField("Klucz");
    // A negative id stops the whole statement, 0 skips this transfer, and a positive one is the
    // learner.
    const long found = FindPayer(line, &transfers);
    if (found < 0)
        return false;
    if (found == 0)
    {
        AddResult(title, _(L"BŁĄD"), _(L"Linia pominięta"));
        return true;
    }
    if (!FindAccountState())
    {
        AddResult(title, _(L"BŁĄD"), _(L"Terminarz wpłat nie jest określony"));
        return true;
    }
    TEngineQuery query;
    // KLUCZ takes the transfer's own key from the decoded answer, where text lines send their
    // place among equal lines.
    const bool ok =
        query.ExecuteWrite(FormatCommand(SZK_LOCAL::TransferImport, int(PaymentFileFormat::BankStatement),
                                         amount, day, payerId, stateId, title, key));
    if (ok)
        results->AddResultRow(query.GetField("DANE"), query.GetField("WYNIK"), query.GetField("OPIS"));
    if (logBox->GetValue())
        WriteImportLog(logPath, CsvQuote(query.GetField("DANE")), CsvQuote(query.GetField("WYNIK")),
                       CsvQuote(query.GetField("OPIS")), wxEmptyString);
    return true;
}

// Returns the learner's id and leaves it in payerId for FindAccountState and the booking command.
// A search that fails to run gives 0, so the line is skipped.
long TFPlatImport::FindPayer(wxString& line, TEngineRecordset* transfer)
{
    criteria = PayerCriteria();
    const wxString search = mode == 2 ? wxString() : PayerSearchCommand(format, line, groupId, criteria);
    long found = 0;
    // No command means either a transfer or a line whose names could not be read; both go to the
    // operator.
    if (search.empty())
        found = mode == 2 && transfer ? PickTransferPayer(*transfer, line) : PickPersonManually();
    else
    {
        TEngineQuery query;
        if (query.Execute(search))
        {
            TEngineRecordset rows;
            rows.AttachQuery(query);
            // A single match is taken without asking. None opens the manual choice, and several
            // open the list of candidates, which repeats the same search.
            if (rows.GetRowCount() == 1)
            {
                rows.First();
                found = StrToLongOrZero(rows.GetField("ID_KLIENT"));
            }
            else if (rows.GetRowCount() == 0)
                found = PickPersonManually();
            else
                found = PickFromCandidates(search, ShownCriteria(line), groupLabel->GetLabel());
        }
    }
    payerId = found;
    return found;
}

long TFPlatImport::PickPersonManually()
{
    TFWybStudentPelny chooser(this, wxID_ANY, _(L"Wybór osoby"));
    chooser.ReloadGroupTree("GRUPA");
    // Cancelled, the line is skipped whatever was selected.
    return chooser.ShowModal() == wxID_OK ? chooser.GetSelectedId() : 0;
}

// Prepares the chooser with the likeliest learner, but the operator always confirms: the result is
// 0 unless the window is closed with OK.
long TFPlatImport::PickTransferPayer(TEngineRecordset& transfer, wxString& line)
{
    // Created at the first transfer that needs it and kept for the rest, so the group tree is
    // loaded once per statement.
    if (!transferChooser)
    {
        transferChooser = new TFWybStudentPelnyPlat(this, wxID_ANY, _(L"Wybór ucznia"));
        transferChooser->ReloadGroupTree("GRUPA");
    }
    // Drops the learner picked for the previous transfer, which the reused window could otherwise
    // return for this one.
    transferChooser->ForgetChoice();
    transferChooser->SetTransfer(
        transfer.GetField("NazwaKontrahenta") + " " + transfer.GetField("AdresKontrahenta"),
        transfer.GetField("TytulOperacji"), transfer.GetField("DataKsiegowania"), transfer.GetField("Kwota"));
    line = transfer.GetField("TytulOperacji");
    // The chooser opens on the learner whose account number the title
    // carries, else on the learners named in the title or by the sender.
    TPWybStudentPelny* panel = transferChooser->GetPanel();
    // Clears the surname left from the previous transfer; ChangeValue, unlike SetValue, sends no
    // text event.
    panel->surnameField->ChangeValue(wxEmptyString);
    if (const long byNumber = StrToLongOrZero(transfer.GetField("ID_KLIENT")); byNumber != 0)
    {
        TEngineQuery learner;
        // A number whose learner cannot be read, or has no surname, falls through to the search by
        // names.
        if (learner.Execute(FormatCommand("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\" />", byNumber),
                            false) &&
            !learner.GetField("NAZWISKO").empty())
        {
            panel->surnameField->ChangeValue(learner.GetField("NAZWISKO"));
            panel->Search();
            return transferChooser->ShowModal() == wxID_OK ? transferChooser->GetSelectedId() : 0;
        }
    }
    // Pairs from the title come before those of the sender, and the first that finds a learner in
    // the group wins. With "czesne Jan Kowalski", Kowalski as surname is reached at the fourth
    // pair if the others find nobody.
    for (const PayerCriteria& names : TransferNamePairs(line, transfer.GetField("NazwaKontrahenta")))
    {
        TEngineQuery query;
        // A failed search counts as no match, and the next pair is tried.
        if (!query.Execute(TransferNameSearch(groupId, names), false))
            continue;
        TEngineRecordset rows;
        rows.AttachQuery(query);
        if (rows.GetRowCount() == 0)
            continue;
        // The pair was tested with both names, but the panel gets the surname alone.
        panel->surnameField->ChangeValue(names.surname);
        panel->Search();
        break;
    }
    // Reached also when no pair matched; the window then opens with the surname field empty.
    return transferChooser->ShowModal() == wxID_OK ? transferChooser->GetSelectedId() : 0;
}

long TFPlatImport::PickFromCandidates(const wxString& search, const PayerCriteria& shown,
                                      const wxString& group)
{
    TFPlatImpLstOs chooser(this);
    // Without a loaded list there is nothing to choose from, so 0 skips the line.
    if (!chooser.LoadCandidates(search))
        return 0;
    chooser.ShowCriteria(shown.surname, shown.firstName, group, shown.description);
    // "Anuluj" skips the line, whatever row was selected.
    return chooser.ShowModal() == wxID_OK ? chooser.GetSelectedId() : 0;
}

// Goes from payerId to the holder's ID_RACHUNEK, and from that to the state of the pupils' account
// in the current SchoolYear. Call it after FindPayer; a zero at either step means that the payment
// cannot be booked.
bool TFPlatImport::FindAccountState()
{
    stateId = 0;
    TEngineQuery client;
    if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", payerId)))
        return false;
    const long holder = client.GetFieldLongOrZero("ID_RACHUNEK");
    if (holder == 0)
        return false;
    stateId = GetAccountStateId(holder, SZK_LOCAL::PupilsAccount, SchoolYear);
    return stateId != 0;
}

// The window lives for this one call, so the file, group, format and results do not carry over to
// the next opening.
void ShowPaymentImport(wxWindow* parent)
{
    TFPlatImport window(parent);
    window.ShowModal();
}
} // namespace szk
