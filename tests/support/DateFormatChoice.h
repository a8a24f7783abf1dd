// The operator's date format chosen as the options dialog saves it, and the
// session's as the log-in reads it: day first or year first.
#pragma once
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"

namespace szk::test
{
inline bool ChooseDateFormat(bool dayFirst)
{
    if (!EngineExecuteWrite(
            FormatCommand(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\"><USTAWIENIA FormatDat=\"%d\"/></OPCJE>",
                SessionOperator.id, dayFirst ? 1 : 2),
            true, false))
        return false;
    SessionDateFormat = dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd";
    return true;
}
} // namespace szk::test
