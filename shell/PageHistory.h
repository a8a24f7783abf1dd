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
    // True while the window shows the entry's page already.
    using IsShown = std::function<bool()>;

    explicit PageHistory(std::size_t limit = 30) : limit(limit) {}

    // Keeps a way back; the oldest entry goes when the limit is reached.
    void Push(Restore restore, IsShown isShown = nullptr);
    // Puts back the latest entry whose page is not the one shown, dropping it
    // and the entries above it; false when there is none.
    bool Back();
    // Forgets the latest entry without putting it back.
    void DropLatest();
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
    struct Entry
    {
        Restore restore;
        IsShown isShown;
    };
    std::vector<Entry> entries;
    bool restoring = false;
};
} // namespace szk
