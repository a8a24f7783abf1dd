// The group list printouts: the command text of every criterion, list type
// and status choice, the defaults of a new dialog, and the openers putting
// the engine's printout into the main window's current page.
#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/TSessionOperator.h"
#include "school/GroupListOpeners.h"
#include "school/TFGrupaLista.h"
#include "school/TFGrupaListaRej.h"
#include "school/TFPGrupaLista.h"
#include "school/TFPGrupaListaRej.h"
#include "shell/TMainFrame.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The criteria elements are sent even when empty, and in this order. The cases swap single
// elements by exact text, so the spelling here must match theirs.
const wxString kEmptyCriteria = "<NAZWISKO WARTOSC=\"\"/><PESEL WARTOSC=\"\"/><INDEKS1 WARTOSC=\"\"/>"
                                "<INDEKS3 WARTOSC=\"\"/><DATA1 WARTOSC=\"\"/><DATA_URODZENIA WARTOSC=\"\"/>"
                                "<A_ULICA WARTOSC=\"\"/><A_MIEJSCOWOSC WARTOSC=\"\"/>"
                                "<NAZWISKO_PANIENSKIE WARTOSC=\"\"/>";
// Kind 4 belongs to the pupil list only; the register list's kinds further down leave it out.
const wxString kPupilKinds =
    "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"4\"/><TYP WARTOSC=\"6\"/><TYP "
    "WARTOSC=\"9\"/><TYP WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY>";
const wxString kActiveOnly = "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>";
// CDATA lets the HTML travel inside the XML answer unescaped; GetAnswer is expected to return it
// without the wrapper.
const wxString kPrintout = "<![CDATA[<html><body>lista</body></html>]]>";

// Fixes the date format for one test and restores the earlier one on destruction, even when an
// assertion ends the test early.
struct GroupListsSession
{
    // Initialized before the constructor body runs, so it holds the format from before the change.
    wxString dateFormat = SessionDateFormat;
    GroupListsSession() { SessionDateFormat = "dd-mm-yyyy"; }
    ~GroupListsSession() { SessionDateFormat = dateFormat; }
};

// Records the end code instead of leaving a modal loop.
template <typename Dialog> class Recorded : public Dialog
{
public:
    // A fixed date makes the commands comparable: it appears in them as DATA_AKT="13-12-2026".
    Recorded() : Dialog(nullptr) { this->datePicker->SetValue(wxDateTime(13, wxDateTime::Dec, 2026)); }
    void EndModal(int code) override { ended = code; }
    wxFlexGridSizer* StatusGrid() const { return this->statusGrid; }
    void PressOk()
    {
        // The click is handled synchronously, so the command has been sent and the end code
        // recorded by the time PressOk returns.
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(this);
        this->ProcessWindowEvent(click);
    }
    // 0 means the dialog has not ended; wxID_OK and wxID_CANCEL are both nonzero.
    int ended = 0;
};

struct GroupListsTest : ::testing::Test
{
    // Member order matters: the format is set before anything else is built, and the scope, which
    // refers to the engine, is destroyed before it.
    GroupListsSession session;
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};

    // What one press of "Ok" sends; the dialog ends with OK and keeps the page.
    template <typename Dialog> wxString SentOnOk(Dialog& dialog)
    {
        engine.Expect("STUDENT_LISTA", OkData(kPrintout));
        // The count taken before the press keeps a command from an earlier press from passing as
        // this one's; if nothing was added, the placeholder text makes the comparison fail
        // readably.
        const size_t before = engine.Commands().size();
        dialog.PressOk();
        EXPECT_EQ(dialog.ended, wxID_OK);
        EXPECT_EQ(dialog.GetAnswer(), "<html><body>lista</body></html>");
        const auto commands = engine.Commands();
        return commands.size() > before ? commands.back() : wxString("(nothing sent)");
    }
};

// Gives null for a code that is not in the table. The callers use the result directly, so they
// must pass codes the dialog has.
wxCheckBox* BoxOf(const std::vector<StatusCheckBox>& boxes, int code)
{
    for (const auto& s : boxes)
        if (s.code == code)
            return s.box;
    return nullptr;
}

