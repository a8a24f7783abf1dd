/*
 * Shows the learner statuses as a tick list and writes the ticked ones as XML. The constructor
 * fills the list from kStatuses and GetStatusesXml goes back from list index to table entry, so
 * the two must stay in step. CheckStatuses is separate and is not called by GetStatusesXml: a
 * report that needs at least one status has to call it first.
 */
#include "reports/statistics/TPRapStatusy.h"

#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/DomainCodes.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct StatusItem
{
    const wchar_t* caption;
    LearnerStatus status;
};

// Rows are added in this order and not sorted, and the first entry is the one ticked at the start.
const StatusItem kStatuses[] = {
    {L"Aktywny", LearnerStatus::Active},
    {L"Skreślony z listy", LearnerStatus::StruckOff},
    {L"Wydalony ze szkoły", LearnerStatus::Expelled},
    {L"Zrezygnował", LearnerStatus::Resigned},
    {L"Uzyskał status absolwenta", LearnerStatus::Graduate},
    {L"Ukończył szkołę", LearnerStatus::Finished},
    {L"Urlop", LearnerStatus::Leave},
    {L"Kandydat", LearnerStatus::Candidate},
    {L"Kandydat zrezygnował", LearnerStatus::CandidateResigned},
};
} // namespace SZK_LOCAL
} // namespace

TPRapStatusy::TPRapStatusy(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    wxWindow* b = box->GetStaticBox();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* all = new wxButton(b, wxID_ANY, _("Zaznacz wszystkie"));
    auto* none = new wxButton(b, wxID_ANY, _("Odznacz wszystkie"));
    buttons->Add(all, 0, wxALL, 2);
    buttons->Add(none, 0, wxALL, 2);
    all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAll(true); });
    none->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAll(false); });
    list = new wxCheckedListCtrl(b, wxID_ANY, wxDefaultPosition, wxSize(400, 200),
                                 wxLC_REPORT | wxLC_NO_HEADER | wxSUNKEN_BORDER);
    list->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT, 360);
    for (const SZK_LOCAL::StatusItem& s : SZK_LOCAL::kStatuses)
        list->InsertItem(list->GetItemCount(), _(s.caption));
    list->Check(0, true);
    // Tall enough for every status, none scrolled out of view.
    wxRect last;
    // GetBottom is the last pixel row inside the item, hence the + 1. A bottom of 229 asks for 230
    // plus the borders; 180 with borders of 4 gives 185, so 200 stands. Without a usable rectangle
    // the minimum is not set here.
    if (list->GetItemRect(list->GetItemCount() - 1, last) && last.GetBottom() > 0)
        list->SetMinSize(wxSize(400, std::max(200, last.GetBottom() + 1 + list->GetWindowBorderSize().y)));
    box->Add(buttons, 0);
    box->Add(list, 1, wxEXPAND | wxALL, 2);
    SetSizerAndFit(box);
}

void TPRapStatusy::SelectAll(bool tick)
{
    list->CheckAll(tick);
}

bool TPRapStatusy::CheckStatuses() const
{
    if (list->GetCheckedCount() > 0)
        return true;
    // The message box wants a non-const parent; the panel itself is not changed.
    wxMessageBox(_(L"Nie zaznaczono żadnego statusu"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                 const_cast<TPRapStatusy*>(this));
    return false;
}

wxString TPRapStatusy::GetStatusesXml() const
{
    wxString out = "<STATUSY>";
    // With nothing ticked the result is an empty STATUSY element.
    for (long i = 0; i < list->GetItemCount(); ++i)
    {
        if (list->IsChecked(i))
            out += FormatCommand("<STATUS ID=\"%ld\" />", Code(SZK_LOCAL::kStatuses[i].status));
    }
    return out + "</STATUSY>";
}
} // namespace szk
