/*
 * Builds a row with a comparison box and a day picker, and turns their values into two attributes
 * of a recipients command. The hosting dialog shows or hides the row, and Attributes looks at that
 * state too.
 */
#include "messaging/StatusChangeDayRow.h"

#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/TRights.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Seeing and filtering by the status-change date.
constexpr long kRightStatusChangeDay = 1514;
// "=" must stay first, as the constructor and Reset select index 0. The constructor passes the
// count 6 as a number, so a change in length must be made there too.
const wxString kComparisons[] = {"=", ">", "<", ">=", "<=", "<>"};
} // namespace SZK_LOCAL
} // namespace

StatusChangeDayRow::StatusChangeDayRow(wxWindow* parent, int comparisonId, int dayId) : wxPanel(parent)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _(L"Data zmiany statusu")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    comparison = new wxComboBox(this, comparisonId, "=", wxDefaultPosition, wxSize(100, -1), 6,
                                SZK_LOCAL::kComparisons, wxCB_READONLY);
    comparison->SetSelection(0);
    sizer->Add(comparison, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    day = new SessionDatePicker(this, dayId, wxInvalidDateTime, wxDefaultPosition, wxSize(120, -1),
                                wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    day->SetValue(wxInvalidDateTime);
    sizer->Add(day, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
}

bool StatusChangeDayRow::MayFilter()
{
    return OperatorMayUse(SZK_LOCAL::kRightStatusChangeDay);
}

void StatusChangeDayRow::Reset()
{
    day->SetValue(wxInvalidDateTime);
    comparison->SetSelection(0);
}

// The leading space lets the text be appended to an element still open: 5 March 2024 gives
// DATA_ZMIANY_STATUSU="2024-03-05", followed by the comparison.
wxString StatusChangeDayRow::Attributes() const
{
    if (!IsShown() || !day->GetValue().IsValid())
        return wxString();
    return FormatCommand(" DATA_ZMIANY_STATUSU=\"%s\" POROWNANIE=\"%s\"", day->GetValue().FormatISODate(),
                         comparison->GetValue());
}
} // namespace szk
