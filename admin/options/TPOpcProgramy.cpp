/*
 * Edits which text editor and spreadsheet program receive documents, where each is found, and the
 * softphone's call and hang-up lines. The Programs table, indexed by the page's Program enum, ties
 * each program's controls to its settings fields, store keys and test command, so loading,
 * checking and saving are loops over it. Load copies LocalSettings into the controls; Save
 * validates, copies them back and then writes the same values to wxConfig. A path field is enabled
 * only while its detection box is clear, and a test button asks the engine and shows its answer.
 */
#include "admin/options/TPOpcProgramy.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Per program: its caption, its settings, the engine's detection test and
// the title of the test's answer.
struct ProgramRow
{
    // UTF-8 bytes in a narrow string, so it has to pass through wxString::FromUTF8 before display.
    const char* caption;
    // Pointers to members let one loop reach a different field per program: for Calc,
    // s.*Programs[3].path is s.calcPath.
    long TLocalSettings::*autodetect;
    wxString TLocalSettings::*path;
    const char* autodetectKey;
    const char* pathKey;
    const char* testCommand;
    const char* testTitle;
};

// Rows must follow the Program enum: Word, Writer, Excel, Calc. The array size is fixed by
// ProgramCount, so a new enum value without a row would leave null pointers at the end that the
// loops then use.
const ProgramRow Programs[TPOpcProgramy::ProgramCount] = {
    {"Program domyślny pulpitu (xdg-open)", &TLocalSettings::wordAutodetect, &TLocalSettings::wordPath,
     "/programy/word_autodetekcja", "/programy/word_sciezka",
     "<PROGRAM_ZEWN TYP=\"EDYTOR_TEST\" ID_PROGRAM=\"1\" />", "Program domyślny pulpitu - ścieżka dostępu"},
    {"LibreOffice Writer", &TLocalSettings::writerAutodetect, &TLocalSettings::writerPath,
     "/programy/writer_autodetekcja", "/programy/writer_sciezka",
     "<PROGRAM_ZEWN TYP=\"EDYTOR_TEST\" ID_PROGRAM=\"2\" />", "LibreOffice Writer - ścieżka dostępu"},
    {"Program domyślny pulpitu (xdg-open)", &TLocalSettings::excelAutodetect, &TLocalSettings::excelPath,
     "/programy/excel_autodetekcja", "/programy/excel_sciezka",
     "<PROGRAM_ZEWN TYP=\"ARKUSZ_TEST\" ID_PROGRAM=\"1\" />", "Program domyślny pulpitu - ścieżka dostępu"},
    {"LibreOffice Calc", &TLocalSettings::calcAutodetect, &TLocalSettings::calcPath,
     "/programy/calc_autodetekcja", "/programy/calc_sciezka",
     "<PROGRAM_ZEWN TYP=\"ARKUSZ_TEST\" ID_PROGRAM=\"2\" />", "LibreOffice Calc - ścieżka dostępu"},
};

// Window ids: detection boxes 1 to 4, test buttons 5 to 8.
constexpr int FirstDetectionId = 1;
// An id is its base plus the program's index, so Calc (3) has box 4 and button 8. A fifth program
// would give its box the id 5, already the first test button's, so this base would have to move
// up.
constexpr int FirstTestId = 5;
} // namespace SZK_LOCAL
} // namespace