std::vector<int> Ticked(const std::vector<StatusCheckBox>& boxes)
{
    // Codes come out in table order, not in the order of ticking.
    std::vector<int> codes;
    for (const auto& s : boxes)
        if (s.box->GetValue())
            codes.push_back(s.code);
    return codes;
}

// Puts the expected command together in the order the dialog writes it. Kinds, statuses and group
// are whole elements, so an empty string leaves that part out, as for a dialog without a group.
wxString PupilCommand(const wxString& criteria, const wxString& kinds, const wxString& statuses,
                      const wxString& group, int listKind)
{
    return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" DATA_AKT=\"13-12-2026\">" + criteria + kinds + statuses +
           group + wxString::Format("<RODZAJ_LISTY WARTOSC=\"%d\"/>", listKind) + "</TRANSAKCJA>";
}

// Runs the list of the dialog an opener shows, as a press of "Ok" would.
template <typename Dialog> class RunsList : public wxExpectModalBase<Dialog, RunsList<Dialog>>
{
public:
    // Without run the dialog is cancelled.
    explicit RunsList(std::function<void(Dialog&)> check, bool run = true) : check(std::move(check)), run(run)
    {
    }

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        // The check sees the dialog as the opener prepared it, before anything is sent.
        check(*dialog);
        // With run false the && stops before BuildListCommand, so a cancelled dialog sends
        // nothing. A failed command also gives wxID_CANCEL, which the opener must treat like a
        // cancel.
        return run && dialog->BuildListCommand() ? wxID_OK : wxID_CANCEL;
    }

private:
    std::function<void(Dialog&)> check;
    bool run;
};
} // namespace

