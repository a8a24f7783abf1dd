// The lists a new user walks through from the main window, on the real
// engine: their headers are captions, never the engine's field names, each
// caption is shown whole, codes read as their meaning and every date reads
// in the operator's date format, whichever it is.
#include "controls/SessionDatePicker.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneHist.h"
#include "forms/TFDaneHistLista.h"
#include "forms/TFOrganyProwadzace.h"
#include "forms/TFOsoba.h"
#include "forms/TFWychowanekPolaczenie.h"
#include "forms/TPDaneFirma.h"
#include "forms/TPListaJednostek.h"
#include "lists/IPLista.h"
#include "lists/TFWybOpiekunPelny.h"
#include "lists/TListaToolBar.h"
#include "people/TFKontrahenci.h"
#include "people/TFKontrahent.h"
#include "people/TFNauczycielListaRap.h"
#include "people/TFOpiekun.h"
#include "people/TFOpiekunLista.h"
#include "school/TFGrupyEdycja.h"
#include "school/TFJednostka.h"
#include "school/TFJednostkaHist.h"
#include "school/TFJednostkaHistLista.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "shell/TPListWindow.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonDataVersion.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/regex.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// What one list shows: its captions after "L.p." and the fields of its
// dates (each must show at least one).
struct ListShown
{
    // Goes into the failure trace of each check made on this list, so a failure inside the shared
    // checking function tells which list it came from.
    const char* name;
    // Compared as a whole and in order with the list's columns from index 1 on, so a missing,
    // extra or moved column fails as well as a changed caption.
    std::vector<const wchar_t*> captions;
    // These are engine field names, not captions. An empty vector skips the date check and leaves
    // just the captions to be checked.
    std::vector<const char*> dateFields;
};

