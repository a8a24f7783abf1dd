#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

using namespace szk;
using namespace szk::test;

namespace
{
const wxString Declaration = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";

struct Call
{
    bool ok = false;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString command;
};

// One command on a fresh scripted engine that answers the given text.
void RunOn(ScriptedEngine& engine, const wxString& answerText, Call& call, bool showMessages = true)
{
    engine.Answer(answerText);
    call.command = "<TEST A=\"1\"/>";
    call.ok = engine.Execute(call.command, call.answer, call.text, showMessages, false);
}
} // namespace

TEST(DllCom, BrokenEnvelopeShowsItsMessageWhateverShowMessagesSays)
{
    const wxString prefix = L"Niepoprawny format odpowiedzi z modułu danych";
    struct Case
    {
        const wchar_t* answer;
        wxString message;
    } cases[] = {
        {L"<OTHER><HEADER><STATUS>OK</STATUS></HEADER></OTHER>", prefix + "-oczekiwany tag RESULT"},
        {L"<RESULT></RESULT>", prefix + L"-brak nagłówka odpowiedzi"},
        {L"<RESULT><HEAD><STATUS>OK</STATUS></HEAD></RESULT>", prefix + "-oczekiwany tag HEADER"},
        {L"<RESULT><HEADER></HEADER></RESULT>", prefix + "-brak statusu odpowiedzi"},
        {L"<RESULT><HEADER><STAT>OK</STAT></HEADER></RESULT>", prefix + "-oczekiwany tag STATUS"},
        {L"<RESULT><HEADER><STATUS></STATUS></HEADER></RESULT>",
         prefix + "-status odpowiedzi nie jest podany"},
        {L"<RESULT><HEADER><STATUS><X/></STATUS></HEADER></RESULT>",
         prefix + "-status odpowiedzi nie jest podany"},
        {L"<RESULT><HEADER><STATUS>ok</STATUS></HEADER></RESULT>", "Nieznany status odpowiedzi: ok"},
        {L"<RESULT><HEADER><STATUS>ERR</STATUS></HEADER></RESULT>",
         L"W module danych wystąpił błąd. Brak opisu błędu (oczekiwany tag DESC)"},
        {L"<RESULT><HEADER><STATUS>ERR</STATUS><INFO>x</INFO></HEADER></RESULT>",
         L"W module danych wystąpił błąd. Brak opisu błędu (tag inny niż DESC)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        ScriptedEngine engine;
        Call call;
        wxTEST_DIALOG(RunOn(engine, Declaration + c.answer, call, false), ExpectBox(c.message, L"Błąd"));
        EXPECT_FALSE(call.ok);
        EXPECT_FALSE(call.answer);
    }
}

TEST(DllCom, EngineErrorShowsDescriptionOnlyWhenAsked)
{
    ScriptedEngine engine;
    Call shown;
    wxTEST_DIALOG(RunOn(engine, ErrAnswer(L"Brak uprawnień"), shown, true),
                  ExpectBox(L"Brak uprawnień", L"Błąd"));
    EXPECT_FALSE(shown.ok);
    EXPECT_EQ(LastEngineMessage, L"Brak uprawnień");
    // Without DATA the payload keeps the whole raw answer.
    EXPECT_EQ(shown.text, ErrAnswer(L"Brak uprawnień"));

    Call quiet;
    RunOn(engine, ErrAnswer("Inny"), quiet, false);
    EXPECT_FALSE(quiet.ok);
    EXPECT_EQ(LastEngineMessage, "Inny");

    Call empty;
    RunOn(engine, ErrAnswer(""), empty, false);
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(LastEngineMessage.empty());
}

TEST(DllCom, LostConnectionWithReconnectingOffFailsSilently)
{
    ScriptedEngine engine;
    const long saved = ReconnectWaitSeconds;
    ReconnectWaitSeconds = -1;
    Call call;
    RunOn(engine, ErrAnswer(L"TCP: połączenie zerwane"), call, true);
    ReconnectWaitSeconds = saved;
    EXPECT_FALSE(call.ok);
    EXPECT_EQ(LastEngineMessage, L"TCP: połączenie zerwane");
    EXPECT_EQ(engine.Requests().size(), 1u);
}

TEST(DllCom, OkAnswerHandsOverDataAndShowsInformation)
{
    ScriptedEngine engine;
    Call call;
    wxString answer = OkAnswer(L"<DATA><R><NAZWA>Łódź</NAZWA></R></DATA>");
    answer.Replace("</STATUS>", L"</STATUS><DESC>Dane zostały zapisane</DESC>");
    wxTEST_DIALOG(RunOn(engine, answer, call), ExpectBox(L"Dane zostały zapisane", "Komunikat"));
    ASSERT_TRUE(call.ok);
    ASSERT_TRUE(call.answer);
    EXPECT_EQ(call.answer->GetName(), "DATA");
    EXPECT_EQ(call.text, L"<R><NAZWA>Łódź</NAZWA></R>");
    EXPECT_EQ(LastEngineMessage, L"Dane zostały zapisane");
    EXPECT_EQ(engine.GetAnswerKind(), 1);

    // What was sent, then the raw answer.
    EXPECT_TRUE(call.command.StartsWith(Declaration + "<TEST A=\"1\"/>"));
    EXPECT_TRUE(call.command.EndsWith("</RESULT>"));
    EXPECT_EQ(engine.GetLastCommand(), "<TEST A=\"1\"/>");
}

TEST(DllCom, AnswerWithoutDataKeepsPreviousAnswer)
{
    ScriptedEngine engine;
    Call call;
    RunOn(engine, OkData("<R><A>1</A></R>"), call);
    ASSERT_TRUE(call.answer);
    wxXmlNode* first = call.answer.get();
    RunOn(engine, OkAnswer(), call);
    EXPECT_TRUE(call.ok);
    EXPECT_EQ(call.answer.get(), first);
    EXPECT_TRUE(call.text.empty());
    // Any other element after the header counts as no data.
    RunOn(engine, OkAnswer("<OTHER>x</OTHER>"), call);
    EXPECT_TRUE(call.ok);
    EXPECT_EQ(call.answer.get(), first);
    EXPECT_TRUE(call.text.empty());
}

TEST(DllCom, PayloadIsCutBeforeParsing)
{
    ScriptedEngine engine;
    Call cdata;
    // Not well-formed markup inside CDATA is never parsed.
    RunOn(engine, OkData("<![CDATA[abc <b> & </i>]]>"), cdata);
    ASSERT_TRUE(cdata.ok);
    EXPECT_EQ(cdata.text, "abc <b> & </i>");
    ASSERT_TRUE(cdata.answer);
    EXPECT_EQ(cdata.answer->GetChildren(), nullptr);
    EXPECT_EQ(engine.GetAnswerKind(), 1);

    Call rows;
    RunOn(engine, OkAnswer("<SDATA><PAR><P N=\"A\"/></PAR><STRD>1|<x>&\n2|y</STRD></SDATA>"), rows);
    ASSERT_TRUE(rows.ok);
    EXPECT_EQ(rows.text, "1|<x>&\n2|y");
    EXPECT_EQ(engine.GetAnswerKind(), 2);
    ASSERT_TRUE(rows.answer);
    EXPECT_EQ(rows.answer->GetName(), "SDATA");
    wxXmlNode* strd = rows.answer->GetChildren()->GetNext();
    ASSERT_TRUE(strd);
    EXPECT_EQ(strd->GetName(), "STRD");
    EXPECT_EQ(strd->GetChildren(), nullptr);

    // The next call starts again with kind 1.
    Call plain;
    RunOn(engine, OkData("<R/>"), plain);
    EXPECT_EQ(engine.GetAnswerKind(), 1);
}

TEST(DllCom, UnparseableAnswerIsLoggedOnlyWhenShort)
{
    ScriptedEngine engine;
    for (size_t length : {size_t(1999), size_t(2000)})
    {
        const wxString broken = "<RESULT>" + wxString('x', length - 8);
        ASSERT_EQ(broken.length(), length);
        LogCapture log;
        Call call;
        RunOn(engine, broken, call);
        EXPECT_FALSE(call.ok);
        EXPECT_TRUE(log.Contains(L"Niepoprawny format odpowiedzi z modułu danych"));
        EXPECT_EQ(log.Contains(broken), length < 2000) << length;
    }
}

TEST(DllCom, MalformedAnswersNeverCrash)
{
    const wxString full = OkAnswer("<DATA><R><A>1</A></R></DATA>") + "<SDATA><STRD>x";
    ScriptedEngine engine;
    LogCapture log;
    AcceptAllDialogs boxes;
    for (size_t n = 0; n <= full.length(); n += 3)
    {
        Call call;
        RunOn(engine, full.substr(0, n), call);
    }
    Call empty;
    RunOn(engine, wxString(), empty);
    EXPECT_FALSE(empty.ok);
}

TEST(DllCom, ExecuteTextTreatsFragmentAsData)
{
    DllCom adapter;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    ASSERT_TRUE(adapter.ExecuteText("<R><A>1</A></R>", answer, text));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetName(), "DATA");
    EXPECT_EQ(answer->GetChildren()->GetName(), "R");
    EXPECT_EQ(text, "<R><A>1</A></R>");

    // A broken fragment is logged whole whatever its length.
    LogCapture log;
    const wxString broken = "<R>" + wxString('y', 3000);
    EXPECT_FALSE(adapter.ExecuteText(broken, answer, text));
    EXPECT_TRUE(log.Contains(broken));
}

