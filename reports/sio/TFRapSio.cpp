/*
 * Collects the settings of the pupils' SIO report and turns them into one report command. The
 * constructor builds the controls, then InitBirthDateRange sets the census date from today's month
 * and fills the birth-date ranges under the SioZakresDat option. BuildCommand reads the controls
 * as they stand, so it has to be called while the dialog object still exists, after OK has closed
 * it. Nothing is run here, and a group that was not set goes out as 0.
 */
#include "reports/sio/TFRapSio.h"

#include "core/CommandText.h"
#include "core/TOptions.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The system option's values: post-secondary and extramural schools, day
// schools for youth.
constexpr long kOptionExtramural = 1;
constexpr long kOptionYouth = 2;
constexpr int kMarchCensus = 1;

// Keeps the range's id in the item's client data as a plain number cast to a pointer. Nothing is
// allocated, so nothing has to be freed when the choice is cleared; BuildCommand casts the id
// back.
void AddRange(wxChoice* choice, const wxString& text, long id)
{
    choice->Append(text, reinterpret_cast<void*>(id));
}
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TFRapSio, wxDialog)
    EVT_BUTTON(wxID_OK, TFRapSio::OnOk)
wxEND_EVENT_TABLE()

TFRapSio::TFRapSio(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Raport SIO"))
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    dateChoice = new wxChoice(this, wxID_ANY);
    dateChoice->Append(_(L"30 wrzesień"));
    dateChoice->Append(_("31 marzec"));
    dateChoice->Disable();
    recruitments = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    recruitments->SetValue(true);
    professions = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    rangeChoice = new wxChoice(this, wxID_ANY);
    const auto row = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0);
    };
    row(_("Data raportu"), dateChoice);
    row(_(L"Podział na nabory"), recruitments);
    row(_(L"Podział na zawody"), professions);
    row(_("Zakres dat urodzenia"), rangeChoice);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(grid, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER);
    const wxDateTime today = wxDateTime::Today();
    // wxDateTime counts months from 0 and InitBirthDateRange from 1, so January goes in as 0 + 1 =
    // 1.
    InitBirthDateRange(today.GetMonth() + 1, today.GetYear(),
                       SystemOptions.GetFieldLongOrZero("SioZakresDat"));
    // Sized once filled: each as wide as its longest choice, at least 200 pixels.
    for (wxChoice* choice : {dateChoice, rangeChoice})
    {
        choice->InvalidateBestSize();
        choice->SetMinSize(wxSize(std::max(200, choice->GetBestSize().x), -1));
    }
    SetSizerAndFit(main);
    Centre();
}

void TFRapSio::InitBirthDateRange(int month, int year, long rangeOption)
{
    // The index set here is also what BuildCommand sends as DATA, so the order of the two dates
    // matters: March to August give 1 (31 March), September to February give 0 (30 September).
    dateChoice->SetSelection(month >= 3 && month <= 8 ? SZK_LOCAL::kMarchCensus : 0);
    rangeChoice->Clear();
    SZK_LOCAL::AddRange(rangeChoice, _(L"Dla szkół policealnych i zaocznych"), 0);
    SZK_LOCAL::AddRange(rangeChoice, _(L"Dla szkół dziennych dla młodzieży"), 1);
    rangeChoice->SetSelection(0);
    rangeChoice->Enable();
    if (rangeOption == SZK_LOCAL::kOptionYouth)
    {
        rangeChoice->SetSelection(1);
        rangeChoice->Disable();
    }
    else if (rangeOption == SZK_LOCAL::kOptionExtramural)
    {
        rangeChoice->Disable();
        if (dateChoice->GetSelection() == SZK_LOCAL::kMarchCensus)
        {
            // Here the fixed range gives way to two spans of birth years that the user chooses
            // between. For 2024 they read "1993 - 2005" with id 2 and "1994 - 2006" with id 3.
            rangeChoice->Clear();
            SZK_LOCAL::AddRange(rangeChoice, wxString::Format("%d - %d", year - 31, year - 19), 2);
            SZK_LOCAL::AddRange(rangeChoice, wxString::Format("%d - %d", year - 30, year - 18), 3);
            rangeChoice->SetSelection(0);
            rangeChoice->Enable();
        }
    }
}

wxString TFRapSio::BuildCommand() const
{
    // The command carries the id kept with the range, not its position: the two year spans stand
    // at 0 and 1 but go out as 2 and 3. With nothing selected, 0 is sent.
    const int range = rangeChoice->GetSelection();
    const long rangeId =
        range == wxNOT_FOUND
            ? 0
            : static_cast<long>(reinterpret_cast<wxIntPtr>(rangeChoice->GetClientData(range)));
    return FormatCommand("<RAPORT TYP=\"SIO\" ID_GRUPA=\"%ld\" NABORY=\"%d\" ZAWODY=\"%d\" DATA=\"%d\" "
                         "ZAKRES_DAT_URODZENIA=\"%ld\" "
                         "FORMAT=\"XML\"/>",
                         groupId, recruitments->GetValue() ? 1 : 0, professions->GetValue() ? 1 : 0,
                         dateChoice->GetSelection(), rangeId);
}

void TFRapSio::OnOk(wxCommandEvent&)
{
    // The report is made on its page, shown first.
    EndModal(wxID_OK);
}
} // namespace szk
