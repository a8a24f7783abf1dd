// Tab on the record dialogs' pages after the first, made when first turned
// to: the page's fields in the order they had when every page was made at
// the opening, from the notebook to the dialog's buttons.
#include "core/Dictionaries.h"
#include "enrolment/TFStudent.h"
#include "enrolment/TFWychowanek.h"
#include "forms/SubjectPickerHook.h"
#include "forms/TFDaneDod1.h"
#include "people/TFMieszkaniec.h"
#include "people/TFNauczyciel.h"
#include "people/TFOpiekun.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TabWalk.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/notebook.h>
#include <wx/utils.h>

using namespace szk;
using namespace szk::test;

namespace
{
class LatePagesTabOrderTest : public RealEngineTest
{
};

// Searches depth first and returns the first notebook met, however deep it lies in nested panels,
// or null when the window has none.
wxNotebook* BookOf(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* book = wxDynamicCast(child, wxNotebook))
            return book;
        if (wxNotebook* book = BookOf(child))
            return book;
    }
    return nullptr;
}

// Focus changes and newly made pages may need several rounds of events, some of which arrive late
// from the display. Five rounds with pauses give them about a tenth of a second.
void Pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxYield();
        wxMilliSleep(20);
    }
}

// Returns a maker, not a dialog, so the table below can be built without opening a window and each
// dialog comes into being only when its turn comes.
template <typename Dialog> std::function<std::unique_ptr<wxDialog>()> Make()
{
    return [] { return std::make_unique<Dialog>(nullptr); };
}
} // namespace

TEST_F(LatePagesTabOrderTest, TabTakesATurnedToPagesFieldsInTheirOrder)
{
    ASSERT_TRUE(LoadDictionaries());
    const std::string buttons = " | button:OK | button:Anuluj";
    // Adding a taught subject is greyed without the subject picker.
    const std::string taughtAdd = SubjectPickerHook() ? "button:Dodaj | " : "";
    // This list and the next one end with a separator, while the buttons' text begins with one.
    // What stands between them must therefore carry none at its end.
    const std::string guardian = "O_IMIE | O_IMIE2 | O_NAZWISKO | O_ULICA | O_KOD | O_MIEJSCOWOSC | O_INNE | "
                                 "O_WOJEWODZTWO | ";
    const std::string mother = "M_IMIE | M_IMIE2 | M_NAZWISKO | M_ULICA | M_KOD | M_MIEJSCOWOSC | M_INNE | "
                               "M_WOJEWODZTWO | ";
    const struct
    {
        const char* dialog;
        std::function<std::unique_ptr<wxDialog>()> make;
        // Counted from zero, so 1 is the second page, the first of those made late.
        size_t page;
        // The whole walk joined by bars: field names where a control has one, otherwise its kind
        // and label, as in "button:OK".
        std::string expected;
    } cases[] = {
        {"pupil", Make<TFStudent>(), 1,
         "notebook | ZAKLAD_PRACY | ZP_ULICA | ZP_KOD | ZP_MIEJSCOWOSC | ZP_INNE | ZP_WOJEWODZTWO | "
         "ZP_TELEFON | "
         "STANOWISKO | E_MAIL | text:" +
             buttons},
        {"ward", Make<TFWychowanek>(), 1, "notebook | E_MAIL | text:" + buttons},
        {"guardian", Make<TFOpiekun>(), 1, "notebook | E_MAIL | text:" + buttons},
        {"resident", Make<TFMieszkaniec>(), 1,
         "notebook | E_MAIL | text: | " + guardian +
             "O_DOKUMENT | O_TELEFON | O_TEL_KOM | O_WYS_SMS | O_E_MAIL | O_WYS_MAIL | " + mother +
             "M_DOKUMENT | M_TELEFON | M_TEL_KOM | M_WYS_SMS | M_E_MAIL | M_WYS_MAIL | UBEZPIECZENIE | "
             "POWIADOMIC" +
             buttons},
        {"teacher", Make<TFNauczyciel>(), 1,
         "notebook | E_MAIL | WYS_MAIL | ZP_MAIL | ZATRUDNIENIE | STOPIEN_AWANSU | EGZAMINATOR | "
         "listBox:Nauczane przedmioty | listBox:Nauczane przedmioty | " +
             taughtAdd +
             "button:Usuń | DODATKOWE_KWAL | "
             "ZGODA_WIZERUNEK" +
             buttons},
        {"teacher", Make<TFNauczyciel>(), 2, "notebook | button: | button: | listBox:" + buttons},
        {"additional data", Make<TFDaneDod1>(), 1,
         "notebook | " + guardian + "O_TELEFON | O_TEL_KOM | O_WYS_SMS | O_E_MAIL | O_WYS_MAIL | " + mother +
             "M_TELEFON | M_TEL_KOM | M_WYS_SMS | M_E_MAIL | M_WYS_MAIL | ZAL_PROGRAMOWE | UBEZPIECZENIE | "
             "POWIADOMIC" +
             buttons},
        {"additional data", Make<TFDaneDod1>(), 2,
         "notebook | ZAWOD | EGZAMIN_TYP | KSZT_PRAKTYCZNE | SZKOLA_NIZEJ_NAZWA | SZKOLA_NIZEJ_TYP | "
         "SZKOLA_NIZEJ_ADRES | SZKOLA_NIZEJ_DATA_ROZP | SZKOLA_NIZEJ_DATA | SZKOLA_NIZEJ_UKON | WYNIK_OPINII "
         "| "
         "PRAKTYKA_MIEJSCE | text:Okres praktyki | comboBox:Okres praktyki | PRAKTYKA_DATA_OD | "
         "PRAKTYKA_DATA_DO" +
             buttons},
    };
    for (const auto& c : cases)
    {
        // Owned by the loop's body, so the dialog is gone before the next one is made, and also
        // when a skip or a failed assertion leaves the test.
        const std::unique_ptr<wxDialog> dialog = c.make();
        // Tab can only be followed in a window that has the focus, so one dialog that does not get
        // it ends the whole test as skipped.
        if (!ShowActive(*dialog))
            GTEST_SKIP() << "no input focus on this display";
        wxNotebook* book = BookOf(dialog.get());
        ASSERT_NE(book, nullptr) << c.dialog;
        // Turning to the page is what makes its controls. They must exist before the focus is set
        // on the notebook, where the expected walk begins, hence a pump after each step.
        book->SetSelection(c.page);
        Pump();
        book->SetFocus();
        Pump();
        EXPECT_EQ(Joined(TabCycle()), c.expected) << c.dialog << ", page " << c.page;
        // Takes the window off the screen so that it does not compete with the next dialog for the
        // focus.
        dialog->Hide();
    }
}