// Fixture that runs the real main window over the real engine. Its helpers create records by
// driving the program's own dialogs, so a test body starts with data entered much as an operator
// would enter it, and then opens lists through menu commands or the side tree.
class MainWindowListCaptionsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base set-up doesn't stop this override by itself.
        // Returning here leaves the store closed and the window pointer null, two states TearDown
        // tests for.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    // Undoes SetUp in reverse: the window goes first, while the configuration and the engine are
    // still there, then the store, then the engine. It also runs after a skipped or failed SetUp,
    // hence the two checks.
    void TearDown() override
    {
        if (main)
            test::CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    void Menu(int id)
    {
        // The event is handled before this call returns, so any modal dialog the command opens has
        // been answered by then and any page it opens can be looked up on the next line.
        wxCommandEvent menu(wxEVT_MENU, id);
        main->ProcessWindowEvent(menu);
    }
    wxWindow* CurrentPage() const
    {
        // Needs a selected page: call it after a command that opens one, since an empty notebook
        // has no selection to look up.
        return main->GetNotebook()->GetPage(main->GetNotebook()->GetSelection());
    }

    // ---- the records the lists show, made through their windows

    long NewGroup(long parent, const wxString& name)
    {
        // The dialog is filled and saved without ever being shown. Load gets 0 for a new record
        // plus the parent's id, and the group's own id is read after Save. The checks are
        // non-fatal, so an id is returned even when saving failed.
        TFKategoria group(main);
        EXPECT_TRUE(group.Load(0, parent));
        group.GetNameField()->SetValue(name);
        EXPECT_TRUE(group.Save()) << name;
        return group.GetGroupId();
    }

    long NewGuardian(const char* surname, const char* firstName)
    {
        // The lambda runs in place of the dialog's modal loop, so it has to press OK itself. A
        // dialog that refuses the OK is cancelled instead of being reported as accepted.
        wxTEST_DIALOG(Menu(CmdGuardianNew), ExpectAnswered<TFOpiekun>(
                                                [&](TFOpiekun& dialog)
                                                {
                                                    SetPersonField(dialog, "NAZWISKO", surname);
                                                    SetPersonField(dialog, "IMIE", firstName);
                                                    SetPersonField(dialog, "A_ULICA", "Polna");
                                                    SetPersonField(dialog, "A_MIEJSCOWOSC", "Radom");
                                                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                    dialog.ProcessWindowEvent(ok);
                                                    return dialog.GetReturnCode() == wxID_OK ? wxID_OK
                                                                                             : wxID_CANCEL;
                                                }));
        // The new person's id isn't returned by the dialog. It is taken from the main window's
        // current client record, which is why callers check it against 0 before using it.
        return main->GetCurrentRecord(CurrentRecord::Client);
    }
    static void SetPersonField(TFOpiekun& dialog, const char* field, const char* value)
    {
        // The cast gives null both for an unknown field and for one that isn't a text control. The
        // assertion leaves this helper alone; the caller carries on with the remaining fields.
        auto* text = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field));
        ASSERT_NE(text, nullptr) << field;
        // ChangeValue sets the text without sending a text event, unlike SetValue. The names
        // arrive as narrow strings with Polish letters, such as "Zieliński", so they are decoded
        // explicitly as UTF-8 and not by the current locale.
        text->ChangeValue(wxString::FromUTF8(value));
    }

    void AddContractor()
    {
        // Expectations are listed in the order the dialogs open. The list comes first, and its Add
        // command opens the contractor dialog while the list's own lambda is still running, so the
        // second answer is used inside the first.
        wxTEST_DIALOG(Menu(CmdContractors),
                      ExpectAnswered<TFKontrahenci>(
                          [](TFKontrahenci& list)
                          {
                              wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                              list.ProcessWindowEvent(add);
                              // Cancelling the list loses nothing, because the contractor was
                              // already saved by its own dialog.
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFKontrahent>(
                          [](TFKontrahent& dialog)
                          {
                              TPDaneFirma* company = dialog.GetCompanyPage();
                              company->GetShortNameCtrl()->SetValue("ALFA");
                              company->GetNameCtrl()->SetValue("Alfa sp. z o.o.");
                              // Keep the check digit right when changing this number: the first
                              // nine digits weighted by 6, 5, 7, 2, 3, 4, 5, 6, 7 add up to 169,
                              // and 169 mod 11 is 4, the last digit.
                              company->GetNipCtrl()->SetValue("5260250274");
                              company->GetSeatTownCtrl()->SetValue(L"Kraków");
                              company->GetSeatStreetCtrl()->SetValue(L"Długa 1");
                              return dialog.Save() ? wxID_OK : wxID_CANCEL;
                          }));
    }

    // A unit with one historical record of its data.
    void AddUnitWithHistory(long branch)
    {
        // The unit needs a school type to select, so one is written to the engine first, and its
        // id is then read back by the same group and name.
        ASSERT_TRUE(EngineExecuteWrite(
            "<PARAMETR_ZAPISZ GRUPA=\"SZKOLA_TYP\" NAZWA=\"LO\" WARTOSC_TEKST=\"Liceum\" STATUS=\"1\"/>",
            true, false));
        TEngineQuery parameter;
        ASSERT_TRUE(parameter.Execute("<PARAMETR_DANE GRUPA=\"SZKOLA_TYP\" NAZWA=\"LO\"/>"));
        const long schoolType = parameter.GetFieldLongOrZero("ID_PARAMETR");
        // SetUp loaded the dictionaries before this school type existed. They are loaded again so
        // that the type can be selected by its id in the unit dialog.
        ASSERT_TRUE(LoadDictionaries());
        Menu(CmdUnits);
        auto* page = dynamic_cast<TPListaJednostek*>(CurrentPage());
        ASSERT_NE(page, nullptr);
        // Sent to the page, not to the main window: this is the page's own command, and it opens
        // the unit dialog answered below.
        wxCommandEvent add(wxEVT_MENU, 15001);
        wxTEST_DIALOG(page->ProcessWindowEvent(add),
                      ExpectAnswered<TFJednostka>(
                          [branch, schoolType](TFJednostka& unit)
                          {
                              TPDaneFirma* company = unit.GetCompanyPage();
                              company->GetShortNameCtrl()->SetValue("LO1");
                              company->GetNameCtrl()->SetValue("Liceum Nr 1");
                              company->GetSeatTownCtrl()->SetValue("Radom");
                              company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
                              unit.SetBranch(branch);
                              unit.GetSchoolTypeCtrl()->SelectId(schoolType);
                              return unit.Save() ? wxID_OK : wxID_CANCEL;
                          }));
        // Exactly one row proves that the unit was saved and makes row 0 the right one to take the
        // id from.
        ASSERT_EQ(page->GetList()->GetItemCount(), 1);
        // The history list is used here without being shown, just to add a record. The test itself
        // opens it from the units page.
        TFJednostkaHistLista history(main);
        ASSERT_TRUE(history.LoadUnit(page->GetList()->GetIdAt(0)));
        wxTEST_DIALOG(history.Add(),
                      ExpectAnswered<TFJednostkaHist>(
                          [](TFJednostkaHist& hist)
                          {
                              hist.GetCompanyPage()->GetNameCtrl()->SetValue("Liceum dawne");
                              // Gives the history list a date to show: 01-09-1999 with the day
                              // first, 1999-09-01 with the year first.
                              hist.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Sep, 1999));
                              return hist.Save() ? wxID_OK : wxID_CANCEL;
                          }),
                      ExpectBox(L"Dane zostały zapisane", "Informacja"));
    }

    // A dated historical version of a person's data, from the side tree.
    void AddPersonHistory(long client)
    {
        // The lambda supplies just the date of the version. Without a dated version the date check
        // on this person's history list would find no date and fail.
        AddPersonDataVersion(*main, client,
                             [](TFDaneHist& hist)
                             { hist.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Sep, 2020)); });
    }

    TempConfigStore config;
    // Stays null until SetUp has got past the engine, the store and the dictionaries. The tests
    // also set its current group, resident and client directly to choose whose data a side tree
    // command opens.
    TMain* main = nullptr;
};

