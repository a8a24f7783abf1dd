/*
 * Imports pupils or teachers from a text file or spreadsheet, one command per data row. The kind
 * given to the constructor decides which controls show and which command ImportLine builds. A run
 * needs a file, a group and a date; RunImport checks them and then picks the reader by the file's
 * type. Both readers end in ImportLine, which joins the header, the row and the chosen values and
 * passes the command to the results list. The group, its book symbol and the intake are kept in
 * members, so SetGroup must have succeeded before a run.
 */
#include "people/TFOsobaImport.h"

#include "controls/wxImportListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/ImportFiles.h"
#include "core/LoadRecruitmentLists.h"
#include "core/LogRecords.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "lists/TWyborGrupy.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Local button ids, tied to their handlers by the Bind calls at the end of the constructor.
enum
{
    ChooseFileButton = 1,
    RunButton = 2,
    ChooseGroupButton = 3,
};
// Goes out as FORMAT="0" in the pupils' command; spreadsheet rows send "1". The teachers' command
// carries no format.
constexpr int TextFormat = 0;
// The title is held untranslated and goes through wxGetTranslation when the dialog is built.
const PersonImportKind PupilImport = {L"Import danych uczniów", true};
constexpr int SheetFormat = 1;

// A log value in quotes, inner quotes doubled.
} // namespace SZK_LOCAL
} // namespace

// The usual wxWidgets signature, always for pupils. The other constructor has already titled,
// fitted and centred the dialog, so only arguments that differ from the defaults are applied over
// that.
TFOsobaImport::TFOsobaImport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size)
    : TFOsobaImport(parent, SZK_LOCAL::PupilImport)
{
    if (id != wxID_ANY)
        SetId(id);
    if (!title.empty())
        SetTitle(title);
    if (pos != wxDefaultPosition || size != wxDefaultSize)
        SetSize(wxRect(pos, size));
}

