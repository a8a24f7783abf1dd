// Cost documents: the dialog's checks and the register's command forms as
// tables, and in the real main window on the built engine "Finanse/Dokumenty
// kosztowe" adding a document with a scan, listing it, viewing its page and
// refusing what the rights refuse.
#include "controls/TFXmlWybor.h"
#include "controls/TPKontrahentWybor.h"
#include "controls/TPMiastoOperatoraWybor.h"
#include "controls/TPWyborOpisowy.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/TDesktopMail.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "finance/costdocs/CostDocumentRules.h"
#include "finance/costdocs/TDokKosztToolbar.h"
#include "finance/costdocs/TFDokumentKoszt.h"
#include "finance/costdocs/TFDokumentyKosztowe.h"
#include "forms/TFDaneFirma.h"
#include "forms/TPDaneFirma.h"
#include "lists/TImageWindow.h"
#include "lists/TPIToolbar.h"
#include "lists/TPImage.h"
#include "lists/TPImgPdf.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/testing.h>

namespace szk
{
namespace
{

// Checks the rules for cost documents as plain functions and then the register of documents in the
// main window. The table of checks starts from ValidEntry, an entry that passes on 15 March 2024,
// and changes it case by case. The window tests create a type, a governing body and a contractor
// with engine commands, open the register from the menu and answer its dialogs with nested lambdas
// that play the user. What those lambdas save is then compared with the lists, with the dialogs
// opened again and with separate queries to the engine.
CostDocumentEntry ValidEntry()
{
    CostDocumentEntry e;
    e.city = 1;
    e.organ = 2;
    // Both days lie before the table's 15 March 2024, so neither of the checks for a future date
    // is met by accident.
    e.day = "01-03-2024";
    e.amountText = "12,50";
    e.description = "Kreda";
    e.typeText = "Faktura";
    e.documentDay = "28-02-2024";
    e.number = "FV 1";
    // Any number but 0 will do here: for the city, the organ and the contractor alike, 0 means
    // that nothing was chosen.
    e.contractor = 5;
    e.firstPageHasDocument = true;
    return e;
}

// CostDocumentCheck returns the first message that applies, so an entry with several gaps also
// fixes the order. With city and organ both 0 the answer is about the city.
TEST(CostDocumentRules, ChecksRunInTheirOrder)
{
    // The current day is passed in and fixed, so the limits in the table do not move with the
    // clock.
    const wxDateTime today(15, wxDateTime::Mar, 2024);
    struct Case
    {
        // Changes a valid entry in place; the message beside it is the answer then expected, empty
        // when the entry is accepted.
        std::function<void(CostDocumentEntry&)> change;
        const wchar_t* message;
    };
    // The limits are tried from both sides: a day of 15-03-2024 equals today and passes,
    // 16-03-2024 is refused. The document's day is also understood as year-month-day. An amount
    // must be above zero and "1,234", with three decimals, is refused, while "12,50" in the valid
    // entry passes. A missing contractor is accepted when the document is stored and has a stored
    // orderer; being stored is not enough by itself.
    const Case cases[] = {
        {[](CostDocumentEntry&) {}, L""},
        {[](CostDocumentEntry& e) { e.city = 0, e.organ = 0; }, L"Miasto nie jest określone"},
        {[](CostDocumentEntry& e) { e.organ = 0; }, L"Organ nie jest określony"},
        {[](CostDocumentEntry& e) { e.day.clear(); }, L"Podaj datę operacji"},
        {[](CostDocumentEntry& e) { e.amountText = "0"; }, L"Podaj kwotę operacji"},
        {[](CostDocumentEntry& e) { e.amountText = "-3"; }, L"Podaj kwotę operacji"},
        {[](CostDocumentEntry& e) { e.amountText = "1,234"; }, L"Podaj kwotę operacji"},
        {[](CostDocumentEntry& e) { e.description.clear(); }, L"Podaj opis operacji"},
        {[](CostDocumentEntry& e) { e.typeText.clear(); }, L"Podaj typ operacji"},
        {[](CostDocumentEntry& e) { e.day = "16-03-2024"; }, L"Data operacji późniejsza niż data bieżąca"},
        {[](CostDocumentEntry& e) { e.day = "15-03-2024", e.documentDay = "2024-03-15"; }, L""},
        {[](CostDocumentEntry& e) { e.documentDay = "2024-03-16"; },
         L"Data dokumentu późniejsza niż data bieżąca"},
        // A new document without a document date asks for it, not for the future date.
        {[](CostDocumentEntry& e) { e.documentDay.clear(); }, L"Podaj datę dokumentu"},
        {[](CostDocumentEntry& e) { e.day = "99-99-9999"; }, L""},
        {[](CostDocumentEntry& e) { e.number.clear(); }, L"Podaj numer dokumentu"},
        {[](CostDocumentEntry& e) { e.contractor = 0; }, L"Kontrahent nie jest określony"},
        {[](CostDocumentEntry& e) { e.contractor = 0, e.stored = true; }, L"Kontrahent nie jest określony"},
        {[](CostDocumentEntry& e) { e.contractor = 0, e.stored = true, e.storedOrderer = "Jan"; }, L""},
        {[](CostDocumentEntry& e) { e.firstPageHasDocument = false; },
         L"Obraz dokumentu nie został wczytany"},
    };
    for (const Case& c : cases)
    {
        // Every case gets its own copy, so a change does not carry over into the next one.
        CostDocumentEntry e = ValidEntry();
        c.change(e);
        // The expected message is printed on failure, since the loop gives no other sign of which
        // case it was.
        EXPECT_EQ(CostDocumentCheck(e, today), wxString(c.message)) << wxString(c.message);
    }
}

// The texts are compared character by character, so the order of the attributes and even the
// double space before TYP belong to the expectation.
TEST(CostDocumentRules, ListCommandsCarryTheFilterTail)
{
    // City and type are left unset at first, so the lists of ids go into the command as
    // LISTA_KATEGORII and LISTA_PARAMETROW.
    CostDocumentFilter f;
    f.cityIdList = "3,7";
    f.from = "01-03-2024";
    f.to = "31-03-2024";
    f.typeIdList = "4,5";
    f.author = 12;
    EXPECT_EQ(
        CostDocumentListCommand(f),
        "<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\"  TYP=\"DOK_KOSZT\" ZAKRES_DAT_OD=\"01-03-2024\" "
        "ZAKRES_DAT_DO=\"31-03-2024\" LISTA_KATEGORII=\"3,7\" LISTA_PARAMETROW=\"4,5\" ID_OPERATOR=\"12\" "
        "KOLEJNOSC=\"DATA\" />");
    // The id lists are still filled, yet the chosen city 7 and type 5 take their place as
    // ID_KATEGORIA and ID_PARAMETR. Author 0 drops ID_OPERATOR, and showing deleted documents adds
    // STORNO="-1".
    f.city = 7;
    f.type = 5;
    f.author = 0;
    f.showDeleted = true;
    EXPECT_EQ(
        CostDocumentListCommand(f),
        "<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\"  TYP=\"DOK_KOSZT\" ZAKRES_DAT_OD=\"01-03-2024\" "
        "ZAKRES_DAT_DO=\"31-03-2024\" ID_KATEGORIA=\"7\" ID_PARAMETR=\"5\" STORNO=\"-1\" KOLEJNOSC=\"DATA\" "
        "/>");
    // The report takes the same filter and the same tail as the list; its command differs in the
    // action name and has no TYP.
    EXPECT_EQ(CostDocumentReportCommand(f),
              "<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_RAPORT\" ZAKRES_DAT_OD=\"01-03-2024\" "
              "ZAKRES_DAT_DO=\"31-03-2024\" ID_KATEGORIA=\"7\" ID_PARAMETR=\"5\" STORNO=\"-1\" "
              "KOLEJNOSC=\"DATA\" />");
}

TEST(CostDocumentRules, MailClientGetsTheAddressAfterAnOption)
{
    TDesktopMail mail;
    // The address starts with a dash, so standing alone it could be read as an option. Placed
    // right after "--to" it is that option's value.
    mail.SetRecipients(wxArrayString(1, wxString("-x@szkola.pl")));
    const std::vector<wxString> expected{"xdg-email", "--utf8", "--to", "-x@szkola.pl"};
    // Arguments just builds the list, so the test starts no mail program.
    EXPECT_EQ(mail.Arguments(), expected);
}

// Adds to the fixture what a cost document needs before it can be saved: stored parties and a
// picture. The helpers return values and so report through EXPECT, which does not stop the test
// that called them.
class CostDocumentWindowsTest : public test::FreshProgramTest
{
protected:
    // Sends a command that creates a record and returns the new id. The id starts at 0, a value
    // that AddParties then reports as a missing record.
    long Id(const wxString& command)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.GetId(command, id, false)) << command;
        return id;
    }
    // What a document names: its type, the governing body and a contractor
    // of the given name, added as their own windows send them.
    struct Parties
    {
        // The order of the members matters, because the tests unpack the structure into type,
        // organ and contractor by position.
        long type = 0, organ = 0, contractor = 0;
    };
    // The name is left to the caller so that a test can use one with an ampersand.
    Parties AddParties(const char* contractorName)
    {
        Parties p;
        p.type = Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Faktura\"/>");
        p.organ = Id(L"<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\"/>");
        // The company and its client record are created in one transaction, and the one id that
        // comes back is what the tests give to SetClient.
        p.contractor =
            Id(FormatCommand("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"%s\" TYP=\"2\" "
                             "BEZ_KONTROLI=\"1\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PODTYP=\"2\"/>"
                             "</TRANSAKCJA>",
                             contractorName));
        EXPECT_GT(p.type, 0);
        EXPECT_GT(p.organ, 0);
        EXPECT_GT(p.contractor, 0);
        return p;
    }
    // A picture file the file dialog would hand over.
    wxString Scan(const char* name, const wxColour& colour)
    {
        wxImage image(40, 30);
        // The rectangle covers the whole 40 by 30 picture, as a new wxImage is otherwise black.
        image.SetRGB(wxRect(0, 0, 40, 30), colour.Red(), colour.Green(), colour.Blue());
        const wxString path = wxFileName(directory, name).GetFullPath();
        // Saving needs the PNG image handler to be registered by then; without it SaveFile returns
        // false and the failure is reported here, before a dialog tries to open the file.
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }
};