bool ListCaptionsIsCaption(const wxString& caption)
{
    // Acronyms are captions as they stand; an engine name has no small letter.
    if (caption == "NIP" || caption == "PESEL")
        return true;
    // One small letter is enough: "Nazwa" passes at its second letter, while "DATA_AKT" has none
    // and fails. An empty caption fails too, as the loop never runs. A new all-capitals acronym
    // must be added to the exceptions above and to those in ListCaptionsCheck.
    for (wxUniChar c : caption)
        if (wxIslower(c))
            return true;
    return false;
}

// Checks one open list against its expected captions, then its date cells against the date format
// in force at the time of the call. A failed assertion ends this function but not the dialog
// lambda that called it.
void ListCaptionsCheck(wxXmlListCtrl* list, const ListShown& shown)
{
    SCOPED_TRACE(shown.name);
    ASSERT_NE(list, nullptr);
    std::vector<wxString> captions;
    for (int c = 1; c < list->GetColumnCount(); ++c)
    {
        const wxString caption = list->GetColumnCaptionAt(c);
        captions.push_back(caption);
        EXPECT_TRUE(ListCaptionsIsCaption(caption)) << caption;
        // Recordset columns count from 1, so the last index is included. This comparison also
        // catches a field name that contains small letters and so passes the test above. The
        // acronyms are left out because a caption such as NIP may rightly equal its field's name.
        for (int n = 1; n <= list->GetRecordset()->GetColumnCount(); ++n)
            if (caption != "NIP" && caption != "PESEL")
                EXPECT_NE(caption, list->GetRecordset()->GetColumnName(n, TFieldNameKind::Original));
        // The column must be at least 8 pixels wider than the caption's text: a caption measuring
        // 60 needs a column of 68 or more.
        EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(caption).GetWidth() + 8) << caption;
    }
    EXPECT_EQ(captions, std::vector<wxString>(shown.captions.begin(), shown.captions.end()));

    // The pattern follows the session's format at this moment, and anything but "dd-mm-yyyy"
    // counts as year first. The anchors reject text around the date, so "2020-09-01 00:00" fails.
    // The shape is checked, not which day it is.
    const wxRegEx day(SessionDateFormat == "dd-mm-yyyy" ? "^[0-9]{2}-[0-9]{2}-[0-9]{4}$"
                                                        : "^[0-9]{4}-[0-9]{2}-[0-9]{2}$");
    for (const char* field : shown.dateFields)
    {
        const int column = list->FindColumn(field);
        // Column 0 holds the row number, so a date field has to be found at 1 or higher. Stopping
        // here avoids reading cells of a column that isn't there.
        ASSERT_GT(column, 0) << field;
        int dates = 0;
        for (long row = 0; row < list->GetItemCount(); ++row)
        {
            const wxString text = list->GetCellText(row, column);
            // A record may have no date. Blank cells are passed over, and the count after the loop
            // makes sure that an empty list or an all-blank column can't pass unnoticed.
            if (text.empty())
                continue;
            ++dates;
            EXPECT_TRUE(day.Matches(text)) << field << ": " << text;
        }
        EXPECT_GT(dates, 0) << field;
    }
}
} // namespace

