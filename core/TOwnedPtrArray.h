// Array that owns the objects its entries point to: removing an entry or
// clearing the array destroys them.
#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace szk
{
template <typename T> class TOwnedPtrArray
{
public:
    using Items = std::vector<std::unique_ptr<T>>;

    TOwnedPtrArray() = default;
    TOwnedPtrArray(const TOwnedPtrArray&) = delete;
    TOwnedPtrArray& operator=(const TOwnedPtrArray&) = delete;
    TOwnedPtrArray(TOwnedPtrArray&&) = default;
    TOwnedPtrArray& operator=(TOwnedPtrArray&&) = default;

    size_t GetCount() const { return items.size(); }
    bool IsEmpty() const { return items.empty(); }
    T* Item(size_t i) const { return items[i].get(); }
    T* operator[](size_t i) const { return items[i].get(); }
    T* Last() const { return items.back().get(); }

    void Add(T* item) { items.emplace_back(item); }
    void Add(std::unique_ptr<T> item) { items.push_back(std::move(item)); }
    void Insert(T* item, size_t at) { items.emplace(items.begin() + at, item); }
    // Destroys the entry's object.
    void RemoveAt(size_t i) { items.erase(items.begin() + i); }
    // Removes the entry and hands its object to the caller.
    T* Detach(size_t i)
    {
        T* item = items[i].release();
        items.erase(items.begin() + i);
        return item;
    }
    void Clear() { items.clear(); }
    void Swap(size_t i, size_t j) { std::swap(items[i], items[j]); }
    void Reserve(size_t n) { items.reserve(n); }

    Items& GetItems() { return items; }
    const Items& GetItems() const { return items; }
    typename Items::iterator begin() { return items.begin(); }
    typename Items::iterator end() { return items.end(); }
    typename Items::const_iterator begin() const { return items.begin(); }
    typename Items::const_iterator end() const { return items.end(); }

private:
    Items items;
};
} // namespace szk
