// The definition of the tree of directions and groups as an XML file: every
// branch of the group tree with its parent, level, name, symbols, type and
// the data of its group (STATUS1: the group is inactive), in the order of
// the tree.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <functional>

namespace szk::engine
{

namespace
{

constexpr std::size_t kMaxDepth = 64;

struct Branch
{
    std::int64_t id = 0, parent = 0;
    std::string attributes;
};

// RAPORT TYP="EKSPORT_GRUPY": the text of the file, a KIERUNKI_GRUPY root
// with nested GRUPA elements (a loop of parents is left out).
Answer EksportGrupy(Context& ctx, const Request&)
{
    static constexpr const char* kColumns[] = {
        "NAZWA",  "NAZWA1",  "PELNA_NAZWA",   "SYMBOL",          "SYMBOL_KS",   "OPIS", "TYP",
        "STATUS", "STATUS1", "DLUGOSC_NAUKI", "JEDNOSTKA_NAUKI", "ROK_SEMESTR", "ILOSC"};
    std::string sql = "SELECT ID_KATEGORIA, WYZEJ, POZIOM";
    for (const char* c : kColumns)
        sql += std::string(", ") + c;
    Query q(ctx,
            sql +
                " FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA' ORDER BY POZIOM, NAZWA COLLATE PL, ID_KATEGORIA");
    std::vector<Branch> branches;
    while (q.step())
    {
        ctx.checkStop();
        Branch b{q.integer("ID_KATEGORIA"), q.integer("WYZEJ"), {}};
        b.attributes = " ID=\"" + std::to_string(b.id) + "\" WYZEJ=\"" + std::to_string(b.parent) +
                       "\" POZIOM=\"" + std::to_string(q.integer("POZIOM")) + "\"";
        for (const char* c : kColumns)
            b.attributes += std::string(" ") + c + "=\"" + XmlEscape(q.text(c)) + "\"";
        branches.push_back(std::move(b));
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KIERUNKI_GRUPY>\r\n";
    const std::function<void(std::int64_t, std::size_t)> write = [&](std::int64_t parent, std::size_t depth)
    {
        if (depth > kMaxDepth)
            return;
        for (const Branch& b : branches)
        {
            if (b.parent != parent || b.id == parent)
                continue;
            out += std::string(depth + 1, ' ') + "<GRUPA" + b.attributes;
            const std::size_t before = out.size();
            out += ">\r\n";
            const std::size_t opened = out.size();
            write(b.id, depth + 1);
            if (out.size() == opened)
            {
                out.resize(before);
                out += "/>\r\n";
            }
            else
                out += std::string(depth + 1, ' ') + "</GRUPA>\r\n";
        }
    };
    write(0, 0);
    return Answer::Text(out + "</KIERUNKI_GRUPY>\r\n");
}

const Handler kHandlers[] = {
    {"RAPORT", "EKSPORT_GRUPY", &EksportGrupy, kRead | RightOf(kRightGroupTreeExport)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
