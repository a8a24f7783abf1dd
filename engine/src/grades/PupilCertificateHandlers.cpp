// Certificates of a person (ZASWIADCZENIE ZWYKLE, ZUS, WKU): the template
// chosen for the person's group, the certificate filled from it, and its
// confirmation, which numbers it and keeps it in the person's history.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include "templates/TemplateAccess.h"
#include "templates/TemplateData.h"

namespace szk::engine
{

namespace
{

struct CertificateKind
{
    std::string_view kind; // the action's stem
    std::string_view key;  // the template kind
    const char* title;
};

constexpr CertificateKind kCertificateKinds[] = {
    {"ZWYKLE", "p.uczen.zasw", "Zaświadczenie"},
    {"ZUS", "p.uczen.zasw.zus", "Zaświadczenie do ZUS"},
    {"WKU", "p.uczen.zasw.wku", "Zaświadczenie do WKU"},
};

// The history table of certificates, as the history lists read it.
constexpr const char* kCertificateTable = "KLIENT*ZASW";

// The place of the number in a certificate not yet printed: the number is
// given only when it is printed.
constexpr std::string_view kNumberMark = "#NUMER#";

const CertificateKind& KindOf(const Request& req)
{
    std::string action = req.action();
    for (std::string_view suffix : {"_ID", "_ZATW"})
        if (action.ends_with(suffix))
            action.resize(action.size() - suffix.size());
    for (const CertificateKind& k : kCertificateKinds)
        if (k.kind == action)
            return k;
    throw EngineError("Nieznany rodzaj zaświadczenia");
}

// The group of the learner a certificate is for (the rights of the pupil
// certificates reach no other person's data).
std::int64_t ClientGroup(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT ID_KATEGORIA, TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step() || !Contains(kLearnerKinds, q.integer("TYP")))
        throw EngineError(kMsgNotFound);
    return q.integer("ID_KATEGORIA");
}

// The groups from the group up to the top of its tree.
std::vector<std::int64_t> GroupAndAbove(Context& ctx, std::int64_t group)
{
    std::vector<std::int64_t> out;
    while (group != 0 && std::find(out.begin(), out.end(), group) == out.end() && out.size() < 64)
    {
        out.push_back(group);
        Query q(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        q.bind(1, group);
        group = q.step() ? q.integer("WYZEJ") : 0;
    }
    return out;
}

// The template of the kind for the person: one whose group list names his
// group or a group above it, else one without a group list; 0 when none.
std::int64_t TemplateFor(Context& ctx, std::string_view key, std::int64_t client)
{
    const std::vector<std::int64_t> groups = GroupAndAbove(ctx, ClientGroup(ctx, client));
    const bool checked = !IsAdministrator(ctx.session()) && RightsControlOn(ctx);
    Query q(ctx, "SELECT ID_WZORZEC FROM WZORZEC WHERE NAZWA = ? AND STATUS = 1 ORDER BY ID_WZORZEC");
    q.bind(1, key);
    std::vector<std::int64_t> ids;
    while (q.step())
        ids.push_back(q.integer("ID_WZORZEC"));
    std::int64_t general = 0;
    for (std::int64_t id : ids)
    {
        if (checked && TemplateLocked(ctx, ctx.session().operatorId, id))
            continue;
        Query list(ctx, "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                        "l.ID_KTG_LISTA WHERE l.ID_ELEMENT = ? AND l.TYP = 2");
        list.bind(1, id);
        bool any = false;
        while (list.step())
        {
            any = true;
            if (std::find(groups.begin(), groups.end(), list.integer("ID_KATEGORIA")) != groups.end())
                return id;
        }
        if (!any && general == 0)
            general = id;
    }
    return general;
}

// The number the next certificate of the year gets: "n/yyyy".
std::string NextNumber(Context& ctx)
{
    const std::string year = TodayText().substr(0, 4);
    Query q(ctx, "SELECT count(*) FROM HISTORIA WHERE TABELA = ? AND DATA_WPISU LIKE ?");
    q.bind(1, kCertificateTable).bind(2, year + "%");
    q.step();
    return std::to_string(q.integer(0) + 1) + "/" + year;
}

// ZASWIADCZENIE TYP="ZWYKLE_ID|ZUS_ID|WKU_ID" ID_KLIENT: the template's id.
Answer CertificateTemplateId(Context& ctx, const Request& req)
{
    return Answer::Id(TemplateFor(ctx, KindOf(req).key, req.attrInt("ID_KLIENT")));
}

// ZASWIADCZENIE TYP="ZWYKLE|ZUS|WKU" ID_KLIENT [ID_WZORZEC] [UWAGI] holding
// POLA: the certificate as a page, its number still the mark (NUMER).
Answer Certificate(Context& ctx, const Request& req)
{
    const CertificateKind& kind = KindOf(req);
    const std::int64_t client = req.attrInt("ID_KLIENT");
    std::int64_t id = req.attrInt("ID_WZORZEC");
    ClientGroup(ctx, client);
    if (id == 0)
        id = TemplateFor(ctx, kind.key, client);
    if (id == 0)
        throw EngineError("Brak wzorca wydruku: " + std::string(kind.title));
    const TemplateRecord t = ReadTemplate(ctx, id);
    if (t.key != kind.key || t.status != 1)
        throw EngineError("Wzorzec nie jest wzorcem zaświadczenia tego rodzaju");
    RequireTemplateRun(ctx, t);
    tpl::Record record = tpl::RecordFor(ctx, t.key, client, req.child("POLA"));
    if (!record.get("UWAGI"))
        record.set("UWAGI", req.attr("UWAGI"));
    record.set("NUMER", std::string(kNumberMark));
    return Answer::Html(tpl::FillText(ctx, t.text, t.format == 5 ? 5 : 1, record));
}

// ZASWIADCZENIE TYP="ZWYKLE_ZATW|ZUS_ZATW|WKU_ZATW" ID_KLIENT holding TEKST:
// the printed certificate numbered (every mark of the number filled) and kept
// in the person's history.
Answer CertificateConfirm(Context& ctx, const Request& req)
{
    const CertificateKind& kind = KindOf(req);
    const std::int64_t client = req.attrInt("ID_KLIENT");
    const std::int64_t group = ClientGroup(ctx, client);
    std::string text = req.childValue("TEKST");
    if (text.empty())
        throw EngineError("Brak treści zaświadczenia");
    // Writers take turns: no other certificate is numbered in between.
    const std::string number = NextNumber(ctx);
    for (std::size_t at = text.find(kNumberMark); at != std::string::npos;
         at = text.find(kNumberMark, at + number.size()))
        text.replace(at, kNumberMark.size(), number);
    Query q(
        ctx,
        "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, OPIS_D, TEKST) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, kCertificateTable)
        .bind(2, client)
        .bind(3, group)
        .bind(4, NowText())
        .bind(5, ctx.session().operatorId)
        .bind(6, std::string(kind.title) + " nr " + number)
        .bind(7, kind.kind)
        .bind(8, text)
        .exec();
    return Answer::Record({{"NUMER", number}, {"ID_HISTORIA", std::to_string(ctx.db().lastInsertId())}},
                          "ZASWIADCZENIE");
}

const Handler kHandlers[] = {
    {"ZASWIADCZENIE", "ZWYKLE_ID", &CertificateTemplateId, kRead | RightOf(kRightCertificateIssue)},
    {"ZASWIADCZENIE", "ZUS_ID", &CertificateTemplateId, kRead | RightOf(kRightZusCertificateIssue)},
    {"ZASWIADCZENIE", "WKU_ID", &CertificateTemplateId, kRead | RightOf(kRightWkuCertificateIssue)},
    {"ZASWIADCZENIE", "ZWYKLE", &Certificate, kRead | RightOf(kRightCertificateIssue)},
    {"ZASWIADCZENIE", "ZUS", &Certificate, kRead | RightOf(kRightZusCertificateIssue)},
    {"ZASWIADCZENIE", "WKU", &Certificate, kRead | RightOf(kRightWkuCertificateIssue)},
    {"ZASWIADCZENIE", "ZWYKLE_ZATW", &CertificateConfirm, kWrite | RightOf(kRightCertificateIssue)},
    {"ZASWIADCZENIE", "ZUS_ZATW", &CertificateConfirm, kWrite | RightOf(kRightZusCertificateIssue)},
    {"ZASWIADCZENIE", "WKU_ZATW", &CertificateConfirm, kWrite | RightOf(kRightWkuCertificateIssue)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
