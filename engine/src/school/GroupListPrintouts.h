// The printed lists of a group's learners answered to STUDENT_LISTA: the
// pupil list at a day (in one block or by subgroups) and the register list.
#pragma once

#include "core/DomainCodes.h"
#include "core/EngineCore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace szk::engine
{

// One learner of a printed list, in one of the groups it belongs to.
struct GroupListPerson
{
    std::int64_t client = 0;
    std::int64_t group = 0; // the group the row was found in
    std::int64_t status = 0;
    std::string surname, firstName, pesel, born, birthPlace;
    std::string postCode, city, street, house, flat;
    std::string album, bookNumber, admitted, maidenName, statusNote, email, phone;

    // The value of a person column named as the search criteria name it
    // ("NAZWISKO", "PESEL", "INDEKS3", ...); empty for any other name.
    std::string_view value(std::string_view column) const;
};

// Whether a STUDENT_LISTA request asks for a printed list rather than a
// search: a day the list is valid for (DATA_AKT), a register list
// (REJESTROWA="1") or one of the printed list kinds 2, 5 and 6.
bool IsGroupListPrintout(const Request& req);

// The printout as an HTML page. Groups, kinds (of the command's kinds, all
// of them when none is sent), statuses and dates are read from the request
// here; textMatch applies its text criteria to a person.
Answer GroupListPrintout(Context& ctx, const Request& req, KindSet kinds,
                         const std::function<bool(const GroupListPerson&)>& textMatch);

} // namespace szk::engine
