// The cost-document report: its command's attribute tail, date checks and
// page presets as tables, and "Finanse/Dokumenty kosztowe-raport" in the real
// main window showing the report on the page its kind needs.
#include "controls/wxXmlComboBox.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "finance/costreport/CostReportRules.h"
#include "finance/costreport/TFDokKosztRaport.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
// The tail is compared as one string, so the order of the attributes counts as much as their
// values. A chosen city or type goes out as a single ID_KATEGORIA or ID_PARAMETR; with none chosen
// the whole allowed list goes out instead.
TEST(CostReportRulesTest, AttributeTailFollowsTheChoices)
{
    // Both filled-in cases start from these values. The summary copies them and then picks city 12
    // and type 4, which shows that a single choice replaces "12,7" and "3,4" rather than being
    // added to them.
    TCostReportChoices defaults;
    defaults.cityIds = "12,7";
    defaults.allowedTypeIds = "3,4";
    defaults.author = 5;
    TCostReportChoices summary = defaults;
    summary.kind = TCostReportKind::GroupSummary;
    summary.city = 12;
    summary.type = 4;
    summary.typeGroup = 9;
    // Cleared because the copy brought 5 along. A zero author leaves ID_OPERATOR out, while a zero
    // organ or contractor is still written, as ID_KLIENT_WN="0" and ID_KLIENT_MA="0".
    summary.author = 0;
    summary.organ = 2;
    summary.contractor = 8;
    TCostReportChoices noTypes;
    noTypes.cityIds = "-1";
    const struct
    {
        // A reference, so the table only points at the three locals above, which have to outlive
        // the loop.
        const TCostReportChoices& choices;
        const char* tail;
    } cases[] = {
        {defaults, "LISTA_KATEGORII=\"12,7\" LISTA_PARAMETROW=\"3,4\" ID_OPERATOR=\"5\" ID_KLIENT_WN=\"0\" "
                   "ID_KLIENT_MA=\"0\" KOLEJNOSC=\"DATA\" "},
        {summary,
         "TYP_RAPORTU=\"GRUPY\" ID_KATEGORIA=\"12\" ID_PARAMETR=\"4\" TYP_GRUPA=\"9\" ID_KLIENT_WN=\"2\" "
         "ID_KLIENT_MA=\"8\" KOLEJNOSC=\"DATA\" "},
        {noTypes, "LISTA_KATEGORII=\"-1\" LISTA_PARAMETROW=\"\" ID_KLIENT_WN=\"0\" ID_KLIENT_MA=\"0\" "
                  "KOLEJNOSC=\"DATA\" "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.tail), CostReportFilterAttributes(c.choices));
    // An open end of the range is sent as an empty ZAKRES_DAT_DO, not dropped, and the tail
    // follows the dates unchanged.
    EXPECT_EQ("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_RAPORT\" ZAKRES_DAT_OD=\"01.05.2026\" "
              "ZAKRES_DAT_DO=\"\" LISTA_KATEGORII=\"-1\" LISTA_PARAMETROW=\"\" ID_KLIENT_WN=\"0\" "
              "ID_KLIENT_MA=\"0\" KOLEJNOSC=\"DATA\" />",
              CostReportCommand("01.05.2026", "", noTypes));
}

TEST(CostReportRulesTest, DatesAndPagePresets)
{
    // A default wxDateTime is invalid and plays the part of a date not given.
    const wxDateTime may1(1, wxDateTime::May, 2026), may9(9, wxDateTime::May, 2026), none;
    // An empty message means the range is accepted: in order, a single day, or no dates at all. A
    // range with just one end is refused with a message naming the end that is absent.
    EXPECT_EQ("", CostReportDateError(may1, may9));
    EXPECT_EQ("", CostReportDateError(may9, may9));
    EXPECT_EQ("", CostReportDateError(none, none));
    EXPECT_EQ(L"Podaj datę końcową zakresu", CostReportDateError(may1, none));
    EXPECT_EQ(L"Podaj datę początkową zakresu", CostReportDateError(none, may9));
    EXPECT_EQ(L"Data końcowa nie może być wcześniejsza niż data początkowa", CostReportDateError(may9, may1));
    EXPECT_EQ(kCostReportPresetLandscape, CostReportPagePreset(TCostReportKind::DocumentList));
    EXPECT_EQ(kCostReportPresetPortrait, CostReportPagePreset(TCostReportKind::GroupSummary));
}
class CostReportWindowsTest : public test::FreshProgramTest
{
protected:
    void Menu(long id)
    {
        // The event is handled before this returns, so a modal dialog opened by the command runs
        // inside the call. RunReport therefore has to wrap Menu in wxTEST_DIALOG.
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }

    // The report of the kind run from the menu; the page's preset.
    int RunReport(TCostReportKind kind)
    {
        wxTEST_DIALOG(Menu(CmdCostDocumentsReport),
                      test::ExpectAnswered<TFDokKosztRaport>(
                          [kind](TFDokKosztRaport& dialog)
                          {
                              // The dialog opens on the range from the first of this month to
                              // today. RunReport leaves it so, which is why the test's document
                              // must be dated today to be found.
                              const wxDateTime today = wxDateTime::Today();
                              EXPECT_EQ(wxDateTime(1, today.GetMonth(), today.GetYear()),
                                        dialog.GetFromPicker()->GetValue());
                              EXPECT_TRUE(dialog.GetToPicker()->GetValue().IsSameDate(today));
                              // The enum value is used as the row number, so the combo must list
                              // the kinds in the order of TCostReportKind.
                              dialog.GetKindCombo()->SetSelection(int(kind));
                              wxCommandEvent ok(wxEVT_BUTTON, SaveIdExecute);
                              dialog.ProcessWindowEvent(ok);
                              // Read after the button event, so it passes on the code the dialog's
                              // own handler has set.
                              return dialog.GetReturnCode();
                          }));
        auto* page = dynamic_cast<wxHtmlWindow1*>(main->GetCurrentPage());
        // EXPECT, because ASSERT returns without a value and cannot be used in a function
        // returning int. The null check below then keeps a wrong page from being dereferenced.
        EXPECT_NE(nullptr, page);
        return page ? page->GetPrinterSettings().PAPID : 0;
    }
};

TEST_F(CostReportWindowsTest, MenuShowsTheListLandscapeAndTheSummaryPortrait)
{
    // A type, an organ, a contractor and a document of today with its scan,
    // as their windows save them.
    long type = 0, organ = 0, contractor = 0;
    TEngineQuery query;
    // SetId fills in the id of the new record. Each of these steps is an ASSERT because the
    // document below is written with all three ids.
    ASSERT_TRUE(query.SetId(
        "<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Faktura\"/>", type, false));
    ASSERT_TRUE(
        query.SetId("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\"/>", organ, false));
    ASSERT_TRUE(
        query.SetId("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa\" TYP=\"2\" "
                    "BEZ_KONTROLI=\"1\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PODTYP=\"2\"/>"
                    "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"5\"/><KATEGORIA ID=\"1\"/>"
                    "</FIRMA_KTG_LISTA></TRANSAKCJA>",
                    contractor, false));
    const wxString today = FormatDate(wxDateTime::Today());
    // The arguments fill the placeholders strictly in order: type, the date twice, organ,
    // contractor. The fragment takes the last %s, between the tags, and so becomes a child element
    // of the operation.
    ASSERT_TRUE(query.ExecuteWrite(
        FormatCommand(
            "<OPERACJA_NOWA ID_PARAMETR=\"%ld\" DATA=\"%s\" DOKUMENT_DATA=\"%s\" DOKUMENT=\"FV 7/2026\" "
            "OPIS=\"Kreda\" TYP=\"DOK_KOSZT\" ID_KATEGORIA=\"1\" KWOTA=\"12.30\" ID_KLIENT_WN=\"%ld\" "
            "ID_KLIENT_MA=\"%ld\">%s</OPERACJA_NOWA>",
            type, today, today, organ, contractor,
            XmlFragment{"<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"5\" TYP_INT=\"0\"><TEKST>"
                        "<![CDATA[/9j/4AAQ]]></TEKST></TEKST_NOWY></TEKST>"}),
        false))
        << query.GetDescription();

    EXPECT_EQ(kCostReportPresetLandscape, RunReport(TCostReportKind::DocumentList));
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("FV 7/2026")) << page;
    // Sent as 12.30 with a point, the amount appears on the page with a decimal comma.
    EXPECT_TRUE(page.Contains("12,30"));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("Dokumenty kosztowe"))
        << main->GetCurrentPage()->GetHtml();
    // The second report must be the current page by now, since both its preset and its heading are
    // read from there.
    EXPECT_EQ(kCostReportPresetPortrait, RunReport(TCostReportKind::GroupSummary));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains(L"podsumowanie według grup"));
}
} // namespace
} // namespace szk
