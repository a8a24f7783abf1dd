// CUT_DATA: the machine-data table.
//   TYP_AKCJI="IMPORT" <NAGLOWEK>header</NAGLOWEK><LINIA>line</LINIA>: one
//       log line stored by the header's names, once: a line whose key
//       (CutDataLineKey) is stored already is known and left; answers WYNIK
//       ("OK" or "BŁĄD"), NOWA ("1" a line stored now, "0" one known), OPIS
//       (the outcome) and DANE (the line);
//   TYP_AKCJI="POLA": the table's columns (NAZWA) with their type codes
//       (TYP_DANYCH), in the default order.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "cutdata/CutDataLine.h"

namespace szk::engine
{

namespace
{

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::size_t kMaxShownBytes = 500;

// The line as the answer shows it: at most kMaxShownBytes, cut between
// characters.
std::string Shown(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.size() <= kMaxShownBytes)
        return std::string(line);
    std::size_t cut = kMaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(line.substr(0, cut)) + "...";
}

Answer Result(std::string_view result, std::string description, std::string_view line, bool stored = false)
{
    return Answer::Record(Fields{{"WYNIK", std::string(result)},
                                 {"NOWA", stored ? "1" : "0"},
                                 {"OPIS", std::move(description)},
                                 {"DANE", Shown(line)}},
                          "CUT_DATA");
}

Answer CutDataImport(Context& ctx, const Request& req)
{
    const Request headerNode = req.child("NAGLOWEK");
    const Request lineNode = req.child("LINIA");
    if (!headerNode.valid() || !lineNode.valid())
        throw EngineError("Brak nagłówka lub linii danych");
    const std::string header = headerNode.text();
    const std::string line = lineNode.text();
    if (header.size() > kMaxLineBytes || line.size() > kMaxLineBytes)
        return Result("BŁĄD", "Za długa linia", line);
    const CutDataRecord record = ReadCutDataLine(header, line);
    if (!record.refusal.empty())
        return Result("BŁĄD", record.refusal, line);
    std::string names, marks;
    for (std::size_t i = 0; i < record.columns.size(); ++i)
    {
        names += (i ? ", " : "") + std::string(record.columns[i]->name);
        marks += i ? ", ?" : "?";
    }
    if (record.columns.empty())
        return Result("BŁĄD", "Nagłówek nie nazywa żadnego pola", line);
    Query insert(ctx, "INSERT INTO CUT_DATA (" + names + ", LINE_KEY) VALUES (" + marks +
                          ", ?) ON CONFLICT (LINE_KEY) DO NOTHING");
    for (std::size_t i = 0; i < record.values.size(); ++i)
    {
        const int at = static_cast<int>(i + 1);
        std::visit(
            [&](const auto& v)
            {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    insert.bindNull(at);
                else
                    insert.bind(at, v);
            },
            record.values[i]);
    }
    insert.bind(static_cast<int>(record.values.size() + 1), CutDataLineKey(record));
    insert.exec();
    if (ctx.db().changes() == 0)
        return Result("OK", "Linia zaimportowana wcześniej", line);
    return Result("OK", "Zaimportowano", line, true);
}

Answer CutDataFields(Context&, const Request&)
{
    std::vector<Row> rows;
    for (const CutDataColumn& c : CutDataColumns())
        rows.push_back({c.name, std::to_string(c.typeCode)});
    return Answer::Table({{"NAZWA", kTypeText}, {"TYP_DANYCH", kTypeInteger}}, rows);
}

const Handler kHandlers[] = {
    {"CUT_DATA", "IMPORT", &CutDataImport, kWrite | RightOf(kRightCutDataImport)},
    // The field dictionary of the field settings and the report templates.
    {"CUT_DATA", "POLA", &CutDataFields,
     kRead | RightOf(kRightCutDataFieldSettings, kRightCutDataFieldDisplay, kRightCutDataFieldDictionary,
                     kRightCutDataReports)},
};

const FamilyRule kFamilies[] = {
    {"CUT_DATA", RightOf(kRightCutDataReports), AdminOnly()},
};

const Registrar kRegistrar(kHandlers);
const Registrar kFamilyRegistrar(kFamilies);

} // namespace

} // namespace szk::engine
