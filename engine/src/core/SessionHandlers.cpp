// Log-in and the session: SESJA_LOGIN with its start page, PING, the
// connection details and thread id, day closing and the program version.
#include "admin/AllowedAddresses.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/OutsidePrograms.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "school/WorkingSchoolYear.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <map>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoRightsList =
    "Brak określonego profilu praw dla wybranego operatora.\nSystem pracuje w trybie zaawansowanej kontroli "
    "praw dostępu.\nW takiej sytuacji dostęp do systemu nie jest możliwy - powiadom administratora.";

// Connections of this process: the thread id handed out by SERWER THREAD_ID
// and the session logged in on it, so that POLACZENIE_PONOW can re-attach.
struct Connection
{
    Session session;
    std::int64_t sessionRow = 0;  // SESJA.ID_SESJI
    std::uint64_t generation = 0; // Engine::sessionGeneration at the log-in
    std::string path;             // the database logged in to
};
std::map<std::int64_t, Connection> gConnections;
std::int64_t gCurrentThread = 0;
std::int64_t gNextThread = 1;

std::int64_t CurrentThread()
{
    if (gCurrentThread == 0)
    {
        gCurrentThread = gNextThread++;
        gConnections[gCurrentThread];
    }
    return gCurrentThread;
}

// On a database server the thread id is the server connection's own id: the
// connection's record moves to it when the connection was made again.
std::int64_t ServerThread(Context& ctx)
{
    std::int64_t current = CurrentThread();
    Storage* db = ctx.engine().storage();
    std::int64_t server = db ? db->connectionId() : 0;
    if (server == 0 || server == current)
        return current;
    Connection kept = std::move(gConnections[current]);
    gConnections.erase(current);
    gConnections[server] = std::move(kept);
    gCurrentThread = server;
    return server;
}

// On a database server: the session of the server connection, for the list
// of connections.
void RecordConnection(Context& ctx, std::int64_t sessionRow)
{
    std::int64_t thread = ctx.db().connectionId();
    if (thread == 0 || sessionRow == 0)
        return;
    Query p(ctx, "INSERT INTO SZK_POLACZENIE (THREAD_ID, ID_SESJI) VALUES (?, ?) "
                 "ON CONFLICT (THREAD_ID) DO UPDATE SET ID_SESJI = excluded.ID_SESJI");
    p.bind(1, thread).bind(2, sessionRow).exec();
}

std::string SchoolYearLabel(const std::string& code)
{
    if (code.empty() || code == "0")
        return std::string();
    std::int64_t year = TextToInt(code);
    std::string label = std::to_string(year) + "/" + std::to_string(year + 1);
    std::size_t us = code.find('_');
    if (us != std::string::npos && us + 1 < code.size())
        label += " semestr " + std::to_string(TextToInt(code.substr(us + 1)));
    return label;
}

std::string DayInFormat(const std::string& iso, bool dayFirst)
{
    if (!dayFirst || iso.size() < 10)
        return iso;
    return iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4);
}

std::string StartPage(Context& ctx)
{
    const Session& s = ctx.session();
    bool dayFirst = TextToInt(OptionValue(ctx, 'O', s.operatorId, "FormatDat")) == 1;
    std::string year = WorkingSchoolYear(ctx);
    std::string name = OperatorName(ctx, s.operatorId);
    if (name.empty())
        name = s.userName;
    std::string body = "<p>Operator: <b>" + HtmlEscape(name) + "</b></p>\r\n";
    body += "<p>Data: " + HtmlEscape(DayInFormat(TodayText(), dayFirst)) + "</p>\r\n";
    std::string booking = GlobalParameter(ctx, "Data_ksiegowania");
    if (auto iso = DayToIso(booking))
        booking = DayInFormat(*iso, dayFirst);
    if (!booking.empty())
        body += "<p>Data księgowania: " + HtmlEscape(booking) + "</p>\r\n";
    std::string label = SchoolYearLabel(year);
    if (!label.empty())
        body += "<p>Rok szkolny: " + HtmlEscape(label) + "</p>";
    return HtmlPage("Strona startowa", body);
}

