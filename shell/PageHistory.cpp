#include "shell/PageHistory.h"

namespace szk
{
void PageHistory::Push(Restore restore)
{
    if (restoring || !restore)
        return;
    if (entries.size() >= limit && !entries.empty())
        entries.erase(entries.begin());
    entries.push_back(std::move(restore));
    Changed();
}

bool PageHistory::Back()
{
    if (entries.empty())
        return false;
    Restore restore = std::move(entries.back());
    entries.pop_back();
    restoring = true;
    restore();
    restoring = false;
    Changed();
    return true;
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