// Follows one document from adding through editing, viewing, removing a page, deleting and
// restoring, all while the register stays open. Each part starts from the state the previous one
// saved.
TEST_F(CostDocumentWindowsTest, RegisterAddsADocumentWithAScanAndListsIt)
{
    // The lambdas below capture these bindings by reference, which standard C++ allows from C++20
    // on.
    const auto [type, organ, contractor] = AddParties("Budowa & Remont");
    // AddParties can only record its failures, so the test is stopped here and does not go on with
    // ids of 0.
    ASSERT_FALSE(HasFailure());
    const wxString scan = Scan("skan.png", *wxBLUE);
    std::vector<wxString> mailed;
    // The launcher is replaced by one that notes its arguments, so no mail program starts and the
    // test can tell whether one was asked for.
    TDesktopMail::SetLauncher(
        [&](const std::vector<wxString>& arguments)
        {
            mailed = arguments;
            return true;
        });

    wxTEST_DIALOG(
        test::PickMenuCommand(*main, CmdCostDocuments),
        test::ExpectAnswered<TFDokumentyKosztowe>(
            [&](TFDokumentyKosztowe& reg) -> int
            {
                // One city: chosen at once; the type choices end with the empty one.
                EXPECT_NE(reg.GetCityPanel()->GetValue(), 0);
                EXPECT_EQ(reg.GetCurrentCity(), reg.GetCityPanel()->GetValue());
                EXPECT_EQ(reg.GetTypeItems().Last(), "0$");
                EXPECT_EQ(reg.GetList()->GetItemCount(), 0);
                // The list is still empty, so no row can be selected and the call ends in the
                // message.
                wxTEST_DIALOG(reg.EditDocument(),
                              test::ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));

                wxTEST_DIALOG(
                    reg.AddDocument(),
                    test::ExpectAnswered<TFDokumentKoszt>(
                        [&](TFDokumentKoszt& doc)
                        {
                            // The expectation answers instead of ShowModal, so the controls are
                            // initialised by hand. This has to come before the default date is
                            // checked and the fields are filled.
                            doc.EnsureControlsInitialized();
                            EXPECT_EQ(doc.GetDateField()->GetValue(), FormatDate(wxDateTime::Today()));
                            doc.GetOrganPanel()->SetValue(organ);
                            doc.GetContractorPanel()->SetClient(contractor);
                            doc.GetTypeChoice()->SelectId(type);
                            doc.GetAmountField()->ChangeValue("12,50");
                            doc.GetNumberField()->ChangeValue("FV 1/2024");
                            doc.GetDescriptionField()->ChangeValue(L"Kreda \"biała\" & <gąbki>");
                            // What is still missing now is the document's date and the scan. The
                            // two refused saves name them in the same order as the table of rules
                            // does.
                            wxTEST_DIALOG(doc.Save(), test::ExpectBox(L"Podaj datę dokumentu", L"Błąd"));
                            // Today is the latest day the rules accept for a document.
                            doc.GetDocumentDateField()->SetValue(FormatDate(wxDateTime::Today()));
                            wxTEST_DIALOG(doc.Save(),
                                          test::ExpectBox(L"Obraz dokumentu nie został wczytany", L"Błąd"));
                            // "Dodaj" leads to the empty first page; after a scan it adds page "2".
                            doc.AddImagePage();
                            EXPECT_EQ(doc.GetPages().size(), 1u);
                            EXPECT_TRUE(doc.GetPages()[0]->OpenFile(scan));
                            // The new second page stays empty until the save. The single stored
                            // page counted further down shows that an empty page is not sent.
                            doc.AddImagePage();
                            EXPECT_EQ(doc.GetPages().size(), 2u);
                            EXPECT_EQ(doc.GetNotebook()->GetPageText(1), "2");
                            EXPECT_TRUE(doc.Save());
                            return doc.GetReturnCode();
                        }));
                EXPECT_EQ(reg.GetList()->GetItemCount(), 1);
                // ASSERT cannot be used in a lambda that returns int, so the missing row is
                // reported above and the dialog is left here, before anything reads row 0.
                if (reg.GetList()->GetItemCount() != 1)
                    return wxID_CANCEL;
                EXPECT_EQ(reg.GetList()->GetCellText(0, reg.GetList()->FindColumn("KONTRAHENT")),
                          "Budowa & Remont");
                // The description with quotes, an ampersand and angle brackets must come back from
                // the engine exactly as typed.
                EXPECT_EQ(reg.GetList()->GetCellText(0, reg.GetList()->FindColumn("OPIS")),
                          L"Kreda \"biała\" & <gąbki>");
                // Shown with the decimal comma it was typed with.
                EXPECT_EQ(reg.GetList()->GetItemText(0, reg.GetList()->FindColumn("KWOTA")), "12,50");

                // Edited: the stored page is not sent again until a new scan replaces it; a second page is
                // added.
                reg.GetList()->SelectRow(0);
                // The id is kept because the queries for the stored pages need it after the list
                // has been filled again.
                const long document = reg.GetList()->GetSelectedId();
                // Asks the engine anew on each call, so calls before and after a save can be
                // compared. The ids are copied out as text and outlive the query and the record
                // set.
                const auto storedPages = [&]
                {
                    TEngineQuery pages;
                    EXPECT_TRUE(pages.Execute(
                        FormatCommand("<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", document,
                                      5),
                        false));
                    TEngineRecordset rows;
                    rows.AttachQuery(pages);
                    std::vector<wxString> ids;
                    // The record set is placed on its first row before the loop; with no rows the
                    // loop is skipped and the result is empty.
                    for (rows.First(); !rows.Eof(); rows.Next())
                        ids.push_back(rows.GetField("ID_TEKST"));
                    return ids;
                };
                // The id of the one stored page is noted, to show later that replacing its scan
                // keeps the same record.
                const std::vector<wxString> before = storedPages();
                EXPECT_EQ(before.size(), 1u);
                wxTEST_DIALOG(reg.EditDocument(),
                              test::ExpectAnswered<TFDokumentKoszt>(
                                  [&](TFDokumentKoszt& doc)
                                  {
                                      EXPECT_EQ(doc.GetPages().size(), 1u);
                                      // An empty command means there is nothing to send for this
                                      // page: it was loaded and not changed.
                                      EXPECT_TRUE(doc.BuildImageCommand(0).empty());
                                      // After a different picture is opened the same page yields a
                                      // command, and it edits the stored id instead of adding a
                                      // new record.
                                      EXPECT_TRUE(doc.GetPages()[0]->OpenFile(Scan("nowy.png", *wxRED)));
                                      EXPECT_TRUE(doc.BuildImageCommand(0).Contains(
                                          "<TEKST_EDYTUJ ID_TEKST=\"" + before[0] + "\""));
                                      // The first page holds a document, so this time a second
                                      // page is added and can be filled at once.
                                      doc.AddImagePage();
                                      EXPECT_TRUE(doc.GetPages()[1]->OpenFile(scan));
                                      EXPECT_TRUE(doc.Save());
                                      return doc.GetReturnCode();
                                  }));
                const std::vector<wxString> after = storedPages();
                EXPECT_EQ(after.size(), 2u);
                // The first id is the same as before: the replaced scan was written over the old
                // record, and the second id belongs to the added page.
                EXPECT_EQ(after.front(), before.front());

                // Viewed: its stored pages, the e-mail tool; own document neither approved nor controlled.
                reg.GetList()->SelectRow(0);
                wxTEST_DIALOG(reg.ViewDocument(),
                              test::ExpectAnswered<TFDokumentKoszt>(
                                  [&](TFDokumentKoszt& doc)
                                  {
                                      EXPECT_EQ(doc.GetPages().size(), 2u);
                                      // The pages are browsed by their tabs.
                                      EXPECT_TRUE(doc.GetNotebook()->IsEnabled());
                                      EXPECT_TRUE(doc.GetPages()[0]->HasDocument());
                                      // Loading the stored scan must not count as a change, or
                                      // viewing would lead to a command that sends it again.
                                      EXPECT_FALSE(doc.GetPages()[0]->IsModified());
                                      EXPECT_TRUE(doc.BuildImageCommand(0).empty());
                                      // The second page is drawn when it is first shown.
                                      EXPECT_TRUE(doc.PageHasDocument(1));
                                      EXPECT_FALSE(doc.GetPages()[1]->HasDocument());
                                      // SetSelection sends the page change events, unlike
                                      // ChangeSelection, and the page is filled as a result.
                                      doc.GetNotebook()->SetSelection(1);
                                      EXPECT_TRUE(doc.GetPages()[1]->HasDocument());
                                      // Filling the page late is no change either, so there is
                                      // still nothing to send.
                                      EXPECT_TRUE(doc.BuildImageCommand(1).empty());
                                      EXPECT_TRUE(doc.GetToolbar()->FindById(CostDocToolEmail));
                                      // In a viewed document the pages can be looked at but not
                                      // added or removed.
                                      EXPECT_FALSE(doc.GetToolbar()->GetToolEnabled(CostDocToolAddImage));
                                      EXPECT_FALSE(doc.GetToolbar()->GetToolEnabled(CostDocToolRemoveImage));
                                      // The scan fills its page and zooms with the page's tools.
                                      TPImage* image = doc.GetPages()[1]->GetImagePanel();
                                      TImageWindow* shown = image->GetImageWindow();
                                      // The width is taken before zooming as the value to compare
                                      // with. The scan is 40 pixels wide, so covering more than
                                      // half of the window depends on its being enlarged to fit.
                                      const int width = shown->GetDisplayedImage().GetWidth();
                                      EXPECT_GT(width, shown->GetClientSize().GetWidth() / 2);
                                      // The toolbar is looked for among the panel's children by
                                      // its type and stays null when there is none, which the
                                      // check below reports before it is used.
                                      wxToolBar* tools = nullptr;
                                      for (wxWindow* child : image->GetChildren())
                                          if (auto* bar = dynamic_cast<TPIToolbar*>(child))
                                              tools = bar;
                                      EXPECT_TRUE(tools && tools->GetToolEnabled(ImageCmdZoomIn));
                                      if (tools)
                                      {
                                          // A tool event sent to the toolbar itself takes the path
                                          // of a click. It is handled before the call returns, so
                                          // the new width can be compared right away.
                                          wxCommandEvent zoom(wxEVT_TOOL, ImageCmdZoomIn);
                                          zoom.SetEventObject(tools);
                                          tools->ProcessWindowEvent(zoom);
                                      }
                                      EXPECT_GT(shown->GetDisplayedImage().GetWidth(), width);
                                      // The author has no e-mail address, so the tool ends in a
                                      // message before the launcher is reached; the empty argument
                                      // list at the end of the test confirms it.
                                      wxTEST_DIALOG(doc.OnEmailAuthor(),
                                                    test::ExpectBox(L"Adres e-mail operatora, który wpisał "
                                                                    L"dokument, nie jest określony",
                                                                    L"Błąd"));
                                      return int(wxID_CANCEL);
                                  }));
                // The second scan taken off: its page goes, the stored scan with the save.
                reg.GetList()->SelectRow(0);
                wxTEST_DIALOG(reg.EditDocument(),
                              test::ExpectAnswered<TFDokumentKoszt>(
                                  [&](TFDokumentKoszt& doc)
                                  {
                                      // Removing works on the page shown, so the second tab is
                                      // selected first.
                                      doc.GetNotebook()->SetSelection(1);
                                      wxTEST_DIALOG(doc.RemoveImagePage(),
                                                    wxExpectModal<wxMessageDialog>(wxYES));
                                      // The page leaves the dialog at once, but the stored record
                                      // goes with the save; the engine is asked about it after
                                      // that.
                                      EXPECT_EQ(doc.GetPages().size(), 1u);
                                      EXPECT_TRUE(doc.Save());
                                      return doc.GetReturnCode();
                                  }));
                EXPECT_EQ(storedPages(), std::vector<wxString>{after.front()});
                // The document was entered by the operator who is logged in here, and that
                // operator may not approve it.
                wxTEST_DIALOG(
                    reg.OnApprove(),
                    test::ExpectBox(L"Nie można zatwierdzić operacji wpisanej przez siebie", L"Błąd"));
                // Restoring is refused as long as the document is not deleted; the same call
                // succeeds further down once it is.
                wxTEST_DIALOG(reg.OnRestore(),
                              test::ExpectBox(L"Wybrana operacja nie jest usunięta", L"Błąd"));

                // Deleted: gone from the list until deleted ones are shown.
                wxTEST_DIALOG(reg.DeleteDocument(), wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(reg.GetList()->GetItemCount(), 0);
                // This call switches the view over: the first one brings deleted documents in, the
                // second one below takes them out again.
                reg.OnShowDeleted();
                EXPECT_EQ(reg.GetList()->GetItemCount(), 1);
                if (reg.GetList()->GetItemCount() != 1)
                    return wxID_CANCEL;
                reg.GetList()->SelectRow(0);
                // A deleted document can be selected but not edited, so the message comes in place
                // of the dialog.
                wxTEST_DIALOG(reg.EditDocument(),
                              test::ExpectBox(L"Brak możliwości edycji: operacja jest usunięta", L"Błąd"));
                wxTEST_DIALOG(reg.OnRestore(), wxExpectModal<wxMessageDialog>(wxYES));
                reg.OnShowDeleted();
                // With deleted documents hidden again, the row can be here only because the
                // restore took effect.
                EXPECT_EQ(reg.GetList()->GetItemCount(), 1);
                return int(wxID_CANCEL);
            }));
    // The launcher is shared by the whole program and refers to the local vector, so it is cleared
    // before the test ends.
    TDesktopMail::SetLauncher({});
    EXPECT_TRUE(mailed.empty());
}

