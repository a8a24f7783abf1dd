/*
 * Feeds engine queries with scripted answers and checks what they make of them: fields, payload
 * text, ids and the XML tree. ScopedMainEngine puts the script behind queries that have no adapter
 * of their own, so it stands before the first command of a test. Answers are queued first and
 * consumed one per command, in order. The tests also read and set the globals IdleCounter and
 * WritesAllowed, which the commands act on. Expected message boxes are caught by wxTEST_DIALOG,
 * which fails if the box does not come.
 */
#include "core/TEngineQuery.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "tests/support/ScriptedEngine.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/xml/xml.h>

using namespace szk;
using namespace szk::test;

TEST(TEngineQuery, FieldsOfARecordAnswer)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // OPIS is escaped twice on purpose: the parser turns &amp;lt; into &lt;, and GetField turns
    // that into a plain less-than sign.
    engine.Answer(OkData("<R><ID>12</ID><KWOTA>3,50</KWOTA><PUSTE></PUSTE><OPIS>a &amp;lt; b</OPIS></R>"));
    TEngineQuery query;
    // Before the first answer there is no tree, so callers have to expect a null pointer here.
    EXPECT_EQ(query.GetAnswer(), nullptr);
    ASSERT_TRUE(query.Execute("<KLIENT_DANE ID_KLIENT=\"1\"/>"));
    EXPECT_EQ(query.GetFieldLong("ID"), 12);
    EXPECT_EQ(query.GetFieldLongOrZero("BRAK"), 0);
    EXPECT_DOUBLE_EQ(query.GetFieldDouble("KWOTA"), 3.5);
    // An empty field and a missing one both read as an empty string; GetField alone cannot tell
    // them apart.
    EXPECT_EQ(query.GetField("PUSTE"), "");
    EXPECT_EQ(query.GetField("BRAK"), "");
    // Unescaped on top of the parser's own decoding.
    EXPECT_EQ(query.GetField("OPIS"), "a < b");
    ASSERT_TRUE(query.FindNode("KWOTA"));

    // SetField changes a field the record has, even one that came empty, but adds none: BRAK still
    // reads empty afterwards.
    query.SetField("ID", "99");
    EXPECT_EQ(query.GetField("ID"), "99");
    query.SetField("PUSTE", "x");
    EXPECT_EQ(query.GetField("PUSTE"), "x");
    query.SetField("BRAK", "y");
    EXPECT_EQ(query.GetField("BRAK"), "");

    // A later answer without DATA leaves the fields readable.
    engine.Answer(OkAnswer());
    EXPECT_TRUE(query.Execute("<ZAPIS/>"));
    EXPECT_EQ(query.GetField("ID"), "99");
    // The payload text follows the latest answer, while the fields still come from the earlier
    // one.
    EXPECT_TRUE(query.GetText().empty());
    EXPECT_TRUE(query.GetSentText().Contains("<ZAPIS/>"));
}

