// KLIENT_KOPERTA: envelopes addressed to persons as a print document of
// positioned fields, one page per person, on the envelope's own paper.
#include "core/HandlerSupport.h"
#include "core/JoinedText.h"
#include "core/RightNumbers.h"
#include "people/ClientKindReads.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr std::size_t kMaxEnvelopes = 5000;

struct EnvelopeKind
{
    std::int64_t code;
    const char* paper;    // page preset name of the print document
    double width, height; // millimetres, landscape
};

constexpr EnvelopeKind kKinds[] = {
    {5, "C6", 161, 114},
    {6, "C65", 224, 114},
    {7, "A4_PZ", 297, 210},
};

const EnvelopeKind* FindKind(std::int64_t code)
{
    for (const EnvelopeKind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void AddField(std::string& out, double x, double y, double width, std::string_view text)
{
    out += "<POLE x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" s=\"" + Number(width) + "\" w=\"6\">";
    AppendXmlEscaped(out, text);
    out += "</POLE>";
}

// One page: the recipient's block in the lower right part of the envelope.
// A person the operator may not read by her kind is left out as a missing
// one is.
bool AddEnvelope(Context& ctx, std::string& out, const EnvelopeKind& kind, std::int64_t client, bool first)
{
    // A company's data id is no person's.
    Query q(ctx,
            "SELECT o.NAZWISKO, o.IMIE, o.A_ULICA, o.A_NR_DOMU, o.A_NR_LOKALU, o.A_KOD, o.A_MIEJSCOWOSC "
            "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ? AND k.TYP NOT IN (" +
                KindSqlList(kCompanyDataKinds) + ")");
    q.bind(1, client);
    if (!q.step() || !MayReadClient(ctx, client))
        return false;
    if (!first)
        out += "<KONIEC_STRONY/>";
    std::string house = q.text("A_NR_DOMU");
    if (!q.text("A_NR_LOKALU").empty())
        house += "/" + q.text("A_NR_LOKALU");
    const double x = kind.width * 0.45;
    const double width = kind.width - x - 10;
    double y = kind.height * 0.55;
    out += "<RAPORT><FONT rozmiar=\"12\" typ=\"SWISS\"/>";
    AddField(out, x, y, width, JoinFilled({q.text("IMIE"), q.text("NAZWISKO")}, " "));
    AddField(out, x, y += 7, width, JoinFilled({q.text("A_ULICA"), house}, " "));
    AddField(out, x, y += 7, width, JoinFilled({q.text("A_KOD"), q.text("A_MIEJSCOWOSC")}, " "));
    out += "</RAPORT>";
    return true;
}

// KLIENT_KOPERTA ID_KLIENT TYP, or KLIENT_KOPERTA TYP holding
// LISTA of KLIENT ID_KLIENT.
Answer KlientKoperta(Context& ctx, const Request& req)
{
    const EnvelopeKind* kind = FindKind(req.attrInt("TYP", 0));
    if (!kind)
        throw EngineError("Niepoprawny rodzaj koperty");
    std::vector<std::int64_t> clients;
    if (req.has("ID_KLIENT"))
        clients.push_back(req.attrInt("ID_KLIENT"));
    std::set<std::int64_t> seen;
    for (const Request& list : req.children("LISTA"))
        for (const Request& item : list.children("KLIENT"))
        {
            std::int64_t id = item.attrInt("ID_KLIENT");
            if (id > 0 && seen.insert(id).second)
                clients.push_back(id);
        }
    if (clients.empty())
        throw EngineError("Nie wybrano osób");
    if (clients.size() > kMaxEnvelopes)
        throw EngineError("Zbyt wiele kopert w jednym wydruku");
    std::string out = "<DOKUMENT><STRONA rozmiar=\"";
    out += kind->paper;
    out += "\" kopie=\"1\" ml=\"0\" mp=\"0\" mg=\"0\" md=\"0\"/>";
    bool any = false;
    for (std::int64_t client : clients)
        any = AddEnvelope(ctx, out, *kind, client, !any) || any;
    if (!any)
        throw EngineError(kMsgNotFound);
    out += "</DOKUMENT>";
    return Answer::Text(out);
}

const Handler kHandlers[] = {
    {"KLIENT_KOPERTA", nullptr, &KlientKoperta,
     kRead | RightOf(kRightsEnvelopes[0], kRightsEnvelopes[1], kRightsEnvelopes[2], kRightsEnvelopes[3],
                     kRightsEnvelopes[4], kRightsEnvelopes[5], kRightsEnvelopes[6], kRightsEnvelopes[7])},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