// Another operator approves and controls a document nobody edited: the
// document shows when each was done, not the (empty) time of an edit.
TEST_F(CostDocumentWindowsTest, ApprovalAndControlShowTheirOwnTimes)
{
    const auto [type, organ, contractor] = AddParties("Budowa");
    const wxString scan = Scan("skan.png", *wxBLUE);
    // The second workstation opens the same database file that the main window works on.
    const wxString database = wxFileName(directory, "test.fdb").GetFullPath();
    TEngineQuery added;
    // A second operator is needed because one may not approve a document of one's own. The command
    // takes the digest of the password, while the later login uses the plain text.
    ASSERT_TRUE(added.Execute(FormatCommand("<OPERATOR_NOWY USER_NAME=\"anna\" HASLO=\"%s\" IMIE=\"Anna\" "
                                            "NAZWISKO=\"Kontrolna\" TYP=\"0\" STATUS=\"1\"/>",
                                            EngineMd5Digest("haslo1")),
                              false));
    // The labels are collected inside the dialogs and checked after they close, where the fatal
    // ASSERT is allowed. If the document was not added, the list stays empty and its size gives
    // that away.
    std::vector<wxString> shown;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdCostDocuments),
                  test::ExpectAnswered<TFDokumentyKosztowe>(
                      [&](TFDokumentyKosztowe& reg) -> int
                      {
                          wxTEST_DIALOG(reg.AddDocument(),
                                        test::ExpectAnswered<TFDokumentKoszt>(
                                            [&](TFDokumentKoszt& doc)
                                            {
                                                // The operation's date is not set below; it keeps
                                                // the current day that the dialog offers for a new
                                                // document.
                                                doc.EnsureControlsInitialized();
                                                doc.GetOrganPanel()->SetValue(organ);
                                                doc.GetContractorPanel()->SetClient(contractor);
                                                doc.GetTypeChoice()->SelectId(type);
                                                doc.GetAmountField()->ChangeValue("12,50");
                                                doc.GetNumberField()->ChangeValue("FV 1");
                                                doc.GetDescriptionField()->ChangeValue("Kreda");
                                                doc.GetDocumentDateField()->SetValue(
                                                    FormatDate(wxDateTime::Today()));
                                                // A new document already has its first page, so the
                                                // scan can be opened without adding one.
                                                EXPECT_TRUE(doc.GetPages()[0]->OpenFile(scan));
                                                EXPECT_TRUE(doc.Save());
                                                return doc.GetReturnCode();
                                            }));
                          if (reg.GetList()->GetItemCount() != 1)
                              return wxID_CANCEL;
                          reg.GetList()->SelectRow(0);
                          const long document = reg.GetList()->GetSelectedId();
                          // Both commands are sent under Anna's login, first the approval and then
                          // the control, while the register stays open here.
                          for (const char* mark : {"OPERACJA_ZATWIERDZ", "OPERACJA_KONTROLA"})
                              EXPECT_TRUE(test::RunOnOtherWorkstation(
                                  database, "anna", "haslo1",
                                  wxString::Format("<%s ID_OPERACJA=\"%ld\"/>", mark, document)));
                          // The document is opened after both marks are stored, so the dialog
                          // reads them with its data.
                          wxTEST_DIALOG(reg.ViewDocument(),
                                        test::ExpectAnswered<TFDokumentKoszt>(
                                            [&](TFDokumentKoszt& doc)
                                            {
                                                // The values are numbered from 1: the edit, the
                                                // approval and the control. A hidden one is noted as
                                                // "-", so it can be told from one that is shown with
                                                // an empty text.
                                                for (int i = 1; i <= 3; ++i)
                                                    shown.push_back(doc.GetAuditValue(i)->IsShown()
                                                                        ? doc.GetAuditValue(i)->GetLabel()
                                                                        : wxString("-"));
                                                return int(wxID_CANCEL);
                                            }));
                          return int(wxID_CANCEL);
                      }));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "-"); // never edited
    for (const wxString& label : {shown[1], shown[2]})
    {
        // The label starts with surname and first name, then a comma and the time.
        EXPECT_TRUE(label.StartsWith("Kontrolna Anna, ")) << label;
        // A colon after the comma shows that an hour is given; a date alone would not have one.
        EXPECT_TRUE(label.AfterFirst(',').Contains(":")) << label;
    }
}

