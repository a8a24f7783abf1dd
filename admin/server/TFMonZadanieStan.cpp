/*
 * Shows one monitored task's settings, state and alarm without letting them be changed. Most text
 * fields carry the name of a record field, while the idle time and the status are plain controls
 * because their numbers need turning into readable text. BuildReadCommand sets the command that
 * asks for the task, and AfterLoad then fills those two plain controls from the answer. GetShown
 * hides the difference and returns the shown text for either kind.
 */
#include "admin/server/TFMonZadanieStan.h"

#include "admin/server/MonitoredTaskStatus.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFMonZadanieStan::TFMonZadanieStan(wxWindow* parent, wxWindowID id, const wxString& title)
    : IDialog(parent, id, title.empty() ? wxString(_("Stan zadania")) : title)
{
    // Returns the box together with its two-column grid, since later steps need both: the box as
    // parent of the controls, the grid to place them.
    auto box = [this](const wxString& caption)
    {
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, caption);
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        sizer->Add(grid, 1, wxEXPAND);
        return std::pair{sizer, grid};
    };
    // A name makes an XML control tied to that record field; a null name makes a plain one, which
    // the caller must keep a pointer to because it cannot be found by field name.
    auto field = [this](wxStaticBoxSizer* sizer, wxFlexGridSizer* grid, const wxString& label,
                        const char* name, int width)
    {
        grid->Add(new wxStaticText(sizer->GetStaticBox(), wxID_ANY, label), 0, wxALL | wxALIGN_RIGHT, 5);
        wxTextCtrl* text =
            name ? new wxXmlTextCtrl(sizer->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY, wxDefaultValidator, name)
                 : new wxTextCtrl(sizer->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_READONLY);
        text->SetMinSize(wxSize(width, -1));
        grid->Add(text, 0, wxALL, 2);
        return text;
    };
    auto [settings, settingsGrid] = box(_("Ustawienia monitoringu"));
    field(settings, settingsGrid, _("Symbol zadania"), "SYMBOL", 200);
    field(settings, settingsGrid, _("Nazwa zadania"), "NAZWA_ZADANIA", 400);
    idle = field(settings, settingsGrid, _(L"Maksymalny czas bezczynności"), nullptr, 200);
    field(settings, settingsGrid, _(L"Czas dla sprawdzenia zakończenia"), "CZAS_SPRAWDZENIA", 200);

    auto [state, stateGrid] = box(_("Stan zadania"));
    status = field(state, stateGrid, _("Status"), nullptr, 200);
    field(state, stateGrid, _(L"Czas rozpoczęcia"), "CZAS_ROZPOCZECIA", 200);
    field(state, stateGrid, _(L"Czas zakończenia"), "CZAS_ZAKONCZENIA", 200);
    field(state, stateGrid, _("Czas ostatniej operacji"), "CZAS_OSTATNIEJ_OPERACJI", 200);
    field(state, stateGrid, _("Czas ostatniego sprawdzenia"), "CZAS_OSTATNIEGO_SPRAWDZENIA", 200);
    // Two spacers fill one whole row of the two-column grid. With a single one, the labels and
    // fields below would swap columns.
    stateGrid->AddSpacer(5);
    stateGrid->AddSpacer(5);
    field(state, stateGrid, _("Operacja"), "OPERACJE_1", 400);
    // The empty label keeps the second operation line in the field column, under the first.
    field(state, stateGrid, wxEmptyString, "OPERACJE_2", 400);

    auto* alarm = new wxStaticBoxSizer(wxVERTICAL, this, _("Alarm"));
    auto* alarmText =
        new wxXmlTextCtrl(alarm->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(600, 30),
                          wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "ALARM");
    alarm->Add(alarmText, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(settings, 0, wxALL | wxEXPAND, 5);
    top->Add(state, 0, wxALL | wxEXPAND, 5);
    top->Add(alarm, 0, wxALL | wxEXPAND, 5);
    top->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre();
}

wxString TFMonZadanieStan::GetShown(const wxString& field) const
{
    // These two controls were created without a field name, so a search by name would miss them.
    if (field == "MAX_CZAS_BEZCZYNNOSCI")
        return idle->GetValue();
    if (field == "STATUS")
        return status->GetValue();
    // A name that finds no window, or one that is not a text control, gives an empty string.
    auto* text = dynamic_cast<wxTextCtrl*>(FindWindowByName(field, const_cast<TFMonZadanieStan*>(this)));
    return text ? text->GetValue() : wxString();
}

void TFMonZadanieStan::BuildReadCommand(long id)
{
    // For id 7 the command reads <MONITORING TYP_AKCJI="STAN_ZADANIE" ID_MONITORING="7"/>.
    command = FormatCommand("<MONITORING TYP_AKCJI=\"STAN_ZADANIE\" ID_MONITORING=\"%ld\"/>", id);
}

bool TFMonZadanieStan::AfterLoad()
{
    idle->SetValue(IdleMinutesText(query.GetFieldLongOrZero("MAX_CZAS_BEZCZYNNOSCI")));
    status->SetValue(MonitoredTaskStatusText(query.GetFieldLongOrZero("STATUS")));
    return true;
}
} // namespace szk
