// Option sets kept from the engine's answer, read by option name.
#pragma once
#include "core/TEngineQuery.h"

namespace szk
{
class TOptions : public TEngineQuery
{
public:
    // Writes the option's text into the kept answer only; false when the
    // answer has no such option.
    bool SetOption(const wxString& name, const wxString& value);
};

extern TOptions OperatorOptions;
extern TOptions SystemOptions;

// "<OPCJE TYP_AKCJI="DANE" ...>" into the holder; true on success.
bool LoadOperatorOptions(TOptions& options, long operatorId);
// "<OPCJE TYP_AKCJI="DANE_SYSTEM" ...>" into the holder.
bool LoadSystemOptions(TOptions& options, long operatorId);

// Flag value of a field: "1" true, "0" or empty (missing) false, other text true.
bool ReadBoolField(const TEngineQuery& query, const wxString& name);
} // namespace szk
