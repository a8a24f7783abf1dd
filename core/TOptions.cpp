/*
 * Holds the operator's and the system's option sets, each filled by a command run on its TOptions
 * object and changed in memory by SetOption. The two loads and SetOption call CountSettingsChange
 * before they act, so a load or write that then fails is counted too.
 */
#include "core/TOptions.h"
#include "core/CommandText.h"
#include "core/SettingsGeneration.h"
#include "core/XmlHelpers.h"

namespace szk
{
TOptions OperatorOptions;
TOptions SystemOptions;

bool TOptions::SetOption(const wxString& name, const wxString& value)
{
    // Without an answer there is nothing to write into, and no change is counted.
    if (!GetAnswer())
        return false;
    CountSettingsChange();
    return SetXmlNodeText(GetAnswer(), name, value) != nullptr;
}

bool LoadOperatorOptions(TOptions& options, long operatorId)
{
    CountSettingsChange();
    return options.Execute(FormatCommand("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" />", operatorId));
}

bool LoadSystemOptions(TOptions& options, long operatorId)
{
    CountSettingsChange();
    return options.Execute(
        FormatCommand("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"%ld\" />", operatorId));
}

bool ReadBoolField(const TEngineQuery& query, const wxString& name)
{
    const wxString value = query.GetField(name);
    if (value == "1")
        return true;
    if (value == "0" || value.empty())
        return false;
    return true;
}
} // namespace szk
