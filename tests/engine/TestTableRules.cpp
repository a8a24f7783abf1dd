// The engine tests' own tables, reached through the generic layer as before
// tables had rules: any logged-in operator reads and writes them, the rules
// of PRAWO_POLECENIA on top. The engine has no such tables: the reviewed
// table of rules leaves them out.
#include "core/EngineCore.h"

namespace szk::engine::test
{
namespace
{
const FamilyRule kTestTables[] = {
    {"PROBA", AnyOperator(), AnyOperator()}, {"PROBA_KONTO", AnyOperator(), AnyOperator()},
    {"KOPIA", AnyOperator(), AnyOperator()}, {"NAZWY", AnyOperator(), AnyOperator()},
    {"T", AnyOperator(), AnyOperator()},
};
const Registrar kReg(kTestTables);
} // namespace

bool IsTestTable(std::string_view name)
{
    for (const FamilyRule& f : kTestTables)
    {
        if (name == f.family)
            return true;
    }
    return false;
}
} // namespace szk::engine::test
