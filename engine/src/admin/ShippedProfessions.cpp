#include "admin/ShippedProfessions.h"

#include "SioProfessionNames.h"
#include "core/EngineCore.h"

#include <string>
#include <string_view>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
// The dictionary shows plain spaces where the state's names keep no-break
// ones (one ends in it), so a typed name finds its entry.
std::string PlainSpaces(std::string_view name)
{
    constexpr std::string_view noBreak = "\u00A0";
    std::string plain;
    for (std::size_t at = name.find(noBreak); at != std::string_view::npos; at = name.find(noBreak))
    {
        plain.append(name.substr(0, at)).push_back(' ');
        name.remove_prefix(at + noBreak.size());
    }
    plain.append(name);
    const std::size_t first = plain.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

// The ids of the classification that name professions; the others (194 to
// 266, 274, 275, 292 to 330) are profiles, teachers' specialities and "Inny".
struct IdRange
{
    std::size_t first, last;
};
constexpr IdRange kProfessionIds[] = {{1, 193}, {267, 273}, {276, 291}, {331, 350}};
} // namespace SZK_LOCAL
} // namespace

void StoreShippedProfessions(Storage& db)
{
    for (const SZK_LOCAL::IdRange& range : SZK_LOCAL::kProfessionIds)
        for (std::size_t id = range.first; id <= range.last; ++id)
        {
            const char* name = wire::kSioProfessionNames[id - 1];
            Query add(db,
                      "INSERT INTO PARAMETR (GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST) "
                      "SELECT 'ZAWOD', (SELECT coalesce(max(ID_WLASNE), 0) + 1 FROM PARAMETR WHERE GRUPA = "
                      "'ZAWOD'), 'EL_LISTY', CAST(?1 AS TEXT) "
                      "WHERE NOT EXISTS (SELECT 1 FROM PARAMETR WHERE GRUPA = 'ZAWOD' AND WARTOSC_TEKST = "
                      "CAST(?1 AS TEXT))");
            add.bind(1, SZK_LOCAL::PlainSpaces(name));
            add.exec();
        }
}

} // namespace szk::engine