TEST_F(MainWindowListCaptionsTest, ListsShowCaptionsCodeMeaningsAndOperatorDates)
{
    // Declared before the first change of date format and kept in scope until the test ends, as
    // the loop below switches the format on each pass.
    const SessionDatesScope kept(SessionDateFormat, BookingDate);
    ASSERT_TRUE(test::ChooseDateFormat(true));
    const long branch = NewGroup(0, "Liceum");
    NewGroup(branch, "1a");
    const long person = NewGuardian("Zieliński", "Marek");
    // The second guardian is there for the picker, whose search is expected to find two people.
    const long second = NewGuardian("Lis", "Anna");
    ASSERT_NE(person, 0);
    ASSERT_NE(second, 0);
    AddContractor();
    AddUnitWithHistory(branch);
    AddPersonHistory(person);

    const ListShown subgroups{
        "podgrupy",
        {L"Nazwa", L"Ścieżka", L"Jednostka nauki", L"Długość nauki", L"Rok/semestr", L"Podgrupy"},
        {}};
    const ListShown unitHistory{"jednostka-historia",
                                {L"Data aktualności", L"Zapis", L"Skrót", L"Nazwa", L"Miejscowość", L"Ulica"},
                                {"DATA_AKT"}};
    const ListShown contractors{
        "kontrahenci",
        {L"Skrót", L"Nazwa", L"Nazwa (linia 2)", L"Nazwa (linia 3)", L"NIP", L"Miejscowość", L"Ulica"},
        {}};
    const ListShown teachers{"nauczyciele",
                             {L"Nazwisko", L"Imię", L"PESEL", L"Miejscowość", L"Ulica", L"Nr domu",
                              L"Kod pocztowy", L"Telefon", L"Telefon komórkowy", L"Adres e-mail",
                              L"Data wpisu"},
                             {}};
    const ListShown proxies{"pelnomocnicy", {L"Opiekun", L"Rodzaj powiązania", L"Data wpisu"}, {}};
    const ListShown guardianPicker{
        "wybor-opiekuna",
        {L"Nazwisko", L"Imię", L"PESEL", L"Kod pocztowy", L"Miejscowość", L"Ulica", L"Nr domu"},
        {}};
    const ListShown groupData{
        "zestawienie-grup",
        {L"Nazwa", L"Typ gałęzi", L"Długość nauki", L"Jednostka nauki", L"Rok/semestr nauki",
         L"Plan nauczania", L"Lista przedmiotów", L"Lista przedmiotów klasy końcowej",
         L"Symbol księgi uczniów", L"Ilość uczniów", L"Opis", L"Semestr jesienny", L"Semestr wiosenny",
         L"Koniec roku szkolnego", L"Licznik zaświadczeń", L"Zawód SIO", L"Zawód Kestrio"},
        {}};
    const ListShown bodies{"organy", {L"Skrót", L"Nazwa", L"Miejscowość", L"Ulica"}, {}};
    const ListShown personHistory{
        "zapisy-historyczne",
        {L"Data aktualności", L"Zapis", L"Nazwisko", L"Imię", L"Miejscowość", L"Ulica"},
        {"DATA_AKT"}};

    // Both passes use the same records and the same expected captions; just the date format
    // differs. The dialogs are cancelled after checking, so the first pass leaves the data as the
    // second expects it.
    for (const bool dayFirst : {true, false})
    {
        SCOPED_TRACE(dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd");
        ASSERT_TRUE(test::ChooseDateFormat(dayFirst));

        main->currentGroupId = branch;
        wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeGroupEditSubgroups),
                      ExpectAnswered<TFGrupyEdycja>(
                          [&](TFGrupyEdycja& list)
                          {
                              ListCaptionsCheck(list.GetList(), subgroups);
                              return wxID_CANCEL;
                          }));

        Menu(CmdUnits);
        auto* units = dynamic_cast<TPListaJednostek*>(CurrentPage());
        ASSERT_NE(units, nullptr);
        // The history command works on the unit selected in the list, so the row is selected
        // before the command is sent.
        units->GetList()->SelectRow(0);
        wxCommandEvent history(wxEVT_MENU, 15025);
        wxTEST_DIALOG(units->ProcessWindowEvent(history),
                      ExpectAnswered<TFJednostkaHistLista>(
                          [&](TFJednostkaHistLista& list)
                          {
                              ListCaptionsCheck(list.GetList(), unitHistory);
                              wxXmlListCtrl* rows = list.GetList();
                              // Row 0 is the unit's current data and row 1 the version added by
                              // AddUnitWithHistory. The cells must show the words for the status,
                              // not its stored code.
                              EXPECT_EQ(rows->GetCellText(0, rows->FindColumn("STATUS")), L"Bieżący");
                              EXPECT_EQ(rows->GetCellText(1, rows->FindColumn("STATUS")), "Historyczny");
                              // The current record is still refused by its status, not its text.
                              rows->SelectRow(0);
                              // The refusal opens the message box that is listed as the second
                              // expectation, while this lambda is still running.
                              list.Edit();
                              return wxID_CANCEL;
                          }),
                      ExpectBox(L"Edycja bieżącego rekordu danych nie jest możliwa", L"Błąd"));

        wxTEST_DIALOG(Menu(CmdContractors), ExpectAnswered<TFKontrahenci>(
                                                [&](TFKontrahenci& list)
                                                {
                                                    ListCaptionsCheck(list.GetList(), contractors);
                                                    return wxID_CANCEL;
                                                }));

        wxTEST_DIALOG(Menu(CmdTeacherList), ExpectAnswered<TFNauczycielListaRap>(
                                                [](TFNauczycielListaRap& dialog)
                                                {
                                                    wxCommandEvent run(wxEVT_BUTTON,
                                                                       TFNauczycielListaRap::RunId);
                                                    dialog.ProcessWindowEvent(run);
                                                    // Passes on the code the dialog set for itself when
                                                    // Run was handled, so a refused run isn't turned
                                                    // into an accepted one. The teachers' page is looked
                                                    // up after the dialog has ended.
                                                    return dialog.GetReturnCode();
                                                }));
        auto* teacherPage = dynamic_cast<IPLista*>(CurrentPage());
        ASSERT_NE(teacherPage, nullptr);
        ListCaptionsCheck(teacherPage->GetList(), teachers);

        main->currentResidentId = person;
        // Three dialogs open inside one another: the proxies list, the link dialog opened by its
        // Add, and the guardian picker opened from the link. Each returns Cancel, so no link is
        // saved and the second pass starts from the same state.
        wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeResidentProxies),
                      ExpectAnswered<TFOpiekunLista>(
                          [&](TFOpiekunLista& list)
                          {
                              ListCaptionsCheck(list.GetList(), proxies);
                              wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                              list.ProcessWindowEvent(add);
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFWychowanekPolaczenie>(
                          [](TFWychowanekPolaczenie& link)
                          {
                              wxCommandEvent choose(wxEVT_BUTTON, TFWychowanekPolaczenie::ChooseGuardianId);
                              link.ProcessWindowEvent(choose);
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFWybOpiekunPelny>(
                          [&](TFWybOpiekunPelny& picker)
                          {
                              EXPECT_TRUE(picker.Search());
                              // No search criteria are set here, so the count covers both
                              // guardians created at the start. Creating another guardian in this
                              // test means raising it.
                              EXPECT_EQ(picker.list->GetItemCount(), 2);
                              ListCaptionsCheck(picker.list, guardianPicker);
                              return wxID_CANCEL;
                          }));

        Menu(CmdGroupDataSummary);
        auto* groupPage = dynamic_cast<TPListWindow*>(CurrentPage());
        ASSERT_NE(groupPage, nullptr);
        ListCaptionsCheck(groupPage->GetList(), groupData);

        wxTEST_DIALOG(Menu(CmdAccommodationBodies), ExpectAnswered<TFOrganyProwadzace>(
                                                        [&](TFOrganyProwadzace& list)
                                                        {
                                                            ListCaptionsCheck(list.GetList(), bodies);
                                                            return wxID_CANCEL;
                                                        }));

        // Must be the first guardian: the second one was created later and was given no dated
        // version, so that person's history would show no date from this test.
        main->currentClientId = person;
        wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilDataHistory),
                      ExpectAnswered<TFDaneHistLista>(
                          [&](TFDaneHistLista& list)
                          {
                              ListCaptionsCheck(list.GetList(), personHistory);
                              return wxID_CANCEL;
                          }));
    }
}

