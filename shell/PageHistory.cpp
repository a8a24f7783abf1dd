/*
 * Keeps a bounded stack of callbacks, runs the newest on Back and reports through onChange whether
 * one is left.
 */
#include "shell/PageHistory.h"

namespace szk
{
void PageHistory::Push(Restore restore, IsShown isShown)
{
    if (restoring || !restore)
        return;
    if (entries.size() >= limit && !entries.empty())
        entries.erase(entries.begin());
    entries.push_back({std::move(restore), std::move(isShown)});
    Changed();
}

bool PageHistory::Back()
{
    // A page the user came back to by another road is not a step back.
    while (!entries.empty() && entries.back().isShown && entries.back().isShown())
        entries.pop_back();
    if (entries.empty())
    {
        Changed();
        return false;
    }
    // Taken off the stack before it runs, so the callback never works from an entry inside the
    // vector; while restoring is set, Push ignores new pages.
    Restore restore = std::move(entries.back().restore);
    entries.pop_back();
    restoring = true;
    restore();
    restoring = false;
    Changed();
    return true;
}

void PageHistory::DropLatest()
{
    if (entries.empty())
        return;
    entries.pop_back();
    Changed();
}

void PageHistory::Clear()
{
    entries.clear();
    Changed();
}

void PageHistory::Changed()
{
    if (onChange)
        onChange(!entries.empty());
}
} // namespace szk