// Another workstation saves the document while it is open for editing: this
// save is refused, the document read again with the typed description listed;
// saved again, the other's number and this description are kept.
TEST_F(CostDocumentWindowsTest, StaleDocumentIsRefusedReadAgainAndTheTypedValuesShown)
{
    const auto [type, organ, contractor] = AddParties("Budowa");
    const wxString scan = Scan("skan.png", *wxBLUE);
    const wxString database = wxFileName(directory, "test.fdb").GetFullPath();
    ASSERT_TRUE(wxFileExists(database));
    // Reads one field with a new query on each call, so it gives the value stored at that moment,
    // including what the other workstation has just saved.
    const auto stored = [](long document, const char* field)
    {
        TEngineQuery data;
        EXPECT_TRUE(data.Execute(FormatCommand("<OPERACJA_DANE ID_OPERACJA=\"%ld\"/>", document), false));
        return data.GetField(field);
    };
    // Declared outside the dialogs so that the id can be used after they close. It stays 0 when no
    // document was added.
    long document = 0;
    wxTEST_DIALOG(
        test::PickMenuCommand(*main, CmdCostDocuments),
        test::ExpectAnswered<TFDokumentyKosztowe>(
            [&](TFDokumentyKosztowe& reg) -> int
            {
                wxTEST_DIALOG(reg.AddDocument(),
                              test::ExpectAnswered<TFDokumentKoszt>(
                                  [&](TFDokumentKoszt& doc)
                                  {
                                      doc.EnsureControlsInitialized();
                                      doc.GetOrganPanel()->SetValue(organ);
                                      doc.GetContractorPanel()->SetClient(contractor);
                                      doc.GetTypeChoice()->SelectId(type);
                                      doc.GetAmountField()->ChangeValue("12,50");
                                      doc.GetNumberField()->ChangeValue("FV 1");
                                      doc.GetDescriptionField()->ChangeValue("Kreda");
                                      doc.GetDocumentDateField()->SetValue(FormatDate(wxDateTime::Today()));
                                      EXPECT_TRUE(doc.GetPages()[0]->OpenFile(scan));
                                      EXPECT_TRUE(doc.Save());
                                      return doc.GetReturnCode();
                                  }));
                if (reg.GetList()->GetItemCount() != 1)
                    return wxID_CANCEL;
                reg.GetList()->SelectRow(0);
                document = reg.GetList()->GetSelectedId();
                // ZMIANA_NR is read from the engine after the dialog has loaded the document, so
                // the other workstation's save carries the current change number and is accepted.
                // The number held by the open dialog is then out of date and its own save is
                // refused. Apart from the document number, now "FV 2", the command repeats the
                // values the document was added with, the amount being written with a point as
                // 12.50.
                wxTEST_DIALOG(
                    reg.EditDocument(),
                    test::ExpectAnswered<TFDokumentKoszt>(
                        [&](TFDokumentKoszt& doc)
                        {
                            // The other workstation's dialog saves a new number.
                            EXPECT_TRUE(test::RunOnOtherWorkstation(
                                database, "admin", "tajne1",
                                FormatCommand(
                                    "<OPERACJA_EDYTUJ ID_OPERACJA=\"%ld\" ID_PARAMETR=\"%ld\" DATA=\"%s\" "
                                    "DOKUMENT_DATA=\"%s\" DOKUMENT=\"FV 2\" OPIS=\"Kreda\" TYP=\"DOK_KOSZT\" "
                                    "ID_KATEGORIA=\"%s\" KWOTA=\"12.50\" ID_KLIENT_WN=\"%ld\" "
                                    "ID_KLIENT_MA=\"%ld\" ZMIANA_NR=\"%s\"/>",
                                    document, type, stored(document, "DATA"),
                                    stored(document, "DOKUMENT_DATA"), stored(document, "ID_KATEGORIA"),
                                    organ, contractor, stored(document, "ZMIANA_NR"))));
                            // Description and amount are changed here and the number is left
                            // alone. The box must therefore list the two typed values and not the
                            // old "FV 1".
                            doc.GetDescriptionField()->ChangeValue(L"Kreda i gąbki");
                            doc.GetAmountField()->ChangeValue("15,00");
                            // Starts as true, so that the later check for false shows the result
                            // really came from Save.
                            bool saved = true;
                            // Yes to the first box has the document read again, and the second box
                            // lists what had been typed so that it can be entered once more.
                            wxTEST_DIALOG(
                                saved = doc.Save(), test::BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                test::ExpectAnswered<wxMessageDialog>(
                                    [](wxMessageDialog& box)
                                    {
                                        EXPECT_TRUE(box.GetMessage().Contains(L"Kreda i gąbki"))
                                            << box.GetMessage();
                                        EXPECT_TRUE(box.GetMessage().Contains(L"Kwota: 15,00"))
                                            << box.GetMessage();
                                        EXPECT_FALSE(box.GetMessage().Contains("FV 1")) << box.GetMessage();
                                        return wxID_OK;
                                    }));
                            EXPECT_FALSE(saved);
                            // All fields now show the stored document: the other workstation's
                            // number, and the description and amount as they were before the
                            // typing.
                            EXPECT_EQ(doc.GetNumberField()->GetValue(), "FV 2");
                            EXPECT_EQ(doc.GetDescriptionField()->GetValue(), "Kreda");
                            EXPECT_EQ(doc.GetAmountField()->GetValue(), "12,50");
                            // Reading again must not add the stored page a second time.
                            EXPECT_EQ(doc.GetPages().size(), 1u);
                            // Just the description is typed again. The dialog now holds the
                            // current change number, so the save passes without a box and keeps
                            // "FV 2".
                            doc.GetDescriptionField()->ChangeValue(L"Kreda i gąbki");
                            EXPECT_TRUE(doc.Save());
                            return doc.GetReturnCode();
                        }));
                return int(wxID_CANCEL);
            }));
    // Stops the test when no document was added, as the queries below would otherwise ask for id
    // 0.
    ASSERT_NE(document, 0);
    EXPECT_EQ(stored(document, "DOKUMENT"), "FV 2");
    EXPECT_EQ(stored(document, "OPIS"), L"Kreda i gąbki");
}

