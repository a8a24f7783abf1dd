// Every registry row and every table of the generic layer names who may run
// it; the whole table is kept in engine/doc/access-rules.txt for review
// (SZK_WRITE_ACCESS_RULES=1 writes it anew).
#include "handlers/HandlerFixture.h"

#include "BuildPaths.h"
#include "core/ChangeCounters.h"
#include "core/Registry.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace szk::engine::test
{
// TestTableRules.cpp: a table of the test program's own.
bool IsTestTable(std::string_view name);

namespace
{

// Writes any logged-in operator may send: his own bookkeeping, not data of
// the school.
const std::set<std::string> kOpenWrites = {
    "PING",                   // keep-alive of the session
    "ZAMKNIECIE_DNIA",        // the start-up's closing to today (another day: the handler wants its right)
    "WZORZEC HISTORIA_ZAPIS", // the printout log of a template and record he may print (checked by the
                              // handler)
    "LOG_ZAPIS",              // the log of his own file imports
    "TRANSAKCJA",             // a wrapper: every command inside is checked on its own
    "PARAM_LISTA ZAPIS",      // every list it names is checked by the rights of its kind
    "PLIK WYSLIJ",  // the offered version or a picture to his workstation (another file: by the handler)
    "PROGRAM_ZEWN", // opens his exported file in the editor or spreadsheet program
    "ARKUSZ_KALK ZAPISZ",  // writes the list he sees into his spreadsheet file
    "HARMONOGRAM WYKONAJ", // every main window's timer: runs the tasks due with their owners' rights
};

std::string Rule(const AccessRule& r)
{
    std::string out;
    switch (r.who)
    {
    case Who::Unset:
        return "BRAK";
    case Who::BeforeLogIn:
        out = "przed zalogowaniem";
        break;
    case Who::LoggedIn:
        out = "zalogowany";
        break;
    case Who::Administrator:
        out = "administrator";
        break;
    case Who::Rights:
        out = "prawo";
        break;
    case Who::OwnRecord:
        out = "własny rekord";
        break;
    }
    std::string rights;
    for (std::int64_t n : r.rights)
    {
        if (n != 0)
            rights += (rights.empty() ? " " : ",") + std::to_string(n);
    }
    out += rights;
    if (r.counted)
        out += " licznik " + std::string(r.counted) + (r.countedInElements ? " w każdym elemencie" : "");
    if (r.readsInsideWrite)
        out += " (stan czytany w zapisie)";
    return out;
}

std::string Table()
{
    std::map<std::string, std::string> rows;
    Registry::instance().forEach(
        [&](const std::string& command, const std::string& variant, const RegistryEntry& e)
        {
            // The test program's own rows are no commands of the engine.
            if (command.starts_with("TEST_"))
                return;
            const std::string key = command + (variant.empty() ? "" : " " + variant);
            rows[key] = std::string(e.flags() & kWrite ? "zapis" : "odczyt") + " | " + Rule(e.rule());
        });
    std::string out = "# Who may run each engine command (command [action] | read or write | rule).\n"
                      "# Made by the test RegistryRules; do not edit by hand.\n";
    for (const auto& [key, rule] : rows)
        out += key + " | " + rule + "\n";
    out += "\n# Tables of the generic layer (table | read | write).\n";
    std::map<std::string, std::string> families;
    Registry::instance().forEachFamily(
        [&](const FamilyRule& f)
        {
            if (!IsTestTable(f.family))
                families[f.family] = Rule(f.read) + " | " + Rule(f.write);
        });
    for (const auto& [name, rules] : families)
        out += name + " | " + rules + "\n";
    return out;
}

class RegistryRules : public HandlerFixture
{
};

TEST_F(RegistryRules, EveryRowNamesItsRule)
{
    std::vector<std::string> faults;
    Registry::instance().forEach(
        [&](const std::string& command, const std::string& variant, const RegistryEntry& e)
        {
            const std::string key = command + (variant.empty() ? "" : " " + variant);
            const AccessRule& r = e.rule();
            if (r.who == Who::Unset)
                faults.push_back(key + ": no rule");
            if ((r.who == Who::BeforeLogIn) != ((e.flags() & kPublic) != 0))
                faults.push_back(key + ": before log-in only with kPublic");
            if (r.who == Who::Rights && r.rights[0] == 0)
                faults.push_back(key + ": a right rule without a right");
            if ((e.flags() & kWrite) && r.who == Who::LoggedIn && !kOpenWrites.count(key))
                faults.push_back(key + ": a write open to every operator");
            if (r.counted && !(e.flags() & kWrite))
                faults.push_back(key + ": a read naming a change counter");
            if (r.counted && !IsCountedTable(r.counted))
                faults.push_back(key + ": a counter of a table without change counters");
            if (r.counted && r.readsInsideWrite)
                faults.push_back(key + ": a counter and a write reading its own state");
        });
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

TEST_F(RegistryRules, EveryTableOfTheSchemaHasItsRules)
{
    std::set<std::string> tables;
    {
        std::istringstream names(Scalar(
            OnServer() ? "SELECT string_agg(upper(tablename), ',') FROM pg_tables "
                         "WHERE schemaname = current_schema()"
                       : "SELECT group_concat(upper(name), ',') FROM sqlite_master WHERE type = 'table'"));
        for (std::string name; std::getline(names, name, ',');)
        {
            if (!name.starts_with("SZK_") && !name.starts_with("SQLITE_"))
                tables.insert(name);
        }
    }
    for (const std::string& t : tables)
    {
        const FamilyRule* f = Registry::instance().family(t);
        if (!f || f->read.who == Who::Unset || f->write.who == Who::Unset)
            ADD_FAILURE() << t << ": no rules of the generic layer";
        else if (f->write.who == Who::LoggedIn || f->write.who == Who::BeforeLogIn)
            ADD_FAILURE() << t << ": written by every operator";
    }
}

TEST_F(RegistryRules, TheReviewedTableIsCurrent)
{
    const std::string path = std::string(SZK_SOURCE_DIR) + "/engine/doc/access-rules.txt";
    const std::string table = Table();
    if (const char* w = std::getenv("SZK_WRITE_ACCESS_RULES"); w && *w == '1')
        std::ofstream(path) << table;
    std::ifstream in(path);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), table) << "engine/doc/access-rules.txt is out of date: run the engine tests with "
                                    "SZK_WRITE_ACCESS_RULES=1";
}

} // namespace
} // namespace szk::engine::test