void CloseSessionRow(Context& ctx, std::int64_t row)
{
    if (row == 0 || ctx.writesBlocked())
        return;
    Query q(ctx, "UPDATE SESJA SET DATA_DO = ? WHERE ID_SESJI = ? AND DATA_DO IS NULL");
    q.bind(1, NowText()).bind(2, row).exec();
}

// SESJA_LOGIN USER_NAME HASLO KONTROLER NUMER_MAC NUMER_IP_WEWN KOMP_NAZWA.
// A control log-in names the administrator who is logged in as KONTROLER.
// A refused log-in again (another operator, a control log-in) leaves the
// session in force as it was; the refusal counts towards the lock-out.
Answer SesjaLogin(Context& ctx, const Request& req)
{
    RequireSentTextsFit("SESJA", req, {"NUMER_MAC", "NUMER_IP_WEWN", "KOMP_NAZWA"});
    std::string controller = req.attr("KONTROLER");
    if (!controller.empty() && (!IsAdministrator(ctx.session()) || ctx.session().userName != controller))
    {
        // No window sends it: the session that sent it ends.
        ctx.engine().endSession();
        throw EngineError("Logowanie kontrolne wymaga zalogowanego administratora");
    }
    Connection& conn = gConnections[ServerThread(ctx)];
    std::int64_t previousRow = conn.sessionRow;
    const std::string user = req.attr("USER_NAME");
    const auto refuse = [&ctx, &user](const char* reason, const char* message)
    {
        EndSessionUnlessLoggedIn(ctx);
        RecordFailedLogin(ctx, user, reason);
        throw EngineError(message);
    };
    if (!user.empty() && LoginLockedOut(ctx, user))
        refuse("Dostęp zablokowany", "Dostęp zablokowany po błędnych logowaniach, spróbuj później");
    Session next;
    try
    {
        next = CheckedLogIn(ctx, req);
    }
    catch (const EngineError&)
    {
        EndSessionUnlessLoggedIn(ctx);
        RecordFailedLogin(ctx, user, "Niepoprawna nazwa użytkownika lub hasło");
        throw;
    }
    if (!AddressAllowed(ctx, next.operatorId))
        refuse("Niedozwolony adres IP", "Logowanie z tego adresu IP nie jest dozwolone");
    // Under rights control an operator without his rights list may not work:
    // refused before a session is recorded.
    if (!IsAdministrator(next) && RightsControlOn(ctx) && !OperatorHasRightsList(ctx, next.operatorId))
        refuse("Brak profilu praw", kMsgNoRightsList);
    StartSession(ctx, std::move(next));
    CloseSessionRow(ctx, previousRow);
    conn.sessionRow = 0;
    if (!ctx.writesBlocked())
    {
        std::string now = NowText();
        Query q(ctx,
                "INSERT INTO SESJA (ID_OPERATOR, KONTROLER, NUMER_MAC, NUMER_IP_WEWN, KOMP_NAZWA, DATA_OD, "
                "DATA_OSTATNIA, W_HISTORII) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, ctx.session().operatorId)
            .bind(2, controller)
            .bind(3, req.attr("NUMER_MAC"))
            .bind(4, req.attr("NUMER_IP_WEWN"))
            .bind(5, req.attr("KOMP_NAZWA"))
            .bind(6, now)
            .bind(7, now)
            .bind(8, std::int64_t(LoginHistoryOn(ctx) ? 1 : 0))
            .exec();
        conn.sessionRow = ctx.db().lastInsertId();
        ctx.session().sessionRow = conn.sessionRow;
        RecordConnection(ctx, conn.sessionRow);
    }
    if (!ctx.writesBlocked())
        PurgeWriteKeys(ctx);
    conn.session = ctx.session();
    conn.generation = ctx.engine().sessionGeneration();
    conn.path = ctx.engine().currentPath();
    return Answer::Html(StartPage(ctx));
}

// PING: keeps the session alive and hands out the quick messages waiting for
// the operator (empty text when there are none).
Answer Ping(Context& ctx, const Request&)
{
    ReapEndedPrograms();
    const Session& s = ctx.session();
    std::string text;
    std::vector<std::int64_t> ids;
    // Quick messages wait until a due password change is made.
    const std::int64_t recipient = s.passwordChangeDue ? 0 : s.operatorId;
    Query q(ctx, "SELECT w.ID_SZYBKA_WIADOMOSC AS ID_SZYBKA_WIADOMOSC, w.TEKST AS TEKST, "
                 "trim(coalesce(o.IMIE, '') || ' ' || coalesce(o.NAZWISKO, '')) AS NADAWCA "
                 "FROM SZYBKA_WIADOMOSC w LEFT JOIN OPERATOR o ON "
                 "o.ID_OPERATOR = w.ID_OPERATOR_OD WHERE w.ID_OPERATOR = ? AND w.ODEBRANA = 0 "
                 "ORDER BY w.ID_SZYBKA_WIADOMOSC");
    q.bind(1, recipient);
    while (q.step())
    {
        ids.push_back(q.integer("ID_SZYBKA_WIADOMOSC"));
        if (!text.empty())
            text += "\r\n\r\n";
        std::string from = q.text("NADAWCA");
        if (!from.empty())
            text += from + ":\r\n";
        text += q.text("TEKST");
    }
    if (!ctx.writesBlocked())
    {
        for (std::int64_t id : ids)
        {
            Query u(ctx, "UPDATE SZYBKA_WIADOMOSC SET ODEBRANA = 1 WHERE ID_SZYBKA_WIADOMOSC = ?");
            u.bind(1, id).exec();
        }
        auto it = gConnections.find(gCurrentThread);
        if (it != gConnections.end() && it->second.sessionRow != 0)
        {
            Query u(ctx, "UPDATE SESJA SET DATA_OSTATNIA = ? WHERE ID_SESJI = ?");
            u.bind(1, NowText()).bind(2, it->second.sessionRow).exec();
        }
    }
    return text.empty() ? Answer::Ok() : Answer::Text(text);
}

// SESJA_KONIEC: the operator ends his work (the program is quitting): his
// session is closed on record; the commands of windows still closing run on.
Answer SesjaKoniec(Context& ctx, const Request&)
{
    auto it = gConnections.find(gCurrentThread);
    if (it != gConnections.end())
        CloseSessionRow(ctx, it->second.sessionRow);
    return Answer::Ok();
}

std::string MacOf(const std::string& interface)
{
    std::ifstream in("/sys/class/net/" + interface + "/address");
    std::string mac;
    std::getline(in, mac);
    for (char& c : mac)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return mac;
}

// POLACZENIE_INFO: this machine's first non-loopback IPv4 address with its
// interface's MAC address, and the host name.
Answer PolaczenieInfo(Context&, const Request&)
{
    std::string ip, mac;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0)
    {
        for (ifaddrs* a = list; a; a = a->ifa_next)
        {
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
                continue;
            char buf[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, buf, sizeof buf);
            ip = buf;
            mac = MacOf(a->ifa_name);
            break;
        }
        freeifaddrs(list);
    }
    if (ip.empty())
        ip = "127.0.0.1";
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    return Answer::Record({{"ADRES_MAC", mac}, {"ADRES_IP", ip}, {"NAZWA_KOMP", host}}, "POLACZENIE");
}

