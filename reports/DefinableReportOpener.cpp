#include "reports/DefinableReportOpener.h"

#include "controls/WindowHelpers.h"
#include "core/ListPageSpec.h"
#include "core/MainWindowHost.h"
#include "core/SettingsGeneration.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "forms/WindowAhead.h"
#include "reports/definable/TFRaportDef.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
template <std::size_t N> bool HoldsAny(const long (&rights)[N])
{
    return std::any_of(std::begin(rights), std::end(rights),
                       [](long right) { return SessionHoldsRight(right); });
}

// What the dialog reads while it is made (its pages follow the rights, its
// lists the dictionaries, its dates the format): one made under other
// values is not handed out.
struct MadeUnder
{
    long generation = -1;
    long operatorId = 0;
    wxString dateFormat;
    bool rightsControl = false;
    bool marketing = false, settlement = false, training = false;

    static MadeUnder Now()
    {
        return {SettingsGeneration(),
                SessionOperator.id,
                SessionDateFormat,
                RightsControl,
                SessionHoldsRight(RightDefinableReportMarketing),
                HoldsAny(RightsSettlementRead),
                HoldsAny(RightsPracticalTrainingRead)};
    }
    bool operator==(const MadeUnder& o) const
    {
        return generation == o.generation && operatorId == o.operatorId && dateFormat == o.dateFormat &&
               rightsControl == o.rightsControl && marketing == o.marketing && settlement == o.settlement &&
               training == o.training;
    }
};

// The dialog is made ahead, untouched, once the one before has closed or
// the reports' branch is shown, while the program is idle: the next opening
// only shows it (making its controls is half of an opening's time).
struct Ahead
{
    wxWeakRef<TFRaportDef> dialog;
    MadeUnder made;
    // The window it is wanted for, made in one of its idle passes.
    wxWeakRef<wxWindow> wanted;
    wxWeakRef<wxWindow> watched;
};

Ahead& DialogAhead()
{
    static Ahead ahead;
    return ahead;
}

std::unique_ptr<TFRaportDef> TakeDialog(wxWindow* parent)
{
    Ahead& ahead = DialogAhead();
    TFRaportDef* ready = ahead.dialog.get();
    ahead.dialog = nullptr;
    ahead.wanted = nullptr;
    if (ready && !ready->IsShown() && ready->GetParent() == parent && ahead.made == MadeUnder::Now())
    {
        ready->CentreOnParent(wxBOTH);
        return std::unique_ptr<TFRaportDef>(ready);
    }
    if (ready)
        ready->Destroy();
    return std::make_unique<TFRaportDef>(parent);
}

// In the owner's idle time with no modal dialog running, one window made
// ahead in each pass.
void MakeWhenIdle(wxIdleEvent& event, wxWindow* owner)
{
    event.Skip();
    Ahead& ahead = DialogAhead();
    if (ahead.wanted.get() != owner || AnyModalDialogRunning())
        return;
    if (!owner->IsShown() || wxPendingDelete.Member(owner))
        return;
    if (ahead.dialog && ahead.dialog->GetParent() == owner && ahead.made == MadeUnder::Now())
    {
        ahead.wanted = nullptr;
        return;
    }
    if (!WindowAhead::ClaimIdlePass())
    {
        event.RequestMore();
        return;
    }
    ahead.wanted = nullptr;
    if (ahead.dialog)
        ahead.dialog->Destroy();
    ahead.made = MadeUnder::Now();
    ahead.dialog = new TFRaportDef(owner);
    ahead.dialog->MeasurePages();
}

void WantDialogAhead(wxWindow* owner)
{
    Ahead& ahead = DialogAhead();
    ahead.wanted = owner;
    if (ahead.watched.get() == owner)
        return;
    ahead.watched = owner;
    owner->Bind(wxEVT_IDLE, [owner](wxIdleEvent& event) { MakeWhenIdle(event, owner); });
}

void MakeDialogAhead(wxWindow* parent)
{
    if (!parent)
        return;
    // Once the report's page has been painted.
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER,
                [timer, weak = wxWeakRef<wxWindow>(parent)](wxTimerEvent&)
                {
                    wxTheApp->CallAfter([timer] { delete timer; });
                    // Not for a window closed meanwhile.
                    if (wxWindow* owner = weak.get(); owner && !wxPendingDelete.Member(owner))
                        WantDialogAhead(owner);
                });
    timer->StartOnce(300);
}
} // namespace SZK_LOCAL
} // namespace

void RunDefinableReport(MainWindowHost& host)
{
    wxWindow* parent = host.GetHostWindow();
    std::unique_ptr<TFRaportDef> dialog = SZK_LOCAL::TakeDialog(parent);
    const bool ok = dialog->ShowModal() == wxID_OK;
    ListPageSpec page;
    if (ok)
    {
        page.caption = _("Raport");
        page.title = _("Raport definiowany");
        page.command = dialog->BuildReportCommand();
        page.header = dialog->GetFilterDescription();
        page.headerText = true;
        page.widenToCells = true;
    }
    // Freed when the program is idle: its many controls take a while.
    dialog.release()->Destroy();
    if (ok)
        host.ShowListPage(page);
    // Made after the report's page, which is shown first.
    SZK_LOCAL::MakeDialogAhead(parent);
}

void MakeDefinableReportAhead(wxWindow* parent)
{
    if (parent)
        SZK_LOCAL::WantDialogAhead(parent);
}
} // namespace szk
