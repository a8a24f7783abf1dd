/*
 * Shows the calendar page of one group in a dialog of its own and saves it with the group. Load
 * must come first, as it sets the group that Save writes to and whether the page can be edited. OK
 * runs Save and closes the dialog only when that returns true.
 */
#include "school/TFKalendarzSzk.h"

#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "school/TPKalendarzSzk.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// "Edycja kalendarza".
constexpr long kRightEditCalendar = 1476;
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TFKalendarzSzk, wxDialog)
    EVT_BUTTON(wxID_OK, TFKalendarzSzk::OnOk)
wxEND_EVENT_TABLE()

TFKalendarzSzk::TFKalendarzSzk(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Kalendarz szkolny"));
    page = new TPKalendarzSzk(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(page, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre(wxBOTH);
    SetSearchAccelerator(this);
}

bool TFKalendarzSzk::Load(long id)
{
    groupId = id;
    // With rights control off the calendar is open to everyone; with it on, the operator needs the
    // right. The right is not asked for in the first case.
    const bool editable =
        !ReadBoolField(SystemOptions, "BezpKontrolaPraw") || SessionHoldsRight(SZK_LOCAL::kRightEditCalendar);
    page->SetEditable(editable);
    return page->LoadCalendar(id, id);
}

bool TFKalendarzSzk::Save()
{
    if (!page->ValidateCalendar())
        return false;
    const wxString calendar = page->GetCalendarCommand();
    // An empty command means there is nothing to write. That counts as success, so OK closes the
    // dialog without a query.
    if (calendar.empty())
        return true;
    TEngineQuery query;
    if (!query.ExecuteWrite(FormatCommand("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\">%s</GRUPA>",
                                          groupId, XmlFragment{calendar}),
                            true))
        return false;
    // Marked only after a successful write, so that the shared group list is not used on with data
    // from before the change.
    GroupList.MarkOutOfDate();
    return true;
}

void TFKalendarzSzk::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
