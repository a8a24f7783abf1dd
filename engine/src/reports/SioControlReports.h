// RAPORT TYP="PROSTY" RODZAJ="KONTROLA_SIO" ID_GRUPA (0: the whole school):
// the active learners of the group's tree whose records lack what the SIO
// report counts them by (PESEL, day of birth, sex, residence, the class's
// year), each with what is missing; its progress tells the learners checked
// of those read. NAGLOWEK="1": the page's heading and group alone, without
// the rows. The caller of RAPORT PROSTY asks for it.
#pragma once

#include "core/HandlerSupport.h"

namespace szk::engine
{
Answer SioDataCheck(Context& ctx, const Request& req);
} // namespace szk::engine
