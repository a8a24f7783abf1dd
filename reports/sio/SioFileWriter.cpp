#include "reports/sio/SioFileWriter.h"

#include "core/AtomicFile.h"
#include "core/SioProfessions.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr const char* kMarchCensus = "31 marzec";

// A failure of the export: the message the operator sees.
struct Refusal : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The message with the recruitment named (1 September, 2 February).
std::string WithRecruitment(const std::string& text, int recruitment)
{
    if (recruitment == 1)
        return text + " \n(nabór wrześniowy)";
    if (recruitment == 2)
        return text + " \n(nabór lutowy)";
    return text;
}

[[noreturn]] void Refuse(const std::string& text, int recruitment = 0)
{
    throw Refusal(WithRecruitment(text, recruitment));
}

// The first element of the name below the node, in document order.
pugi::xml_node Below(pugi::xml_node node, const char* name)
{
    return node.find_node([name](pugi::xml_node n)
                          { return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0; });
}

std::string AttributeOr(pugi::xml_node node, const char* name, const char* absent)
{
    const pugi::xml_attribute a = node.attribute(name);
    return a ? a.value() : absent;
}

// A table of the report (PAR, DESC, TABLE).
struct ReportTable
{
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    explicit ReportTable(pugi::xml_node table) : name(table.name())
    {
        for (pugi::xml_node td : table.child("DESC").children("td"))
            columns.push_back(td.child_value());
        for (pugi::xml_node tr : table.child("TABLE").children("tr"))
        {
            std::vector<std::string>& row = rows.emplace_back();
            for (pugi::xml_node td : tr.children("td"))
                row.push_back(td.child_value());
        }
    }

    std::size_t Column(const std::string& column, int recruitment) const
    {
        const auto it = std::find(columns.begin(), columns.end(), column);
        if (it == columns.end())
            Refuse("Błąd danych raportu SIO - brak kolumny " + column + " w tabeli " + name, recruitment);
        return std::size_t(it - columns.begin());
    }

    static std::string Cell(const std::vector<std::string>& row, std::size_t column)
    {
        return column < row.size() ? row[column] : std::string();
    }
};

struct Cell
{
    const char* attribute;
    const char* column;
};

// The pupil tables: report table, file branch, table and first row element
// (none: the table element is the row), key column, cells, and the file
// elements whose absence is reported with the recruitment named.
struct TableMap
{
    const char* report;
    const char* branch;
    const char* table;
    const char* row;
    const char* key;
    std::initializer_list<Cell> cells;
    std::initializer_list<const char*> namedBranches;
};

const TableMap kU1 = {"U1",    "uczniowieWgKlas",
                      "u1",    "wierszU1",
                      "KLASA", {{"kol1", "POWTARZAJACY"}, {"kol2", "POWTARZAJACY_KOBIETY"}},
                      {}};
const TableMap kU2 = {"U2",
                      "uczniowieWgKlas",
                      "u2",
                      "wierszU2",
                      "KLASA",
                      {{"kol1", "PROMOWANYCH"},
                       {"kol2", "PROMOWANYCH_KOBIETY"},
                       {"kol3", "POZOSTAWIONYCH"},
                       {"kol4", "POZOSTAWIONYCH_KOBIETY"}},
                      {}};
const TableMap kU3_1 = {"U3_1",
                        "uczniowieWgKlas",
                        "u3_1",
                        "wierszU3_1",
                        "KLASA",
                        {{"kol1", "LICZBA_ODDZIALOW"}, {"kol2", "LICZBA_UCZNIOW"}, {"kol3", "LICZBA_KOBIET"}},
                        {"przekroj", "uczniowieWgKlas", "u3_1", "wierszU3_1"}};
