// Dialogs opened from the main window as the operator opens them, shown and
// laid out by the toolkit: GTK prints no warning on the way. The person
// dialogs, a refused save with its message, the operator record and the
// leavers' notification recipients with a branch's operators.
#include "commands/TTree_menu.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "forms/TWWW_PowiadomieniaKonf.h"
#include "forms/TWWW_PowiadomieniaKonf_Miasto.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <cstddef>
#include <dlfcn.h>
#include <functional>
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

// Shown as above, with something done while it is on the screen.
template <class Dialog> test::ExpectAnswered<Dialog> ShownWhile(std::function<void(Dialog&)> work)
{
    return test::ExpectAnswered<Dialog>(
        [work](Dialog& dialog)
        {
            dialog.Show();
            for (int i = 0; i < 5; ++i)
                wxTheApp->Yield(true);
            work(dialog);
            for (int i = 0; i < 5; ++i)
                wxTheApp->Yield(true);
            dialog.Hide();
            return int(wxID_CANCEL);
        });
}

class MainWindowGtkWarningsTest : public test::FreshProgramTest
{
protected:
    void ExpectNone(GtkWarnings& warnings, const char* where)
    {
        for (const std::string& warning : warnings.seen)
            ADD_FAILURE() << where << ": " << warning;
        warnings.seen.clear();
    }
};

TEST_F(MainWindowGtkWarningsTest, PupilAndTeacherDialogsOpenWithoutToolkitWarnings)
{
    GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    for (const long command : {CmdPupilNew, CmdTeacherNew, CmdResidentNew, CmdOperatorNew})
    {
        wxTEST_DIALOG(test::PickMenuCommand(*main, command), test::ExpectAnswered<wxDialog>(ShownAndClosed));
        for (const std::string& warning : warnings.seen)
            ADD_FAILURE() << command << ": " << warning;
        warnings.seen.clear();
    }
}

// The operator's own record from his side tree.
TEST_F(MainWindowGtkWarningsTest, OwnOperatorRecordOpensWithoutToolkitWarnings)
{
    GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    test::PickMenuCommand(*main, CmdOwnOperator);
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::ExpectAnswered<wxDialog>(ShownAndClosed));
    ExpectNone(warnings, "operator record");
}

// "OK" of a new pupil with nothing typed: refused with a message while the
// dialog stays on the screen.
TEST_F(MainWindowGtkWarningsTest, RefusedSaveShowsItsMessageWithoutToolkitWarnings)
{
    GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdPupilNew),
                  ShownWhile<wxDialog>(
                      [](wxDialog& dialog)
                      {
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          wxTEST_DIALOG(dialog.ProcessWindowEvent(ok),
                                        wxExpectModal<wxMessageDialog>(wxID_OK));
                      }));
    ExpectNone(warnings, "refused save");
}

// The leavers' window, "Ustawienia", "Konfiguracja szybkich powiadomień":
// the branches, then the operators of one.
TEST_F(MainWindowGtkWarningsTest, NotificationRecipientsOpenWithoutToolkitWarnings)
{
    ASSERT_TRUE(LoadSecondEngineLibrary());
    main->BuildCommandBars();
    TEngineQuery city;
    long cityId = 0;
    ASSERT_TRUE(city.SetId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź\" PRZESTRZEN=\"GRUPA\"/>",
                           cityId, false));
    ASSERT_TRUE(city.ExecuteWrite(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" "
                                                "ID_ELEMENT=\"0\"/><KATEGORIA ID=\"%ld\"/></KTG_LISTA>",
                                                cityId),
                                  false));
    GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    test::PickMenuCommand(*main, CmdLeavingStudents);
    auto* window =
        wxDynamicCast(wxWindow::FindWindowById(TFObsluga_odchodzacych::WindowId), TFObsluga_odchodzacych);
    ASSERT_NE(nullptr, window);
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    ExpectNone(warnings, "leavers' window");
    int listed = 0;
    wxCommandEvent recipients(wxEVT_MENU, TFObsluga_odchodzacych::RecipientsId);
    wxTEST_DIALOG(window->ProcessWindowEvent(recipients),
                  ShownWhile<TWWW_PowiadomieniaKonf>(
                      [&](TWWW_PowiadomieniaKonf& cities)
                      {
                          listed = cities.GetList()->GetItemCount();
                          cities.GetList()->SelectRow(0);
                          wxTEST_DIALOG(cities.View(), ShownWhile<TWWW_PowiadomieniaKonf_Miasto>(
                                                           [](TWWW_PowiadomieniaKonf_Miasto&) {}));
                      }));
    EXPECT_EQ(1, listed);
    ExpectNone(warnings, "notification recipients");
    window->Destroy();
}
} // namespace
} // namespace szk
