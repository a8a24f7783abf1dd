/*
 * Exercises the engine adapter from the command text sent to the tree, payload text and message
 * boxes that come of the answer. An answer is a RESULT envelope whose HEADER holds a STATUS and
 * perhaps a DESC, followed by DATA or, for rows sent as text, SDATA. Most tests queue an answer on
 * a ScriptedEngine and execute one command, many of them through RunOn; others go on through
 * TEngineQuery and TEngineRecordset or call the text helpers directly. LastEngineMessage, the
 * answer kind and a command fetched ahead outlive a single call, so several tests depend on the
 * order of their calls.
 */
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlTextHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <chrono>
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/strconv.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Stands in front of a command when it is sent, so tests that look at the sent text expect it
// first.
const wxString Declaration = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";

struct Call
{
    bool ok = false;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    // Goes in as the command and comes back as the text sent followed by the raw answer, so it has
    // to be set again before another call.
    wxString command;
};

// One command on a fresh scripted engine that answers the given text.
void RunOn(ScriptedEngine& engine, const wxString& answerText, Call& call, bool showMessages = true)
{
    engine.Answer(answerText);
    call.command = "<TEST A=\"1\"/>";
    // The last argument selects the background form; here it stays off.
    call.ok = engine.Execute(call.command, call.answer, call.text, showMessages, false);
}
} // namespace

TEST(DllCom, BrokenEnvelopeShowsItsMessageWhateverShowMessagesSays)
{
    const wxString prefix = L"Niepoprawny format odpowiedzi z modułu danych";
    // The cases go one step deeper into the envelope at a time: root, header, status, description.
    // The status "ok" is refused because the comparison heeds case.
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
        // Messages are switched off, yet the box must appear: a broken envelope is a fault of the
        // exchange, not an error the engine reports.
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
    // Kept for callers besides being shown, and the quiet call below fills it as well.
    EXPECT_EQ(LastEngineMessage, L"Brak uprawnień");
    // Without DATA the payload keeps the whole raw answer.
    EXPECT_EQ(shown.text, ErrAnswer(L"Brak uprawnień"));

    Call quiet;
    RunOn(engine, ErrAnswer("Inny"), quiet, false);
    EXPECT_FALSE(quiet.ok);
    EXPECT_EQ(LastEngineMessage, "Inny");

    // An empty description must overwrite "Inny"; otherwise a caller would see the message of an
    // earlier failure.
    Call empty;
    RunOn(engine, ErrAnswer(""), empty, false);
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(LastEngineMessage.empty());
}

TEST(DllCom, LostConnectionWithReconnectingOffFailsSilently)
{
    ScriptedEngine engine;
    const long saved = ReconnectWaitSeconds;
    // A negative wait turns reconnecting off. The global is put back right after the call, before
    // the checks.
    ReconnectWaitSeconds = -1;
    Call call;
    RunOn(engine, ErrAnswer(L"TCP: połączenie zerwane"), call, true);
    ReconnectWaitSeconds = saved;
    EXPECT_FALSE(call.ok);
    EXPECT_EQ(LastEngineMessage, L"TCP: połączenie zerwane");
    // A single request shows that the command was not sent again.
    EXPECT_EQ(engine.Requests().size(), 1u);
}

TEST(DllCom, OkAnswerHandsOverDataAndShowsInformation)
{
    ScriptedEngine engine;
    Call call;
    wxString answer = OkAnswer(L"<DATA><R><NAZWA>Łódź</NAZWA></R></DATA>");
    // Slips a description in after the status, because an OK answer may carry one too; it is shown
    // as information, not as an error.
    answer.Replace("</STATUS>", L"</STATUS><DESC>Dane zostały zapisane</DESC>");
    wxTEST_DIALOG(RunOn(engine, answer, call), ExpectBox(L"Dane zostały zapisane", "Komunikat"));
    ASSERT_TRUE(call.ok);
    ASSERT_TRUE(call.answer);
    // The tree handed over starts at DATA, without the envelope, and the text is what stands
    // inside that element.
    EXPECT_EQ(call.answer->GetName(), "DATA");
    EXPECT_EQ(call.text, L"<R><NAZWA>Łódź</NAZWA></R>");
    EXPECT_EQ(LastEngineMessage, L"Dane zostały zapisane");
    // Kind 1 means an answer in DATA; rows sent as text in SDATA give kind 2.
    EXPECT_EQ(engine.GetAnswerKind(), 1);

    // What was sent, then the raw answer.
    EXPECT_TRUE(call.command.StartsWith(Declaration + "<TEST A=\"1\"/>"));
    EXPECT_TRUE(call.command.EndsWith("</RESULT>"));
    // The bare command, without the declaration and the answer that the caller's string now holds.
    EXPECT_EQ(engine.GetLastCommand(), "<TEST A=\"1\"/>");
}

