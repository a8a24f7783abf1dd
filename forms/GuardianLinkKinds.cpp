#include "forms/GuardianLinkKinds.h"

#include "core/TextHelpers.h"

#include <wx/intl.h>

namespace szk
{
wxString GuardianLinkKindText(const wxString& stored)
{
    const long code = StrToLongOrZero(stored);
    for (const GuardianLinkKind& kind : kGuardianLinkKinds)
        if (kind.code == code)
            return wxGetTranslation(kind.text);
    return stored;
}
} // namespace szk
