// Printout templates: the record, the list of a kind, the groups a template
// is offered for.
#include "HandlerSupport.h"

#include "../templates/TemplateAccess.h"

namespace szk::engine
{

namespace
{

// Orders the client names for template lists, each with its own SQL; any
// other text is refused (the order never reaches SQL as sent).
struct TemplateOrder
{
    std::string_view sent;
    const char* sql;
};
constexpr TemplateOrder kTemplateOrders[] = {
    {"", "w.OPIS COLLATE PL, w.ID_WZORZEC"},
    {"upper(w.opis)", "upper(w.OPIS) COLLATE PL, w.ID_WZORZEC"},
    {"w.opis", "w.OPIS COLLATE PL, w.ID_WZORZEC"},
    {"opis", "w.OPIS COLLATE PL, w.ID_WZORZEC"},
    {"w.id_wzorzec", "w.ID_WZORZEC"},
    {"id_wzorzec", "w.ID_WZORZEC"},
};

const char* OrderSql(const Request& req)
{
    std::string sent = req.attr("KOLEJNOSC");
    for (char& c : sent)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto first = sent.find_first_not_of(' ');
    sent = first == std::string::npos ? std::string()
                                      : sent.substr(first, sent.find_last_not_of(' ') - first + 1);
    for (const TemplateOrder& o : kTemplateOrders)
        if (o.sent == sent)
            return o.sql;
    throw EngineError("Nieznana kolejność listy wzorców");
}

// WZORZEC TYP_AKCJI="DANE" ID_WZORZEC: the template record.
Answer WzorzecDane(Context& ctx, const Request& req)
{
    const TemplateRecord t = ReadTemplate(ctx, req.attrInt("ID_WZORZEC"));
    RequireTemplateRead(ctx, t);
    Query q(ctx, "SELECT ID_WZORZEC, NAZWA, OPIS, FORMAT, TEKST, POLA, WARUNEK, ID_KATEGORIA, ID_OPERATOR, "
                 "HISTORIA, KOPERTA, PARINT1, ID_WZORZEC_SER, ID_PRZEDM_LISTA, ML, MP, MG, MD, PAPID, PAPX, "
                 "PAPY, PAPORIENT, PAPPODAJ, DRUKARKA, FONT, ILOSCKOP, UST_UZYT_BLOKUJ, ID_ZAWOD, STATUS "
                 "FROM WZORZEC WHERE ID_WZORZEC = ?");
    q.bind(1, t.id);
    return RecordFromQuery(q, "WZORZEC");
}

// The templates of the list that the operator may see: an administrator, or
// anybody without rights control, all of them; otherwise those he is not
// locked out of.
bool Listed(Context& ctx, bool checked, std::int64_t id)
{
    return !checked || !TemplateLocked(ctx, ctx.session().operatorId, id);
}

std::string GroupCaption(Context& ctx, std::int64_t template_, std::int64_t group)
{
    Query list(ctx, "SELECT 1 FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = l.ID_KTG_LISTA "
                    "WHERE l.ID_ELEMENT = ? AND l.TYP = 2");
    list.bind(1, template_);
    if (list.step())
        return "Wybrane";
    if (group == 0)
        return "Wszystkie";
    return CategoryPathText(ctx, group);
}

// WZORZEC TYP_AKCJI="LISTA" NAZWA=<kind key> [STATUS] [KOLEJNOSC]: rows
// ID_WZORZEC, OPIS, GRUPA (the group's path, "Wybrane" with a group list,
// "Wszystkie"), OPERATOR (the owner's name, "Wszyscy" for every operator),
// FORMAT, ID_OPERATOR.
Answer WzorzecLista(Context& ctx, const Request& req)
{
    const char* order = OrderSql(req);
    Query q(ctx,
            std::string("SELECT w.ID_WZORZEC AS ID_WZORZEC, w.OPIS AS OPIS, w.ID_KATEGORIA AS ID_KATEGORIA, "
                        "w.ID_OPERATOR AS ID_OPERATOR, w.FORMAT AS FORMAT FROM WZORZEC w "
                        "WHERE w.NAZWA = ?1 AND (?2 IS NULL OR w.STATUS = ?2) ORDER BY ") +
                order);
    q.bind(1, req.attr("NAZWA"));
    if (req.has("STATUS"))
        q.bind(2, req.attrInt("STATUS"));
    else
        q.bindNull(2);
    struct Item
    {
        std::int64_t id, group, owner, format;
        std::string description;
    };
    std::vector<Item> items;
    while (q.step())
        items.push_back({q.integer("ID_WZORZEC"), q.integer("ID_KATEGORIA"), q.integer("ID_OPERATOR"),
                         q.integer("FORMAT"), q.text("OPIS")});
    const bool checked = !IsAdministrator(ctx.session()) && RightsControlOn(ctx);
    std::vector<Row> rows;
    for (const Item& i : items)
    {
        if (!Listed(ctx, checked, i.id))
            continue;
        std::string owner = i.owner == 0 ? "Wszyscy" : OperatorName(ctx, i.owner);
        rows.push_back({std::to_string(i.id), i.description, GroupCaption(ctx, i.id, i.group), owner,
                        std::to_string(i.format == 0 ? 1 : i.format), std::to_string(i.owner)});
    }
    return Answer::Table({{"ID_WZORZEC", kTypeInteger},
                          {"OPIS", kTypeText},
                          {"GRUPA", kTypeText},
                          {"OPERATOR", kTypeText},
                          {"FORMAT", kTypeInteger},
                          {"ID_OPERATOR", kTypeInteger}},
                         rows);
}

const Handler kHandlers[] = {
    {"WZORZEC", "DANE", &WzorzecDane, kRead},
    {"WZORZEC", "LISTA", &WzorzecLista, kRead},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