Answer SerwerThreadId(Context& ctx, const Request&)
{
    return Answer::Id(ServerThread(ctx));
}

// SERWER AKCJA="POLACZENIE_PONOW" THREAD_ID: re-attaches the session that was
// logged in on this connection after the same database was opened again. The
// thread id must be the one this connection was handed, and the session must
// not have ended since (BAZA_ZAMKNIJ, a failed log-in, another database).
Answer SerwerPolaczeniePonow(Context& ctx, const Request& req)
{
    auto it = gConnections.find(req.attrInt("THREAD_ID"));
    if (it == gConnections.end() || it->first != gCurrentThread || !it->second.session.loggedIn() ||
        it->second.generation != ctx.engine().sessionGeneration() ||
        it->second.path != ctx.engine().currentPath())
        throw EngineError("Nie można odnowić połączenia z serwerem");
    ctx.session() = it->second.session;
    ctx.session().passwordChangeDue = PasswordChangeDue(ctx, ctx.session().operatorId);
    std::int64_t row = it->second.sessionRow;
    ServerThread(ctx);
    if (!ctx.writesBlocked() && row != 0)
    {
        try
        {
            RecordConnection(ctx, row);
        }
        catch (const EngineError&)
        {
            // Only the list of connections misses the operator's name.
        }
    }
    return Answer::Ok();
}