TPOpcProgramy::TPOpcProgramy(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto addGroup = [&](const wxString& caption, Program first)
    {
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, caption);
        for (int p = first; p < first + 2; ++p)
        {
            const SZK_LOCAL::ProgramRow& row = SZK_LOCAL::Programs[p];
            // wxRB_GROUP on the first button of the pair starts a new group, so choosing a
            // spreadsheet does not clear the chosen editor.
            choices[p] = new wxRadioButton(this, wxID_ANY, wxString::FromUTF8(row.caption), wxDefaultPosition,
                                           wxDefaultSize, p == first ? wxRB_GROUP : 0);
            frame->Add(choices[p], 0, wxALL, 5);
            auto* grid = new wxFlexGridSizer(3, 0, 0);
            grid->Add(new wxStaticText(this, wxID_ANY, _(L"Autodetekcja ścieżki dostępu")), 0,
                      wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            detection[p] = new wxCheckBox(this, SZK_LOCAL::FirstDetectionId + p, wxString());
            detection[p]->SetValue(true);
            grid->Add(detection[p], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            grid->Add(new wxButton(this, SZK_LOCAL::FirstTestId + p, _(L"Test")), 0, wxALL, 2);
            grid->Add(new wxStaticText(this, wxID_ANY, _(L"Podana ścieżka dostępu")), 0,
                      wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            paths[p] = new wxTextCtrl(this, wxID_ANY);
            paths[p]->SetMinSize(wxSize(400, -1));
            paths[p]->Disable();
            grid->Add(paths[p], 0, wxALL, 2);
            // Fills the third cell of the second row, which has no button, so both rows span the
            // three columns.
            grid->AddSpacer(0);
            frame->Add(grid, 0, wxLEFT, 20);
        }
        outer->Add(frame, 0, wxALL | wxEXPAND, 5);
    };
    addGroup(_(L"Edytor tekstu"), Word);
    addGroup(_(L"Arkusz kalkulacyjny"), Excel);

    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, _(L"VOIP"));
    frame->Add(new wxStaticText(this, wxID_ANY, _(L"  Parametry wywołania programu dla obsługi VOIP")), 0,
               wxALL, 5);
    voip = new wxTextCtrl(this, wxID_ANY, LocalSettings.voipPath);
    voip->SetMinSize(wxSize(400, -1));
    frame->Add(voip, 0, wxALL, 5);
    frame->Add(
        new wxStaticText(this, wxID_ANY, _(L"         Parametr NR_TEL zostanie zameniony na numer telefonu")),
        0, wxALL, 5);
    frame->Add(
        new wxStaticText(this, wxID_ANY, _(L"  Rozłączenie trwającej rozmowy (puste: bez rozłączania)")), 0,
        wxALL, 5);
    voipHangUp = new wxTextCtrl(this, wxID_ANY, LocalSettings.voipHangUpPath);
    voipHangUp->SetMinSize(wxSize(400, -1));
    frame->Add(voipHangUp, 0, wxALL, 5);
    outer->Add(frame, 0, wxALL | wxEXPAND, 5);
    SetSizer(outer);

    // Clicks travel up from the child controls to the page, so one binding over an id range serves
    // all four rows.
    Bind(wxEVT_CHECKBOX, &TPOpcProgramy::OnDetectionClicked, this, SZK_LOCAL::FirstDetectionId,
         SZK_LOCAL::FirstDetectionId + ProgramCount - 1);
    Bind(wxEVT_BUTTON, &TPOpcProgramy::OnTestClicked, this, SZK_LOCAL::FirstTestId,
         SZK_LOCAL::FirstTestId + ProgramCount - 1);
}

void TPOpcProgramy::Load()
{
    // An editor or spreadsheet value other than 1 selects the second program of its pair.
    const TLocalSettings& s = LocalSettings;
    (s.editor == 1 ? choices[Word] : choices[Writer])->SetValue(true);
    (s.spreadsheet == 1 ? choices[Excel] : choices[Calc])->SetValue(true);
    for (int p = 0; p < ProgramCount; ++p)
    {
        detection[p]->SetValue(s.*SZK_LOCAL::Programs[p].autodetect != 0);
        paths[p]->ChangeValue(s.*SZK_LOCAL::Programs[p].path);
        // SetValue raises no check box event, so the rule from OnDetectionClicked is applied here
        // too.
        paths[p]->Enable(!detection[p]->GetValue());
    }
    voip->ChangeValue(s.voipPath);
    voipHangUp->ChangeValue(s.voipHangUpPath);
}

void TPOpcProgramy::OnDetectionClicked(wxCommandEvent& event)
{
    const int p = event.GetId() - SZK_LOCAL::FirstDetectionId;
    paths[p]->Enable(!detection[p]->GetValue());
}

bool TPOpcProgramy::Validate()
{
    // Covers all four programs, the unselected ones too: with Excel chosen, a clear Calc box and
    // an empty Calc path still stop saving.
    for (int p = 0; p < ProgramCount; ++p)
        if (!detection[p]->GetValue() && paths[p]->GetValue().empty())
        {
            wxMessageBox(wxString::Format(_(L"Podaj ścieżkę dostępu dla %s"),
                                          wxString::FromUTF8(SZK_LOCAL::Programs[p].caption)),
                         _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
    return true;
}

bool TPOpcProgramy::Save()
{
    if (!Validate())
        return false;
    TLocalSettings& s = LocalSettings;
    // 1 stands for the first program of the pair and 2 for the second, matching the test in Load.
    s.editor = choices[Word]->GetValue() ? 1 : 2;
    s.spreadsheet = choices[Excel]->GetValue() ? 1 : 2;
    for (int p = 0; p < ProgramCount; ++p)
    {
        s.*SZK_LOCAL::Programs[p].autodetect = detection[p]->GetValue() ? 1 : 0;
        // The path is stored even when detection is on, so it is there again once detection is
        // switched off.
        s.*SZK_LOCAL::Programs[p].path = paths[p]->GetValue();
    }
    s.voipPath = voip->GetValue();
    s.voipHangUpPath = voipHangUp->GetValue();

    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/programy/edytor", s.editor);
    for (int p : {Word, Writer})
    {
        config->Write(SZK_LOCAL::Programs[p].autodetectKey, s.*SZK_LOCAL::Programs[p].autodetect);
        config->Write(SZK_LOCAL::Programs[p].pathKey, s.*SZK_LOCAL::Programs[p].path);
    }
    config->Write("/programy/arkusz", s.spreadsheet);
    for (int p : {Excel, Calc})
    {
        config->Write(SZK_LOCAL::Programs[p].autodetectKey, s.*SZK_LOCAL::Programs[p].autodetect);
        config->Write(SZK_LOCAL::Programs[p].pathKey, s.*SZK_LOCAL::Programs[p].path);
    }
    config->Write("/programy/voip_sciezka", s.voipPath);
    config->Write("/programy/voip_rozlaczenie", s.voipHangUpPath);
    config->Flush();
    return true;
}

void TPOpcProgramy::OnTestClicked(wxCommandEvent& event)
{
    // Undoes the id arithmetic of the constructor. The command carries only the test type and
    // program number, so a path typed on the page is not part of it.
    const SZK_LOCAL::ProgramRow& row = SZK_LOCAL::Programs[event.GetId() - SZK_LOCAL::FirstTestId];
    TEngineQuery query;
    if (query.Execute(row.testCommand))
        wxMessageBox(query.GetText(), wxGetTranslation(wxString::FromUTF8(row.testTitle)), wxOK, this);
}
} // namespace szk
