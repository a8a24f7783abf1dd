// Printout templates: the record, the list of a kind, the groups of
// templates of one text, filling a template for a record (the printout, the
// test printout of a typed text, a form file of the templates' folder), the
// field scripts and the printout history.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include "core/Charset.h"
#include "core/Engine.h"
#include "core/FolderFiles.h"
#include "cutdata/TabularTemplate.h"
#include "templates/TemplateAccess.h"
#include "templates/TemplateData.h"

#include <cstdio>
#include <map>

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
                 "PAPY, PAPORIENT, PAPPODAJ, DRUKARKA, FONT, ILOSCKOP, UST_UZYT_BLOKUJ, ID_ZAWOD, STATUS, "
                 "ZMIANA_NR, FILTR "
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

// The templates of a kind are listed for the template editor, the rights
// lists (their printout locks) and the holders of an item that runs the kind.
void RequireKindList(Context& ctx, const std::string& key)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    const std::int64_t op = ctx.session().operatorId;
    for (std::int64_t right :
         {kRightTemplateEditor, kRightOperatorOwnRights, kRightRightsProfiles, kRightRightsLocks})
    {
        if (OperatorHasRight(ctx, op, right))
            return;
    }
    const TemplateKindItems items = TemplateKindRights(key);
    if (items.first == 0 || OperatorHasRight(ctx, op, items.first) ||
        (items.second != 0 && OperatorHasRight(ctx, op, items.second)))
        return;
    throw EngineError(kMsgNoRight);
}

