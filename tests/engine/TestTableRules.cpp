// The engine tests' own tables, reached through the generic layer as before
// tables had rules: any logged-in operator reads and writes them, the rules
// of PRAWO_POLECENIA on top.
#include "EngineCore.h"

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
} // namespace szk::engine::test