TFOsobaImport::TFOsobaImport(wxWindow* parent, const PersonImportKind& kind)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kind(kind)
{
    SetTitle(wxGetTranslation(kind.title));
    const wxColour marked(204, 50, 50);
    auto* fileButton = new wxButton(this, SZK_LOCAL::ChooseFileButton, _("Plik"));
    pathField = new wxTextCtrl(this, wxID_ANY);
    pathField->SetMinSize(wxSize(400, -1));
    logBox = new wxCheckBox(this, wxID_ANY, _("Zapisuj log importu"));
    logBox->SetValue(true);
    auto* groupButton = new wxButton(this, SZK_LOCAL::ChooseGroupButton, _("Grupa"));
    // The underscores hold room for a group path: the dialog is fitted to its contents before a
    // group is chosen.
    groupLabel = new wxStaticText(this, wxID_ANY, wxString('_', 68));
    groupLabel->SetForegroundColour(marked);
    auto* bookCaption = new wxStaticText(this, wxID_ANY, _(L"Symbol księgi uczniów"));
    bookLabel = new wxStaticText(this, wxID_ANY, wxString('_', 39));
    bookLabel->SetForegroundColour(marked);
    auto* dateCaption = new wxStaticText(this, wxID_ANY, _(L"Domyślna data przyjęcia"));
    dateField = new wxMaskedTextCtrl(this, wxID_ANY);
    dateField->SetMask(SessionDateFormat);
    dateField->SetValue(BookingDate);
    auto* intakeCaption = new wxStaticText(this, wxID_ANY, _(L"Nabór"));
    intakeChoice = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(170, -1), 0,
                                  nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    // The combo is filled from this list, so a position in one is a position in the other; a run
    // relies on that to turn the selection back into an intake id.
    intakes = ActiveRecruitmentChoices;
    FillComboFromChoices(intakes, intakeChoice);
    intakeChoice->SetSelection(FindChoiceIndex(intakes, CurrentRecruitmentPeriodId));
    results = new wxImportListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(700, 400),
                                   wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    results->SetColumnWidth(1, 200);
    results->SetColumnWidth(3, 300);
    auto* runButton = new wxButton(this, SZK_LOCAL::RunButton, _("Uruchom"));
    // wxDialog itself closes on wxID_CANCEL, so this button needs no Bind.
    auto* closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* grid = new wxFlexGridSizer(3, 3, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(fileButton, 0, wxALIGN_RIGHT);
    grid->Add(pathField, 1, wxEXPAND);
    grid->Add(logBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(groupButton, 0, wxALIGN_RIGHT);
    grid->Add(groupLabel, 0, wxALIGN_CENTER_VERTICAL);
    // A spacer fills the third cell of the row; without it the book caption would move up into
    // this row.
    grid->Add(20, 20);
    grid->Add(bookCaption, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(bookLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(20, 20);
    auto* dates = new wxBoxSizer(wxHORIZONTAL);
    dates->Add(dateCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dates->Add(dateField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dates->Add(intakeCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dates->Add(intakeChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(runButton);
    buttons->AddSpacer(10);
    buttons->Add(closeButton);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 5);
    top->Add(dates, 0, wxALL | wxEXPAND, 5);
    top->Add(results, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Teachers have no book and no intake.
    for (wxWindow* pupilsOnly : {static_cast<wxWindow*>(bookCaption), static_cast<wxWindow*>(bookLabel),
                                 static_cast<wxWindow*>(intakeCaption), static_cast<wxWindow*>(intakeChoice)})
        pupilsOnly->Show(kind.pupils);
    // Fitting comes after the hiding above, since a sizer leaves hidden controls out of its size.
    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFOsobaImport::OnChooseFile, this, SZK_LOCAL::ChooseFileButton);
    Bind(wxEVT_BUTTON, &TFOsobaImport::OnChooseGroup, this, SZK_LOCAL::ChooseGroupButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunImport(); }, SZK_LOCAL::RunButton);
}

void TFOsobaImport::OnChooseFile(wxCommandEvent&)
{
    wxFileDialog dialog(
        this, _(L"Wybierz plik zawierający dane do importu"), wxEmptyString, wxEmptyString,
        _("Pliki tekstowe (*.txt)|*.txt|Pliki CSV (*.csv)|*.csv|Pliki Excel (*.xls;*.xlsx)|*.xls;*.xlsx"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        SetFile(dialog.GetPath());
}

// Derives the log's path from the file's by swapping the last extension: "C:\data\pupils.csv" logs
// to "C:\data\pupils.log", in the same folder.
void TFOsobaImport::SetFile(const wxString& path)
{
    pathField->SetValue(path);
    const wxFileName name(path);
    logPath = name.GetPathWithSep() + name.GetName() + ".log";
}

void TFOsobaImport::OnChooseGroup(wxCommandEvent&)
{
    // The picker is obtained, not created here, and so is not deleted; it is made ready for
    // another use before its mode is set.
    TWyborGrupy* picker = GroupPickerInstance();
    picker->PrepareReuse();
    picker->SetSelectionMode(TGroupSelectionMode::Leaf);
    if (picker->ShowModal() == wxID_OK)
        SetGroup(picker->GetSelectedId());
}

// Nothing is changed until the query has succeeded, so on failure the former group, book symbol
// and labels stay together as they were.
bool TFOsobaImport::SetGroup(long id)
{
    TEngineQuery group;
    if (!group.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", id)))
        return false;
    groupId = id;
    bookSymbol = group.GetField("SYMBOL_KS");
    bookLabel->SetLabel(bookSymbol);
    groupLabel->SetLabel(group.GetField("SCIEZKA"));
    // The new texts differ in length from the placeholders, so the controls are laid out again.
    Layout();
    return true;
}

// Returns true once the file's rows have been gone through. It does not tell how single rows
// fared; those outcomes belong to the results list.
bool TFOsobaImport::RunImport()
{
    const auto refuse = [this](const wxString& message)
    {
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    const wxString path = pathField->GetValue();
    if (path.empty())
        return refuse(_("Wybierz plik z danymi do importu"));
    // 0 stands for no group chosen yet.
    if (groupId == 0)
        return refuse(_(L"Wybierz grupę"));
    if (dateField->GetEnteredText().empty())
        return refuse(_(L"Podaj domyślną datę przyjęcia"));
    if (!wxFileName::FileExists(path))
        return refuse(_("Podany plik nie istnieje"));
    // The reader has already shown its own message when it returns false, so nothing is added
    // here.
    if (!(IsSpreadsheetFile(path) ? RunSpreadsheet() : RunText()))
        return false;
    wxMessageBox(_(L"Import danych z pliku zakończony"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    return true;
}

bool TFOsobaImport::RunText()
{
    std::vector<wxString> lines;
    wxString error;
    if (!ReadImportTextFile(pathField->GetValue(), lines, error))
    {
        wxMessageBox(error, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // The first line is the header, so at least two are needed for one row of data.
    if (lines.size() < 2)
    {
        wxMessageBox(_(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Read once per run, before the first row, so all rows carry the same intake. The old results
    // are cleared only now, after the file proved readable, and survive a failed attempt.
    intakeId = ChoiceIdAt(intakes, intakeChoice->GetSelection());
    results->DeleteAllItems();
    for (size_t i = 1; i < lines.size(); ++i)
        ImportLine(lines[0], lines[i], long(i + 1), SZK_LOCAL::TextFormat);
    return true;
}

bool TFOsobaImport::RunSpreadsheet()
{
    SheetRows rows;
    wxString error;
    if (!ReadSpreadsheetFile(pathField->GetValue(), rows, error))
    {
        wxMessageBox(error, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (rows.size() < 2)
    {
        wxMessageBox(_(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    intakeId = ChoiceIdAt(intakes, intakeChoice->GetSelection());
    results->DeleteAllItems();
    // Rows are joined into single strings, the header the same way, so that ImportLine can treat
    // them like text lines.
    const wxString header = JoinImportFields(rows[0]);
    for (size_t i = 1; i < rows.size(); ++i)
        ImportLine(header, JoinImportFields(rows[i]), long(i + 1), SZK_LOCAL::SheetFormat);
    return true;
}

void TFOsobaImport::ImportLine(const wxString& header, const wxString& line, long lineNumber, int format)
{
    // Trim changes the string it is called on, hence the copy; the line itself is sent untrimmed.
    // A blank line is skipped but keeps its number, so later rows are still reported at their own
    // positions.
    if (wxString(line).Trim().empty())
        return;
    // The arguments must follow the order and types of the placeholders. The teachers' command
    // leaves out the book and the intake, whose controls are hidden for them.
    const wxString command =
        kind.pupils
            ? FormatCommand("<IMPORT TYP=\"UCZEN\" FORMAT=\"%d\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s"
                            "</LINIA><GRUPA>%ld</GRUPA><KSIEGA>%s</KSIEGA><DATA_PRZYJECIA>%s"
                            "</DATA_PRZYJECIA><ID_OKRES>%ld</ID_OKRES></IMPORT>",
                            format, header, line, groupId, bookSymbol, dateField->GetEnteredText(), intakeId)
            : FormatCommand("<IMPORT TYP=\"NAUCZYCIEL\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s"
                            "</LINIA><GRUPA>%ld</GRUPA><DATA_PRZYJECIA>%s</DATA_PRZYJECIA></IMPORT>",
                            header, line, groupId, dateField->GetEnteredText());
    // With the log box unticked an empty path is passed instead of the log's.
    results->ImportLine(command, lineNumber, logBox->GetValue() ? logPath : wxString());
}
} // namespace szk