const TableMap kU3_2 = {"U3_2",
                        "uczniowieWgKlas",
                        "u3_2",
                        "wierszU3_2",
                        "KLASA",
                        {{"kol1", "LICZBA_ODDZIALOW"}, {"kol2", "LICZBA_UCZNIOW"}, {"kol3", "LICZBA_KOBIET"}},
                        {"przekroj", "uczniowieWgKlas", "u3_2", "wierszU3_2"}};
const TableMap kU4a = {"U4a",
                       "uczniowieWgWiekuPlci",
                       "u4a",
                       "wiersz1U4A",
                       "ROK_URODZENIA",
                       {{"kol1", "LICZBA_UCZNIOW"},
                        {"kol2", "LICZBA_KOBIET"},
                        {"kol3", "KLASA1"},
                        {"kol4", "KLASA1_KOBIETY"},
                        {"kol5", "KLASA1_SWIAD"},
                        {"kol6", "KLASA1_SWIAD_KOBIETY"},
                        {"kol7", "WIES"},
                        {"kol8", "WIES_KOBIETY"},
                        {"kol9", "MM"},
                        {"kol10", "MM_KOBIETY"},
                        {"kol11", "DM"},
                        {"kol12", "DM_KOBIETY"}},
                       {"u4a", "wiersz1U4A"}};
const TableMap kA1 = {"A1",
                      "absolwenciZPoprzedniegoRoku",
                      "a1",
                      "wiersz1A1",
                      "ROK_URODZENIA",
                      {{"kol1", "LICZBA_UCZNIOW"}, {"kol2", "LICZBA_KOBIET"}},
                      {"absolwenciZPoprzedniegoRoku", "a1", "wiersz1A1"}};
const TableMap kA2 = {"A2",
                      "absolwenciZPoprzedniegoRoku",
                      "a2",
                      nullptr,
                      nullptr,
                      {{"kol1", "WIES"},
                       {"kol1a", "WIES_KOBIETY"},
                       {"kol2", "MM"},
                       {"kol2a", "MM_KOBIETY"},
                       {"kol3", "DM"},
                       {"kol3a", "DM_KOBIETY"}},
                      {}};
const TableMap kA5 = {"A5",    "absolwenciZPoprzedniegoRoku",
                      "a5",    nullptr,
                      nullptr, {{"kol1", "LICZBA_ABSOLWENTOW"}, {"kol2", "LICZBA_KOBIET"}},
                      {}};

pugi::xml_node FindSection(pugi::xml_node root, int recruitment)
{
    const std::string number = std::to_string(recruitment);
    for (pugi::xml_node s : Below(root, "przekroje").children())
        if (s.type() == pugi::node_element && AttributeOr(s, "nabor", "0") == number)
            return s;
    return {};
}

[[noreturn]] void MissingBranch(const TableMap& map, const char* name, int recruitment)
{
    const bool named = std::any_of(map.namedBranches.begin(), map.namedBranches.end(),
                                   [name](const char* n) { return std::strcmp(n, name) == 0; });
    Refuse(std::string("Błąd pliku eksportu - brak gałęzi <") + name + ">", named ? recruitment : 0);
}

// Writes the report rows into the file rows from the first one on; both
// must be as many.
void FillRows(const TableMap& map, const ReportTable& table, pugi::xml_node firstRow, int recruitment)
{
    std::vector<pugi::xml_node> fileRows;
    if (map.row)
        for (pugi::xml_node r = firstRow; r; r = r.next_sibling())
        {
            if (r.type() == pugi::node_element)
                fileRows.push_back(r);
        }
    else
        fileRows.push_back(firstRow);
    if (fileRows.size() != table.rows.size())
        Refuse("Błąd danych raportu SIO - tabela " + table.name + " ma wierszy: " +
                   std::to_string(table.rows.size()) + ", a plik: " + std::to_string(fileRows.size()),
               recruitment);
    std::vector<std::size_t> columns;
    for (const Cell& c : map.cells)
        columns.push_back(table.Column(c.column, recruitment));
    const std::size_t key = map.key ? table.Column(map.key, recruitment) : 0;
    for (std::size_t i = 0; i < fileRows.size(); ++i)
    {
        const std::vector<std::string>& row = table.rows[i];
        if (map.key)
        {
            const std::string k = ReportTable::Cell(row, key);
            if (k.rfind("Nie", 0) == 0 || k.rfind("RAZ", 0) == 0)
                continue;
        }
        std::size_t n = 0;
        for (const Cell& c : map.cells)
            fileRows[i].remove_attribute(c.attribute);
        for (const Cell& c : map.cells)
            fileRows[i].append_attribute(c.attribute) = ReportTable::Cell(row, columns[n++]).c_str();
    }
}