TEST(DllCom, AnswerWithoutDataKeepsPreviousAnswer)
{
    ScriptedEngine engine;
    Call call;
    RunOn(engine, OkData("<R><A>1</A></R>"), call);
    ASSERT_TRUE(call.answer);
    // Compared as a pointer below: the very same node must still be there. A caller that reuses
    // its answer therefore has to look at the text, which is emptied, to learn that no data came.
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
    // The CDATA wrapper is stripped and its content kept untouched, while the DATA node itself
    // stays without children.
    EXPECT_EQ(cdata.text, "abc <b> & </i>");
    ASSERT_TRUE(cdata.answer);
    EXPECT_EQ(cdata.answer->GetChildren(), nullptr);
    EXPECT_EQ(engine.GetAnswerKind(), 1);

    Call rows;
    // The rows hold a bare "<" and "&", which no XML parser would accept, so they are cut out
    // first. The text gets only what was inside STRD; PAR stays in the tree.
    RunOn(engine, OkAnswer("<SDATA><PAR><P N=\"A\"/></PAR><STRD>1|<x>&\n2|y</STRD></SDATA>"), rows);
    ASSERT_TRUE(rows.ok);
    EXPECT_EQ(rows.text, "1|<x>&\n2|y");
    EXPECT_EQ(engine.GetAnswerKind(), 2);
    ASSERT_TRUE(rows.answer);
    EXPECT_EQ(rows.answer->GetName(), "SDATA");
    // The second child, after PAR; it is left in place but emptied.
    wxXmlNode* strd = rows.answer->GetChildren()->GetNext();
    ASSERT_TRUE(strd);
    EXPECT_EQ(strd->GetName(), "STRD");
    EXPECT_EQ(strd->GetChildren(), nullptr);

    // The next call starts again with kind 1.
    Call plain;
    // Were the kind not reset, a reader would take this plain answer for text rows after the SDATA
    // one.
    RunOn(engine, OkData("<R/>"), plain);
    EXPECT_EQ(engine.GetAnswerKind(), 1);
}

// Every node of a tree, one line each, with a mark on a wrong parent link.
wxString DumpTree(const wxXmlNode* node, const wxXmlNode* parent = nullptr, int depth = 0)
{
    wxString out = wxString(' ', depth * 2);
    out << int(node->GetType()) << " [" << node->GetName() << "] [" << node->GetContent() << "]";
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        out << " " << a->GetName() << "=[" << a->GetValue() << "]";
    // The root is left out of this check, as one of the compared trees still hangs in its RESULT
    // element while the other may stand alone.
    if (depth > 0 && node->GetParent() != parent)
        out << " (wrong parent)";
    out << "\n";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        out << DumpTree(c, node, depth + 1);
    return out;
}

// Columns, then every row's cells as the recordset hands them out, in
// answer order and through its index.
wxString DumpRecordset(wxXmlNode* data, const wxString& rowsText = wxString())
{
    TEngineRecordset rows;
    // Without rowsText the rows come from the tree; with it they come from the text cut out of
    // STRD.
    rows.Attach(data, rowsText);
    wxString out;
    out << rows.GetRowCount() << " rows, " << rows.GetColumnCount() << " columns:";
    // Columns count from 1, whereas index positions below count from 0.
    for (int c = 1; c <= rows.GetColumnCount(); ++c)
        out << " " << rows.GetColumnName(c) << "/" << rows.GetColumnTypeAt(c);
    const auto cells = [&]
    {
        out << "\n";
        for (int c = 1; c <= rows.GetColumnCount(); ++c)
            out << "[" << rows.GetFieldAt(c) << "]";
    };
    for (rows.First(); !rows.Eof(); rows.Next())
        cells();
    out << "\nindexed:";
    rows.SetFilter(wxString());
    for (int i = 0; i < rows.GetIndexCount(); ++i)
    {
        rows.GoTo(i);
        cells();
    }
    return out;
}

