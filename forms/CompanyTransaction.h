// The two elements every company transaction holds: the company data and
// the client that points at them, each new or changed.
#pragma once
#include <wx/string.h>

namespace szk
{
// FIRMA_NOWA with the attributes when the record is new, otherwise
// FIRMA_EDYTUJ of the company data with the change counter read (ZMIANA_NR,
// left out when empty); the attributes are built markup.
wxString CompanyDataElement(bool isNew, long companyDataId, const wxString& attributes,
                            const wxString& changeCounter = wxString());
// KLIENT_NOWY with the attributes for client 0, otherwise KLIENT_EDYTUJ of
// the client and its company data with the client's change counter read.
wxString CompanyClientElement(long clientId, long companyDataId, const wxString& attributes,
                              const wxString& changeCounter = wxString());
} // namespace szk
