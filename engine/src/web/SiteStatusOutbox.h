// Status changes the school's web site is told of (its status_zmien), as
// messages of the outbox (core/Outbox.h): the write that changes a status
// queues the notice, which leaves after the commit outside any transaction;
// a site that cannot be reached keeps it waiting for a later delivery (the
// next download from the site, or the resume of the scheduled tasks' run).
// Telling the site a status twice sets the same status again: a repeat is
// harmless.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>

namespace szk::engine::web
{
// In the running write: the web enrolment `webId` of site 1 or 2 gets
// `status` (with the learner made of it, 0: none) on the site after the
// commit; the command's answer then carries, as its description, why the
// site was not told yet.
void QueueSiteStatus(Context& ctx, std::int64_t site, std::int64_t webId, std::int64_t status,
                     std::int64_t learner);
// Delivers the notices still waiting (outside any transaction), for at
// most about `seconds`.
void SendWaitingSiteStatuses(Context& ctx, int seconds);
} // namespace szk::engine::web