TEST_F(GroupListsTest, PupilListCommandForEachCriterionAndChoice)
{
    // Every field after set has the value of an untouched dialog with group 12, so a case names
    // only what it changes. The fields are filled by position: a case that changes listKind must
    // spell out criteria and statuses too.
    struct Case
    {
        const char* name;
        std::function<void(TFGrupaLista&)> set;
        wxString criteria = kEmptyCriteria;
        wxString statuses = kActiveOnly;
        int listKind = 2;
        wxString group = "<ID_KATEGORIA WARTOSC=\"12\"/>";
    };
    // Swaps one empty element for a filled one and leaves the rest empty, which also proves that a
    // field doesn't leak into another criterion.
    const auto replace = [](const wxString& from, const wxString& to)
    {
        wxString s = kEmptyCriteria;
        s.Replace(from, to);
        return s;
    };
    const Case cases[] = {
        {"defaults", [](TFGrupaLista&) {}},
        {"surname upper-cased and escaped",
         [](TFGrupaLista& d) { d.surnameField->SetValue(L"łukasik & <syn> \"x\""); },
         replace("<NAZWISKO WARTOSC=\"\"/>",
                 L"<NAZWISKO WARTOSC=\"ŁUKASIK &amp; &lt;SYN&gt; &quot;X&quot;\"/>")},
        {"pesel", [](TFGrupaLista& d) { d.peselField->SetValue("02270803628"); },
         replace("<PESEL WARTOSC=\"\"/>", "<PESEL WARTOSC=\"02270803628\"/>")},
        {"album", [](TFGrupaLista& d) { d.albumField->SetValue("A/1<2"); },
         replace("<INDEKS1 WARTOSC=\"\"/>", "<INDEKS1 WARTOSC=\"A/1&lt;2\"/>")},
        {"book number", [](TFGrupaLista& d) { d.bookNumberField->SetValue("17"); },
         replace("<INDEKS3 WARTOSC=\"\"/>", "<INDEKS3 WARTOSC=\"17\"/>")},
        {"admission", [](TFGrupaLista& d) { d.admissionDateField->SetValue("01-09-2020"); },
         replace("<DATA1 WARTOSC=\"\"/>", "<DATA1 WARTOSC=\"01-09-2020\"/>")},
        {"birth", [](TFGrupaLista& d) { d.birthDateField->SetValue("08-07-2002"); },
         replace("<DATA_URODZENIA WARTOSC=\"\"/>", "<DATA_URODZENIA WARTOSC=\"08-07-2002\"/>")},
        {"street kept in case", [](TFGrupaLista& d) { d.streetField->SetValue(L"Długa & Krótka"); },
         replace("<A_ULICA WARTOSC=\"\"/>", L"<A_ULICA WARTOSC=\"Długa &amp; Krótka\"/>")},
        {"city", [](TFGrupaLista& d) { d.cityField->SetValue("a\"b"); },
         replace("<A_MIEJSCOWOSC WARTOSC=\"\"/>", "<A_MIEJSCOWOSC WARTOSC=\"a&quot;b\"/>")},
        {"maiden name", [](TFGrupaLista& d) { d.maidenNameField->SetValue("nowak"); },
         replace("<NAZWISKO_PANIENSKIE WARTOSC=\"\"/>", "<NAZWISKO_PANIENSKIE WARTOSC=\"nowak\"/>")},
        {"split by groups", [](TFGrupaLista& d) { d.listType->SetSelection(1); }, kEmptyCriteria, kActiveOnly,
         5},
        {"all with active: no statuses", [](TFGrupaLista& d) { d.allBox->SetValue(true); }, kEmptyCriteria,
         ""},
        {"nothing ticked: no statuses", [](TFGrupaLista& d) { BoxOf(d.statusBoxes, 1)->SetValue(false); },
         kEmptyCriteria, ""},
        {"statuses in table order",
         [](TFGrupaLista& d)
         {
             // Ticked as 13, 4, 10 on top of the default 1, yet expected as 1, 4, 10, 13: the
             // order follows the table.
             BoxOf(d.statusBoxes, 13)->SetValue(true);
             BoxOf(d.statusBoxes, 4)->SetValue(true);
             BoxOf(d.statusBoxes, 10)->SetValue(true);
         },
         kEmptyCriteria,
         "<STATUSY><STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"4\"/><STATUS WARTOSC=\"10\"/><STATUS "
         "WARTOSC=\"13\"/></STATUSY>"},
        {"no group", [](TFGrupaLista& d) { d.SetGroupId(0); }, kEmptyCriteria, kActiveOnly, 2, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no field or tick carries over.
        auto* dialog = new Recorded<TFGrupaLista>;
        dialog->SetGroupId(12);
        // InitDialog replaces the "Wszyscy" tick with "Aktywny", so it has to run before the
        // case's own changes; run afterwards, it could disturb the ticks the case has set.
        dialog->InitDialog();
        c.set(*dialog);
        EXPECT_EQ(SentOnOk(*dialog), PupilCommand(c.criteria, kPupilKinds, c.statuses, c.group, c.listKind));
        dialog->Destroy();
    }
}

TEST_F(GroupListsTest, PupilListDefaultsOnOpening)
{
    auto* dialog = new Recorded<TFGrupaLista>;
    EXPECT_EQ(dialog->GetTitle(), L"Lista uczniów");
    EXPECT_EQ(dialog->GetGroupId(), 0);
    EXPECT_EQ(dialog->GetAnswer(), "");
    // Before the showing "Wszyscy" alone; the showing ticks "Aktywny" in its place.
    EXPECT_EQ(Ticked(dialog->statusBoxes), std::vector<int>{0});
    dialog->InitDialog();
    EXPECT_EQ(Ticked(dialog->statusBoxes), std::vector<int>{1});
    // The table keeps hidden boxes too: status 14 is among the 11 but not shown.
    EXPECT_EQ(dialog->statusBoxes.size(), 11u);
    EXPECT_FALSE(BoxOf(dialog->statusBoxes, 14)->IsShown());
    EXPECT_TRUE(dialog->listType->IsEnabled());
    EXPECT_EQ(dialog->listType->GetSelection(), 0);
    EXPECT_EQ(dialog->listType->GetString(1), L"Z podziałem na grupy");
    EXPECT_EQ(dialog->peselField->GetMask(), "###########");
    // Both date masks equal the session's date format, which the fixture has set.
    EXPECT_EQ(dialog->birthDateField->GetMask(), "dd-mm-yyyy");
    EXPECT_EQ(dialog->admissionDateField->GetMask(), "dd-mm-yyyy");
    EXPECT_EQ(dialog->datePicker->GetName(), "datectrl");
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    // Only with SZK_SCREENSHOT set is the dialog really shown, without a modal loop, and saved to
    // that path.
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        dialog->Show();
        SaveWindowScreenshot(dialog, path);
        dialog->Hide();
    }

    // A fresh dialog's date is today.
    auto* fresh = new TFGrupaLista(nullptr);
    // A plain TFGrupaLista is needed here because Recorded overwrites the date. GetDateOnly drops
    // the time of day, which Today() has as midnight.
    EXPECT_EQ(fresh->datePicker->GetValue().GetDateOnly(), wxDateTime::Today());
    // The search key presses "Ok".
    wxKeyEvent f10(wxEVT_KEY_DOWN);
    // The key code is filled in by hand, and the event is only looked up in the accelerator table,
    // not dispatched.
    f10.m_keyCode = WXK_F10;
    ASSERT_NE(fresh->GetAcceleratorTable(), nullptr);
    EXPECT_EQ(fresh->GetAcceleratorTable()->GetCommand(f10), wxID_OK);
    fresh->Destroy();

    // A fixed list type stays "Łącznie".
    dialog->listType->SetSelection(1);
    dialog->DisableListType();
    EXPECT_FALSE(dialog->listType->IsEnabled());
    // Selection 1 would mean kind 5; disabling the choice brings it back to 2.
    EXPECT_EQ(dialog->GetListKind(), 2);
    dialog->Destroy();
}

