// The web site's enrolments (ZAPIS) and enquiries (KONTAKT) in the database:
// their download from the site and the handling window's list.
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "web/QuickNotifications.h"
#include "web/SiteSettings.h"
#include "web/SiteStatusOutbox.h"
#include "web/WebCities.h"
#include "web/WebRecords.h"

namespace szk::engine
{
namespace
{
// One of the twin families: its table, key, the site's kind of record, the
// columns a download fills (site field = column) and those a list shows.
struct WebFamily
{
    const char* table;
    const char* key;
    const char* siteKind;
    std::vector<const char*> columns; // filled from the site's fields of the same name
    std::vector<const char*> contact; // shown only with the contact right
    std::int64_t contactRight;
    std::int64_t notifyKind; // TYP of the operators told about new ones
};

const WebFamily& Enrolments()
{
    static const WebFamily f{"ZAPIS",
                             "ID_ZAPIS",
                             "zapisy",
                             {"IMIE", "NAZWISKO", "MIASTO", "KIERUNEK", "SEMESTR", "E_MAIL", "TELEFON1",
                              "TELEFON2", "ZRODLO_POZYSKANIA", "DATA"},
                             {"E_MAIL", "TELEFON1", "TELEFON2"},
                             kRightWebEnrolmentContactData,
                             web::kNotifyEnrolments};
    return f;
}

const WebFamily& Contacts()
{
    static const WebFamily f{"KONTAKT",
                             "ID_KONTAKT",
                             "kontakty",
                             {"NAZWISKO_IMIE", "MIASTO", "KIERUNEK", "KIERUNEK_NAZWA", "ZAWOD", "E_MAIL",
                              "TELEFON", "TRESC", "DATA"},
                             {"E_MAIL", "TELEFON"},
                             kRightWebContactContactData,
                             web::kNotifyContacts};
    return f;
}

bool IsIsoDay(const std::string& day)
{
    if (day.size() != 10 || day[4] != '-' || day[7] != '-')
        return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    {
        if (day[i] < '0' || day[i] > '9')
            return false;
    }
    return true;
}

std::string IsoDayOrEmpty(const Request& req, const char* name)
{
    const std::string day = req.attr(name);
    if (!day.empty() && !IsIsoDay(day))
        throw EngineError("Niepoprawna data");
    return day;
}

namespace SZK_LOCAL
{
// The most characters a site's field may hold: an enquiry's text, an
// address, a phone number, a day, and every other field (names, cities,
// courses).
std::size_t FieldBound(std::string_view column)
{
    if (column == "TRESC")
        return 4000;
    if (column == "E_MAIL")
        return 254;
    if (column.starts_with("TELEFON"))
        return 40;
    if (column == "DATA")
        return 32;
    return 250;
}

std::size_t Characters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The column of the row whose value is over its bound; nullptr when none.
const char* OverlongField(const web::WebRow& row, const std::vector<const char*>& columns)
{
    for (const char* c : columns)
    {
        if (Characters(row.get(c)) > FieldBound(c))
            return c;
    }
    return nullptr;
}
} // namespace SZK_LOCAL

// POBRANIE_WWW DATA_START DATA_KONIEC: the site's records of those days,
// each stored once by the site's id (a record seen before is left as the
// office keeps it); the operators told about the new ones' cities get
// their quick notice. The site is asked with nothing of the database held
// (a STOP ends the transfer), then the records go in one short write. A
// record with a field over its bound (FieldBound) is left out and counted in
// the answer.
Answer Download(Context& ctx, const Request& req, const WebFamily& f)
{
    const std::string from = IsoDayOrEmpty(req, "DATA_START");
    const std::string to = IsoDayOrEmpty(req, "DATA_KONIEC");
    web::WebTable rows;
    ctx.progress("Pobieranie danych ze strony WWW");
    try
    {
        const web::WebSettings settings = web::CurrentSiteSettings();
        web::WebSite site(settings, 2, &ctx.engine().stopFlag());
        rows = site.Download(f.siteKind, from, to);
    }
    catch (const web::WebError& e)
    {
        throw EngineError(e.what());
    }
    std::vector<std::int64_t> ids;
    ids.reserve(rows.rows.size());
    for (const web::WebRow& row : rows.rows)
    {
        ids.push_back(TextToInt(row.get("ID")));
        if (ids.back() <= 0)
            throw EngineError("Rekord ze strony WWW bez numeru");
    }
    ctx.checkStop();
    std::string insert = std::string("INSERT INTO ") + f.table + " (ID_WWW, DATA_WPISU";
    std::string values = "VALUES (?, ?";
    for (const char* c : f.columns)
    {
        insert += std::string(", ") + c;
        values += ", ?";
    }
    insert += ") " + values + ") ON CONFLICT (ID_WWW) DO NOTHING";
    std::int64_t added = 0;
    std::int64_t overlong = 0;
    std::string overlongField;
    ctx.progress("Zapisywanie danych pobranych ze strony WWW");
    ctx.writeFetched(
        [&]
        {
            const std::string now = NowText();
            std::map<std::string, int> newPerCity;
            added = 0;
            overlong = 0;
            for (std::size_t i = 0; i < rows.rows.size(); ++i)
            {
                const web::WebRow& row = rows.rows[i];
                if (const char* field = SZK_LOCAL::OverlongField(row, f.columns))
                {
                    ++overlong;
                    overlongField = field;
                    continue;
                }
                Query q(ctx, insert);
                q.bind(1, ids[i]).bind(2, now);
                int at = 3;
                for (const char* c : f.columns)
                    q.bind(at++, row.get(c));
                q.exec();
                if (ctx.db().changes() > 0)
                {
                    ++added;
                    ++newPerCity[row.get("MIASTO")];
                }
            }
            web::NotifyNewRecords(ctx, f.notifyKind, newPerCity);
        });
    // The site answers: the status changes it was not told of yet go now.
    web::SendWaitingSiteStatuses(ctx, 10);
    std::string desc = "Pobrano nowych rekordów: " + std::to_string(added);
    if (overlong > 0)
        desc += "; pominięto rekordów z polem dłuższym niż dopuszczalne (" + overlongField +
                "): " + std::to_string(overlong);
    return Answer::Ok().withDesc(desc);
}

// LISTA_ZAREJESTROWANI STATUS LISTA_MIAST DATA_OD [DATA_DO]: the records of a
// status and days; the contact columns only for an operator who may see them.
Answer List(Context& ctx, const Request& req, const WebFamily& f)
{
    const std::string from = IsoDayOrEmpty(req, "DATA_OD");
    const std::string to = IsoDayOrEmpty(req, "DATA_DO");
    const web::CityFilter cities = web::CitiesOf(ctx, req);
    const bool contact = IsAdministrator(ctx.session()) || !RightsControlOn(ctx) ||
                         OperatorHasRight(ctx, ctx.session().operatorId, f.contactRight);
    std::vector<Column> columns{{f.key, kTypeInteger}};
    std::string select = std::string("SELECT ") + f.key;
    for (const char* c : f.columns)
    {
        bool hidden = false;
        for (const char* h : f.contact)
            hidden = hidden || (!contact && std::string_view(c) == h);
        if (hidden)
            continue;
        columns.push_back({c, kTypeText});
        select += std::string(", ") + c;
    }
    for (const char* c : {"STATUS", "DATA_NAST_KONTAKT", "DATA_WPISU"})
    {
        columns.push_back({c, std::string_view(c) == "STATUS" ? kTypeInteger : kTypeText});
        select += std::string(", ") + c;
    }
    // The learner status of an enrolment taken in; enquiries have none.
    columns.push_back({"ZAREJESTROWANY_STATUS", kTypeText});
    select +=
        std::string_view(f.table) == "ZAPIS" ? ", ZAREJESTROWANY_STATUS" : ", '' AS ZAREJESTROWANY_STATUS";
    select += std::string(" FROM ") + f.table + " WHERE STATUS = ?";
    if (!from.empty())
        select += " AND DATA >= ?";
    if (!to.empty())
        select += " AND DATA <= ?";
    if (cities.restricted)
    {
        select += " AND MIASTO IN (''";
        for (std::size_t i = 0; i < cities.cities.size(); ++i)
            select += ", ?";
        select += ")";
    }
    select += std::string(" ORDER BY DATA DESC, ") + f.key;
    Query q(ctx, select);
    int at = 1;
    q.bind(at++, req.attrInt("STATUS", 1));
    if (!from.empty())
        q.bind(at++, from);
    if (!to.empty())
        q.bind(at++, to + "~"); // the whole last day, whatever time follows it
    for (const std::string& c : cities.cities)
        q.bind(at++, c);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
    {
        Row r;
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            const std::string text = q.text(static_cast<int>(i));
            r.push_back(IsWebRecordDay(columns[i].name) ? StampText(text, dayFirst) : text);
        }
        rows.push_back(std::move(r));
    }
    return Answer::Table(columns, rows);
}

Answer ZapisPobranie(Context& ctx, const Request& req)
{
    return Download(ctx, req, Enrolments());
}
Answer KontaktPobranie(Context& ctx, const Request& req)
{
    return Download(ctx, req, Contacts());
}
Answer ZapisLista(Context& ctx, const Request& req)
{
    return List(ctx, req, Enrolments());
}
Answer KontaktLista(Context& ctx, const Request& req)
{
    return List(ctx, req, Contacts());
}

const Handler kHandlers[] = {
    {"ZAPIS", "POBRANIE_WWW", &ZapisPobranie,
     kWrite | kOneWriter | kFetchesFirst | RightOf(kRightWebEnrolmentsDownload)},
    {"KONTAKT", "POBRANIE_WWW", &KontaktPobranie,
     kWrite | kOneWriter | kFetchesFirst | RightOf(kRightWebContactsDownload)},
    {"ZAPIS", "LISTA_ZAREJESTROWANI", &ZapisLista, kRead | RightOf(kRightWebEnrolments)},
    {"KONTAKT", "LISTA_ZAREJESTROWANI", &KontaktLista, kRead | RightOf(kRightWebContacts)},
};

// Read and written only through the commands above.
const FamilyRule kFamilies[] = {
    {"ZAPIS", AdminOnly(), AdminOnly()},
    {"KONTAKT", AdminOnly(), AdminOnly()},
};

const Registrar kRegistrar(kHandlers, 0);
const Registrar kFamilyRegistrar(kFamilies);
} // namespace
} // namespace szk::engine