// One table of the map (not a profession table). A report may leave out
// U2, a file a5: nothing is written for them then.
void WriteTable(const TableMap& map, pugi::xml_node root, pugi::xml_node section, int recruitment)
{
    const pugi::xml_node reportTable = Below(section, map.report);
    if (!reportTable)
    {
        if (&map == &kU2)
            return;
        Refuse(std::string("Błąd danych raportu SIO - brak tabeli ") + map.report,
               &map == &kU1 || &map == &kU4a || &map == &kA1 || &map == &kA2 || &map == &kA5 ? recruitment
                                                                                             : 0);
    }
    const pugi::xml_node fileSection = FindSection(root, recruitment);
    if (!fileSection)
        MissingBranch(map, "przekroj", recruitment);
    const pugi::xml_node branch = Below(fileSection, map.branch);
    if (!branch)
        MissingBranch(map, map.branch, recruitment);
    const pugi::xml_node table = Below(branch, map.table);
    if (!table)
    {
        if (&map == &kA5)
            return;
        MissingBranch(map, map.table, recruitment);
    }
    pugi::xml_node first = table;
    if (map.row)
    {
        first = Below(table, map.row);
        if (!first)
            MissingBranch(map, map.row, recruitment);
    }
    FillRows(map, ReportTable(reportTable), first, recruitment);
}

std::string ProfessionLine(const std::string& id)
{
    long number = 0;
    wxString(wxString::FromUTF8(id)).ToLong(&number);
    return " (" + id + ") " + SioProfessionName(number).utf8_string();
}

// A report not made per profession has one table of the school's figures
// (no ID_ZAWOD): it goes to the file's table of the chosen profession.
void WriteProfessionTable(const TableMap& map, pugi::xml_node root, pugi::xml_node section,
                          const std::string& id, bool perProfession, int recruitment)
{
    const std::string reportId = perProfession ? id : std::string();
    pugi::xml_node reportTable;
    const pugi::xml_node firstReport = Below(section, map.report);
    if (!firstReport && &map == &kU3_2)
        return;
    for (pugi::xml_node t = firstReport; t && !reportTable; t = t.next_sibling())
        if (std::strcmp(t.name(), map.report) == 0 && AttributeOr(t, "ID_ZAWOD", "") == reportId)
            reportTable = t;
    if (!reportTable)
    {
        if (reportId.empty())
            Refuse(std::string("Błąd danych raportu SIO - brak tabeli ") + map.report, recruitment);
        Refuse(std::string("Błąd danych raportu SIO  - brak tabeli <") + map.table + "> dla zawodu:\n" +
                   ProfessionLine(id) + "\nSprawdź przypisanie zawodów SIO do grup",
               recruitment);
    }
    const pugi::xml_node fileSection = FindSection(root, recruitment);
    if (!fileSection)
        MissingBranch(map, "przekroj", recruitment);
    const pugi::xml_node branch = Below(fileSection, map.branch);
    if (!branch)
        MissingBranch(map, map.branch, recruitment);
    pugi::xml_node table = Below(branch, map.table);
    if (!table)
        MissingBranch(map, map.table, recruitment);
    if (!id.empty())
    {
        pugi::xml_node found;
        for (pugi::xml_node t = table; t && std::strcmp(t.name(), map.table) == 0 && !found;
             t = t.next_sibling())
            if (AttributeOr(t, "idZawodu", "") == id)
                found = t;
        if (!found)
            Refuse(std::string("Błąd pliku eksportu - brak tabeli <") + map.table + "> dla zawodu:\n" +
                       ProfessionLine(id),
                   recruitment);
        table = found;
    }
    const pugi::xml_node first = Below(table, map.row);
    if (!first)
        MissingBranch(map, map.row, recruitment);
    FillRows(map, ReportTable(reportTable), first, recruitment);
}

