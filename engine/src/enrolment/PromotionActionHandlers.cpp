// AKCJA_PROMOCYJNA: the marketing promotions of learners. A contract between
// the person who enrols and the learner who brought him ("Laptop" and
// bring-a-friend), its certificate, and the participant's statement for the
// cash reward of bring-a-friend.
#include "core/HandlerSupport.h"
#include "core/JoinedText.h"
#include "core/Money.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

// These numbers are stored in UMOWA_PROMOCYJNA.TYP, and every insert, list, report and delete
// below picks its promotion by them. Changing a value would cut the rows already saved off from
// their promotion.
constexpr std::int64_t kLaptop = 1;
constexpr std::int64_t kFriends = 2;

// Text from the database or the request passes through here before it joins the markup of a page;
// the contract report uses HtmlEscape for the same purpose.
std::string Esc(std::string_view text)
{
    return XmlEscape(text);
}

// One person as the printed pages need him. The found flag tells a client who does not exist from
// one whose name, address or PESEL is merely empty.
struct PersonLine
{
    bool found = false;
    std::string name, address, pesel;
};

PersonLine ReadPerson(Context& ctx, std::int64_t client)
{
    // The join is an inner one, so a client without a personal-data record comes back as not
    // found, just like an unknown id.
    Query q(ctx, "SELECT o.NAZWISKO, o.IMIE, o.A_KOD, o.A_MIEJSCOWOSC, o.A_ULICA, o.A_NR_DOMU, o.PESEL "
                 "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    PersonLine p;
    if (!q.step())
        return p;
    p.found = true;
    // The query gives the surname first (column 0), while the pages show the given name before it.
    p.name = q.text(1) + " " + q.text(0);
    // Joined in two levels: postal code with town and street with house number by a space, then
    // both halves by a comma. For example 00-001, Warszawa, Długa and 5 give "00-001 Warszawa,
    // Długa 5".
    p.address =
        JoinFilled({JoinFilled({q.text(2), q.text(3)}, " "), JoinFilled({q.text(4), q.text(5)}, " ")}, ", ");
    p.pesel = q.text(6);
    return p;
}

// ", address, PESEL number" escaped, leaving out what the person lacks.
std::string Particulars(const PersonLine& p, bool withPesel)
{
    // Each part brings its own leading comma, so the result can be appended straight after a name,
    // and a person with neither part adds nothing.
    std::string out;
    if (!p.address.empty())
        out += ", " + Esc(p.address);
    if (withPesel && !p.pesel.empty())
        out += ", PESEL " + Esc(p.pesel);
    return out;
}

// Shared by both promotions, which differ only in the kind written to TYP. It checks no rights
// itself: the caller or the handler table must have done so before.
Answer SaveContract(Context& ctx, const Request& req, std::int64_t kind)
{
    Request contract = req.child("UMOWA_NOWA");
    if (!contract.valid())
        throw EngineError("Brak danych umowy");
    // The order of the two ids matters: ID_KLIENT1 is the person enrolling and ID_KLIENT2 the one
    // who brought him. The learner's lists search by ID_KLIENT2, so swapped ids would show the
    // contract under the wrong person.
    std::int64_t enrolling = contract.attrInt("ID_KLIENT1");
    std::int64_t bringing = contract.attrInt("ID_KLIENT2");
    if (enrolling <= 0 || bringing <= 0)
        throw EngineError("Określ osobę zapisującą się do szkoły i osobę przyprowadzającą");
    if (enrolling == bringing)
        throw EngineError("Określ inną osobę zapisującą się do szkoły");
    // Both persons must be readable before the row is written. The lists and the report reach them
    // through inner joins, so a contract with an unreadable person would not appear there.
    if (!ReadPerson(ctx, enrolling).found || !ReadPerson(ctx, bringing).found)
        throw EngineError(kMsgNotFound);
    Query q(ctx, "INSERT INTO UMOWA_PROMOCYJNA (TYP, ID_KLIENT1, ID_KLIENT2, DATA_WPISU, WPISAL) "
                 "VALUES (?, ?, ?, ?, ?)");
    q.bind(1, kind).bind(2, enrolling).bind(3, bringing).bind(4, NowText()).bind(5, ctx.session().operatorId);
    q.exec();
    // Read directly after the insert, since another insert on this connection would replace the
    // value.
    std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_UMOWA", id);
    return Answer::Id(id);
}

// AKCJA_PROMOCYJNA TYP_AKCJI="ZAPIS" holding UMOWA_NOWA ID_KLIENT1 ID_KLIENT2.
Answer ZapisLaptop(Context& ctx, const Request& req)
{
    return SaveContract(ctx, req, kLaptop);
}

// The removal of the entries ("Usunięcie danych") has a right of its own.
constexpr AccessRule kDeleteFriendsRule = RightOf(kRightFriendsPromotionDelete);
// A constant of its own because ZapisZnajomi passes its address to the access check, as it does
// with the delete rule.
constexpr AccessRule kSaveFriendsRule = RightOf(kRightPromotionFriends);

// AKCJA_PROMOCYJNA TYP_AKCJI="ZAPIS_ZNAJOMI", the same for bring-a-friend;
// holding SKASUJ_DANE ID_UMOWA it removes one bring-a-friend entry.
Answer ZapisZnajomi(Context& ctx, const Request& req)
{
    // The presence of SKASUJ_DANE alone decides between removing and saving; when it is there, an
    // UMOWA_NOWA in the same request is not looked at.
    const Request removal = req.child("SKASUJ_DANE");
    if (!removal.valid())
    {
        // The handler table lets in holders of either the saving or the deleting right, so this
        // check and its counterpart below narrow the request to the right its branch needs.
        ctx.requireWrite(AccessCheck{"AKCJA_PROMOCYJNA", "UMOWA_PROMOCYJNA", Access::Insert, req,
                                     "ZAPIS_ZNAJOMI", nullptr, 0, &kSaveFriendsRule});
        return SaveContract(ctx, req, kFriends);
    }
    ctx.requireWrite(AccessCheck{"AKCJA_PROMOCYJNA", "UMOWA_PROMOCYJNA", Access::Delete, req, "SKASUJ_DANE",
                                 nullptr, 0, &kDeleteFriendsRule});
    // TYP in the condition keeps this command to bring-a-friend entries: the number of a "Laptop"
    // contract matches no row and ends as not found, the same as an unknown number.
    Query q(ctx, "DELETE FROM UMOWA_PROMOCYJNA WHERE ID_UMOWA = ? AND TYP = ?");
    q.bind(1, removal.attrInt("ID_UMOWA")).bind(2, kFriends);
    q.exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Ok();
}

// The entries of the kind of the learner who brought the persons, newest
// first: a table (FORMAT 3, the default) or a page of them.
Answer PupilEntries(Context& ctx, const Request& req, std::int64_t kind, const std::string& title)
{
    // The learner asked about is the one who brought others (ID_KLIENT2). The operator is joined
    // with LEFT JOIN, so an entry whose operator has no record stays in the list with an empty
    // name. The columns are read by position below, so their order must be kept.
    Query q(ctx, "SELECT u.ID_UMOWA, u.DATA_WPISU, COALESCE(op.USER_NAME, ''), o1.NAZWISKO, o1.IMIE, "
                 "k1.ID_KATEGORIA, o2.NAZWISKO, o2.IMIE FROM UMOWA_PROMOCYJNA u "
                 "JOIN KLIENT k1 ON k1.ID_KLIENT = u.ID_KLIENT1 JOIN OSOBA o1 ON o1.ID_OSOBA = k1.ID_DANE "
                 "JOIN KLIENT k2 ON k2.ID_KLIENT = u.ID_KLIENT2 JOIN OSOBA o2 ON o2.ID_OSOBA = k2.ID_DANE "
                 "LEFT JOIN OPERATOR op ON op.ID_OPERATOR = u.WPISAL "
                 "WHERE u.ID_KLIENT2 = ? AND u.TYP = ? ORDER BY u.DATA_WPISU DESC, u.ID_UMOWA DESC");
    q.bind(1, req.attrInt("ID_UCZEN")).bind(2, kind);
    std::vector<Row> rows;
    while (q.step())
    {
        const std::int64_t group = q.integer(5);
        // The cells follow the column order of the table answer, and the page below picks them by
        // index too (3 and 4 the enrolling person, 5 the group path, 6 and 7 the bringing person).
        // A new column must be fitted into all three places.
        rows.push_back({std::to_string(q.integer(0)), DayForOperator(ctx, q.text(1).substr(0, 10)), q.text(2),
                        q.text(3), q.text(4), group != 0 ? CategoryPathText(ctx, group) : std::string(),
                        q.text(6), q.text(7)});
    }
    if (req.attrInt("FORMAT", 3) == 3)
        return Answer::Table({{"ID_UMOWA", kTypeInteger},
                              {"DATA_WPISU"},
                              {"USER_NAME"},
                              {"NAZWISKO1"},
                              {"IMIE1"},
                              {"SCIEZKA"},
                              {"NAZWISKO2"},
                              {"IMIE2"}},
                             rows);
    std::string body;
    // This has to come before the heading line, which reads the first row.
    if (rows.empty())
        return Answer::Html(HtmlPage(title, body + "<p>Brak wpisów</p>"));
    // The query is limited to one ID_KLIENT2, so every row names the same bringing person and the
    // first one serves for the heading.
    body += "<p>Osoba przyprowadzająca: " + Esc(rows.front()[6] + " " + rows.front()[7]) + "</p>";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Nr umowy</th><th>Data</th>"
            "<th>Wpisał</th><th>Osoba zapisująca się</th><th>Grupa</th></tr>\r\n";
    // An empty group path becomes a non-breaking space, added without escaping because Esc would
    // turn it into visible text.
    for (const Row& r : rows)
        body += "<tr><td>" + Esc(r[0]) + "</td><td>" + Esc(r[1]) + "</td><td>" + Esc(r[2]) + "</td><td>" +
                Esc(r[3] + " " + r[4]) + "</td><td>" + (r[5].empty() ? std::string("&nbsp;") : Esc(r[5])) +
                "</td></tr>\r\n";
    body += "</table><p>Razem: " + std::to_string(rows.size()) + "</p>";
    return Answer::Html(HtmlPage(title, body));
}

// AKCJA_PROMOCYJNA TYP_AKCJI="LISTA_UCZEN" ID_UCZEN [FORMAT]: the learner's
// "Laptop" entries.
Answer ListaUczen(Context& ctx, const Request& req)
{
    return PupilEntries(ctx, req, kLaptop, "Promocja \"Laptop\"");
}

// AKCJA_PROMOCYJNA TYP_AKCJI="LISTA_UCZEN_ZNAJOMI" ID_UCZEN [FORMAT]: the
// learner's bring-a-friend entries.
Answer ListaUczenZnajomi(Context& ctx, const Request& req)
{
    return PupilEntries(ctx, req, kFriends, "Promocja \"Przyprowadź znajomych\"");
}

// AKCJA_PROMOCYJNA TYP_AKCJI="RAPORT" (Laptop) or "RAPORT_ZNAJOMI"
// (bring-a-friend) ZAKRES_DAT_OD ZAKRES_DAT_DO: the contracts of the kind
// entered within the days, oldest first.
Answer ContractReport(Context& ctx, const Request& req, std::int64_t kind, const std::string& title)
{
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError("Niepoprawny zakres dat");
    // The day limits are compared as text against the first ten characters of DATA_WPISU. Without
    // the cut, an entry such as "2024-05-31 14:20:00" would sort after the limit "2024-05-31" and
    // the last day would be lost.
    Query q(
        ctx,
        "SELECT u.DATA_WPISU, COALESCE(op.USER_NAME, ''), o1.NAZWISKO, o1.IMIE, k1.ID_KATEGORIA, "
        "o2.NAZWISKO, o2.IMIE, k2.ID_KATEGORIA FROM UMOWA_PROMOCYJNA u "
        "JOIN KLIENT k1 ON k1.ID_KLIENT = u.ID_KLIENT1 JOIN OSOBA o1 ON o1.ID_OSOBA = k1.ID_DANE "
        "JOIN KLIENT k2 ON k2.ID_KLIENT = u.ID_KLIENT2 JOIN OSOBA o2 ON o2.ID_OSOBA = k2.ID_DANE "
        "LEFT JOIN OPERATOR op ON op.ID_OPERATOR = u.WPISAL WHERE u.TYP = ? "
        "AND (? = '' OR substr(u.DATA_WPISU, 1, 10) >= ?) AND (? = '' OR substr(u.DATA_WPISU, 1, 10) <= ?) "
        "ORDER BY u.DATA_WPISU, u.ID_UMOWA");
    // Each limit is bound twice, once for the test for emptiness and once for the comparison. An
    // empty limit makes its condition true for every row, which leaves that end of the range open.
    q.bind(1, kind).bind(2, from).bind(3, from).bind(4, to).bind(5, to);
    // Returns finished markup, already escaped, so its result must not be escaped again.
    const auto path = [&](std::int64_t group)
    { return group != 0 ? HtmlEscape(CategoryPathText(ctx, group)) : std::string("&nbsp;"); };
    // The rows are gathered before the table's heading is written, so that a range without
    // contracts can get a plain message instead of an empty table.
    std::string rows;
    std::size_t count = 0;
    while (q.step())
    {
        // Called for each row, since a range open at both ends runs through all contracts of the
        // kind.
        ctx.checkStop();
        ++count;
        rows += "<tr><td>" + HtmlEscape(DayForOperator(ctx, q.text(0).substr(0, 10))) + "</td><td>" +
                HtmlEscape(q.text(1)) + "</td><td>" + HtmlEscape(q.text(2) + " " + q.text(3)) + "</td><td>" +
                path(q.integer(4)) + "</td><td>" + HtmlEscape(q.text(5) + " " + q.text(6)) + "</td><td>" +
                path(q.integer(7)) + "</td></tr>\r\n";
    }
    // An open end is shown as three dots, so a request with only a last day reads "Okres: ... - "
    // and that day.
    std::string range = "Okres: " + (from.empty() ? std::string("...") : DayForOperator(ctx, from)) + " - " +
                        (to.empty() ? std::string("...") : DayForOperator(ctx, to));
    std::string body = "<p>" + HtmlEscape(range) + "</p>";
    if (count == 0)
        return Answer::Html(HtmlPage(title, body + "<p>Brak zaświadczeń w podanym okresie</p>"));
    body +=
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Data</th><th>Wpisał</th>"
        "<th>Osoba zapisująca się</th><th>Grupa</th><th>Osoba przyprowadzająca</th><th>Grupa</th></tr>\r\n" +
        rows + "</table><p>Razem: " + std::to_string(count) + "</p>";
    return Answer::Html(HtmlPage(title, body));
}

Answer Raport(Context& ctx, const Request& req)
{
    return ContractReport(ctx, req, kLaptop, "Zaświadczenia-promocja Laptop");
}

Answer RaportZnajomi(Context& ctx, const Request& req)
{
    return ContractReport(ctx, req, kFriends, "Zaświadczenia-promocja \"Przyprowadź znajomych\"");
}

// AKCJA_PROMOCYJNA TYP_AKCJI="WYDRUK" ID_UMOWA: the contract's certificate.
Answer Wydruk(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT TYP, ID_KLIENT1, ID_KLIENT2, DATA_WPISU FROM UMOWA_PROMOCYJNA WHERE ID_UMOWA = ?");
    q.bind(1, req.attrInt("ID_UMOWA"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    // Any TYP other than the bring-a-friend one is printed as "Laptop".
    const bool friends = q.integer(0) == kFriends;
    // ReadPerson runs a query of its own while q stays on the contract's row, from which the date
    // is still read further down.
    PersonLine enrolling = ReadPerson(ctx, q.integer(1));
    PersonLine bringing = ReadPerson(ctx, q.integer(2));
    std::string body = "<h2>Zaświadczenie</h2><p>Promocja ";
    body += friends ? "\"Przyprowadź znajomych\"" : "\"Laptop\"";
    body += ", umowa nr " + std::to_string(req.attrInt("ID_UMOWA")) + " z dnia " +
            Esc(DayForOperator(ctx, q.text(3).substr(0, 10))) + "</p>";
    // The certificate prints the PESEL of the enrolling person only; for the bringing person the
    // false leaves it out.
    body += "<p>Osoba przyprowadzająca: <b>" + Esc(bringing.name) + "</b>" + Particulars(bringing, false) +
            "</p>";
    body += "<p>Osoba zapisująca się do szkoły: <b>" + Esc(enrolling.name) + "</b>" +
            Particulars(enrolling, true) + "</p>";
    return Answer::Html(HtmlPage("Zaświadczenie", body, false));
}

// AKCJA_PROMOCYJNA TYP_AKCJI="WYDRUK_OSWIADCZENIA" ID_KLIENT URZAD_SKARBOWY
// NIP RACHUNEK_BANKOWY ZGODA KWOTA (in the engine's number format): the
// statement kept and returned as a page.
Answer WydrukOswiadczenia(Context& ctx, const Request& req)
{
    std::int64_t client = req.attrInt("ID_KLIENT");
    PersonLine person = ReadPerson(ctx, client);
    if (!person.found)
        throw EngineError(kMsgNotFound);
    // All checks of the form come before the insert, so a refused statement leaves no row behind.
    // The first one that fails decides the message.
    std::string office = req.attr("URZAD_SKARBOWY");
    std::string amountText = req.attr("KWOTA");
    std::string account = req.attr("RACHUNEK_BANKOWY");
    std::string consent = req.attr("ZGODA");
    if (office.empty())
        throw EngineError("Wprowadź dane urzędu skarbowego");
    // A minus sign anywhere is refused here as a malformed amount, so the next check is left with
    // zero: "-5" gives the first message, "0" the second.
    std::optional<Grosze> amount = ParseMoney(amountText);
    if (!amount || amountText.find('-') != std::string::npos)
        throw EngineError("Niepoprawna kwota nagrody");
    if (*amount <= 0)
        throw EngineError("Wprowadź kwotę nagrody");
    // Only the presence of a digit is required; the number is then stored and printed as it was
    // typed.
    if (account.find_first_of("0123456789") == std::string::npos)
        throw EngineError("Wprowadź numer rachunku bankowego");
    // The consent must be stated outright: an empty value is refused rather than taken as a no.
    // The wording further down relies on this, treating whatever is not "1" as a refusal.
    if (consent != "0" && consent != "1")
        throw EngineError("Brak informacji, czy słuchacz wyraża zgodę na opublikowanie wizerunku");
    // size() counts bytes, not characters, so in UTF-8 text each Polish letter such as "ł" uses
    // two of the 255.
    if (office.size() > 255 || account.size() > 64 || req.attr("NIP").size() > 32)
        throw EngineError("Zbyt długa wartość");
    // The amount is written anew from its parsed value, and this one text goes both into the
    // record and onto the page, so the two agree however it was typed.
    const std::string amountShown = MoneyToText(*amount);
    Query q(ctx,
            "INSERT INTO OSWIADCZENIE_PROMOCYJNE (ID_KLIENT, URZAD_SKARBOWY, NIP, KWOTA, RACHUNEK_BANKOWY, "
            "ZGODA, DATA_WPISU, WPISAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, client)
        .bind(2, office)
        .bind(3, req.attr("NIP"))
        .bind(4, amountShown)
        .bind(5, account)
        .bind(6, TextToInt(consent))
        .bind(7, NowText())
        .bind(8, ctx.session().operatorId)
        .exec();
    std::string body = "<h2>Oświadczenie uczestnika promocji \"Przyprowadź znajomych\"</h2>";
    body += "<p>" + Esc(person.name) + Particulars(person, true) + "</p>";
    body += "<p>Urząd skarbowy: " + Esc(office) + "<br>NIP: " + Esc(req.attr("NIP")) + "</p>";
    body += "<p>Kwota nagrody pieniężnej: " + amountShown +
            " zł<br>Numer rachunku bankowego: " + Esc(account) + "</p>";
    body += consent == "1"
                ? "<p>Wyrażam zgodę na opublikowanie danych i wizerunku na stronie internetowej.</p>"
                : "<p>Nie wyrażam zgody na opublikowanie danych i wizerunku na stronie internetowej.</p>";
    return Answer::Html(HtmlPage("Oświadczenie", body, false));
}

// Where a command accepts several rights, holding one of them is enough to enter.
// WYDRUK_OSWIADCZENIA is a write although it returns a page, because it also stores the statement.
const Handler kHandlers[] = {
    {"AKCJA_PROMOCYJNA", "ZAPIS", &ZapisLaptop, kWrite | RightOf(kRightPromotionLaptop)},
    {"AKCJA_PROMOCYJNA", "ZAPIS_ZNAJOMI", &ZapisZnajomi,
     kWrite | RightOf(kRightPromotionFriends, kRightFriendsPromotionDelete)},
    {"AKCJA_PROMOCYJNA", "LISTA_UCZEN", &ListaUczen, kRead | RightOf(kRightLaptopPromotionView)},
    {"AKCJA_PROMOCYJNA", "LISTA_UCZEN_ZNAJOMI", &ListaUczenZnajomi,
     kRead | RightOf(kRightFriendsPromotionDelete, kRightFriendsPromotionView)},
    {"AKCJA_PROMOCYJNA", "RAPORT", &Raport, kRead | RightOf(kRightLaptopPromotionReport)},
    {"AKCJA_PROMOCYJNA", "RAPORT_ZNAJOMI", &RaportZnajomi, kRead | RightOf(kRightFriendsPromotionReport)},
    // The entries' list ("Usunięcie danych") previews an entry's document too.
    {"AKCJA_PROMOCYJNA", "WYDRUK", &Wydruk,
     kRead | RightOf(kRightPromotionLaptop, kRightPromotionFriends, kRightFriendsPromotionDelete)},
    {"AKCJA_PROMOCYJNA", "WYDRUK_OSWIADCZENIA", &WydrukOswiadczenia,
     kWrite | RightOf(kRightPromotionStatement)},
};

// Stands after kHandlers because objects of one source file are initialised in the order of their
// definition.
const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