// Table answers read with their rows straight from the text give the tree
// and the recordset the whole answer parsed in full gives.
TEST(DllCom, TableRowsReadStraightMatchTheFullParse)
{
    const wxString head =
        L"<PAR ROWS=\"2\" COLS=\"3\"/><DESC><td type=\"3\">ID</td><td type=\"1\">NAZWISKO</td>"
        L"<td type=\"1\">UWAGI</td></DESC>";
    // Some cases contradict the head's two rows of three columns on purpose. Among the entities,
    // "&amp;amp;" must be decoded once only, to "&amp;", and "&#13;" stays a carriage return while
    // a raw one becomes a line feed, as XML prescribes. Escaped end tags inside values must not
    // end the row, table or payload.
    const struct
    {
        const char* name;
        wxString answer;
        // Also sent as text rows; text between rows is not read there.
        bool asText = true;
    } cases[] = {
        {"entities",
         OkData(head + L"<TABLE><tr><td>1</td><td>A &amp; B &lt;x&gt; &quot;q&quot; &#261;&#x105;</td>"
                       L"<td>&amp;amp; &amp;lt;</td></tr><tr><td>2</td><td>it&apos;s</td>"
                       L"<td>a&#13;b\r\nc\rd</td></tr></TABLE>")},
        {"empty cells and NULL",
         OkData(head + L"<TABLE><tr><td>1</td><td></td><td/></tr><tr><td>2</td><td>   </td><td>&#32;</td>"
                       L"</tr></TABLE>")},
        {"Polish letters", OkData(head + L"<TABLE><tr><td>1</td><td>Łódź Żółć Ęą</td><td>ŚĆŃ źćń</td></tr>"
                                         L"<tr><td>2</td><td> Wiśniewski </td><td>Ślęża</td></tr></TABLE>")},
        {"end tags in values",
         OkData(head + L"<TABLE><tr><td>1</td><td>&lt;/DATA&gt;</td><td>&lt;/TABLE&gt;&lt;/tr&gt;</td></tr>"
                       L"<tr><td>2</td><td>]]&gt;</td><td>&lt;td/&gt;</td></tr></TABLE>")},
        {"blanks between rows and cells",
         OkData(head +
                L"<TABLE>\r\n <tr>\n<td>1</td>\t<td>x</td><td>y</td>\n</tr>\r\n<tr><td>2</td><td>z</td>"
                L"<td/></tr>\n</TABLE>")},
        {"blanks between rows and cells, no carriage return",
         OkData(head + L"<TABLE>\n <tr>\n<td>1</td>\t<td> x</td><td>y </td>\n</tr>\n<tr><td>2</td><td>z</td>"
                       L"<td/> </tr>\n</TABLE>")},
        {"row tag inside a row", OkData(head + L"<TABLE><tr><td>1</td><tr><td>2</td></tr></tr></TABLE>"),
         false},
        {"zero rows", OkData(L"<PAR ROWS=\"0\" COLS=\"3\"/><DESC><td type=\"3\">ID</td><td type=\"1\">N</td>"
                             L"<td type=\"1\">U</td></DESC><TABLE></TABLE>")},
        {"zero rows, one tag",
         OkData(L"<PAR ROWS=\"0\" COLS=\"1\"/><DESC><td type=\"3\">ID</td></DESC><TABLE/>")},
        {"fewer cells than columns", OkData(head + L"<TABLE><tr><td>1</td></tr><tr></tr></TABLE>")},
        {"unusual rows parsed in full",
         OkData(head + L"<TABLE><tr><td>1</td><td a=\"b\">x</td><td><![CDATA[<b>]]></td></tr><tr><td>2</td>"
                       L"<td>y<!-- c --></td><td><i>z</i></td></tr></TABLE>")},
        {"text outside cells", OkData(head + L"<TABLE><tr>x<td>1</td></tr>y<tr><td>2</td></tr></TABLE>"),
         false},
        {"two tables", OkData(L"<X><TABLE><tr><td>1</td></tr></TABLE></X><TABLE><tr><td>2</td></tr></TABLE>"),
         false},
        {"error answer", ErrAnswer(L"Brak uprawnień &lt;TABLE&gt;")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reference: the whole answer through the ordinary XML parser, with no shortcut for
        // rows.
        std::unique_ptr<wxXmlNode> whole = ParseXmlText(c.answer);
        ASSERT_TRUE(whole);
        // The element after HEADER. It is null for the error answer, which carries no data.
        wxXmlNode* data = whole->GetChildren()->GetNext();
        ScriptedEngine engine;
        Call call;
        RunOn(engine, c.answer, call, false);
        EXPECT_EQ(call.ok, data != nullptr);
        EXPECT_EQ(bool(call.answer), data != nullptr);
        if (!data || !call.answer)
        {
            // The escaped "<TABLE>" in the description is mere text and must not set off the
            // reading of table rows.
            EXPECT_EQ(engine.GetDescription(), L"Brak uprawnień <TABLE>");
            continue;
        }
        EXPECT_EQ(DumpTree(call.answer.get()), DumpTree(data));
        const wxString expected = DumpRecordset(data);
        EXPECT_EQ(DumpRecordset(call.answer.get()), expected);
        // The sent text still ends with the whole answer.
        EXPECT_TRUE(call.command.EndsWith(c.answer.Mid(c.answer.find("<RESULT>"))));

        // The same rows as text (a long answer's form) give the same recordset.
        wxString text = c.answer;
        // Replace returns how many places it changed, here at most the first. An answer with the
        // one-tag form "<TABLE/>" contains no "<TABLE>", gives 0 and is skipped.
        if (!c.asText || !text.Replace("<TABLE>", "<STRD>", false) ||
            !text.Replace("</TABLE>", "</STRD>", false))
            continue;
        text.Replace("<DATA>", "<SDATA>", false);
        text.Replace("</DATA>", "</SDATA>", false);
        Call rows;
        RunOn(engine, text, rows, false);
        ASSERT_TRUE(rows.ok);
        // Makes sure the rows really went the text way, or the comparison after it would prove
        // nothing new.
        ASSERT_EQ(engine.GetAnswerKind(), 2);
        EXPECT_EQ(DumpRecordset(rows.answer.get(), rows.text), expected);
    }
}

// A table answer whose envelope is the text of the last one gets a tree of
// its own: renaming the columns of one answer changes no later one.
TEST(DllCom, TableEnvelopeComingAgainIsAParseOfItsOwn)
{
    ScriptedEngine engine;
    const wxString head =
        L"<PAR ROWS=\"1\" COLS=\"2\"/><DESC><td type=\"3\">ID</td><td type=\"1\">N</td></DESC>";
    const wxString other =
        L"<PAR ROWS=\"1\" COLS=\"2\"/><DESC><td type=\"3\">ID</td><td type=\"1\">M</td></DESC>";
    // The envelope comes three times alike, then changes, then returns to the first one, so both
    // repeating and switching are covered.
    const struct
    {
        wxString head;
        const char* row;
        const char* second;
    } answers[] = {{head, "a", "N"}, {head, "b", "N"}, {head, "c", "N"}, {other, "d", "M"}, {head, "e", "N"}};
    for (const auto& a : answers)
    {
        SCOPED_TRACE(a.row);
        const wxString answer =
            OkData(a.head + wxString::Format(L"<TABLE><tr><td>1</td><td>%s</td></tr></TABLE>", a.row));
        std::unique_ptr<wxXmlNode> whole = ParseXmlText(answer);
        ASSERT_TRUE(whole);
        Call call;
        RunOn(engine, answer, call, false);
        ASSERT_TRUE(call.ok);
        // Compared before this round renames anything. A tree shared with an earlier round would
        // already carry changed column names here.
        EXPECT_EQ(DumpTree(call.answer.get()), DumpTree(whole->GetChildren()->GetNext()));
        TEngineRecordset recordset;
        // The map is set before attaching. Column N then answers to NAZWA, while its original name
        // must still read N.
        recordset.SetColumnMap("N:NAZWA,M:MIANO");
        recordset.Attach(call.answer.get());
        EXPECT_EQ(recordset.GetColumnName(2, TFieldNameKind::Original), a.second);
        // One side is made a wxString so that the texts are compared and not the addresses of two
        // literals.
        EXPECT_EQ(recordset.GetField(a.second == wxString("N") ? "NAZWA" : "MIANO"), a.row);
    }
}

// A query copies a table answer's payload out of the raw answer only when
// its text is read: the text is the one the adapter copies at once, and the
// sent text keeps a long answer's beginning.
TEST(DllCom, TableTextOfAQueryIsCopiedWhenRead)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    wxString rows;
    // Enough rows to make the payload longer than the part of it that the sent text keeps.
    for (int i = 0; i < 5000; ++i)
        rows += wxString::Format(L"<tr><td>%d</td><td>Łęcka &amp; %d</td></tr>", i, i);
    const wxString payload = L"<PAR ROWS=\"5000\" COLS=\"2\"/><DESC><td type=\"3\">ID</td>"
                             L"<td type=\"1\">N</td></DESC><TABLE>" +
                             rows + L"</TABLE>";
    // The adapter called directly copies the text at once, which gives the reference for the query
    // below.
    Call eager;
    RunOn(engine, OkData(payload), eager, false);
    ASSERT_TRUE(eager.ok);
    EXPECT_EQ(eager.text, payload);

    TEngineQuery query;
    engine.Answer(OkData(payload));
    ASSERT_TRUE(query.Execute("<LISTA/>", false));
    TEngineRecordset recordset;
    // The recordset reads all the rows before the text is asked for, so reading rows must not use
    // the text up.
    recordset.AttachQuery(query);
    EXPECT_EQ(recordset.GetRowCount(), 5000);
    EXPECT_EQ(query.GetText(), payload);
    // The first read makes the copy; a second one must return the same text and not cut or lose
    // it.
    EXPECT_EQ(query.GetText(), payload);
    EXPECT_TRUE(query.GetSentText().StartsWith(Declaration + "<LISTA/>"));
    EXPECT_TRUE(query.GetSentText().Contains("<TABLE><tr><td>0</td>"));
    // Only the beginning of a long answer is kept here, so this string cannot serve as the source
    // of the payload.
    EXPECT_LT(query.GetSentText().length(), payload.length());

    // Read after later answers: each keeps its own text.
    const struct
    {
        const char* name;
        wxString answer;
        bool ok;
        wxString text;
    } later[] = {
        {"record", OkData("<R>x</R>"), true, "<R>x</R>"},
        {"no data", OkAnswer(), true, ""},
        {"table in an error answer",
         L"<RESULT><HEADER><STATUS>ERR</STATUS><DESC>x</DESC></HEADER><DATA><TABLE><tr><td>1</td></tr>"
         L"</TABLE></DATA></RESULT>",
         false, "<TABLE><tr><td>1</td></tr></TABLE>"},
    };
    for (const auto& c : later)
    {
        SCOPED_TRACE(c.name);
        engine.Answer(OkData(payload));
        ASSERT_TRUE(query.Execute("<LISTA/>", false));
        // The sent text read before the text, then the text.
        EXPECT_TRUE(query.GetSentText().StartsWith(Declaration + "<LISTA/>"));
        EXPECT_TRUE(query.GetSentText().Contains("<TABLE><tr><td>0</td>"));
        // The sent text was asked for first, and that must not spoil the payload still waiting to
        // be copied.
        EXPECT_EQ(query.GetText(), payload);
        engine.Answer(c.answer);
        EXPECT_EQ(query.Execute("<X/>", false), c.ok);
        EXPECT_TRUE(query.GetSentText().EndsWith(c.answer.Mid(c.answer.find("<RESULT>"))));
        // Nothing of the former command may remain; a stale copy would pair the new command with
        // old rows.
        EXPECT_FALSE(query.GetSentText().Contains("<LISTA/>"));
        EXPECT_EQ(query.GetText(), c.text);
    }
    query.Clear();
    EXPECT_TRUE(query.GetText().empty());
}