// A record kept as text reads as the parsed one, and so does its tree.
TEST(TEngineQuery, ARecordKeptAsTextReadsAsTheParsedOne)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // Besides plain fields the list has the root's own name R, which one payload also uses for a
    // field, a name found nowhere and an empty name.
    const wxString names[] = {"ID", "KWOTA", "PUSTE", "OPIS", "NIC", "BIALE", "R", "A", "B", "C", "BRAK", ""};
    // The childless flag says whether the untouched answer shows no child nodes. A flat record of
    // plain texts stays text; nesting, bare text, a second root, an attribute, CDATA or a comment
    // leads to a full tree. The last payload is malformed and has to be refused by both queries.
    const struct
    {
        const char* payload;
        bool childless;
    } cases[] = {
        {"<R><ID>12</ID><KWOTA>3,50</KWOTA><PUSTE></PUSTE><OPIS>a &amp;lt; b</OPIS><NIC/>"
         "<BIALE> \t </BIALE><R>7</R><ID>13</ID></R>",
         true},
        {"<R/>", true},
        {" <R >\r\n <A>x\r\ny</A> <B >&#65;&lt;&amp;gt;</B ><C>  &#32;</C></R> ", true},
        {"<R><A><B>1</B></A><C>2</C></R>", false},
        {"5", false},
        {"", true},
        {"<R><A>1</A></R><S><A>2</A></S>", false},
        {"<R X=\"1\"><A>1</A></R>", false},
        {"<R><A><![CDATA[x<y]]></A><B>2</B></R>", false},
        {"<R><A>1</A><!-- c --></R>", false},
        {"<R><A>1</B></R>", false},
    };
    // The unreadable answer is logged.
    LogCapture log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        // Queued twice because each of the two queries consumes one answer.
        engine.Answer(OkData(c.payload)).Answer(OkData(c.payload));
        TEngineQuery parsed;
        TEngineQuery kept;
        kept.KeepRecordAsText(true);
        const bool parsedOk = parsed.Execute("<DANE/>", false);
        ASSERT_EQ(kept.Execute("<DANE/>", false), parsedOk);
        if (!parsedOk)
            continue;
        // This check has to come before GetAnswer below, which builds the tree and would hide
        // whether the record was still text.
        ASSERT_TRUE(kept.GetAnswerAsIs());
        EXPECT_EQ(kept.GetAnswerAsIs()->GetChildren() == nullptr, c.childless);
        for (const wxString& name : names)
            EXPECT_EQ(kept.GetField(name), parsed.GetField(name)) << name;
        EXPECT_EQ(kept.GetText(), parsed.GetText());
        // Once asked for, the tree is the one the full reading builds.
        wxXmlNode* a = kept.GetAnswer();
        wxXmlNode* b = parsed.GetAnswer();
        ASSERT_TRUE(a && b);
        wxString treeA, treeB;
        // Writes both trees out depth first, each node as a bracket with its name, content and
        // children, so that one string comparison covers structure, order and text.
        for (auto [node, tree] : {std::pair{a, &treeA}, std::pair{b, &treeB}})
        {
            std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* n)
            {
                for (; n; n = n->GetNext())
                {
                    *tree << "[" << n->GetName() << "|" << n->GetContent();
                    walk(n->GetChildren());
                    *tree << "]";
                }
            };
            walk(node->GetChildren());
        }
        EXPECT_EQ(treeA, treeB);
        // Asked again because the fields of the kept record may now be read from the built nodes
        // instead of the text.
        for (const wxString& name : names)
            EXPECT_EQ(kept.GetField(name), parsed.GetField(name)) << name;
    }

    // The record stays readable after a refusal and an answer without DATA,
    // and goes with the answer a later reading replaces.
    TEngineQuery query;
    query.KeepRecordAsText(true);
    engine.Answer(OkData("<R><ID>12</ID></R>"))
        .Answer(ErrAnswer("x"))
        .Answer(OkAnswer())
        .Answer(OkData("<R><ID>14</ID></R>"));
    ASSERT_TRUE(query.Execute("<DANE/>"));
    EXPECT_FALSE(query.Execute("<DANE/>", false));
    EXPECT_EQ(query.GetField("ID"), "12");
    EXPECT_TRUE(query.Execute("<ZAPIS/>"));
    EXPECT_EQ(query.GetField("ID"), "12");
    ASSERT_TRUE(query.Execute("<DANE/>"));
    EXPECT_EQ(query.GetField("ID"), "14");
    // An edit has to work on a record still held as text, with no call to GetAnswer before it.
    query.SetField("ID", "15");
    EXPECT_EQ(query.GetField("ID"), "15");
}

TEST(TEngineQuery, IdleCounterIsResetOnlyByExecute)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OkAnswer()).Answer(ErrAnswer("x"));
    TEngineQuery query;
    // Any value but zero would do: it shows that ExecuteWrite leaves the counter alone and that
    // Execute clears it even when the engine refuses the command.
    IdleCounter = 5000;
    EXPECT_TRUE(query.ExecuteWrite("<ZAPIS/>"));
    EXPECT_EQ(IdleCounter, 5000);
    EXPECT_FALSE(query.Execute("<ODCZYT/>", false));
    EXPECT_EQ(IdleCounter, 0);
}

TEST(TEngineQuery, ALongRunOfCommandsGivesTheWindowsTheirTurn)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.SetResponder([](const wxString&) { return OkAnswer(); });
    engine.SetDelay(20);
    bool handled = false;
    // The callback runs only once pending events are processed, which here can happen only inside
    // Execute. The limit of 50 ends the loop if that never comes; the test asks for it within ten
    // commands.
    wxTheApp->CallAfter([&handled] { handled = true; });
    TEngineQuery query;
    int commands = 0;
    while (!handled && commands < 50)
    {
        ASSERT_TRUE(query.Execute("<ODCZYT/>", false));
        ++commands;
    }
    EXPECT_TRUE(handled);
    EXPECT_LE(commands, 10);
}

