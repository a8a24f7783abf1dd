// The two elements every company transaction holds: the company data and
// the client that points at them, each new or changed.
#pragma once
#include <wx/string.h>

namespace szk
{
// FIRMA_NOWA with the attributes when the record is new, otherwise
// FIRMA_EDYTUJ of the company data; the attributes are built markup.
wxString CompanyDataElement(bool isNew, long companyDataId, const wxString& attributes);
// KLIENT_NOWY with the attributes for client 0, otherwise KLIENT_EDYTUJ of
// the client and its company data.
wxString CompanyClientElement(long clientId, long companyDataId, const wxString& attributes);
} // namespace szk
