// The company data page: its required fields with the two owner flags, the
// change against what was loaded, and the save of the small dialog.
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "forms/TFDaneFirma.h"
#include "forms/TPDaneFirma.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A successful answer with one company record. Only the short name and the NIP vary; the other
// fields are fixed, among them ID_DANE_HIST, which a test reads back from the answer.
wxString CompanyRecord(const char* shortName, const char* nip)
{
    return OkData(wxString::Format("<DANE_FIRMA><ID_DANE_FIRMA>1</ID_DANE_FIRMA><SKROT>%s</SKROT>"
                                   "<NAZWA1>Zespół</NAZWA1><NIP>%s</NIP><A_MIEJSCOWOSC>Radom</A_MIEJSCOWOSC>"
                                   "<A_ULICA>Lipowa</A_ULICA><ID_DANE_HIST>0</ID_DANE_HIST></DANE_FIRMA>",
                                   shortName, nip));
}

// Puts the page in a frame that is never shown and lets a scripted engine answer for the real one.
// Destroying the frame also destroys the page, its child, so the page is not deleted separately.
class CompanyDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "t");
        page = new TPDaneFirma(frame);
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    TPDaneFirma* page = nullptr;
    ScriptedEngine engine;
    // Declared after the engine it refers to, so that it is destroyed first.
    ScopedMainEngine scope{engine};
};
} // namespace

// One page serves all rows, so each row sets every field and both flags. A blank short name passes
// and so does the NIP 526: the checks ask only whether something is entered. The optional seat
// frees the town and street, but a required NIP is still demanded.
TEST_F(CompanyDataTest, RequiredFieldsFollowTheOwnersFlags)
{
    const struct
    {
        const char *shortName, *name, *nip, *town, *street;
        bool nipRequired, seatOptional;
        const wchar_t* message; // nullptr: valid
    } cases[] = {
        {"ZS", "Zespół", "", "Radom", "Lipowa", false, false, nullptr},
        {"", "Zespół", "", "Radom", "Lipowa", false, false,
         L"Pole <Skrót> jest wymagane i musi być wypełnione"},
        {" ", "Zespół", "", "Radom", "Lipowa", false, false, nullptr},
        {"ZS", "", "", "Radom", "Lipowa", false, false,
         L"Pierwsza linia nazwy jest wymagana i musi być wypełniona"},
        {"ZS", "Zespół", "", "Radom", "Lipowa", true, false,
         L"Pole <NIP> jest wymagane i musi być wypełnione"},
        {"ZS", "Zespół", "526", "Radom", "Lipowa", true, false, nullptr},
        {"ZS", "Zespół", "", "", "", true, true, L"Pole <NIP> jest wymagane i musi być wypełnione"},
        {"ZS", "Zespół", "", "", "", false, true, nullptr},
        {"ZS", "Zespół", "", "", "Lipowa", false, false,
         L"Pole <Adres siedziby firmy.Miejscowość> jest wymagane i musi być wypełnione"},
        {"ZS", "Zespół", "", "Radom", "", false, false,
         L"Pole <Adres siedziby firmy.Ulica> jest wymagane i musi być wypełnione"},
    };
    for (const auto& c : cases)
    {
        page->GetShortNameCtrl()->SetValue(c.shortName);
        // The names contain Polish letters in UTF-8 and must be decoded; the other columns are
        // plain ASCII.
        page->GetNameCtrl()->SetValue(wxString::FromUTF8(c.name));
        page->GetNipCtrl()->SetValue(c.nip);
        page->GetSeatTownCtrl()->SetValue(c.town);
        page->GetSeatStreetCtrl()->SetValue(c.street);
        page->nipRequired = c.nipRequired;
        page->seatAddressOptional = c.seatOptional;
        if (c.message)
        {
            // Starts as true so that only a Validate that really returned false can satisfy the
            // check after the box.
            bool valid = true;
            wxTEST_DIALOG(valid = page->Validate(), ExpectBox(c.message, L"Błąd"));
            EXPECT_FALSE(valid) << c.message;
        }
        else
            EXPECT_TRUE(page->Validate()) << c.shortName << "|" << c.town;
    }
}

// The comparison is by value, not by whether a field was touched: ZS changed to ZS2 is a change,
// and typing ZS again ends it.
TEST_F(CompanyDataTest, ChangeIsToldAgainstTheLoadedValues)
{
    // A page that has loaded nothing and was not typed in counts as unchanged.
    EXPECT_FALSE(page->IsModified());
    engine.Expect("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"1\"/>", CompanyRecord("ZS", "5260250274"));
    ASSERT_TRUE(page->LoadCompanyData(1));
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(page->GetNip(), "5260250274");
    EXPECT_EQ(page->GetAnswerField("ID_DANE_HIST"), "0");
    page->GetShortNameCtrl()->SetValue("ZS2");
    EXPECT_TRUE(page->IsModified());
    page->GetShortNameCtrl()->SetValue("ZS");
    EXPECT_FALSE(page->IsModified());
}

// Nothing is loaded before the save, so the dialog must send the command for a new record and take
// its id from the answer.
TEST_F(CompanyDataTest, DialogSavesANewRecordAndKeepsItsId)
{
    TFDaneFirma dialog(frame);
    dialog.SetCompanyKind(1);
    TPDaneFirma* p = dialog.GetPage();
    p->GetShortNameCtrl()->SetValue("ZS");
    // The angle brackets would break the command's XML unless escaped, so the responder looks for
    // &lt;1&gt;.
    p->GetNameCtrl()->SetValue("Zespol <1>");
    p->GetSeatTownCtrl()->SetValue("Radom");
    p->GetSeatStreetCtrl()->SetValue("Lipowa");
    // The checks sit in the responder because the command is seen there. The 42 it answers is the
    // id the dialog must hold afterwards.
    engine.SetResponder(
        [](const wxString& command)
        {
            EXPECT_TRUE(command.Contains("<DANE_FIRMA_NOWE STATUS=\"1\" TYP=\"1\" ")) << command;
            EXPECT_TRUE(command.Contains(" SKROT=\"ZS\" ")) << command;
            EXPECT_TRUE(command.Contains("NAZWA1=\"Zespol &lt;1&gt;\"")) << command;
            return OkData("42");
        });
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(dialog.GetRecordId(), 42);
}
