// Pupil-number statements: text records of kind 1 (SZK_TEKST) of a group and
// a day, whose body is a MELDUNEK document of GRUPA lines (ID_GRUPA,
// SCIEZKA, IL_AKTYWNYCH, IL_KANDYDATOW, IL_DEKLAROWANA). The TEKST family
// keeps them; this file holds what is their own: the rights of a write and
// of its lines, the body's check, the statements' list and the group counts
// the lines are filled from.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string>

namespace szk::engine
{

inline constexpr std::int64_t kTextPupilStatement = 1;

// The right a write of a statement needs: a new one "Utworzenie nowego
// meldunku", an edit "Edycja meldunku", a delete "Usunięcie meldunku".
enum class StatementWrite
{
    New,
    Edit,
    Delete,
};
void RequireStatementWriteRight(Context& ctx, StatementWrite write);

// Throws unless the operator may read statements (the list's menu item,
// the side tree's review or one of the list's tools).
void RequireStatementReadRight(Context& ctx);

// Checks a statement's fields (its day, its body) against the stored body
// (empty for a new one) and the rights of its lines: lines added need
// "Dodawanie linii", lines removed "Usuwanie linii" and, when stored,
// "Edycja dodanych wcześniej linii", a stored line changed the latter.
// Returns the statement's day as "YYYY-MM-DD".
std::string CheckStatementWrite(Context& ctx, const Request& item, const std::string& storedBody);

// RAPORT TYP="PROSTY" RODZAJ="MELDUNEK" ZAKRES_DAT_OD ZAKRES_DAT_DO [STATUS
// 1] [FORMAT="XML"]: the statements of the days, as a table (ID_TEKST,
// SCIEZKA, DATA, USER_NAME, OPIS) or as a page whose rows link to each
// (MELDUNEK?ID=).
Answer StatementList(Context& ctx, const Request& req);

} // namespace szk::engine
