// List panels against the real engine: a checkable parameter list saved and
// read back, the documents sent with a record, and a list page saved as a
// spreadsheet file.
#include "controls/TFImgDokumenty.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "lists/TPAuiLista.h"
#include "lists/TPCheckListaTypSzkoly.h"
#include "lists/TPImgDokumenty.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/testing.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using namespace szk;

namespace
{
class ListCommandsRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frame = new wxFrame(nullptr, wxID_ANY, "host");
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        RealEngineTest::TearDown();
    }

    // The ticked values of a fresh panel filled for the owner.
    std::vector<wxString> Ticked(long owner)
    {
        auto* panel = new TPCheckListaTypSzkoly(frame);
        std::vector<wxString> ticked;
        if (!panel->Fill(owner))
            ticked.push_back("<fill failed>");
        wxArrayString texts;
        panel->GetCheckedTexts(texts);
        for (const wxString& t : texts)
            ticked.push_back(t);
        panel->Destroy();
        return ticked;
    }

    wxFrame* frame = nullptr;
};

// The operators as a list page.
class OperatorPage : public TPAuiLista
{
public:
    explicit OperatorPage(wxWindow* parent) : TPAuiLista(parent, wxID_ANY)
    {
        idBase = 15000;
        keyField = "ID";
        CreateLayout();
        BindCommands();
    }
    void BuildListCommand() override { command = "<OPERATOR_LISTA STATUS=\"1\"/>"; }
};

// One member of a zip package, as text.
wxString ZipMember(const wxString& path, const wxString& name)
{
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        if (entry->GetName(wxPATH_UNIX) != name)
            continue;
        wxStringOutputStream out(nullptr, wxConvUTF8);
        zip.Read(out);
        return out.GetString();
    }
    return wxString();
}
} // namespace

TEST_F(ListCommandsRealEngineTest, SchoolTypesTickedAreSavedAndShownAgain)
{
    // Three school types as their dialog adds them; a template saved by its
    // editor owns the list.
    for (const char* text : {"Technikum A", "Liceum B", "Szkoła C"})
    {
        long type = 0;
        ASSERT_TRUE(EngineSetId(FormatCommand("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" "
                                              "WARTOSC_TEKST=\"%s\" WARTOSC_INT=\"2\"/>",
                                              wxString::FromUTF8(text)),
                                type, false))
            << LastEngineMessage;
    }
    long owner = 0;
    ASSERT_TRUE(
        EngineSetId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.swiadectwa\" ID_KATEGORIA=\"0\" "
                    "ID_OPERATOR=\"0\" OPIS=\"Świadectwo\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" "
                    "PARINT1=\"0\" ID_WZORZEC_SER=\"0\" PAPID=\"0\"/><TEKST><![CDATA[<p>x</p>]]></TEKST>"
                    "<POLA><![CDATA[]]></POLA><WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>",
                    owner, false))
        << LastEngineMessage;
    EXPECT_TRUE(Ticked(owner).empty());

    // A new list, then the owner's stored list edited: ticked by their texts.
    const std::vector<std::vector<wxString>> saves = {
        {"Technikum A", wxString::FromUTF8("Szkoła C")},
        {"Liceum B"},
        {},
    };
    for (const std::vector<wxString>& texts : saves)
    {
        auto* panel = new TPCheckListaTypSzkoly(frame);
        ASSERT_TRUE(panel->Fill(owner));
        wxCheckedListCtrl* list = panel->GetList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->Check(row, std::find(texts.begin(), texts.end(), list->GetItemText(row, 1)) != texts.end());
        EXPECT_TRUE(EngineExecuteWrite(panel->BuildSaveCommand(), true, false)) << LastEngineMessage;
        panel->Destroy();
        EXPECT_EQ(Ticked(owner), texts);
    }
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM PARAM_LISTA WHERE TYP = 9 AND ID_KLIENT = " + std::to_string(owner))
                   .c_str()),
        "1");
}