TEST(DllCom, SecondAdapterWithoutLibraryFailsWithoutCall)
{
    if (IsSecondEngineLoaded())
        GTEST_SKIP() << "second engine library is loaded";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString command = "<X/>";
    EXPECT_FALSE(SecondEngineAdapter->Execute(command, answer, text, true, false));
    EXPECT_EQ(command, "<X/>");
}

TEST(DllCom, MessageCatalogue)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"", L""},
        {L"Dane zostały zapisane", L"Dane zostały zapisane"},
        {L"Zapis danych do pliku, wiersz: 12", L"Zapis danych do pliku, wiersz: 12"},
        {L"Nie udało się wysłać testowej wiadomości: brak serwera",
         L"Nie udało się wysłać testowej wiadomości: brak serwera"},
        {L"Założony został nowy operator: ", L"Założony został nowy operator: "},
        {L"Założony został nowy operator: jan", L"Założony został nowy operator: jan"},
        {L"dane zostały zapisane", L"dane zostały zapisane"},
        {L"Coś innego", L"Coś innego"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineMessageText(c.text), c.shown) << wxString(c.text);
}

TEST(DllCom, SecretsAreHiddenInShownCommands)
{
    EXPECT_EQ(HideCommandSecrets("<BAZA_OTWORZ PLIK_BAZY=\"a\" PROXY_PASS=\"tajne\" PROXY_USER=\"u\"/>"),
              "<BAZA_OTWORZ PLIK_BAZY=\"a\" PROXY_PASS=\"***\" PROXY_USER=\"u\"/>");
    EXPECT_EQ(HideCommandSecrets("<SESJA_LOGIN USER_NAME=\"x\" HASLO=\"abc\"/>"),
              "<SESJA_LOGIN USER_NAME=\"x\" HASLO=\"***\"/>");
    EXPECT_EQ(HideCommandSecrets("<A B=\"1\"/>"), "<A B=\"1\"/>");
}

