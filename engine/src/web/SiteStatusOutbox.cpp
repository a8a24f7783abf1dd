/*
 * Turns a status change into an outbox message and delivers it to the web site once the write is
 * committed. QueueSiteStatus stores the notice and registers a step after the commit; that step
 * has the outbox deliver it through SiteStatusSender, then reads the stored state back to word the
 * answer. Notices left waiting go out again through SendWaitingSiteStatuses.
 */
#include "web/SiteStatusOutbox.h"

#include "core/HandlerSupport.h"
#include "core/Outbox.h"
#include "web/SiteSettings.h"
#include "web/WebSite.h"

#include <memory>

namespace szk::engine::web
{
namespace
{
namespace SZK_LOCAL
{
constexpr const char* kKind = "WWW_STATUS";
constexpr const char* kRefusal = "Serwis WWW: ";

// A notice's recipient keeps the site, the status and the learner as
// "site|status|learner"; its element is the enrolment's id on the site.
struct Notice
{
    std::int64_t site = 0, status = 0, learner = 0;
};

std::string DataOf(const Notice& n)
{
    // Site 2, status 3 and learner 15 give "2|3|15"; NoticeOf reads the same order back.
    return std::to_string(n.site) + "|" + std::to_string(n.status) + "|" + std::to_string(n.learner);
}

Notice NoticeOf(const std::string& data)
{
    Notice n;
    const std::size_t first = data.find('|');
    const std::size_t second = first == std::string::npos ? first : data.find('|', first + 1);
    // If a separator is missing or a part is no whole number, the half-filled notice is dropped
    // for one with site 0, which deliver refuses.
    if (second == std::string::npos || !ParseStrictInteger(data.substr(0, first), n.site) ||
        !ParseStrictInteger(data.substr(first + 1, second - first - 1), n.status) ||
        !ParseStrictInteger(data.substr(second + 1), n.learner))
        return {};
    return n;
}

class SiteStatusSender : public OutboxSender
{
public:
    OutboxOutcome deliver(const OutboxItem& item) override
    {
        const Notice n = NoticeOf(item.data);
        if (n.site != 1 && n.site != 2)
            return {OutboxOutcome::Refused, "Nieznany adres serwisu WWW", {}};
        try
        {
            WebSite site(settings_, static_cast<int>(n.site));
            site.ChangeStatus(item.element, static_cast<int>(n.status), n.learner);
            return {OutboxOutcome::Delivered, "Status zmieniony na stronie WWW", {}};
        }
        catch (const WebError& e)
        {
            // The site's own refusal stands; a site out of reach is asked later.
            const std::string why = e.what();
            // Only the start of the text tells the two cases apart, so kRefusal has to match what
            // the site class writes; otherwise a refusal would be retried as Later.
            return {why.starts_with(kRefusal) ? OutboxOutcome::Refused : OutboxOutcome::Later, why, {}};
        }
    }

private:
    // Copied once when the sender is made, so its items all go with the same settings.
    const WebSettings settings_ = CurrentSiteSettings();
};

std::unique_ptr<OutboxSender> Open(Context&, const OutboxMessage&)
{
    return std::make_unique<SiteStatusSender>();
}

const OutboxKindRegistrar kRegistrar({kKind, &Open});

// Why the site was not told of the message's notice; empty when it was.
std::string NotToldWhy(Context& ctx, const std::string& key)
{
    Query q(ctx, "SELECT STAN, WYNIK FROM SZK_DO_WYSLANIA WHERE KLUCZ = ?");
    q.bind(1, key);
    // No row for the key counts as told, like a delivered one.
    if (!q.step() || q.integer(0) == Outbox::kDelivered)
        return {};
    if (q.integer(0) == Outbox::kRefused)
        return "Strona WWW nie przyjęła zmiany statusu zapisu: " + q.text(1);
    return "Nie udało się jeszcze zmienić statusu zapisu na stronie WWW (" + q.text(1) +
           "); zmiana zostanie wysłana ponownie później";
}
} // namespace SZK_LOCAL
} // namespace

void QueueSiteStatus(Context& ctx, std::int64_t site, std::int64_t webId, std::int64_t status,
                     std::int64_t learner)
{
    const std::string key = Outbox::KeyOfWrite(ctx, std::string(SZK_LOCAL::kKind) + ":" +
                                                        std::to_string(site) + ":" + std::to_string(webId));
    Outbox::Recipient r;
    r.recipient = "SRW_ADRES " + std::to_string(site);
    r.label = "Zapis " + std::to_string(webId) + " ze strony WWW";
    r.data = SZK_LOCAL::DataOf({site, status, learner});
    r.element = webId;
    // Without a queued message there is nothing to deliver, so no step is registered.
    if (!Outbox::Queue(ctx, SZK_LOCAL::kKind, key, {}, {r}))
        return;
    // The key is captured by value, since the step runs after this function has returned.
    ctx.afterCommit(
        [key](Context& c, Answer& answer)
        {
            Outbox::Deliver(c, key);
            if (const std::string why = SZK_LOCAL::NotToldWhy(c, key); !why.empty())
                answer.withDesc(why);
        });
}

void SendWaitingSiteStatuses(Context& ctx, int seconds)
{
    Outbox::ResumeWaiting(ctx, {SZK_LOCAL::kKind}, seconds);
}
} // namespace szk::engine::web
