/*
 * Edits whether the main window opens at a fixed place and size, and the five pixel values used
 * for that. One table of store keys, defaults and captions drives the constructor, Load and Save,
 * so an index means the same value in each. Load fills the controls from LocalSettings and
 * wxConfig; Save runs Validate first and then writes back to both. The check box governs the rest:
 * while it is clear, the fields are disabled, not checked and left out of saving.
 */
#include "admin/options/TPOpcOkno.h"
#include "admin/options/OptionPageLayout.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/LocalConfig.h"
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The five stored values of the window, with their defaults.
const struct
{
    const char* key;
    long def;
    const wchar_t* caption;
} Geometry[] = {
    {"/MainFrame/x", 50, L"Położenie lewego, górnego rogu okna w poziomie"},
    {"/MainFrame/y", 50, L"Położenie lewego górnego okna programu w pionie"},
    {"/MainFrame/w", 800, L"Szerokość okna"},
    {"/MainFrame/h", 600, L"Wysokość okna"},
    {"/MainFrame/menu_boczne", 170, L"Szerokość menu bocznego"},
};

// Indexes into both Geometry and the page's fields array, so the order here must follow the
// table's rows.
enum Field
{
    X,
    Y,
    Width,
    Height,
    SideMenu
};

const char FixedWindowKey[] = "/ustawienia/stale_okno";
} // namespace SZK_LOCAL
} // namespace

TPOpcOkno::TPOpcOkno(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Startowa wielkość okna programu"));
    fixed =
        new wxCheckBox(this, 1, _(L"Program startuje zawsze z oknem o stałej wielkości, określonej poniżej"));
    frame->Add(fixed, 0, wxALL, 5);
    frame->Add(
        new wxStaticText(this, wxID_ANY,
                         _(L"      Jeżeli powyższa opcja nie jest zaznaczona program startuje z oknem o "
                           L"wielkości takiej jaka była \n      przy ostatnim zakończeniu jego pracy \n\n"
                           L"      Wszystie wymiary podane w pikselach")),
        0, wxALL, 5);
    frame->Add(new wxStaticLine(this, wxID_ANY), 0, wxALL | wxEXPAND, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (int i = 0; i < 5; ++i)
    {
        if (i == SZK_LOCAL::SideMenu)
            AddOptionEmptyRow(grid);
        fields[i] = new wxMaskedTextCtrl(this, wxID_ANY, "####");
        fields[i]->SetMinSize(wxSize(70, -1));
        AddOptionEntryRow(grid, this, wxGetTranslation(SZK_LOCAL::Geometry[i].caption), fields[i]);
    }
    frame->Add(grid, 0, wxALL, 5);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(frame, 1, wxALL | wxEXPAND, 5);
    SetSizer(outer);
    fixed->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateFieldsEnabled(); });
    // A new check box is clear, so this disables the fields until Load or a click changes it.
    UpdateFieldsEnabled();
}

void TPOpcOkno::Load()
{
    // SetValue sends no wxEVT_CHECKBOX, so the handler bound in the constructor does not run and
    // the fields have to be updated by an explicit call.
    fixed->SetValue(LocalSettings.fixedWindow == 1);
    UpdateFieldsEnabled();
    wxConfigBase* config = wxConfigBase::Get();
    for (int i = 0; i < 5; ++i)
        fields[i]->SetValue(wxString::Format(
            "%ld", config->ReadLong(SZK_LOCAL::Geometry[i].key, SZK_LOCAL::Geometry[i].def)));
}

void TPOpcOkno::UpdateFieldsEnabled()
{
    for (wxMaskedTextCtrl* field : fields)
        field->Enable(fixed->GetValue());
}

bool TPOpcOkno::Validate()
{
    // Nothing is checked while the box is clear, since Save then leaves the field values alone.
    if (!fixed->GetValue())
        return true;
    long v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = OptionEntryNumber(fields[i]->GetEnteredText());
    // Rows are tried in order and the first that fails picks the field and message, so one problem
    // is reported at a time. The limits themselves are allowed: x = 700 passes and 701 fails,
    // width 700 passes and 699 fails.
    const struct
    {
        bool fails;
        int field;
        const wchar_t* message;
    } checks[] = {
        {v[SZK_LOCAL::X] < 0, SZK_LOCAL::X, L"Określ położenie lewego górnego rogu okna programu w poziomie"},
        {v[SZK_LOCAL::Y] < 0, SZK_LOCAL::Y, L"Określ położenie lewego górnego rogu okna programu w pionie"},
        {v[SZK_LOCAL::X] > 700, SZK_LOCAL::X,
         L"Maksymalne przesunięcie lewego górnego rogu programu w poziomie wynosi 700 pikseli"},
        {v[SZK_LOCAL::Y] > 500, SZK_LOCAL::Y,
         L"Maksymalne przesunięcie lewego górnego rogu programu w pionie wynosi 500 pikseli"},
        {v[SZK_LOCAL::Width] < 700, SZK_LOCAL::Width,
         L"Minimalna szerokość okna programu wynosi 700 pikseli"},
        {v[SZK_LOCAL::Height] < 300, SZK_LOCAL::Height,
         L"Minimalna wysokość okna programu wynosi 300 pikseli"},
        {v[SZK_LOCAL::SideMenu] < 100, SZK_LOCAL::SideMenu,
         L"Minimalna szerokość menu bocznego wynosi 100 pikseli"},
    };
    for (const auto& check : checks)
        if (check.fails)
            return RejectOptionField(fields[check.field], wxGetTranslation(check.message));
    return true;
}

bool TPOpcOkno::Save()
{
    if (!Validate())
        return false;
    wxConfigBase* config = wxConfigBase::Get();
    LocalSettings.fixedWindow = fixed->GetValue() ? 1 : 0;
    config->Write(SZK_LOCAL::FixedWindowKey, LocalSettings.fixedWindow);
    // With the box clear, the five stored values stay as they were, and anything typed in the
    // fields is replaced at the next Load.
    if (fixed->GetValue())
        for (int i = 0; i < 5; ++i)
            config->Write(SZK_LOCAL::Geometry[i].key, OptionEntryNumber(fields[i]->GetEnteredText()));
    // wxConfig may hold changes in memory; Flush writes them out now.
    config->Flush();
    return true;
}
} // namespace szk