// A new database has no organ: the document's "Organ" says where it is
// entered; once the school's data are saved there, the organ is chosen.
TEST_F(CostDocumentWindowsTest, OnANewDatabaseTheOrganIsTheSchoolsDataEnteredFromTheSettings)
{
    // The document's "Organ" clicked, what it opens answered.
    const auto clickOrgan = [this](const std::function<void(TFDokumentKoszt&)>& click)
    {
        // Starts at -1 to tell a dialog that was not reached from one in which no organ is chosen,
        // which gives 0.
        long chosen = -1;
        wxTEST_DIALOG(test::PickMenuCommand(*main, CmdCostDocuments),
                      test::ExpectAnswered<TFDokumentyKosztowe>(
                          [&](TFDokumentyKosztowe& reg) -> int
                          {
                              wxTEST_DIALOG(reg.AddDocument(), test::ExpectAnswered<TFDokumentKoszt>(
                                                                   [&](TFDokumentKoszt& doc)
                                                                   {
                                                                       click(doc);
                                                                       chosen =
                                                                           doc.GetOrganPanel()->GetValue();
                                                                       // Both dialogs are cancelled, so the clicks can be
                                                                       // repeated without a document being saved.
                                                                       return int(wxID_CANCEL);
                                                                   }));
                              return int(wxID_CANCEL);
                          }));
        return chosen;
    };
    // Sends the click from the caption button itself. The event is handled before the call
    // returns, so whatever the button opens falls to the expectation placed around this call.
    const auto press = [](TFDokumentKoszt& doc)
    {
        wxButton* button = doc.GetOrganPanel()->GetCaptionButton();
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    };

    // The first time there is nothing to choose from: the button answers with the message and the
    // organ stays at 0.
    EXPECT_EQ(clickOrgan(
                  [&](TFDokumentKoszt& doc)
                  {
                      wxTEST_DIALOG(press(doc),
                                    test::ExpectBox(L"Lista organów jest pusta: dane szkoły i jej "
                                                    L"organów wpisuje się w menu „Ustawienia/Dane "
                                                    L"szkoły”.",
                                                    L"Informacja"));
                  }),
              0);

    // The school's data are entered between the two clicks, since the second one depends on the
    // organ they create.
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdSchoolData),
                  test::ExpectAnswered<TFDaneFirma>(
                      [](TFDaneFirma& dialog)
                      {
                          TPDaneFirma* page = dialog.GetPage();
                          page->GetShortNameCtrl()->SetValue("ZS1");
                          page->GetNameCtrl()->SetValue(L"Zespół Szkół nr 1");
                          page->GetSeatTownCtrl()->SetValue(L"Kraków");
                          page->GetSeatStreetCtrl()->SetValue(L"Długa 5");
                          // The result of the save decides the dialog's code, so data that were
                          // refused are not reported with OK.
                          return dialog.Save() ? int(wxID_OK) : int(wxID_CANCEL);
                      }));

    // The same click now opens a chooser, and the id taken from it must be above 0.
    EXPECT_GT(clickOrgan(
                  [&](TFDokumentKoszt& doc)
                  {
                      wxTEST_DIALOG(press(doc), test::ExpectAnswered<TFXmlWybor>(
                                                    [](TFXmlWybor& chooser)
                                                    {
                                                        // The one row is the school just saved, so the data
                                                        // entered in the settings make one organ and not
                                                        // several.
                                                        EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                                                        chooser.GetList()->SelectRow(0);
                                                        return int(wxID_OK);
                                                    }));
                      // Trim changes the string it is called on, so it works on a copy; it takes
                      // off white space at the end. The panel shows the full name, not the short
                      // "ZS1".
                      EXPECT_EQ(wxString(doc.GetOrganPanel()->GetDisplayText()).Trim(), L"Zespół Szkół nr 1");
                  }),
              0);
}

} // namespace
} // namespace szk
