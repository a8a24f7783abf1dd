/*
 * Hooks GLib's structured log writer and copies warnings and criticals into the living collectors.
 * The collectors form a linked stack through active and outer, and Write walks it from the
 * innermost outwards. The writer stays installed once set; with no collector alive it only passes
 * messages on.
 */
#include "tests/support/GtkWarnings.h"
#include <dlfcn.h>

namespace szk::test
{
GtkWarnings::GtkWarnings()
{
    // A static local runs Install once per process; later collectors reuse its result.
    static const bool installed = Install();
    ready = installed;
    outer = active;
    active = this;
}

GtkWarnings::~GtkWarnings()
{
    // Collectors must end in the reverse order of their making, as scoped objects do, or active
    // would point to the wrong one.
    active = outer;
}

bool GtkWarnings::Install()
{
    using SetWriter = void (*)(Writer, void*, void (*)(void*));
    auto set = reinterpret_cast<SetWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
    passOn = reinterpret_cast<Writer>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
    // Both functions must be found before the writer is set, because Write calls passOn for every
    // message.
    if (!set || !passOn)
        return false;
    set(&Write, nullptr, nullptr);
    return true;
}

int GtkWarnings::Write(int level, const Field* fields, std::size_t count, void* data)
{
    // G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING
    if (active && (level & ((1 << 3) | (1 << 4))))
    {
        std::string text;
        std::string domain;
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::string key = fields[i].key;
            // GLib marks a null-terminated string with length -1; a field with an explicit length
            // may lack the terminator and is skipped.
            if (fields[i].length >= 0)
                continue;
            if (key == "MESSAGE")
                text = static_cast<const char*>(fields[i].value);
            else if (key == "GLIB_DOMAIN")
                domain = static_cast<const char*>(fields[i].value);
        }
        for (GtkWarnings* collector = active; collector; collector = collector->outer)
        {
            // Text and domain are pushed together, so the same index in both vectors belongs to
            // one message.
            collector->seen.push_back(text);
            collector->domains.push_back(domain);
        }
    }
    return passOn(level, fields, count, data);
}
} // namespace szk::test