TEST(DllCom, UnparseableAnswerIsLoggedOnlyWhenShort)
{
    ScriptedEngine engine;
    for (size_t length : {size_t(1999), size_t(2000)})
    {
        // "<RESULT>" takes 8 characters, so 1991 or 1992 letters bring the whole to 1999 or 2000,
        // one on either side of the limit.
        const wxString broken = "<RESULT>" + wxString('x', length - 8);
        ASSERT_EQ(broken.length(), length);
        // Made anew for each length, so the second round does not find entries of the first.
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
    // An OK answer with an unfinished SDATA behind it, so the cuts also reach the code that looks
    // for text rows.
    const wxString full = OkAnswer("<DATA><R><A>1</A></R></DATA>") + "<SDATA><STRD>x";
    ScriptedEngine engine;
    LogCapture log;
    // Cut answers may open message boxes, and none of them must stop the loop.
    AcceptAllDialogs boxes;
    for (size_t n = 0; n <= full.length(); n += 3)
    {
        Call call;
        // The outcome is not checked, since running through every cut without crashing is the
        // point; only the empty answer below must fail.
        RunOn(engine, full.substr(0, n), call);
    }
    Call empty;
    RunOn(engine, wxString(), empty);
    EXPECT_FALSE(empty.ok);
}

TEST(DllCom, CommandFetchedAheadIsAnsweredOnceByItsExecute)
{
    ScriptedEngine engine;
    engine.Expect("<TEST A=\"1\"/>", OkAnswer("<DATA><R>1</R></DATA>"));
    // Already sends the command, so the answer has to be scripted beforehand.
    engine.FetchAhead("<TEST A=\"1\"/>");
    Call call;
    call.command = "<TEST A=\"1\"/>";
    call.ok = engine.Execute(call.command, call.answer, call.text);
    ASSERT_TRUE(call.ok);
    EXPECT_EQ(call.text, "<R>1</R>");
    EXPECT_TRUE(call.command.StartsWith(Declaration + "<TEST A=\"1\"/>"));
    // One command in the record for both calls: Execute took the waiting answer and sent nothing.
    EXPECT_EQ(engine.Commands(), std::vector<wxString>{"<TEST A=\"1\"/>"});

    // Another command drops the answer fetched ahead and is sent itself; so
    // is the same command sent as a write.
    engine.Expect("<TEST A=\"2\"/>", OkAnswer("<DATA><R>2</R></DATA>"))
        .Expect("<TEST A=\"3\"/>", OkAnswer("<DATA><R>3</R></DATA>"))
        .Expect("<TEST A=\"4\"/>", OkAnswer("<DATA><R>4</R></DATA>"))
        .Expect("<TEST A=\"4\"/>", OkAnswer("<DATA><R>5</R></DATA>"));
    engine.FetchAhead("<TEST A=\"2\"/>");
    call.command = "<TEST A=\"3\"/>";
    ASSERT_TRUE(engine.Execute(call.command, call.answer, call.text));
    // An answer of 2 here would mean that the waiting answer was matched without comparing the
    // commands.
    EXPECT_EQ(call.text, "<R>3</R>");
    engine.FetchAhead("<TEST A=\"4\"/>");
    // The answer fetched as a read, 4, may not stand in for the write: the command goes out again
    // and gets 5. Otherwise the change would never be made.
    engine.MarkNextWrite();
    call.command = "<TEST A=\"4\"/>";
    ASSERT_TRUE(engine.Execute(call.command, call.answer, call.text));
    EXPECT_EQ(call.text, "<R>5</R>");
    EXPECT_EQ(engine.Commands(),
              (std::vector<wxString>{"<TEST A=\"1\"/>", "<TEST A=\"2\"/>", "<TEST A=\"3\"/>",
                                     "<TEST A=\"4\"/>", "<TEST A=\"4\"/>"}));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST(DllCom, BusyCursorOnlyWhileAWindowIsShown)
{
    ScriptedEngine engine;
    std::vector<bool> busy;
    // The responder runs while the engine is answering, so it sees the cursor as it is during the
    // call and not afterwards.
    engine.SetResponder(
        [&busy](const wxString&)
        {
            busy.push_back(wxIsBusy());
            return OkAnswer();
        });
    const auto run = [&engine]
    {
        Call call;
        call.command = "<TEST/>";
        return engine.Execute(call.command, call.answer, call.text);
    };
    // Each call as one user event's handler: the loop runs after it.
    const auto handled = [&run]
    {
        const bool ok = run();
        wxTheApp->ProcessPendingEvents();
        return ok;
    };
    // No window shown at the start: one an earlier test left (a window
    // destroyed goes at the next idle moment) is put out of sight, and a
    // cursor an earlier test's calls hold goes as their loop would run.
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessPendingEvents();
    // Starting with a busy cursor would make the first recorded value true for a reason outside
    // this test.
    ASSERT_FALSE(wxIsBusy());
    for (wxWindow* window : wxTopLevelWindows)
        window->Hide();
    ASSERT_TRUE(handled());
    {
        wxFrame frame(nullptr, wxID_ANY, "okno");
        frame.Show();
        ASSERT_TRUE(handled());
        // The window still exists but is hidden, which must count as no window.
        frame.Hide();
        ASSERT_TRUE(handled());
        // Calls of one handler in a row share the cursor: it stays busy
        // between them and goes when the loop runs.
        frame.Show();
        ASSERT_TRUE(run());
        EXPECT_TRUE(wxIsBusy()) << "between two calls of one handler";
        ASSERT_TRUE(run());
        wxTheApp->ProcessPendingEvents();
        EXPECT_FALSE(wxIsBusy()) << "back in the loop";
    }
    EXPECT_EQ(busy, (std::vector<bool>{false, true, false, true, true}))
        << "no window shown, a frame shown, hidden again, shown for two calls";
    EXPECT_FALSE(wxIsBusy());
}

TEST(DllCom, BackgroundCommandSentAheadIsTakenOverByItsBackgroundExecute)
{
    ScriptedEngine engine;
    struct MainAdapter
    {
        // Takes the current adapter when the guard is built, so the guard has to come before the
        // assignment below. Its destructor restores the global even when an ASSERT ends the test
        // early.
        DllCom* const saved = MainEngineAdapter;
        ~MainAdapter() { MainEngineAdapter = saved; }
    } restored;
    MainEngineAdapter = &engine;
    // Of these 150 ms about 100 pass in the sleep below, so Execute waits for some 50 more. Two
    // calls one after the other would need 300 ms and go over the limit of 290.
    engine.SetDelay(150);
    engine.Expect("<TEST A=\"1\"/>", OkAnswer("<DATA><R>1</R></DATA>"))
        .Expect("<TEST A=\"2\"/>", OkAnswer("<DATA><R>2</R></DATA>"))
        .Expect("<TEST A=\"3\"/>", OkAnswer("<DATA><R>3</R></DATA>"))
        .Expect("<TEST A=\"3\"/>", OkAnswer("<DATA><R>4</R></DATA>"))
        .Expect("<TEST A=\"3\"/>", OkAnswer("<DATA><R>5</R></DATA>"));
    // Sent at once in its stoppable form; the Execute waits for that one
    // call, which ran while this thread went on.
    engine.FetchAhead("<TEST A=\"1\"/>", true);
    const auto sentAt = std::chrono::steady_clock::now();
    wxMilliSleep(100);
    Call call;
    call.command = "<TEST A=\"1\"/>";
    // The last argument must ask for the background form to match how the command was fetched
    // ahead.
    ASSERT_TRUE(engine.Execute(call.command, call.answer, call.text, true, true));
    EXPECT_LT(std::chrono::steady_clock::now() - sentAt, std::chrono::milliseconds(290));
    EXPECT_EQ(call.text, "<R>1</R>");
    // The background form is told by this mark in front of the declaration, both in the caller's
    // text and in the recorded request.
    EXPECT_TRUE(call.command.StartsWith("<@_CMD>" + Declaration + "<TEST A=\"1\"/>"));
    ASSERT_EQ(engine.Requests().size(), 1u);
    EXPECT_TRUE(engine.Requests()[0].StartsWith("<@_CMD>"));

    // A background Execute of another command is sent itself; one sent
    // ahead as background and then sent as a write is sent again.
    engine.SetDelay(0);
    engine.FetchAhead("<TEST A=\"2\"/>", true);
    call.command = "<TEST A=\"3\"/>";
    ASSERT_TRUE(engine.Execute(call.command, call.answer, call.text, true, true));
    EXPECT_EQ(call.text, "<R>3</R>");
    // Takes the answer 4, which is then dropped: the write is sent anew and gets 5.
    engine.FetchAhead("<TEST A=\"3\"/>", true);
    engine.MarkNextWrite();
    call.command = "<TEST A=\"3\"/>";
    ASSERT_TRUE(engine.Execute(call.command, call.answer, call.text, true, true));
    EXPECT_EQ(call.text, "<R>5</R>");
    EXPECT_TRUE(engine.ScriptDone());
}

TEST(DllCom, ExecuteTextTreatsFragmentAsData)
{
    DllCom adapter;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    // No engine takes part: the fragment is put inside a DATA element and parsed, giving the same
    // shape of tree as an answer does.
    ASSERT_TRUE(adapter.ExecuteText("<R><A>1</A></R>", answer, text));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetName(), "DATA");
    EXPECT_EQ(answer->GetChildren()->GetName(), "R");
    EXPECT_EQ(text, "<R><A>1</A></R>");

    // A broken fragment is logged whole whatever its length.
    LogCapture log;
    // The tag is never closed, so parsing fails. At 3003 characters the text is beyond the length
    // at which Execute stops logging a broken answer.
    const wxString broken = "<R>" + wxString('y', 3000);
    EXPECT_FALSE(adapter.ExecuteText(broken, answer, text));
    EXPECT_TRUE(log.Contains(broken));
}

TEST(DllCom, SecondAdapterWithoutLibraryFailsWithoutCall)
{
    // Whether the library is there depends on the machine, and with it loaded the command would
    // really be sent.
    if (IsSecondEngineLoaded())
        GTEST_SKIP() << "second engine library is loaded";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString command = "<X/>";
    EXPECT_FALSE(SecondEngineAdapter->Execute(command, answer, text, true, false));
    // A command that was sent would have been overwritten with the sent text, so the unchanged
    // string shows that no call took place.
    EXPECT_EQ(command, "<X/>");
}

TEST(DllCom, MessageCatalogue)
{
    // All rows expect their text back unchanged: a plain message, one with a changing tail, one
    // ending at the colon, one in other letter case and an unknown one.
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
    // Only the value is replaced, whatever its length; the attribute itself, its place and its
    // neighbours stay, so the command remains readable.
    EXPECT_EQ(HideCommandSecrets("<BAZA_OTWORZ PLIK_BAZY=\"a\" PROXY_PASS=\"tajne\" PROXY_USER=\"u\"/>"),
              "<BAZA_OTWORZ PLIK_BAZY=\"a\" PROXY_PASS=\"***\" PROXY_USER=\"u\"/>");
    EXPECT_EQ(HideCommandSecrets("<SESJA_LOGIN USER_NAME=\"x\" HASLO=\"abc\"/>"),
              "<SESJA_LOGIN USER_NAME=\"x\" HASLO=\"***\"/>");
    EXPECT_EQ(HideCommandSecrets("<A B=\"1\"/>"), "<A B=\"1\"/>");
}

TEST(DllCom, WireTextIsWindows1250)
{
    // The letters ż, ó, ł and ć become the single bytes BF, F3, B3 and E6, and the markup
    // characters pass unchanged.
    const wxCharBuffer bytes = ToEngineBytes(L"zażółć <&>");
    EXPECT_STREQ(bytes.data(), "za\xbf\xf3\xb3\xe6 <&>");
    EXPECT_EQ(FromEngineBytes(bytes.data()), L"zażółć <&>");
    // A character the code page lacks does not lose the rest of the text.
    EXPECT_STREQ(ToEngineBytes(L"a\u0416b\u0105").data(), "a?b\xb9");
    EXPECT_STREQ(ToEngineBytes("").data(), "");
    // A null pointer reads as empty text instead of being followed.
    EXPECT_EQ(FromEngineBytes(nullptr), "");
    // Every byte of the upper half reads as the toolkit's converter reads it
    // and goes back to itself; one the code page leaves undefined reads as
    // "?" without losing the rest of the answer.
    const wxCSConv conv(wxFONTENCODING_CP1250);
    for (int b = 0x80; b < 0x100; ++b)
    {
        // The byte stands between two plain letters, so losing a neighbour would show; the closing
        // 0 ends the C string.
        const char one[4] = {'x', char(b), 'y', 0};
        const wxString stock(one, conv);
        const wxString ours = FromEngineBytes(one);
        // The toolkit's converter gives up the whole text over an undefined byte, which is how
        // such bytes are recognised here.
        if (stock.empty())
        {
            EXPECT_EQ(ours, "x?y") << b;
            continue;
        }
        EXPECT_EQ(ours, stock) << b;
        // Checked for defined bytes only, because a "?" cannot lead back to the byte it replaced.
        EXPECT_STREQ(ToEngineBytes(ours).data(), one) << b;
    }
    // Long texts are read eight bytes at a time: a letter of the upper half
    // at each place of such a run, and a tail shorter than eight.
    // A row three times over spans several blocks of 32 plain bytes.
    const wxString plain = "<tr><td>Kowalska</td><td>Anna</td></tr>";
    // One row has 39 characters and three have 117. With the letter added, the short text has 40,
    // a multiple of eight, and the long one leaves a tail. The last round puts the letter at the
    // very end.
    for (const wxString& run : {plain, plain + plain + plain})
        for (size_t at = 0; at <= run.length(); ++at)
        {
            wxString text = run;
            text.insert(at, L"ż");
            EXPECT_EQ(FromEngineBytes(ToEngineBytes(text).data()), text) << at;
        }
    // Long answers: a Polish letter at every place of plain runs.
    for (size_t at = 0; at < 40; ++at)
    {
        // These are 44 characters, so every place below 40 lies inside the text.
        std::string bytes = "<RESULT><HEADER><STATUS>OK</STATUS></HEADER>";
        bytes.insert(at, "\xbf");
        EXPECT_EQ(FromEngineBytes(bytes.c_str()), wxString(bytes.c_str(), conv)) << at;
    }
    // An answer long enough to be widened in parts: Polish letters on both
    // sides of where the parts meet, and in the tail.
    for (const size_t length : {size_t(17) << 20, (size_t(9) << 20) + 13})
    {
        // One length is 17 MiB; the other is 9 MiB and 13 bytes, which does not divide evenly and
        // so gives parts with a remainder.
        std::string bytes;
        bytes.reserve(length);
        while (bytes.size() < length)
            bytes += "<tr><td>Kowalska</td><td>Anna</td></tr>";
        // The last row usually runs over, so it is cut to reach the exact length.
        bytes.resize(length);
        // The borders for two, three and four parts are all covered, with two bytes before and two
        // from each border on. For 17 MiB in two parts the border is at 8912896, so bytes 8912894
        // to 8912897 become ż.
        for (size_t parts = 2; parts <= 4; ++parts)
            for (size_t part = 1; part < parts; ++part)
                for (const long off : {-2L, -1L, 0L, 1L})
                    bytes[size_t(long(part * (length / parts)) + off)] = '\xbf';
        bytes[length - 1] = '\xb9';
        const wxString stock(bytes.c_str(), conv);
        const wxString ours = FromEngineBytes(bytes.c_str());
        // Lengths are compared first, and the texts then as a plain truth value, so that a failure
        // does not print millions of characters.
        ASSERT_EQ(ours.length(), stock.length());
        EXPECT_TRUE(ours == stock) << length;
    }
}

TEST(DllCom, WriteKeyGoesOnTheRootElement)
{
    // The key goes straight after the root's name, before its other attributes. Leading blanks, a
    // declaration and a comment are passed over, a tab ends the name as a space would, and the
    // child element gets no key.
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
    // Two calls in a row must give different keys, so two writes do not carry the same one.
    EXPECT_NE(NewWriteKey(), NewWriteKey());
}