TEST_F(GroupListsTest, WardListOffersWardStatusesOnly)
{
    auto* dialog = new Recorded<TFPGrupaLista>;
    EXPECT_EQ(dialog->GetTitle(), L"Lista uczniów");
    std::vector<wxString> shown;
    for (const auto& s : dialog->statusBoxes)
        if (s.box->IsShown())
            shown.push_back(s.box->GetLabel());
    // In the grid's order.
    std::vector<wxString> inGrid;
    // The cast relies on the grid holding nothing but check boxes. The hidden ones must be missing
    // from it altogether, or they would show up in this list.
    for (const wxSizerItem* item : dialog->StatusGrid()->GetChildren())
        inGrid.push_back(static_cast<wxCheckBox*>(item->GetWindow())->GetLabel());
    EXPECT_EQ(inGrid, (std::vector<wxString>{L"Aktywny", L"Zrezygnował", L"Ukończył przedszkole", L"Kandydat",
                                             L"Kandydat zrezygnował", L"Wszyscy"}));
    // As many visible boxes as grid entries, so none is visible outside the grid.
    EXPECT_EQ(shown.size(), 6u);

    // Hidden statuses are never sent, even when ticked behind the scenes.
    dialog->SetGroupId(30);
    dialog->InitDialog();
    // Status 1 is already ticked by InitDialog. Of the six added here only 8 is visible, so the
    // command carries just 1 and 8.
    for (int code : {4, 5, 7, 8, 10, 14})
        BoxOf(dialog->statusBoxes, code)->SetValue(true);
    EXPECT_EQ(SentOnOk(*dialog),
              PupilCommand(kEmptyCriteria, "<TYPY><TYP WARTOSC=\"10\"/></TYPY>",
                           "<STATUSY><STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"8\"/></STATUSY>",
                           "<ID_KATEGORIA WARTOSC=\"30\"/>", 2));
    dialog->Destroy();
}

