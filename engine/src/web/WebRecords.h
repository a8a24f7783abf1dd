// The history of a web enrolment (HISTORIA TABELA="ZAPIS") or enquiry
// ("KONTAKT"): written only for a record that exists, by an operator of its
// handling window.
#pragma once

#include "core/EngineCore.h"

#include <string_view>

namespace szk::engine
{
bool IsWebRecordTable(std::string_view table);
// The days of a web record's answers (DATA, DATA_NAST_KONTAKT, DATA_WPISU),
// stored in ISO order and answered in the operator's date format.
bool IsWebRecordDay(std::string_view column);
// A "VoIP" entry (a call) needs the record's call right too.
void RequireWebRecordWrite(Context& ctx, std::string_view table, std::int64_t id,
                           std::string_view description);
// The history of a web record is read by an operator of its handling window.
void RequireWebRecordRead(Context& ctx, std::string_view table);
} // namespace szk::engine