// WZORZEC TYP_AKCJI="LISTA" NAZWA=<kind key> [STATUS] [KOLEJNOSC]: rows
// ID_WZORZEC, OPIS, GRUPA (the group's path, "Wybrane" with a group list,
// "Wszystkie"), OPERATOR (the owner's name, "Wszyscy" for every operator),
// FORMAT, ID_OPERATOR.
Answer WzorzecLista(Context& ctx, const Request& req)
{
    RequireKindList(ctx, req.attr("NAZWA"));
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

constexpr const char* kMsgDeleted = "Wzorzec wydruku został usunięty";
constexpr const char* kMsgTabular = "Wzorca tabelarycznego nie można wydrukować w tym miejscu";
constexpr const char* kMsgNotService = "Podgląd wzorca jest dostępny tylko dla operatora serwisowego";
// The engine's folder of form files, inside the folder of the server's files.
constexpr const char* kTemplateFolder = "wzorce";
constexpr std::size_t kMaxFormFileBytes = 8u << 20;

// The section a printout fills: SEKCJA up to its first "#". A grade-sheet
// element's half ("1" first, "2" second) after the "#" is the field POLOWA
// ("" for none) and the whole name the field SEKCJA.
std::string SectionPart(const Request& req, tpl::Record& record)
{
    const std::string section = req.attr("SEKCJA");
    const std::size_t mark = section.find('#');
    if (!section.empty())
    {
        record.set("SEKCJA", section);
        record.set("POLOWA", mark == std::string::npos ? std::string() : section.substr(mark + 1));
    }
    return section.substr(0, mark);
}

Answer FilledAnswer(std::string filled, int format)
{
    if (tpl::OutputOfFormat(format) == tpl::Output::Form)
        return Answer::Xml(std::move(filled));
    return Answer::Html(std::move(filled));
}

// WZORZEC TYP_AKCJI="WYDRUK" ID_WZORZEC [ID_ELEMENT SEKCJA] holding POLA:
// the template filled for the element; HTML and text as a payload, a form
// as its document. A tabular report (format 6) is written into the
// machine-data module's reports folder, the answer naming its file.
Answer WzorzecWydruk(Context& ctx, const Request& req)
{
    const TemplateRecord t = ReadTemplate(ctx, req.attrInt("ID_WZORZEC"));
    RequireTemplateRun(ctx, t);
    if (t.status != 1)
        throw EngineError(kMsgDeleted);
    if (t.format == kTabularFormat && t.key == kTabularKindKey)
    {
        Query filter(ctx, "SELECT FILTR FROM WZORZEC WHERE ID_WZORZEC = ?");
        filter.bind(1, t.id);
        const std::string stored = filter.step() ? filter.text(0) : std::string();
        return RunTabularReport(ctx, t.id, t.description, ReadTabularTemplate(t.text, t.fields, stored),
                                req.child("POLA"));
    }
    if (t.format == kTabularFormat)
        throw EngineError(kMsgTabular);
    const std::int64_t element = req.attrInt("ID_ELEMENT", -1);
    RequirePrintedElement(ctx, t.key, element);
    tpl::Record record = tpl::RecordFor(ctx, t.key, element, req.child("POLA"), TemplateSubjectList(ctx, t));
    return FilledAnswer(tpl::FillText(ctx, t.text, t.format, record, SectionPart(req, record)), t.format);
}

bool IsServiceOperator(Context& ctx)
{
    Query q(ctx, "SELECT SERWIS FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, ctx.session().operatorId);
    return q.step() && q.integer("SERWIS") == 1;
}

// WZORZEC TYP_AKCJI="WYDRUK_TEST" FORMAT ID_ELEMENT [SEKCJA] [NAZWA] holding
// POLA and TEKST: a typed template text filled for a pupil (or the element
// of the kind NAZWA names), unsaved; the service operator's preview.
Answer WzorzecWydrukTest(Context& ctx, const Request& req)
{
    if (!IsServiceOperator(ctx))
        throw EngineError(kMsgNotService);
    int format = int(req.attrInt("FORMAT", 1));
    if (format == 0)
        format = 1;
    if (format == 6)
        throw EngineError(kMsgTabular);
    const std::string key = req.attr("NAZWA", "u.uczen");
    RequirePrintedElement(ctx, key, req.attrInt("ID_ELEMENT", -1));
    tpl::Record record = tpl::RecordFor(ctx, key, req.attrInt("ID_ELEMENT", -1), req.child("POLA"));
    return FilledAnswer(tpl::FillText(ctx, req.childValue("TEKST"), format, record, SectionPart(req, record)),
                        format);
}

// WZORZEC TYP_AKCJI="WYDRUK_PLIK" PLIK ID_ELEMENT SEKCJA FORMAT=4 [NAZWA]:
// a form file of the engine's templates folder filled for the element.
Answer WzorzecWydrukPlik(Context& ctx, const Request& req)
{
    const std::string files = ctx.engine().filesFolder();
    if (files.empty())
        throw EngineError(kMsgNoFilesFolder);
    const std::vector<std::string> parts = RelativeParts(req.attr("PLIK"));
    if (parts.empty())
        throw EngineError("Niepoprawna nazwa pliku wzorca");
    std::vector<std::string> path{kTemplateFolder};
    path.insert(path.end(), parts.begin(), parts.end());
    FileDescriptor file = OpenFolderFile(files, path);
    std::string bytes;
    if (!file.valid())
        throw EngineError("Nie znaleziono pliku wzorca " + req.attr("PLIK"));
    if (!ReadWhole(file.get(), kMaxFormFileBytes, bytes))
        throw EngineError("Nie można odczytać pliku wzorca " + req.attr("PLIK"));
    // Files are windows-1250; one in UTF-8 starts with its byte-order mark.
    std::string text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : Cp1250ToUtf8(bytes);
    int format = int(req.attrInt("FORMAT", 4));
    if (format != 1 && format != 4 && format != 5)
        format = 4;
    const std::string key = req.attr("NAZWA", "u.uczen");
    RequirePrintedElement(ctx, key, req.attrInt("ID_ELEMENT", -1));
    tpl::Record record = tpl::RecordFor(ctx, key, req.attrInt("ID_ELEMENT", -1), req.child("POLA"));
    return FilledAnswer(tpl::FillText(ctx, text, format, record, req.attr("SEKCJA")), format);
}

// WZORZEC TYP_AKCJI="SKRYPT" ID_ELEMENT [ID_ELEMENT1] holding TRESC: a field
// script, itself a template, filled into field definitions: the person
// ID_ELEMENT (when it is one the operator may see: the element of another
// kind's printout is no person) and the list GRUPA of the group ID_ELEMENT1.
Answer WzorzecSkrypt(Context& ctx, const Request& req)
{
    tpl::Record record;
    tpl::AddCommonFields(ctx, record);
    const std::int64_t element = req.attrInt("ID_ELEMENT"), group = req.attrInt("ID_ELEMENT1");
    if (group > 0)
        RequireGroupPupilsPrint(ctx);
    if (element > 0 && MayPrintClient(ctx, element))
        tpl::LoadPerson(ctx, element, record);
    record.set("ID_ELEMENT", std::to_string(element));
    record.set("ID_ELEMENT1", std::to_string(group));
    std::vector<tpl::Record>& groups = record.list("GRUPA");
    tpl::Record g;
    if (group > 0 && tpl::LoadGroup(ctx, group, g))
        groups.push_back(std::move(g));
    return Answer::Text(tpl::FillText(ctx, req.childValue("TRESC"), 4, record));
}

// WZORZEC TYP_AKCJI="GRUPY_DLA_TEKSTU" NAZWA STATUS [KOLEJNOSC]: the
// templates of the kind grouped by identical text, as
// <GRUPY><GRUPA OPIS="descriptions"><ID>id</ID>...</GRUPA>...</GRUPY>.
Answer WzorzecGrupyDlaTekstu(Context& ctx, const Request& req)
{
    RequireKindList(ctx, req.attr("NAZWA"));
    const char* order = OrderSql(req);
    Query q(ctx,
            std::string("SELECT w.ID_WZORZEC AS ID_WZORZEC, w.OPIS AS OPIS, w.TEKST AS TEKST FROM WZORZEC w "
                        "WHERE w.NAZWA = ?1 AND (?2 IS NULL OR w.STATUS = ?2) ORDER BY ") +
                order);
    q.bind(1, req.attr("NAZWA"));
    if (req.has("STATUS"))
        q.bind(2, req.attrInt("STATUS"));
    else
        q.bindNull(2);
    struct Group
    {
        std::string descriptions, ids;
    };
    std::vector<Group> groups;
    std::map<std::string, std::size_t> byText;
    const bool checked = !IsAdministrator(ctx.session()) && RightsControlOn(ctx);
    std::vector<std::tuple<std::int64_t, std::string, std::string>> rows;
    while (q.step())
        rows.emplace_back(q.integer("ID_WZORZEC"), q.text("OPIS"), q.text("TEKST"));
    for (auto& [id, description, text] : rows)
    {
        if (!Listed(ctx, checked, id))
            continue;
        auto [it, added] = byText.emplace(text, groups.size());
        if (added)
            groups.emplace_back();
        Group& g = groups[it->second];
        g.descriptions += (g.descriptions.empty() ? "" : ", ") + description;
        g.ids += "<ID>" + std::to_string(id) + "</ID>";
    }
    std::string xml = "<GRUPY>";
    for (const Group& g : groups)
        xml += "<GRUPA OPIS=\"" + XmlEscape(g.descriptions) + "\">" + g.ids + "</GRUPA>";
    return Answer::Xml(xml + "</GRUPY>");
}

// WZORZEC TYP_AKCJI="HISTORIA_ZAPIS" ID_WZORZEC ID_ELEMENT holding TEKST: a
// printout sent to the printer, kept in the template's history (HISTORIA,
// TABELA "W%05d") when the template records one; the entry's id, 0 when
// it records none. Only a printout the operator may make is recorded: of
// an element he may print with the template.
Answer WzorzecHistoriaZapis(Context& ctx, const Request& req)
{
    const TemplateRecord t = ReadTemplate(ctx, req.attrInt("ID_WZORZEC"));
    RequireTemplateRun(ctx, t);
    RequirePrintedElement(ctx, t.key, req.attrInt("ID_ELEMENT"));
    if (t.history != 1)
        return Answer::Id(0);
    char table[16];
    std::snprintf(table, sizeof table, "W%05lld", static_cast<long long>(t.id));
    Query q(
        ctx,
        "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, OPIS_D, TEKST) "
        "VALUES (?, ?, 0, ?, ?, ?, '', ?)");
    q.bind(1, table)
        .bind(2, req.attrInt("ID_ELEMENT"))
        .bind(3, NowText())
        .bind(4, ctx.session().operatorId)
        .bind(5, t.description)
        .bind(6, req.childValue("TEKST"))
        .exec();
    return Answer::Id(ctx.db().lastInsertId());
}

// WZORZEC TYP_AKCJI="POLA_RODZAJU" NAZWA=<kind key>: rows POLE, OPIS, WSTAW,
// the fields a template of the kind can name and the text the template
// editor inserts for each.
Answer WzorzecPolaRodzaju(Context&, const Request& req)
{
    std::vector<Row> rows;
    for (const tpl::FieldHelp& f : tpl::FieldsOfKind(req.attr("NAZWA")))
        rows.push_back({f.name, f.description, f.insert});
    return Answer::Table({{"POLE", kTypeText}, {"OPIS", kTypeText}, {"WSTAW", kTypeText}}, rows);
}

// SKRYPT holding TRESC: the value of one expression over the common fields
// (the "#:" defaults of input fields), as a text payload.
Answer Skrypt(Context& ctx, const Request& req)
{
    tpl::Record record;
    tpl::AddCommonFields(ctx, record);
    const tpl::FillOptions options = tpl::OptionsFor(ctx);
    const tpl::RecordScope scope(record, options);
    return Answer::Text(tpl::Evaluate(req.childValue("TRESC"), scope));
}

const Handler kHandlers[] = {
    {"SKRYPT", nullptr, &Skrypt, kRead | AnyOperator()},
    // A template is read and run as its kind's items and its locks say.
    {"WZORZEC", "DANE", &WzorzecDane, kRead | AnyOperator()},
    // Lists of a kind: see RequireKindList.
    {"WZORZEC", "LISTA", &WzorzecLista, kRead | AnyOperator()},
    // The same reads under the generic layer's names, so that no road
    // reads a template past its checks.
    {"WZORZEC_DANE", nullptr, &WzorzecDane, kRead | AnyOperator()},
    {"WZORZEC_LISTA", nullptr, &WzorzecLista, kRead | AnyOperator()},
    {"WZORZEC", "WYDRUK", &WzorzecWydruk, kRead | AnyOperator()},
    {"WZORZEC", "WYDRUK_TEST", &WzorzecWydrukTest, kRead | AnyOperator()},
    {"WZORZEC", "WYDRUK_PLIK", &WzorzecWydrukPlik, kRead | AnyOperator()},
    {"WZORZEC", "SKRYPT", &WzorzecSkrypt, kRead | AnyOperator()},
    {"WZORZEC", "GRUPY_DLA_TEKSTU", &WzorzecGrupyDlaTekstu, kRead | AnyOperator()},
    // The template editor's field list.
    {"WZORZEC", "POLA_RODZAJU", &WzorzecPolaRodzaju, kRead | RightOf(kRightPrintTemplates)},
    {"WZORZEC", "HISTORIA_ZAPIS", &WzorzecHistoriaZapis, kWrite | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
