// Writes that name another record by its id (a client, a group, an operator,
// ...): the record named has to be there, so that no row is stored that no
// window reaches.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace szk::engine
{

// The kinds of records a write names.
enum class NamedRecord
{
    Client,            // KLIENT: a person, a company, a unit
    Person,            // OSOBA: a person's data in force
    Category,          // KATEGORIA: a group, a room, a folder of the trees
    Operator,          // OPERATOR
    RecruitmentPeriod, // NABOR
    ParameterList,     // PARAM_LISTA
    Parameter,         // PARAMETR: an entry of a dictionary
    MailAccount,       // MAIL_KONTO
    Template,          // WZORZEC
    Account,           // RACHUNEK
    BookingScheme,     // SZK_SZABLON_KS
};

// Refuses the write (its transaction rolls back) unless id names a stored
// record of the kind; an id not above 0 names none, which passes unless
// the write needs a record.
void RequireNamedRecord(Context& ctx, NamedRecord kind, std::int64_t id, bool noneAllowed = true);

// The same for each value of a write into the table whose column names a
// record of another table (ID_KLIENT, ID_KATEGORIA, ...), as the generic
// layer's inserts and updates store them.
void RequireNamedRecords(Context& ctx, std::string_view table, const std::vector<AssignedValue>& values);

} // namespace szk::engine