TEST(TEngineQuery, IdRule)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    long id = -1;
    engine.Answer(OkData("57"));
    EXPECT_TRUE(EngineGetId("<ID/>", id));
    EXPECT_EQ(id, 57);

    // The number is read after leading blanks and up to the first character that does not fit, so
    // " -8x" gives -8.
    engine.Answer(OkData(" -8x"));
    EXPECT_TRUE(EngineExecuteGetId("<ID/>", id));
    EXPECT_EQ(id, -8);

    // An element child has no content of its own.
    engine.Answer(OkData("<R>5</R>"));
    EXPECT_TRUE(EngineGetId("<ID/>", id));
    EXPECT_EQ(id, 0);

    // A known value, to show at the end that failed commands leave the caller's id as it was.
    id = 3;
    for (const wxString& answer : {OkData(""), OkAnswer()})
    {
        engine.Answer(answer);
        wxTEST_DIALOG(
            EXPECT_FALSE(EngineGetId("<ID/>", id)),
            ExpectBox(L"Niepoprawny format odpowiedzi z modułu danych-id elementu nie jest podane", L"Błąd"));
    }
    engine.Answer(ErrAnswer("nie"));
    EXPECT_FALSE(EngineGetId("<ID/>", id, false));
    EXPECT_EQ(id, 3);

    // The query's own answer is not touched by id commands.
    TEngineQuery query;
    engine.Answer(OkData("<R><A>1</A></R>")).Answer(OkData("8"));
    ASSERT_TRUE(query.Execute("<R/>"));
    EXPECT_TRUE(query.SetId("<NOWY/>", id));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(query.GetField("A"), "1");
}

TEST(TEngineQuery, WriteGuard)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    WritesAllowed = false;
    const wxString refused = L"Zapis do bazy danych nie jest możliwy";
    TEngineQuery query;
    long id = 0;
    wxTEST_DIALOG(EXPECT_FALSE(query.ExecuteWrite("<ZAPIS/>")), ExpectBox(refused, L"Błąd"));
    wxTEST_DIALOG(EXPECT_FALSE(query.SetId("<ZAPIS/>", id)), ExpectBox(refused, L"Błąd"));
    wxTEST_DIALOG(EXPECT_FALSE(query.ExecuteWriteSecond("<ZAPIS/>")), ExpectBox(refused, L"Błąd"));
    wxTEST_DIALOG(EXPECT_FALSE(EngineSetId("<ZAPIS/>", id)), ExpectBox(refused, L"Błąd"));
    // The free function adds the refused command to its message; the query's methods above show
    // the refusal alone.
    wxTEST_DIALOG(EXPECT_FALSE(EngineExecuteWrite("<ZAPIS A=\"1\"/>")),
                  ExpectBox(refused + "\n<ZAPIS A=\"1\"/>", L"Błąd"));
    // The password of an opening command is not shown.
    wxTEST_DIALOG(EXPECT_FALSE(EngineExecuteWrite("<BAZA_OTWORZ PROXY_PASS=\"tajne\"/>")),
                  ExpectBox(refused + "\n<BAZA_OTWORZ PROXY_PASS=\"***\"/>", L"Błąd"));
    // The refusal comes before anything is sent, so the engine has seen no request.
    EXPECT_TRUE(engine.Requests().empty());

    // Reading is not guarded.
    engine.Answer(OkData("4"));
    EXPECT_TRUE(query.GetId("<ID/>", id));
    EXPECT_EQ(id, 4);
}

TEST(TEngineQuery, OwnAdapter)
{
    ScriptedEngine main;
    ScopedMainEngine scope(main);
    ScriptedEngine own;
    own.Answer(OkAnswer("<SDATA><STRD>a|b</STRD></SDATA>"));
    TEngineQuery query;
    query.SetAdapter(&own);
    // Commands to an adapter of the query's own do not reset the idle counter, unlike those to the
    // main engine.
    IdleCounter = 700;
    ASSERT_TRUE(query.Execute("<WIDOK/>"));
    EXPECT_EQ(IdleCounter, 700);
    // An SDATA answer is reported as kind 2, and its text is the content of STRD.
    EXPECT_EQ(query.GetAnswerKind(), 2);
    EXPECT_EQ(query.GetText(), "a|b");

    long id = 0;
    // Id commands are refused while an adapter is set, and are not passed on to the main engine
    // instead.
    wxTEST_DIALOG(EXPECT_FALSE(query.SetId("<X/>", id)),
                  ExpectBox(L"Metoda SetId nie jest obsługiwana dla innych obiektów DllCom"));
    wxTEST_DIALOG(EXPECT_FALSE(query.GetId("<X/>", id)),
                  ExpectBox(L"Metoda GetId nie jest obsługiwana dla innych obiektów DllCom"));
    EXPECT_TRUE(main.Requests().empty());
}

TEST(TEngineQuery, LoadFromText)
{
    TEngineQuery query;
    ASSERT_TRUE(query.LoadFromText("<R><A>x</A></R>"));
    EXPECT_EQ(query.GetField("A"), "x");
    // The loaded text is placed under a DATA element, so the fields are found as in an engine's
    // answer.
    EXPECT_EQ(query.GetAnswer()->GetName(), "DATA");
}
