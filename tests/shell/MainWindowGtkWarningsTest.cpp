// The person dialogs opened from the main window's menu, shown and laid out
// by the toolkit: GTK prints no warning on the way.
#include "core/CommandIds.h"
#include "shell/TMain.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <cstddef>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
// GLib's warnings and criticals (the toolkit logs them structured),
// collected while one of these lives and passed on to the default writer.
// GLib takes one writer per process: it is installed once, looked up in the
// running process as the toolkit loaded it.
class GtkWarnings
{
public:
    GtkWarnings()
    {
        static const bool installed = Install();
        ready = installed;
        active = this;
    }
    ~GtkWarnings() { active = nullptr; }
    bool Ready() const { return ready; }
    std::vector<std::string> seen;

private:
    struct Field
    {
        const char* key;
        const void* value;
        long length;
    };
    using Writer = int (*)(int, const Field*, std::size_t, void*);
    static bool Install()
    {
        using SetWriter = void (*)(Writer, void*, void (*)(void*));
        auto set = reinterpret_cast<SetWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
        passOn = reinterpret_cast<Writer>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
        if (!set || !passOn)
            return false;
        set(&Write, nullptr, nullptr);
        return true;
    }
    static int Write(int level, const Field* fields, std::size_t count, void* data)
    {
        // G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING
        if (active && (level & ((1 << 3) | (1 << 4))))
        {
            std::string text;
            for (std::size_t i = 0; i < count; ++i)
                if (std::string(fields[i].key) == "MESSAGE" && fields[i].length < 0)
                    text = static_cast<const char*>(fields[i].value);
            active->seen.push_back(text);
        }
        return passOn(level, fields, count, data);
    }
    static inline GtkWarnings* active = nullptr;
    static inline Writer passOn = nullptr;
    bool ready = false;
};

// The dialog shown as the operator sees it, its layout run, then closed.
int ShownAndClosed(wxDialog& dialog)
{
    dialog.Show();
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    dialog.Hide();
    return wxID_CANCEL;
}

class MainWindowGtkWarningsTest : public test::FreshProgramTest
{
};

TEST_F(MainWindowGtkWarningsTest, PupilAndTeacherDialogsOpenWithoutToolkitWarnings)
{
    GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    for (const long command : {CmdPupilNew, CmdTeacherNew})
    {
        wxTEST_DIALOG(test::PickMenuCommand(*main, command), test::ExpectAnswered<wxDialog>(ShownAndClosed));
        for (const std::string& warning : warnings.seen)
            ADD_FAILURE() << command << ": " << warning;
        warnings.seen.clear();
    }
}
} // namespace
} // namespace szk