TEST_F(ListCommandsRealEngineTest, SentDocumentsOfARecord)
{
    // The workstation names the school's site, so the engine takes its files.
    const auto run = [](const wxString& command)
    {
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        return EngineExecute(command, answer, text, false);
    };
    ASSERT_TRUE(run("<BAZA_ZAMKNIJ/>"));
    ASSERT_TRUE(run(FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\" SERWER=\"\" PORT=\"\" PROXY=\"\" "
                                  "PROXY_PORT=\"\" PROXY_USER=\"\" PROXY_PASS=\"\" PROXY_TIMEOUT=\"0\" "
                                  "WWW_ADRES1=\"http://s/\"/>",
                                  databasePath)))
        << LastEngineMessage;
    ASSERT_TRUE(run(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                  "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                  wxString(AdminUser()), EngineMd5Digest(AdminPassword()))))
        << LastEngineMessage;
    // Learners saved from web enrolments with the files their candidates
    // sent, as the adult-learner window saves them; the first one's
    // certificate deposited too, one without files.
    const auto learner = [](const char* surname, long webId, const wxString& files)
    {
        return test::AddPersonThroughCommand(
            "SLUCHACZ", surname, "Anna", "ID_KATEGORIA=\"1\" TYP=\"6\" ID_DANE=\"0\" STATUS=\"1\"", "",
            (files.empty() ? wxString() : "<PLIKI_POLACZENIE>" + files + "</PLIKI_POLACZENIE>") +
                FormatCommand("<ZAPIS_WWW ID_ZAPIS=\"%ld\" SRW_ADRES=\"2\" NAZWISKO=\"%s\" IMIE=\"Anna\" "
                              "E_MAIL=\"\" TELEFON1=\"\" TELEFON2=\"\" KIERUNEK=\"\" MIASTO=\"\"/>",
                              webId, wxString(surname)));
    };
    const long first = learner("Kowalska", 101,
                               "<DODAJ ID_ELEMENT2=\"3\" TYP=\"8\" OPIS=\"http://s/upload/skan.pdf\" />"
                               "<DODAJ ID_ELEMENT2=\"4\" TYP=\"8\" OPIS=\"http://s/x/zdjecie.png\" />");
    ASSERT_NE(learner("Nowak", 102, "<DODAJ ID_ELEMENT2=\"5\" TYP=\"8\" OPIS=\"http://s/inny.pdf\" />"), 0);
    const long without = learner("Lis", 103, "");
    ASSERT_NE(first, 0);
    ASSERT_NE(without, 0);
    // 230: the shipped "Świadectwo" of the deposited documents.
    ASSERT_TRUE(EngineExecuteWrite(
        FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"%ld\" ID_ELEMENT2=\"230\"/>",
                      first),
        false))
        << LastEngineMessage;
    TPImgDokumenty::RegisterDocumentsPanel();
    {
        TFImgDokumenty dialog(frame);
        ASSERT_TRUE(dialog.SetElement(first));
        auto* panel = static_cast<TPImgDokumenty*>(dialog.GetPanel());
        ASSERT_EQ(panel->GetList()->GetItemCount(), 2);
        EXPECT_EQ(panel->GetList()->GetItemText(0, 1), "skan.pdf");
        EXPECT_EQ(
            panel->BuildLinkCommand(),
            "<PLIKI_POLACZENIE><DODAJ ID_ELEMENT2=\"3\" TYP=\"8\" OPIS=\"http://s/upload/skan.pdf\" />\n"
            "<DODAJ ID_ELEMENT2=\"4\" TYP=\"8\" OPIS=\"http://s/x/zdjecie.png\" />\n</PLIKI_POLACZENIE>");
    }
    TFImgDokumenty none(frame);
    wxTEST_DIALOG(EXPECT_FALSE(none.SetElement(without)),
                  test::ExpectBox(wxString::FromUTF8("Brak zapisanych przesłanych dokumentów"),
                                  wxString::FromUTF8("Błąd")));
}

TEST_F(ListCommandsRealEngineTest, ListPageSavedAsSpreadsheetFile)
{
    ASSERT_TRUE(
        EngineExecuteWrite(FormatCommand("<OPERATOR_NOWY USER_NAME=\"kzoltek\" HASLO=\"%s\" IMIE=\"Kinga\" "
                                         "NAZWISKO=\"%s\" TYP=\"0\" STATUS=\"1\"/>",
                                         EngineMd5Digest("kinga1"), wxString::FromUTF8("Żółtek")),
                           false));
    auto* page = new OperatorPage(frame);
    ASSERT_TRUE(page->Requery());
    const wxString folder = wxFileName::CreateTempFileName("szk-xls");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString path = folder + "/operatorzy.xlsx";
    page->SaveTo(folder + "/operatorzy.xls");
    ASSERT_TRUE(wxFileExists(path)) << LastEngineMessage;
    const wxString strings = ZipMember(path, "xl/sharedStrings.xml");
    for (const char* text : {"NAZWISKO", "USER_NAME", "kzoltek", "Żółtek", "admin"})
    {
        EXPECT_TRUE(strings.Contains(wxString::FromUTF8(text))) << text << "\n" << strings;
    }
    wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
}