// A new historical version of a person's data, its surname typed: Escape
// asks first, "Nie" keeps it with what was typed, "Tak" drops it unsaved.
TEST_F(MainWindowListCaptionsTest, EscapeAsksBeforeDroppingATypedHistoricalVersion)
{
    const long person = NewGuardian("Zieliński", "Marek");
    ASSERT_NE(person, 0);
    main->currentClientId = person;
    const wxString question = L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?";
    // Returns whether the dialog is still open after Escape. The dialog is shown first because its
    // modal loop is replaced by the lambda; otherwise it would count as hidden whatever the key
    // did.
    const auto escape = [](TFDaneHist& hist)
    {
        hist.Show();
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&hist);
        hist.ProcessWindowEvent(key);
        return hist.IsShown();
    };
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreePupilDataHistory),
                  ExpectAnswered<TFDaneHistLista>(
                      [](TFDaneHistLista& list)
                      {
                          wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                          list.ProcessWindowEvent(add);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDaneHist>(
                      [&](TFDaneHist& hist)
                      {
                          auto* surname =
                              wxDynamicCast(hist.GetPersonPanel()->FindField("NAZWISKO"), wxTextCtrl);
                          // SetValue sends a text event, as typing does, whereas ChangeValue would
                          // change the text silently.
                          surname->SetValue(L"Zielińska");
                          // This inner hook answers the question box while the outer hook is still
                          // answering the dialog. With "Nie" the dialog must stay shown, and the
                          // next line checks that the typed surname is still in it.
                          wxTEST_DIALOG(EXPECT_TRUE(escape(hist)), BoxStartingWith(question, wxID_NO));
                          EXPECT_EQ(surname->GetValue(), L"Zielińska");
                          // The same key again on the same dialog, now answered "Tak": the dialog
                          // must be hidden.
                          wxTEST_DIALOG(EXPECT_FALSE(escape(hist)), BoxStartingWith(question, wxID_YES));
                          return int(wxID_CANCEL);
                      }));
    // Asks the engine itself, so a version saved on closing would be noticed. The person was
    // created as "Zieliński", so a single row with the typed surname could come just from the
    // dropped version. The count is compared as text.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Zielińska'"), "0");
}