// ZAMKNIECIE_DNIA DATA: the booking date becomes the given day. Every
// workstation closes the day to today at start; another day is the menu's.
Answer ZamkniecieDnia(Context& ctx, const Request& req)
{
    std::optional<std::string> day = DayToIso(req.attr("DATA"));
    if (!day)
        throw EngineError("Niepoprawna data zamknięcia dnia");
    if (*day != TodayText())
        RequireOperatorRight(ctx, kRightDayClosing);
    ctx.progress("Zamykanie dnia");
    Query q(ctx,
            "UPDATE PARAMETR SET WARTOSC_TEKST = ? WHERE GRUPA = 'GLOBAL' AND NAZWA = 'Data_ksiegowania'");
    q.bind(1, *day).exec();
    if (ctx.db().changes() == 0)
    {
        Query i(ctx, "INSERT INTO PARAMETR (GRUPA, ID_WLASNE, NAZWA, OPIS, WARTOSC_TEKST) "
                     "VALUES ('GLOBAL', 2, 'Data_ksiegowania', 'Data księgowania', ?)");
        i.bind(1, *day).exec();
    }
    // A password past its validity on the new booking day is due now.
    Session& s = ctx.session();
    s.passwordChangeDue = s.passwordChangeDue || PasswordChangeDue(ctx, s.operatorId);
    return Answer::Ok();
}

// STRONA_STARTOWA: the start page of the log-in as it reads now (after a
// day's closing).
Answer StronaStartowa(Context& ctx, const Request&)
{
    return Answer::Html(StartPage(ctx));
}

Answer RokSzkolny(Context&, const Request&)
{
    return Answer::Ok();
}

// The server's own activity view: the connections of this program to the
// database open (LISTA_POLACZEN), or those running a command now
// (OPERACJE_AKTYWNE), with the operator a connection's log-in recorded.
Answer ServerActivity(Context& ctx, bool activeOnly)
{
    std::string sql =
        "SELECT a.pid AS THREAD_ID, coalesce(s.ID_OPERATOR, 0) AS ID_OPERATOR, "
        "coalesce(o.USER_NAME, '') AS USER_NAME, coalesce(o.IMIE, '') AS IMIE, "
        "coalesce(o.NAZWISKO, '') AS NAZWISKO, coalesce(host(a.client_addr), '') AS NUMER_IP_WEWN, "
        "coalesce(s.KOMP_NAZWA, '') AS KOMP_NAZWA, to_char(a.backend_start, 'YYYY-MM-DD HH24:MI:SS') AS "
        "DATA_OD, "
        "coalesce(to_char(a.query_start, 'YYYY-MM-DD HH24:MI:SS'), '') AS DATA_OSTATNIA, "
        "coalesce(a.state, '') AS STAN "
        "FROM pg_stat_activity a "
        "LEFT JOIN SZK_POLACZENIE p ON p.THREAD_ID = a.pid "
        "LEFT JOIN SESJA s ON s.ID_SESJI = p.ID_SESJI "
        "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = s.ID_OPERATOR "
        "WHERE a.datname = current_database() AND a.application_name = 'szkola'";
    if (activeOnly)
        sql += " AND a.state = 'active'";
    sql += " ORDER BY a.backend_start";
    Query q(ctx, sql);
    return TableFromQuery(q);
}

