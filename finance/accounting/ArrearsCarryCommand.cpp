/*
 * Builds the PRZEPISZ_ZALEGLOSC transaction for a pupil or a group and names its two modes. The
 * mode goes into WSZYSTKIE unchanged, so it must be an index into ArrearsCarryModes.
 */
#include "finance/accounting/ArrearsCarryCommand.h"

#include "core/CommandText.h"

#include <wx/arrstr.h>
#include <wx/intl.h>

namespace szk
{
wxString PupilArrearsCarryCommand(const wxString& account, int mode, long pupilId)
{
    return FormatCommand("<TRANSAKCJA TYP=\"PRZEPISZ_ZALEGLOSC\" KONTO=\"%s\" WSZYSTKIE=\"%d\">"
                         "<KLIENT ID_KLIENT=\"%ld\"/></TRANSAKCJA>",
                         account, mode, pupilId);
}

wxString GroupArrearsCarryCommand(const wxString& account, int mode, long groupId)
{
    return FormatCommand("<TRANSAKCJA TYP=\"PRZEPISZ_ZALEGLOSC\" KONTO=\"%s\" WSZYSTKIE=\"%d\">"
                         "<GRUPA ID_GRUPA=\"%ld\"/></TRANSAKCJA>",
                         account, mode, groupId);
}

wxArrayString ArrearsCarryModes()
{
    // The dialog sends the selected index as the mode, so reordering these texts would change what
    // is carried.
    wxArrayString modes;
    modes.Add(_("Tylko z poprzedniego roku"));
    modes.Add(_("Ze wszystkich lat poprzednich"));
    return modes;
}
} // namespace szk