// Unlike the pupil list, the register list puts its options in attributes of the root element,
// sends no criteria and has a single STATUS element instead of a STATUSY group.
TEST_F(GroupListsTest, RegisterListCommands)
{
    struct Case
    {
        const char* name;
        bool ward, staged, fixed, split;
        long group;
        wxString expected;
    };
    const wxString pupils = "<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/><TYP "
                            "WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY>";
    const wxString head = "<TRANSAKCJA TYP=\"STUDENT_LISTA\" DATA_AKT=\"13-12-2026\" REJESTROWA=\"1\" ";
    // The "fixed type" case selects the split as well and still expects RODZAJ_LISTY 2, while the
    // first case, without the fixing, gets 5.
    const Case cases[] = {
        {"staged, split", false, true, false, true, 12,
         head + "GEN_ETAPAMI=\"1\" RODZAJ_LISTY=\"5\">" + pupils +
             "<STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"12\"/></TRANSAKCJA>"},
        {"fixed type", false, false, true, true, 12,
         head + "GEN_ETAPAMI=\"0\" RODZAJ_LISTY=\"2\">" + pupils +
             "<STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"12\"/></TRANSAKCJA>"},
        {"no group", false, false, false, false, 0,
         head + "GEN_ETAPAMI=\"0\" RODZAJ_LISTY=\"2\">" + pupils + "<STATUS WARTOSC=\"1\"/></TRANSAKCJA>"},
        {"wards", true, true, false, false, 30,
         head + "GEN_ETAPAMI=\"1\" RODZAJ_LISTY=\"2\"><TYPY><TYP WARTOSC=\"10\"/></TYPY>"
                "<STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"30\"/></TRANSAKCJA>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The shared setters go through base, but SentOnOk needs the Recorded type for PressOk and
        // ended, so the typed pointer is kept beside it. Just one of pupil and ward is set in each
        // round.
        TFGrupaListaRej* base = nullptr;
        std::function<wxString()> send;
        Recorded<TFGrupaListaRej>* pupil = nullptr;
        Recorded<TFPGrupaListaRej>* ward = nullptr;
        if (c.ward)
            base = ward = new Recorded<TFPGrupaListaRej>;
        else
            base = pupil = new Recorded<TFGrupaListaRej>;
        EXPECT_EQ(base->GetTitle(), "Lista rejestrowa");
        EXPECT_EQ(base->GetStagedGeneration(), 0);
        base->SetGroupId(c.group);
        if (c.staged)
            base->SetStagedGeneration();
        if (c.split)
            base->listType->SetSelection(1);
        // Comes after the selection, so that fixing the type has a chosen split to override.
        if (c.fixed)
            base->DisableListType();
        // The conditional evaluates only the chosen side, so the null pointer of the other kind is
        // never used.
        EXPECT_EQ(c.ward ? SentOnOk(*ward) : SentOnOk(*pupil), c.expected);
        base->Destroy();
    }
}

TEST_F(GroupListsTest, EngineErrorKeepsTheDialogOpen)
{
    auto* dialog = new Recorded<TFGrupaLista>;
    dialog->InitDialog();
    // Only one failing answer is scripted; the retry below gets its own.
    engine.Expect("STUDENT_LISTA", ErrAnswer(L"Błąd bazy"));
    wxTEST_DIALOG(dialog->PressOk(), ExpectBox(L"Błąd bazy", L"Błąd"));
    // EndModal was not called, and the failed answer left no page behind.
    EXPECT_EQ(dialog->ended, 0);
    EXPECT_EQ(dialog->GetAnswer(), "");
    // A later try that works ends it.
    engine.Expect("STUDENT_LISTA", OkData(kPrintout));
    dialog->PressOk();
    EXPECT_EQ(dialog->ended, wxID_OK);
    dialog->Destroy();

    auto* reg = new Recorded<TFGrupaListaRej>;
    // The register dialog has its own class and command, so the error path is checked for it
    // separately.
    engine.Expect("STUDENT_LISTA", ErrAnswer(L"Błąd bazy"));
    wxTEST_DIALOG(reg->PressOk(), ExpectBox(L"Błąd bazy", L"Błąd"));
    EXPECT_EQ(reg->ended, 0);
    reg->Destroy();
}

TEST_F(GroupListsTest, OpenersShowThePrintoutInTheCurrentPage)
{
    auto* main = new TMainFrame(nullptr, wxID_ANY, L"główne");
    auto* page = new wxHtmlWindow1(main, 200);
    // The openers write to whatever page is current, so one must be set before the first call.
    main->SetCurrentPage(page);

    struct Case
    {
        const char* name;
        // All eight openers share this signature, which lets one table drive them.
        std::function<void(TMainFrame&, long)> open;
        bool ward, registerList, fixed;
    };
    const Case cases[] = {
        {"pupils", &ShowPupilList, false, false, false},
        {"pupils fixed", &ShowPupilListFixedType, false, false, true},
        {"wards", &ShowWardList, true, false, false},
        {"wards fixed", &ShowWardListFixedType, true, false, true},
        {"register", &ShowRegisterList, false, true, false},
        {"register fixed", &ShowRegisterListFixedType, false, true, true},
        {"ward register", &ShowWardRegisterList, true, true, false},
        {"ward register fixed", &ShowWardRegisterListFixedType, true, true, true},
    };
    // Raised before use, so the eight cases get groups 41 to 48. Each page text carries its number
    // and can't be mistaken for the previous case's.
    long group = 40;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ++group;
        const wxString html = wxString::Format("<html><body>lista %ld</body></html>", group);
        // The answer is tied to the group element, so it is given only to a command that carries
        // the number passed to the opener.
        engine.Expect(wxString::Format("<ID_KATEGORIA WARTOSC=\"%ld\"/>", group),
                      OkData("<![CDATA[" + html + "]]>"));
        // Takes the type box and group as arguments because the two dialog families are checked
        // through their common wxDialog base.
        auto checkCommon = [&](wxDialog& d, wxRadioBox* listType, long gotGroup)
        {
            EXPECT_EQ(d.GetParent(), main);
            EXPECT_EQ(gotGroup, group);
            EXPECT_EQ(listType->IsEnabled(), !c.fixed);
        };
        if (!c.registerList)
        {
            // Expecting the base class covers the ward dialog too, since it derives from it; the
            // dynamic_cast inside then tells which one was opened.
            wxTEST_DIALOG(c.open(*main, group), RunsList<TFGrupaLista>(
                                                    [&](TFGrupaLista& d)
                                                    {
                                                        checkCommon(d, d.listType, d.GetGroupId());
                                                        EXPECT_EQ(dynamic_cast<TFPGrupaLista*>(&d) != nullptr,
                                                                  c.ward);
                                                    }));
        }
        else
        {
            wxTEST_DIALOG(c.open(*main, group),
                          RunsList<TFGrupaListaRej>(
                              [&](TFGrupaListaRej& d)
                              {
                                  checkCommon(d, d.listType, d.GetGroupId());
                                  // Staged generation is on for the openers with a free list type
                                  // and off for the fixed ones.
                                  EXPECT_EQ(d.GetStagedGeneration(), c.fixed ? 0 : 1);
                                  EXPECT_EQ(dynamic_cast<TFPGrupaListaRej*>(&d) != nullptr, c.ward);
                              }));
        }
        EXPECT_EQ(main->GetCurrentPage()->GetHtml(), html);
    }
    // Every scripted answer was used, so each opener sent its command.
    EXPECT_TRUE(engine.ScriptDone());

    // Cancelled or failed: the page stays as it was.
    wxTEST_DIALOG(ShowPupilList(*main, 7), RunsList<TFGrupaLista>([](TFGrupaLista&) {}, false));
    // Scripted only after the cancelled dialog, which must send nothing and so needs no answer.
    engine.Expect("STUDENT_LISTA", ErrAnswer(L"Błąd bazy"));
    wxTEST_DIALOG(ShowRegisterList(*main, 7), RunsList<TFGrupaListaRej>([](TFGrupaListaRej&) {}),
                  ExpectBox(L"Błąd bazy", L"Błąd"));
    // Group 48 was the last successful case; neither the cancel nor the engine error has replaced
    // its page.
    EXPECT_EQ(main->GetCurrentPage()->GetHtml(), "<html><body>lista 48</body></html>");
    main->SetCurrentPage(nullptr);
    main->Destroy();
}
