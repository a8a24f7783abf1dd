/*
 * Keeps one late-bound review in a function-local static, made on first use, and calls it only
 * when set.
 */
#include "core/StatusChangeReviewHook.h"

namespace szk
{
StatusChangeReview& StatusChangeReviewHook()
{
    static StatusChangeReview review("StatusChangeReview");
    return review;
}

void ReviewAfterStatusChange(MainWindowHost& host, long clientId)
{
    if (StatusChangeReviewHook().IsSet())
        StatusChangeReviewHook()(host, clientId);
}
} // namespace szk
