// The pages "Powrót" goes back through, one at a time: each entry puts back
// what the main window showed before a record, group or list replaced it.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace szk
{
class PageHistory
{
public:
    using Restore = std::function<void()>;

    explicit PageHistory(std::size_t limit = 30) : limit(limit) {}

    // Keeps a way back; the oldest entry goes when the limit is reached.
    void Push(Restore restore);
    // Puts back the latest entry and drops it; false when there is none.
    bool Back();
    // Forgets every entry (another operator's session begins).
    void Clear();
    bool IsEmpty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }
    // True while an entry is being put back: the pages it shows are not kept again.
    bool IsRestoring() const { return restoring; }

    // Told whether a way back exists after every change.
    std::function<void(bool canGoBack)> onChange;

private:
    void Changed();

    std::size_t limit;
    std::vector<Restore> entries;
    bool restoring = false;
};
} // namespace szk