TEST(DllCom, WireTextIsWindows1250)
{
    const wxCharBuffer bytes = ToEngineBytes(L"zażółć <&>");
    EXPECT_STREQ(bytes.data(), "za\xbf\xf3\xb3\xe6 <&>");
    EXPECT_EQ(FromEngineBytes(bytes.data()), L"zażółć <&>");
    // A character the code page lacks does not lose the rest of the text.
    EXPECT_STREQ(ToEngineBytes(L"a\u0416b\u0105").data(), "a?b\xb9");
    EXPECT_STREQ(ToEngineBytes("").data(), "");
    EXPECT_EQ(FromEngineBytes(nullptr), "");
    // Every byte of the upper half reads as the toolkit's converter reads it
    // and goes back to itself; one the code page leaves undefined reads as
    // "?" without losing the rest of the answer.
    const wxCSConv conv(wxFONTENCODING_CP1250);
    for (int b = 0x80; b < 0x100; ++b)
    {
        const char one[4] = {'x', char(b), 'y', 0};
        const wxString stock(one, conv);
        const wxString ours = FromEngineBytes(one);
        if (stock.empty())
        {
            EXPECT_EQ(ours, "x?y") << b;
            continue;
        }
        EXPECT_EQ(ours, stock) << b;
        EXPECT_STREQ(ToEngineBytes(ours).data(), one) << b;
    }
    // Long texts are read eight bytes at a time: a letter of the upper half
    // at each place of such a run, and a tail shorter than eight.
    const wxString plain = "<tr><td>Kowalska</td><td>Anna</td></tr>";
    for (size_t at = 0; at <= plain.length(); ++at)
    {
        wxString text = plain;
        text.insert(at, L"ż");
        EXPECT_EQ(FromEngineBytes(ToEngineBytes(text).data()), text) << at;
    }
    // Long answers: a Polish letter at every place of plain runs.
    for (size_t at = 0; at < 40; ++at)
    {
        std::string bytes = "<RESULT><HEADER><STATUS>OK</STATUS></HEADER>";
        bytes.insert(at, "\xbf");
        EXPECT_EQ(FromEngineBytes(bytes.c_str()), wxString(bytes.c_str(), conv)) << at;
    }
}

TEST(DllCom, WriteKeyGoesOnTheRootElement)
{
    const struct
    {
        const char* command;
        const char* keyed;
    } cases[] = {
        {"<A/>", "<A KLUCZ_ZAPISU=\"k\"/>"},
        {"<A B=\"1\"><C/></A>", "<A KLUCZ_ZAPISU=\"k\" B=\"1\"><C/></A>"},
        {"  <A>x</A>", "  <A KLUCZ_ZAPISU=\"k\">x</A>"},
        {"<?xml version=\"1.0\"?><!-- c --><A\tB=\"1\"/>",
         "<?xml version=\"1.0\"?><!-- c --><A KLUCZ_ZAPISU=\"k\"\tB=\"1\"/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithWriteKey(c.command, "k"), c.keyed) << c.command;
    EXPECT_NE(NewWriteKey(), NewWriteKey());
}
