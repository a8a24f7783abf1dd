/*
 * Collects export choices in a dialog, sends them to the engine as one command and saves the
 * decoded answer as a file. The constructor builds the controls and their defaults,
 * LoadInitialState then fills the group tree and the start time, and showing the dialog may narrow
 * the status choice. RunExport ties the rest together: BuildCommand reads the controls, FileBytes
 * decodes the reply and WithZrqExtension settles the file name.
 */
#include "school/TFEksport_ZRQ.h"

#include "controls/wxCustomDateTimePicker.h"
#include "core/AtomicFile.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TextHelpers.h"
#include "lists/PersonSearchForm.h"
#include "lists/TPWyborGrupy.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Each entry pairs a caption with the status code used to find its box. Codes 1 and 14 must stay
// in the table, because this class looks up their boxes and uses them directly.
const StatusChoice kStatuses[] = {
    {L"Aktywny", 1},      {L"Skreślony z listy", 4}, {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6},  {L"Absolwent", 7},         {L"Ukończył szkołę", 8},
    {L"Urlop", 10},       {L"Kandydat", 11},         {L"Kandydat zrezygnował", 13},
    {L"Błędny wpis", 14}, {L"Wszyscy", 0},
};

// The start time as the engine reads and keeps it.
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";
} // namespace SZK_LOCAL
} // namespace

TFEksport_ZRQ::TFEksport_ZRQ(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // OnOk does not skip the event, so the default closing on wxID_OK does not happen and the
    // dialog stays open after an export. The menu binding gives a command event with the same id
    // the same effect as the button.
    Bind(wxEVT_BUTTON, &TFEksport_ZRQ::OnOk, this, wxID_OK);
    Bind(wxEVT_MENU, &TFEksport_ZRQ::OnOk, this, wxID_OK);
    Bind(wxEVT_INIT_DIALOG, &TFEksport_ZRQ::OnInitDialog, this);
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    AddStatusBoxes(statusBox, SZK_LOCAL::kStatuses, statusBoxes, allBox);
    chooser = new TPWyborGrupy(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 250));

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    const auto row = [this, grid](const wxString& label, wxWindow* input)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
                  5);
        grid->Add(input, 1, wxEXPAND | wxALL, 2);
    };
    byTimeBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    row(_(L"Eksport według czasu"), byTimeBox);
    startPicker = new wxCustomDateTimePicker(this, wxID_ANY, wxDateTime::Now());
    row(_(L"Czas początku eksportu"), startPicker);
    newBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    row(_("Nowe rekordy"), newBox);
    changedBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    row(_("Zmienione rekordy"), changedBox);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Wykonaj")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(1);
    column->Add(statusBox, 0, wxEXPAND);
    column->Add(chooser, 1, wxEXPAND);
    column->Add(grid, 0, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    InitControls();
    SetSizer(column);
    Fit();
    Centre(wxBOTH);
    // The box is created with the others and stays in statusBoxes, but the operator cannot see or
    // tick it. Hiding it after Fit means the window was sized with the box still counted.
    StatusBoxOf(14)->Hide();
}

void TFEksport_ZRQ::InitControls()
{
    SetTitle(_("Eksport danych w formacie ZRQ"));
    byTimeBox->SetValue(true);
    newBox->SetValue(true);
    changedBox->SetValue(true);
    allBox->SetValue(true);
}

wxCheckBox* TFEksport_ZRQ::StatusBoxOf(int code) const
{
    return FindStatusBox(statusBoxes, code);
}

void TFEksport_ZRQ::OnInitDialog(wxInitDialogEvent& event)
{
    // Lets the standard dialog initialisation run too.
    event.Skip();
    SetSearchAccelerator(this);
    // With this option set, the dialog opens on status 1 instead of all statuses. This replaces
    // the default from InitControls, so it applies only once the dialog is being initialised for
    // showing.
    if (OperatorOptions.GetFieldLong("StatusDlaWyszukiwaniaOsob") != 0)
    {
        StatusBoxOf(1)->SetValue(true);
        allBox->SetValue(false);
    }
}

void TFEksport_ZRQ::LoadInitialState()
{
    chooser->ReloadTree();
    TEngineQuery query;
    if (!query.Execute("<PARAMETR_DANE GRUPA=\"EKSPORT\" NAZWA=\"EKSPORT_ZRQ\"/>", false))
        return;
    wxDateTime stored;
    wxString::const_iterator end;
    const wxString text = query.GetField("WARTOSC_TEKST");
    // The stored time is taken only if the whole text matches the format, so "2024-05-01 08:00:00"
    // is accepted but the same text with anything after it is not. Otherwise, as after a failed
    // query, the picker keeps the time it already had.
    if (stored.ParseFormat(text, SZK_LOCAL::kTimeFormat, &end) && end == text.end())
        startPicker->SetDateTime(stored);
}

wxString TFEksport_ZRQ::BuildCommand() const
{
    // An invalid picker date is sent as an empty CZAS_OD, and the three check boxes go as 1 or 0.
    // The element is left open here so that the statuses and the group can be added inside it.
    wxString command = FormatCommand(
        "<EKSPORT_ZRQ CZAS_OD=\"%s\" WEDLUG_CZASU=\"%d\" NOWE=\"%d\" ZMIENIONE=\"%d\">",
        startPicker->GetDateTime().IsValid() ? startPicker->GetDateTime().Format(SZK_LOCAL::kTimeFormat)
                                             : wxString(),
        byTimeBox->GetValue() ? 1 : 0, newBox->GetValue() ? 1 : 0, changedBox->GetValue() ? 1 : 0);
    command += StatusSetCommand(statusBoxes, allBox, false);
    const long group = chooser->GetSelectedGroupId();
    // Group 0 means no restriction element is sent, while group 12 adds <ID_KATEGORIA
    // WARTOSC="12"/>.
    if (group != 0)
        command += FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", group);
    return command + "</EKSPORT_ZRQ>";
}

wxString TFEksport_ZRQ::WithZrqExtension(const wxString& path)
{
    wxFileName name(path);
    // "dane" and "dane.xml" both become "dane.zrq", since SetExt replaces an existing extension,
    // while "dane.ZRQ" keeps its spelling.
    if (name.GetExt().Upper() != "ZRQ")
        name.SetExt("zrq");
    return name.GetFullPath();
}

std::string TFEksport_ZRQ::FileBytes(const wxString& payload)
{
    std::string bytes = Base64Decode(payload);
    // Only trailing zero bytes go; those between other bytes stay. The test for empty ends the
    // loop when the payload decodes to nothing but zeros.
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

void TFEksport_ZRQ::RunExport()
{
    TEngineQuery query;
    // The engine runs before a file name is asked for, so a failed export never opens the file
    // dialog, and cancelling that dialog drops a result already produced.
    if (!query.Execute(BuildCommand(), true, true))
        return;
    wxFileDialog chooseFile(this, _("Zapisz wynik jako plik ZRQ *.zrq"), wxEmptyString, wxEmptyString,
                            _("Plik ZRQ (*.zrq)|*.zrq"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    chooseFile.SetDirectory(wxStandardPaths::Get().GetDocumentsDir());
    if (chooseFile.ShowModal() != wxID_OK || wxFileName(chooseFile.GetPath()).GetName().empty())
        return;
    wxString reason;
    if (!WriteFileAtomically(WithZrqExtension(chooseFile.GetPath()), FileBytes(query.GetText()), &reason))
        wxMessageBox(reason, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

void TFEksport_ZRQ::OnOk(wxCommandEvent&)
{
    RunExport();
}
} // namespace szk
