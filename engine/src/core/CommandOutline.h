// The elements of the running command as the check of its text walked them:
// their names, their element children in order, each one's first attribute
// and the root's attributes. Reading the command in the dispatch and the
// handlers takes them from here instead of stepping through the parser's
// nodes one call at a time. Kept for a command of a few elements; a node not
// outlined (another document, a larger command) is read through the parser.
#pragma once

#include "core/PugiPointers.h"

#include <pugixml.hpp>

#include <array>
#include <bit>
#include <span>

namespace szk::engine
{

class CommandOutline
{
public:
    static constexpr int kMaxElements = 32;
    static constexpr int kMaxRootAttributes = 8;
    static constexpr int kNone = -1;

    struct Element
    {
        const void* node = nullptr;
        const char* name = "";
        const char* firstName = ""; // of its first attribute, "" when none
        const void* first = nullptr;
        int depth = 0; // the root's is 0
        pugi::xml_node handle() const { return std::bit_cast<pugi::xml_node>(node); }
        // The first attribute's value (it has one).
        const char* firstValue() const { return std::bit_cast<pugi::xml_attribute>(first).value(); }
    };
    struct Attribute
    {
        const char* name = "";
        const void* attr = nullptr;
        const char* value() const { return std::bit_cast<pugi::xml_attribute>(attr).value(); }
    };

    // This thread's outline of the command it runs (commands run one at a
    // time on a thread).
    static CommandOutline& running();

    // Starts an outline while the check walks the command; the walk notes
    // each element in document order with its depth, then its first
    // attribute and the root's attributes.
    void begin()
    {
        ready_ = false;
        full_ = false;
        count_ = 0;
        rootAttributeCount_ = 0;
    }
    void element(const pugi::xml_node& node, const char* name, int depth)
    {
        if (count_ < kMaxElements)
            elements_[static_cast<std::size_t>(count_++)] = {PugiPointer(node), name, "", nullptr, depth};
        else
            full_ = true;
    }
    void firstAttribute(const pugi::xml_attribute& a, const char* name)
    {
        if (!full_)
        {
            Element& e = elements_[static_cast<std::size_t>(count_ - 1)];
            e.firstName = name;
            e.first = PugiPointer(a);
        }
    }
    void rootAttribute(const pugi::xml_attribute& a, const char* name)
    {
        if (rootAttributeCount_ < kMaxRootAttributes)
            rootAttributes_[static_cast<std::size_t>(rootAttributeCount_)] = {name, PugiPointer(a)};
        ++rootAttributeCount_;
    }
    // The walk ended with the command accepted: the outline may be read.
    void finish() { ready_ = !full_ && count_ > 0; }
    // Nothing outlined (the command ended, or its nodes changed).
    void clear() { ready_ = false; }

    // The element's index, kNone when it is not outlined.
    int find(const pugi::xml_node& node) const
    {
        if (!ready_)
            return kNone;
        const void* const p = PugiPointer(node);
        for (int i = 0; i < count_; ++i)
            if (elements_[static_cast<std::size_t>(i)].node == p)
                return i;
        return kNone;
    }
    const Element& at(int i) const { return elements_[static_cast<std::size_t>(i)]; }
    // The first element child of element i and the next element sibling
    // of child i, kNone when none.
    int firstChild(int i) const
    {
        return i + 1 < count_ && at(i + 1).depth == at(i).depth + 1 ? i + 1 : kNone;
    }
    int next(int i) const
    {
        for (int j = i + 1; j < count_; ++j)
            if (at(j).depth <= at(i).depth)
                return at(j).depth == at(i).depth ? j : kNone;
        return kNone;
    }
    // The root's attributes when node is the outlined root and all of them
    // were noted; false otherwise.
    bool rootAttributes(const pugi::xml_node& node, std::span<const Attribute>& out) const
    {
        if (!ready_ || rootAttributeCount_ > kMaxRootAttributes || elements_[0].node != PugiPointer(node))
            return false;
        out =
            std::span<const Attribute>(rootAttributes_.data(), static_cast<std::size_t>(rootAttributeCount_));
        return true;
    }

private:
    std::array<Element, kMaxElements> elements_{};
    std::array<Attribute, kMaxRootAttributes> rootAttributes_{};
    int count_ = 0;
    int rootAttributeCount_ = 0; // more than kMaxRootAttributes: not all noted
    bool ready_ = false;
    bool full_ = false; // the command has more elements than are kept
};

// Calls f(name, value) for each attribute of the node in order until f
// returns false; value() is the attribute's value. The outlined root's are
// read from the outline.
template <class F> void EachAttribute(const pugi::xml_node& node, F&& f)
{
    std::span<const CommandOutline::Attribute> kept;
    if (CommandOutline::running().rootAttributes(node, kept))
    {
        for (const CommandOutline::Attribute& a : kept)
            if (!f(a.name, [&a] { return a.value(); }))
                return;
        return;
    }
    for (pugi::xml_attribute a = node.first_attribute(); Present(a); a = a.next_attribute())
        if (!f(a.name(), [&a] { return a.value(); }))
            return;
}

} // namespace szk::engine
