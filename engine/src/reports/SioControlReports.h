// RAPORT TYP="PROSTY" RODZAJ="KONTROLA_SIO" ID_GRUPA (0: the whole school):
// the active learners of the group's tree whose records lack what the SIO
// report counts them by (PESEL, day of birth, sex, residence, the class's
// year), each with what is missing; its progress tells the learners checked
// of those read. NAGLOWEK="1": the page's heading and group alone, without
// the rows. PIERWSZE="N" (1 to 1000): the page of the first N rows alone,
// at once, with DESC "DALEJ" and no count when more follow (the whole page,
// as without it, when none does). The caller of RAPORT PROSTY asks for it.
#pragma once

#include "core/HandlerSupport.h"

namespace szk::engine
{
Answer SioDataCheck(Context& ctx, const Request& req);
} // namespace szk::engine
