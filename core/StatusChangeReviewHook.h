// What follows a learner's status change once the record is shown again:
// the finance folder offers the learner's instalment schedule there. The
// enrolment folder calls it; nothing happens while no folder set it.
#pragma once
#include "core/LateBound.h"

namespace szk
{
class MainWindowHost;

using StatusChangeReview = LateBound<void(MainWindowHost& host, long clientId)>;

StatusChangeReview& StatusChangeReviewHook();
// Runs the review when one is set.
void ReviewAfterStatusChange(MainWindowHost& host, long clientId);
} // namespace szk
