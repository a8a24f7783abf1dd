// GLib's warnings and criticals seen while a test runs.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace szk::test
{
// GLib's warnings and criticals (the toolkit logs them structured),
// collected while one of these lives and passed on to the default writer.
// GLib takes one writer per process: it is installed once, looked up in the
// running process as the toolkit loaded it. Collectors nest: each living one
// sees what is logged.
class GtkWarnings
{
public:
    GtkWarnings();
    ~GtkWarnings();
    GtkWarnings(const GtkWarnings&) = delete;
    GtkWarnings& operator=(const GtkWarnings&) = delete;
    bool Ready() const { return ready; }
    std::vector<std::string> seen;
    // The log domain of each ("Gtk", "GLib-GObject", ...).
    std::vector<std::string> domains;

    struct Field
    {
        const char* key;
        const void* value;
        long length;
    };

private:
    using Writer = int (*)(int, const Field*, std::size_t, void*);
    static bool Install();
    static int Write(int level, const Field* fields, std::size_t count, void* data);
    static inline GtkWarnings* active = nullptr;
    static inline Writer passOn = nullptr;
    GtkWarnings* outer = nullptr;
    bool ready = false;
};
} // namespace szk::test