// SERWER AKCJA="LISTA_POLACZEN" / "LOG_OPERACJI" / "OPERACJE_AKTYWNE": the
// open sessions, the log-ins of the last 30 days and the command running now
// (this one: commands run one at a time). For administrators.
Answer SerwerLista(Context& ctx, const Request& req)
{
    std::string action = req.action();
    if (ctx.db().isServer() && action != "LOG_OPERACJI")
        return ServerActivity(ctx, action == "OPERACJE_AKTYWNE");
    if (action == "OPERACJE_AKTYWNE")
    {
        return Answer::Table(
            {{"ID_OPERATOR", kTypeInteger},
             {"USER_NAME", kTypeText},
             {"OPERACJA", kTypeText},
             {"DATA_OD", kTypeText}},
            {{std::to_string(ctx.session().operatorId), ctx.session().userName, "SERWER", NowText()}});
    }
    std::string sql = "SELECT s.ID_SESJI, s.ID_OPERATOR, o.USER_NAME, o.IMIE, o.NAZWISKO, s.KONTROLER, "
                      "s.NUMER_IP_WEWN, s.NUMER_MAC, s.KOMP_NAZWA, s.DATA_OD, s.DATA_OSTATNIA, s.DATA_DO "
                      "FROM SESJA s LEFT JOIN OPERATOR o ON o.ID_OPERATOR = s.ID_OPERATOR WHERE ";
    // A session whose client has not pinged for ten minutes counts as gone.
    bool connections = action == "LISTA_POLACZEN";
    sql += connections ? "s.DATA_DO IS NULL AND s.DATA_OSTATNIA >= ? ORDER BY s.DATA_OD"
                       : "s.DATA_OD >= ? ORDER BY s.DATA_OD DESC";
    std::time_t t = std::time(nullptr) - (connections ? 10 * 60 : 30 * 24 * 3600);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    Query q(ctx, sql);
    q.bind(1, std::string(buf));
    return TableFromQuery(q);
}

const Handler kHandlers[] = {
    {"SERWER", "LISTA_POLACZEN", &SerwerLista, kRead | AdminOnly()},
    {"SERWER", "LOG_OPERACJI", &SerwerLista, kRead | AdminOnly()},
    {"SERWER", "OPERACJE_AKTYWNE", &SerwerLista, kRead | AdminOnly()},
    {"SESJA_LOGIN", nullptr, &SesjaLogin, kPublic | kLocksForWrite | BeforeLogIn()},
    {"PING", nullptr, &Ping, kLocksForWrite | AnyOperator()},
    {"SESJA_KONIEC", nullptr, &SesjaKoniec, kLocksForWrite | AnyOperator()},
    {"POLACZENIE_INFO", nullptr, &PolaczenieInfo, kPublic | kNoSchema | BeforeLogIn()},
    {"SERWER", "THREAD_ID", &SerwerThreadId, kPublic | kNoSchema | BeforeLogIn()},
    {"SERWER", "POLACZENIE_PONOW", &SerwerPolaczeniePonow, kPublic | kNoSchema | BeforeLogIn()},
    // Today's date for anyone (the start-up's closing), another day as the handler says.
    {"ZAMKNIECIE_DNIA", nullptr, &ZamkniecieDnia, kWrite | AnyOperator()},
    {"ROK_SZKOLNY", nullptr, &RokSzkolny, kRead | AnyOperator()},
    {"STRONA_STARTOWA", nullptr, &StronaStartowa, kRead | AnyOperator()},
};

const NamedQuery kQueries[] = {
    {"WERSJA_DANE", nullptr, Shape::Record, "SELECT PROGRAM, SYMBOL FROM WERSJA WHERE PROGRAM = :PROGRAM",
     kRead | AnyOperator(), "WERSJA"},
};

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
