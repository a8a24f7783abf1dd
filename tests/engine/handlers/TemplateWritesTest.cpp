// Printout templates saved the way their editor saves them: a template with
// its groups, school types and certificate subjects made, saved again
// (its lists edited in place, never doubled), copied and withdrawn; the
// bulk update of texts; and the refusals that guard these writes.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// The static helpers assemble pieces of a command as text, while the others send commands or query
// the database. A test nests the pieces: list heads into lists, lists into Save, and the result
// into NewId or Send.
class TemplateWritesTest : public HandlerFixture
{
protected:
    // A refused command is reported and yields 0, so the caller runs on; tests that build on the
    // id assert that it is above 0. Edits go through here too, and their reply is expected to
    // carry the id of the edited template.
    long long NewId(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    long long Group(const std::string& name)
    {
        return NewId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"" + name +
                     "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    }

    long long Subject(const std::string& name)
    {
        return NewId("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    }

    // The id is taken as the highest in the SZKOLA_TYP group, which holds as long as nothing else
    // adds to the group in between. With no row to read, std::stoll would throw on an empty
    // string.
    long long SchoolType(const std::string& name)
    {
        EXPECT_TRUE(
            Send("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + name + "\"/>")
                .ok());
        return std::stoll(Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'SZKOLA_TYP'"));
    }

    static std::string S(long long v) { return std::to_string(v); }

    // The edit's head with the template's change counter as the editor reads it.
    std::string Head(long long id)
    {
        // The counter is read anew on each call, so Head belongs in the very command it is sent
        // with; a head kept across another save of the same template would be stale. The tag is
        // left open for Save to add its attributes and close it.
        return "<WZORZEC_EDYTUJ ID_WZORZEC=\"" + S(id) + "\" ZMIANA_NR=\"" +
               Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + S(id) + "\"/>").field("ZMIANA_NR") + "\"";
    }

    // The command of the editor: record, texts and the attached lists.
    static std::string Save(const std::string& head, const std::string& lists, const std::string& text = "T",
                            const std::string& key = "u.swiadectwa")
    {
        // The head must be an open start tag without the attributes added here, or they would
        // appear twice. The description carries its quotes as &quot;, so it is read back as
        // Świadectwo "A". The lists come last and may be empty.
        return "<WZORZEC TYP_AKCJI=\"ZAPIS\">" + head + " NAZWA=\"" + key +
               "\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\"         OPIS=\"Świadectwo &quot;A&quot;\" "
               "FORMAT=\"4\" "
               "HISTORIA=\"1\" KOPERTA=\"0\" PARINT1=\"1\" ID_WZORZEC_SER=\"0\"  ML=\"15\" MP=\"20\" "
               "MG=\"20\" "
               "MD=\"20\" ILOSCKOP=\"2\" UST_UZYT_BLOKUJ=\"0\" ID_ZAWOD=\"0\" PAPID=\"6\" />"
               "<TEKST><![CDATA[" +
               text +
               "]]></TEKST><POLA><![CDATA[<POLE NAZWA=\"X\"/>]]></POLA><WARUNEK><![CDATA[]]></WARUNEK>" +
               lists + "</WZORZEC>";
    }

    // Unlike the head given to Save, this one is a complete element, such as KTG_LISTA_NOWA or
    // KTG_LISTA_EDYTUJ, and the entries follow it in the order given. With no ids the list
    // consists of its head alone.
    static std::string Groups(const std::string& head, std::initializer_list<long long> ids)
    {
        std::string out = "<KTG_LISTA TYP_AKCJI=\"ZAPIS\">" + head;
        for (long long id : ids)
            out += "<KATEGORIA ID=\"" + S(id) + "\"/>";
        return out + "</KTG_LISTA>";
    }

    // An id of -1 makes a row without a subject, which reads back with an empty name. The empty
    // LICZBA is stored as a shift of 0, and TYP_ZAJEC 1 is what the read of the rows asks for.
    static std::string Subjects(const std::string& head, std::initializer_list<long long> ids)
    {
        std::string out = "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">" + head;
        for (long long id : ids)
            out += "<PRZEDMIOT ID=\"" + S(id) + "\" PRZEDM_OPIS=\"\"  LICZBA=\"\" TYP_ZAJEC=\"1\"/>";
        return out + "</PRZEDM_LISTA>";
    }

    static std::string Types(const std::string& head, std::initializer_list<long long> ids)
    {
        std::string out = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">" + head;
        for (long long id : ids)
            out += "<PARAMETR ID=\"" + S(id) + "\"/>";
        return out + "</PARAM_LISTA>";
    }

    // The owner is the name of the attribute that holds the template's id: ID_ELEMENT for group
    // lists, ID_KLIENT for subject and school type lists. The kinds used with them are 2, 6 and 9
    // in that order.
    long long ListId(const std::string& family, const std::string& owner, long long id, int kind)
    {
        Reply r = Send("<" + family + " TYP_AKCJI=\"ID\" " + owner + "=\"" + S(id) + "\" TYP=\"" + S(kind) +
                       "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.id();
    }

    // This counts the lists themselves, not their entries, so a save that adds a second list of
    // the same kind to the template shows up as "2".
    std::string Count(const std::string& table, const std::string& owner, long long id, int kind)
    {
        return Scalar("SELECT count(*) FROM " + table + " WHERE " + owner + " = " + S(id) +
                      " AND TYP = " + S(kind));
    }

    // The row of the template in the side tree's list (kind key, lists).
    std::vector<std::string> Listed(long long id, const char* column)
    {
        Reply r = Send("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"0\" STATUS=\"1\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The two columns are walked side by side, so entry i of both must come from the same row
        // of the reply.
        std::vector<std::string> ids = Column(r, "ID_WZORZEC"), values = Column(r, column), out;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == S(id))
                out.push_back(values[i]);
        // Each matching row is returned, so comparing with a one-element vector also proves that
        // the template is listed once, and an empty result means it is not listed.
        return out;
    }
};

// One template goes through its whole life here: made with lists, edited twice by list id, sent
// once more with new lists, copied, and the copy withdrawn. The list ids read after the first save
// are what the later steps compare with or send.
TEST_F(TemplateWritesTest, SavedTwiceEditsItsListsAndCopyGetsItsOwn)
{
    const long long g1 = Group("1A"), g2 = Group("2B");
    const long long s1 = Subject("Matematyka"), s2 = Subject("Fizyka");
    const long long t1 = SchoolType("Technikum"), t2 = SchoolType("Liceum");

    // This string is sent three times: for the first save, for an edit that still claims new
    // lists, and for the copy.
    const std::string newLists = Groups("<KTG_LISTA_NOWA TYP=\"2\"/>", {g1, g2}) +
                                 Subjects("<PRZEDM_LISTA_NOWA TYP=\"6\" ID_ZAWOD=\"0\"/>", {s1, s2}) +
                                 Types("<PARAM_LISTA_NOWA TYP=\"9\" ID_KLIENT=\"0\"/>", {t1});
    const long long id = NewId(Save("<WZORZEC_NOWY", newLists, "a ]]> b"));
    ASSERT_GT(id, 0);
    // The list column joins the group ids with commas in the order they were sent, g1 before g2.
    EXPECT_EQ(Listed(id, "KATEGORIE"), std::vector<std::string>{S(g1) + "," + S(g2)});
    EXPECT_EQ(Listed(id, "TYP_SZKOLY"), std::vector<std::string>{S(t1)});
    EXPECT_EQ(Listed(id, "FORMAT"), std::vector<std::string>{"4"});

    // What the editor reads back after its first save.
    const long long groups = ListId("KTG_LISTA", "ID_ELEMENT", id, 2);
    const long long subjects = ListId("PRZEDM_LISTA", "ID_KLIENT", id, 6);
    const long long types = ListId("PARAM_LISTA", "ID_KLIENT", id, 9);
    // The ids go into the edit heads below, where a 0 would name no list, so the test stops here
    // if one was not found.
    ASSERT_GT(groups, 0);
    ASSERT_GT(subjects, 0);
    ASSERT_GT(types, 0);

    // Second and third saves: the same lists, new contents.
    for (int round = 0; round < 2; ++round)
    {
        // Each list changes in its own way: groups shrink from two to one, subjects swap places
        // around an empty row, and school types grow from one to two. Removal, order and addition
        // are thus covered together.
        const std::string lists =
            Groups("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + S(groups) + "\"/>", {g2}) +
            Subjects("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + S(subjects) + "\" ID_ZAWOD=\"0\"/>",
                     {s2, -1, s1}) +
            Types("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + S(types) + "\"/>", {t1, t2});
        // Head reads the counter again in each round, as the round before has moved it on. The
        // list ids are not read again, so the second round relies on the first having kept the
        // lists in place.
        EXPECT_EQ(NewId(Save(Head(id), lists, "edit")), id);
    }
    EXPECT_EQ(Count("KTG_LISTA", "ID_ELEMENT", id, 2), "1");
    EXPECT_EQ(Count("PRZEDM_LISTA", "ID_KLIENT", id, 6), "1");
    EXPECT_EQ(Count("PARAM_LISTA", "ID_KLIENT", id, 9), "1");
    EXPECT_EQ(Listed(id, "KATEGORIE"), std::vector<std::string>{S(g2)});
    EXPECT_EQ(Listed(id, "TYP_SZKOLY"), std::vector<std::string>{S(t1) + "," + S(t2)});
    Reply rows = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + S(subjects) +
                      "\" TYP_ZAJEC=\"1\"/>");
    // The row sent as -1 keeps its place between the two subjects, so the order and the gap both
    // survive the save.
    EXPECT_EQ(Column(rows, "NAZWA"), (std::vector<std::string>{"Fizyka", "", "Matematyka"}));

    // An editor that never read the ids back sends new lists again: the
    // template still keeps one of each.
    EXPECT_EQ(NewId(Save(Head(id), newLists)), id);
    EXPECT_EQ(Count("KTG_LISTA", "ID_ELEMENT", id, 2), "1");
    EXPECT_EQ(Count("PRZEDM_LISTA", "ID_KLIENT", id, 6), "1");
    EXPECT_EQ(Count("PARAM_LISTA", "ID_KLIENT", id, 9), "1");

    // A copy: the same command with the ids cleared makes a second template
    // with lists of its own.
    const long long copy = NewId(Save("<WZORZEC_NOWY", newLists));
    ASSERT_GT(copy, id);
    EXPECT_NE(ListId("KTG_LISTA", "ID_ELEMENT", copy, 2), groups);
    EXPECT_NE(ListId("PRZEDM_LISTA", "ID_KLIENT", copy, 6), subjects);

    // Another template's list is not this one's to edit.
    const std::string foreign = Groups("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + S(groups) + "\"/>", {g1});
    // Head supplies the copy's current counter, so what is refused is the list id, which belongs
    // to the first template.
    Reply refused = Send(Save(Head(copy), foreign));
    EXPECT_FALSE(refused.ok());

    // Withdrawn: no longer listed, and no longer saved.
    EXPECT_TRUE(
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + S(copy) + "\"/></WZORZEC>").ok());
    EXPECT_TRUE(Listed(copy, "OPIS").empty());
    // Withdrawing the copy leaves the first template listed, with the quotes of its description
    // decoded.
    EXPECT_EQ(Listed(id, "OPIS"), std::vector<std::string>{"Świadectwo \"A\""});
    EXPECT_FALSE(Send(Save("<WZORZEC_EDYTUJ ID_WZORZEC=\"" + S(copy) + "\" ZMIANA_NR=\"0\"", "")).ok());
}

// The help text's stages run in order on one template: made with it, refused as new, edited in
// place, removed. Each stage starts from what the one before left stored.
TEST_F(TemplateWritesTest, HelpTextIsSavedWithTheTemplateOnceAndRemoved)
{
    auto help = [](const std::string& head, const std::string& text)
    {
        // The end tag is cut out of the head: in "<TEKST_NOWY TYP=..." the first space is at 11,
        // so ten characters from position 1 give TEKST_NOWY. The head therefore needs a space
        // after its name, and it must already be closed with its bracket.
        return "<POMOC_TEKST><TEKST TYP_AKCJI=\"ZAPIS\">" + head + "<TEKST><![CDATA[" + text +
               "]]></TEKST></" + head.substr(1, head.find(' ') - 1) + "></TEKST></POMOC_TEKST>";
    };
    auto save = [](const std::string& head, const std::string& more)
    {
        return "<WZORZEC TYP_AKCJI=\"ZAPIS\">" + head +
               " NAZWA=\"u.uczen\" OPIS=\"A\" FORMAT=\"1\"/><TEKST><![CDATA[t]]></TEKST>" + more +
               "</WZORZEC>";
    };
    // Reading takes two commands: the first finds the text's id by template and type, the second
    // fetches its content. An id of 0 means there is no help text and gives an empty string.
    auto helpText = [&](long long id)
    {
        Reply found = Send("<TEKST TYP_AKCJI=\"ID\" ID_ELEMENT=\"" + S(id) + "\" TYP=\"7\"/>");
        EXPECT_TRUE(found.ok()) << found.raw;
        if (found.id() == 0)
            return std::string();
        Reply r = Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + S(found.id()) + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::string(r.data().first_child().child_value("TEKST"));
    };
    // A new template's help text is built for element 0: it becomes the template's.
    const long long id =
        NewId(save("<WZORZEC_NOWY", help("<TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"0\" >", "pierwsza")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(helpText(id), "pierwsza");
    // Sent as new again (another workstation wrote it since this one read
    // none), it is refused; as an edit of the one read, it is kept.
    EXPECT_EQ(Send(save(Head(id), help("<TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"0\" >", "druga"))).desc(),
              kMsgChangedByAnother);
    const std::string text =
        Scalar("SELECT ID_TEKST FROM SZK_TEKST WHERE TYP = 7 AND STATUS = 1 AND ID_ELEMENT = " + S(id));
    const std::string counter =
        Send("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"" + text + "\"/>").field("ZMIANA_NR");
    // This command carries two counters, the template's from Head and the help text's own, since
    // both records are edited at once. The end of a CDATA section cannot be written inside one, so
    // it is sent as <-CEND-> and comes back as ]]>.
    EXPECT_EQ(NewId(save(Head(id), help("<TEKST_EDYTUJ ID_TEKST=\"" + text + "\" ZMIANA_NR=\"" + counter +
                                            "\" TYP=\"7\" ID_ELEMENT=\"" + S(id) + "\" STATUS=\"1\">",
                                        "druga <-CEND-> &"))),
              id);
    EXPECT_EQ(helpText(id), "druga ]]> &");
    // The edit replaced the text in its row; a save that added another active row would give "2".
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_TEKST WHERE TYP = 7 AND STATUS = 1 AND ID_ELEMENT = " + S(id)),
              "1");
    EXPECT_FALSE(Send(save(Head(id), help("<TEKST_NOWY TYP=\"3\" ID_ELEMENT=\"0\" >", "x"))).ok());
    EXPECT_EQ(NewId(save(Head(id), "<POMOC_TEKST_USUN/>")), id);
    EXPECT_EQ(helpText(id), "");
}

TEST_F(TemplateWritesTest, SaveKeepsFormatAndRefusesBadRecords)
{
    // A report's own layout (format 6) stays 6 when saved again.
    const std::string six =
        "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.raport\" OPIS=\"R\" FORMAT=\"6\" "
        "ML=\"10\"/><TEKST><![CDATA[x]]></TEKST><POLA><![CDATA[]]></POLA>"
        "<FILTR><![CDATA[<F/>]]></FILTR></WZORZEC>";
    const long long id = NewId(six);
    ASSERT_GT(id, 0);
    // This edit sends no FORMAT at all, and the listing afterwards must still show 6.
    EXPECT_EQ(NewId("<WZORZEC TYP_AKCJI=\"ZAPIS\">" + Head(id) +
                    " NAZWA=\"u.raport\" OPIS=\"R2\"/><TEKST><![CDATA[y]]></TEKST></WZORZEC>"),
              id);
    EXPECT_EQ(Listed(id, "FORMAT"), std::vector<std::string>{"6"});

    // The labels name what is wrong in each command. "1e3" is refused although it could be read as
    // 1000, and the list of kind 1 stands where group lists use kind 2.
    struct Case
    {
        const char* what;
        std::string command;
    } cases[] = {
        {"unknown kind", Save("<WZORZEC_NOWY", "", "T", "u.nieznany")},
        {"format", "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" FORMAT=\"3\"/></WZORZEC>"},
        {"number",
         "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" FORMAT=\"1\" ML=\"1e3\"/></WZORZEC>"},
        {"missing template", Save("<WZORZEC_EDYTUJ ID_WZORZEC=\"999999\" ZMIANA_NR=\"0\"", "")},
        {"group", "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" FORMAT=\"1\" "
                  "ID_KATEGORIA=\"999999\"/></WZORZEC>"},
        {"list kind", Save("<WZORZEC_NOWY", Groups("<KTG_LISTA_NOWA TYP=\"1\"/>", {}))},
        {"foreign element", Save("<WZORZEC_NOWY", "<OPERATOR_USUN ID_OPERATOR=\"1\"/>")},
        {"no head", "<WZORZEC TYP_AKCJI=\"ZAPIS\"><TEKST><![CDATA[x]]></TEKST></WZORZEC>"},
    };
    const std::string before = Scalar("SELECT count(*) FROM WZORZEC");
    for (const Case& c : cases)
        EXPECT_FALSE(Send(c.command).ok()) << c.what;
    // In the list kind and foreign element cases the template's own record is good and the fault
    // comes later in the command, so an equal count proves that no half-saved template stays
    // behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM WZORZEC"), before);
}

// The subject's shift is typed as free text: what is no whole number is
// refused naming the field by its caption; a shift to the left is kept.
TEST_F(TemplateWritesTest, SubjectShiftIsAWholeNumberNamedByItsCaption)
{
    const std::string subject = S(Subject("Matematyka"));
    // The shift is put into LICZBA as typed, with no trimming or checks, so the command carries
    // exactly what the user entered.
    const auto save = [&subject](const std::string& shift)
    {
        return Save("<WZORZEC_NOWY",
                    "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"6\" ID_ZAWOD=\"0\"/>"
                    "<PRZEDMIOT ID=\"" +
                        subject + "\" PRZEDM_OPIS=\"\"  LICZBA=\"" + shift +
                        "\" TYP_ZAJEC=\"1\"/></PRZEDM_LISTA>");
    };
    // The whole message is compared, so it must show the field's caption and not its attribute
    // name LICZBA.
    const std::string refusal = "Niepoprawna liczba w polu „Przesunięcie (mm)”: podaj liczbę całkowitą";
    const std::string before = Scalar("SELECT count(*) FROM WZORZEC");
    for (const char* shift : {"5mm", "1,5", "abc"})
        EXPECT_EQ(Send(save(shift)).desc(), refusal) << shift;
    EXPECT_EQ(Scalar("SELECT count(*) FROM WZORZEC"), before);

    // Blanks around the number are dropped and an empty field counts as 0. The first entry spells
    // out std::pair to fix the element type, and the braces of the other two convert to it.
    for (const auto& [shift, kept] : {std::pair{"-5", "-5"}, {" 12 ", "12"}, {"", "0"}})
    {
        const long long id = NewId(save(shift));
        // The shift is stored with the list's row, so it is reached through the template's list of
        // kind 6; with one subject sent there is one row to read.
        EXPECT_EQ(Scalar("SELECT p.PRZESUNIECIE FROM PRZEDM_LISTA_POZ p JOIN PRZEDM_LISTA l ON "
                         "l.ID_PRZEDM_LISTA = p.ID_PRZEDM_LISTA WHERE l.ID_KLIENT = " +
                         S(id) + " AND l.TYP = 6"),
                  kept)
            << shift;
    }
}

TEST_F(TemplateWritesTest, BulkUpdatePutsTextsIntoTheTemplatesNamed)
{
    // Each template starts from the same known state, format 1, text "stary" and fields "p", so
    // later checks can tell what an update changed.
    auto make = [&](const std::string& name)
    {
        return NewId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"" + name +
                     "\" FORMAT=\"1\"/><TEKST><![CDATA[stary]]></TEKST><POLA><![CDATA[p]]></POLA></WZORZEC>");
    };
    const long long a = make("A"), b = make("B"), c = make("C");
    // The default format 5 differs from the 1 the templates are made with, so a changed format is
    // visible.
    auto update = [&](const std::string& body, std::initializer_list<long long> ids, int format = 5)
    {
        std::string cmd = "<WZORZEC TYP_AKCJI=\"AKTUALIZUJ\" FORMAT=\"" + S(format) + "\">" + body;
        for (long long id : ids)
            cmd += "<WZORZEC ID_WZORZEC=\"" + S(id) + "\"/>";
        return Send(cmd + "</WZORZEC>");
    };
    auto text = [&](long long id, const char* column)
    { return Scalar("SELECT " + std::string(column) + " FROM WZORZEC WHERE ID_WZORZEC = " + S(id)); };

    // Unlike update, this table keeps its ids in a vector, so the loop below assembles the command
    // itself.
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<long long> ids;
        int format;
    } refused[] = {
        {"empty text", "<TEKST><![CDATA[]]></TEKST>", {a}, 5},
        {"empty fields", "<POLA><![CDATA[]]></POLA>", {a}, 5},
        {"nothing loaded", "", {a}, 5},
        {"no template", "<TEKST><![CDATA[x]]></TEKST>", {}, 5},
        {"missing template", "<TEKST><![CDATA[x]]></TEKST>", {a, 999999}, 5},
        {"format", "<TEKST><![CDATA[x]]></TEKST>", {a}, 6},
    };
    for (const Case& r : refused)
    {
        std::string cmd = "<WZORZEC TYP_AKCJI=\"AKTUALIZUJ\" FORMAT=\"" + S(r.format) + "\">" + r.body;
        for (long long id : r.ids)
            cmd += "<WZORZEC ID_WZORZEC=\"" + S(id) + "\"/>";
        EXPECT_FALSE(Send(cmd + "</WZORZEC>").ok()) << r.what;
    }
    // The missing template case names the existing one first, so the old text here shows that a
    // command with one bad id changes none of its templates.
    EXPECT_EQ(text(a, "TEKST"), "stary");

    // Text only: the fields stay; the CDATA end travels escaped.
    Reply r = update("<TEKST><![CDATA[nowy <-CEND-> &]]></TEKST>", {a, b});
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(text(a, "TEKST"), "nowy ]]> &");
    // The format sent with a text is stored along with it: 1 has become 5, while the template left
    // out of the command keeps its old text.
    EXPECT_EQ(text(b, "FORMAT"), "5");
    EXPECT_EQ(text(b, "POLA"), "p");
    EXPECT_EQ(text(c, "TEKST"), "stary");
    // Fields only: the text and format stay.
    ASSERT_TRUE(update("<POLA><![CDATA[q]]></POLA>", {c}, 4).ok());
    EXPECT_EQ(text(c, "POLA"), "q");
    EXPECT_EQ(text(c, "TEKST"), "stary");
    // The command asked for format 4, but without a text the stored 1 remains.
    EXPECT_EQ(text(c, "FORMAT"), "1");
}

// The template is made and the rights check switched on before the operator logs in. That operator
// was given an empty set of rights, and both ways of changing a template, withdrawal and bulk
// update, must then be refused.
TEST_F(TemplateWritesTest, OperatorWithoutTheRightIsRefused)
{
    const long long id = NewId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"A\" "
                               "FORMAT=\"1\"/><TEKST><![CDATA[t]]></TEKST></WZORZEC>");
    SaveOwnRights(AddOperator("jan", "haslo1"), {});
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    EXPECT_FALSE(
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + S(id) + "\"/></WZORZEC>").ok());
    EXPECT_FALSE(Send("<WZORZEC TYP_AKCJI=\"AKTUALIZUJ\" FORMAT=\"1\"><TEKST><![CDATA[x]]></TEKST>"
                      "<WZORZEC ID_WZORZEC=\"" +
                      S(id) + "\"/></WZORZEC>")
                     .ok());
    // The administrator logs in again to read the list, where the template must still stand with
    // its description, as the withdrawal was refused.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Listed(id, "OPIS"), std::vector<std::string>{"A"});
}

} // namespace
} // namespace szk::engine::test