std::vector<std::string> SplitIds(const std::string& ids)
{
    std::vector<std::string> out;
    if (ids.empty())
        return {""};
    std::size_t from = 0;
    while (from < ids.size())
    {
        const std::size_t comma = ids.find(',', from);
        out.push_back(ids.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return out;
}

void WriteRecruitment(pugi::xml_node root, pugi::xml_node section, const std::string& ids, bool perProfession,
                      const std::string& reportDate)
{
    int recruitment = 0;
    if (std::strcmp(section.name(), "NABOR_JESIEN") == 0)
        recruitment = 1;
    else if (std::strcmp(section.name(), "NABOR_ZIMA") == 0)
        recruitment = 2;
    else
        Refuse("Błąd danych raportu SIO - nieprawidłowa nazwa naboru");
    for (const std::string& id : SplitIds(ids))
    {
        WriteProfessionTable(kU3_1, root, section, id, perProfession, recruitment);
        WriteProfessionTable(kU3_2, root, section, id, perProfession, recruitment);
    }
    for (const TableMap* map : {&kU1, &kU2, &kU4a})
        WriteTable(*map, root, section, recruitment);
    // The March census has no graduates' tables.
    if (reportDate == kMarchCensus)
        return;
    for (const TableMap* map : {&kA1, &kA2, &kA5})
        WriteTable(*map, root, section, recruitment);
}

// The report's date, which the file's census kind must equal; the
// structure's branch of the recruitments.
std::string CheckDateAndBranches(pugi::xml_node root, pugi::xml_node data)
{
    const pugi::xml_node date = Below(data, "DATA_RAPORTU");
    if (!date)
        Refuse("Błąd danych raportu SIO - brak daty raportu (DATA_RAPORTU)");
    const std::string reportDate = AttributeOr(date, "DATA", "0");
    const std::string fileDate = AttributeOr(root, "rodzajSpisu", "0");
    if (reportDate != fileDate)
        Refuse("Data raportu w pliku jest niezgodna z datą w raporcie\nData raportu: " + reportDate +
               "\nPlik: " + fileDate + "\n");
    if (!Below(root, "przekroje"))
        Refuse("Nieprawidłowa struktura pliku SIO - brak gałęzi <przekroje>");
    return reportDate;
}

std::string CheckPupilStructure(pugi::xml_node root, pugi::xml_node data)
{
    const std::string reportDate = CheckDateAndBranches(root, data);
    const bool reportSplit = bool(Below(data, "NABOR_ZIMA"));
    const bool fileSplit = bool(FindSection(root, 2));
    if (reportSplit != fileSplit)
        Refuse(std::string("Struktura danych w pliku jest niezgodna z danymi w raporcie\n") +
               (reportSplit ? "Dane: podział na nabory\n" : "Dane: brak podziału na nabory\n") +
               (fileSplit ? "Plik: podział na nabory\n" : "Plik: brak podziału na nabory\n"));
    return reportDate;
}

// Element children of the report data from the second on.
std::vector<pugi::xml_node> Sections(pugi::xml_node data)
{
    std::vector<pugi::xml_node> out;
    bool first = true;
    for (pugi::xml_node c : data.children())
    {
        if (c.type() != pugi::node_element)
            continue;
        if (!first)
            out.push_back(c);
        first = false;
    }
    return out;
}

class Document
{
public:
    explicit Document(const wxString& path) : path(path)
    {
        const std::string name = path.utf8_string();
        const pugi::xml_parse_result r =
            doc.load_file(name.c_str(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
        if (!r)
            Refuse("Nie można odczytać pliku SIO " + name + ": " + r.description());
        root = doc.document_element();
        if (!root)
            Refuse("Nie można odczytać pliku SIO " + name + ": brak elementu głównego");
    }

    // Written as UTF-8 with its declaration, in one step.
    void Save()
    {
        pugi::xml_node declaration = doc.first_child();
        if (declaration.type() != pugi::node_declaration)
        {
            declaration = doc.prepend_child(pugi::node_declaration);
            declaration.append_attribute("version") = "1.0";
        }
        declaration.remove_attribute("encoding");
        declaration.insert_attribute_after("encoding", declaration.attribute("version")) = "UTF-8";
        std::ostringstream out;
        doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
        wxString reason;
        if (!WriteFileAtomically(path, out.str(), &reason))
            throw Refusal(reason.utf8_string());
    }

    pugi::xml_document doc;
    pugi::xml_node root;

private:
    wxString path;
};

struct Report
{
    pugi::xml_document doc;
    pugi::xml_node data;

    explicit Report(const std::string& text)
    {
        if (!doc.load_string(text.c_str()))
            Refuse("Błąd danych raportu SIO - brak danych raportu");
        data = doc.document_element();
    }
};

void WriteTeachers(pugi::xml_node root, pugi::xml_node n1)
{
    pugi::xml_node staff = Below(root, "kadraPedagogiczna");
    if (!staff)
        Refuse("Błąd pliku eksportu - brak gałęzi <kadraPedagogiczna>");
    const ReportTable table(n1);
    if (table.rows.empty())
        Refuse("Raport SIO nie zawiera żadnego nauczyciela - plik nie został zmieniony");
    const std::size_t pesel = table.Column("PESEL", 0), sex = table.Column("PLEC", 0),
                      born = table.Column("ROK_URODZENIA", 0), grade = table.Column("STOPIEN_AWANSU", 0);
    auto cell = [&](const std::vector<std::string>& row, std::size_t column, const char* name)
    { return SioFileWriter::ConvertTeacherValue(name, ReportTable::Cell(row, column)); };
    // The report's teachers and the file's, each looked up once.
    std::unordered_set<std::string> inReport;
    for (const std::vector<std::string>& r : table.rows)
        inReport.insert(cell(r, pesel, "PESEL"));
    for (pugi::xml_node c = staff.first_child(); c;)
    {
        const pugi::xml_node next = c.next_sibling();
        if (c.type() == pugi::node_element && std::strcmp(c.name(), "n1") == 0 &&
            !inReport.contains(AttributeOr(c, "pesel", "")))
            staff.remove_child(c);
        c = next;
    }
    std::unordered_map<std::string, pugi::xml_node> inFile; // the first n1 of each pesel
    for (pugi::xml_node t : staff.children("n1"))
        inFile.emplace(AttributeOr(t, "pesel", ""), t);
    for (const std::vector<std::string>& row : table.rows)
    {
        const std::string id = cell(row, pesel, "PESEL");
        if (id.empty())
            continue;
        const std::string promotion = cell(row, grade, "STOPIEN_AWANSU");
        const auto known = inFile.find(id);
        if (known != inFile.end())
        {
            pugi::xml_attribute a = known->second.attribute("stAwansu");
            if (!a)
                a = known->second.append_attribute("stAwansu");
            a = promotion.c_str();
            continue;
        }
        pugi::xml_node t = staff.append_child("n1");
        inFile.emplace(id, t);
        t.append_attribute("pesel") = id.c_str();
        t.append_attribute("utworzono") = "2008-10-02+02:00";
        t.append_attribute("login") = "administrator";
        t.append_attribute("czyObcokrajowiec") = "false";
        t.append_attribute("plec") = cell(row, sex, "PLEC").c_str();
        t.append_attribute("rokUr") = cell(row, born, "ROK_URODZENIA").c_str();
        t.append_attribute("planowaneZlozenieWniosku") = "3";
        t.append_attribute("stAwansu") = promotion.c_str();
        t.append_attribute("deklKonczacych") = "4";
        t.append_attribute("wyksztalcenie") = "3";
        pugi::xml_node n2 = t.append_child("n2");
        n2.append_child("stanowiskoFunkcja").text() = "50";
        n2.append_child("obowiazki");
        n2.append_child("nieobecnosc");
        for (const char* name : {"n7", "n8", "n9", "n10", "n11"})
            t.append_child(name);
    }
}

template <class Work> bool Run(wxString& error, Work&& work)
{
    try
    {
        work();
        error.clear();
        return true;
    }
    catch (const Refusal& r)
    {
        error = wxString::FromUTF8(r.what());
    }
    return false;
}
} // namespace SZK_LOCAL
} // namespace

SioFileWriter::SioFileWriter(std::string reportData) : reportData(std::move(reportData)) {}

bool SioFileWriter::IsPerProfession() const
{
    pugi::xml_document doc;
    return doc.load_string(reportData.c_str()) &&
           SZK_LOCAL::AttributeOr(doc.document_element(), "ZAWODY", "") == "1";
}

bool SioFileWriter::CheckPupilFile(const wxString& path, std::vector<std::string>& professions)
{
    using namespace SZK_LOCAL;
    return Run(error,
               [&]
               {
                   Document file(path);
                   Report report(reportData);
                   if (Sections(report.data).empty())
                       Refuse("Błąd danych raportu SIO - brak naborów");
                   CheckPupilStructure(file.root, report.data);
                   professions.clear();
                   for (pugi::xml_node p : Below(file.root, "zawody").children())
                       if (p.type() == pugi::node_element)
                           professions.push_back(AttributeOr(p, "idZawodu", "0"));
               });
}

bool SioFileWriter::ExportPupils(const wxString& path, const std::string& professionIds)
{
    using namespace SZK_LOCAL;
    return Run(error,
               [&]
               {
                   Document file(path);
                   Report report(reportData);
                   const std::vector<pugi::xml_node> sections = Sections(report.data);
                   if (sections.empty())
                       Refuse("Błąd danych raportu SIO - brak naborów");
                   const std::string date = CheckPupilStructure(file.root, report.data);
                   for (pugi::xml_node section : sections)
                       WriteRecruitment(file.root, section, professionIds,
                                        AttributeOr(report.data, "ZAWODY", "") == "1", date);
                   file.Save();
               });
}

bool SioFileWriter::ExportTeachers(const wxString& path)
{
    using namespace SZK_LOCAL;
    return Run(error,
               [&]
               {
                   Document file(path);
                   Report report(reportData);
                   const pugi::xml_node n1 = report.data.child("N1");
                   if (!n1)
                       Refuse("Błąd danych raportu SIO - brak tabeli N1");
                   CheckDateAndBranches(file.root, report.data);
                   WriteTeachers(file.root, n1);
                   file.Save();
               });
}

std::string SioFileWriter::ConvertTeacherValue(const std::string& column, const std::string& text)
{
    if (column == "PLEC")
        return text.rfind("K", 0) == 0 ? "k" : text.rfind("M", 0) == 0 ? "m" : "";
    if (column != "STOPIEN_AWANSU")
        return text;
    const std::string upper = wxString::FromUTF8(text).Upper().utf8_string();
    for (const auto& [part, code] : {std::pair{"STA", "1"}, {"KONTR", "2"}, {"MIAN", "3"}, {"DYPL", "4"}})
        if (upper.find(part) != std::string::npos)
            return code;
    return "7";
}
} // namespace szk
