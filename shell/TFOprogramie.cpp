#include "shell/TFOprogramie.h"
#include "ProgramVersion.h"
#include "core/ProgramIcons.h"
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace szk
{
TFOprogramie::TFOprogramie(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    // A missing picture leaves an empty space, without an error box.
    const wxBitmap picture = LoadProgramIcon(wxT("pics/vexon_1.png"), 64);
    auto* pictureControl = new wxStaticBitmap(this, wxID_ANY, picture);
    // This text is only a placeholder; the real version replaces it below, before the window is
    // fitted.
    versionLabel = new wxStaticText(this, wxID_ANY, _(L"Wersja: _______"), wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL);
    versionLabel->SetFont(
        wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxString()));
    versionLabel->SetForegroundColour(wxColour(128, 128, 128));
    copyrightLabel = new wxStaticText(this, wxID_ANY, wxString());
    auto* line = new wxStaticLine(this, wxID_ANY);
    // The wxID_CANCEL id lets the dialog close by this button or by Escape without a handler of
    // its own.
    auto* closeButton = new wxButton(this, wxID_CANCEL, _(L"Zamknij"));

    SetTitle(_(L"O programie"));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(pictureControl, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(versionLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
    column->Add(copyrightLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 20);
    column->Add(line, 0, wxEXPAND | wxTOP, 10);
    column->Add(closeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The last year comes from the computer's clock: in 2030 the line ends with 2001-2030.
    copyrightLabel->SetLabel(
        wxString::Format(_(L"Copyright © autorzy programu 2001-%d"), wxDateTime::Now().GetYear()));
    versionLabel->SetLabel(_(L"Wersja: ") + wxString::FromUTF8(SZK_PROGRAM_VERSION));
    SetSizerAndFit(column);
    Centre();
}
} // namespace szk
