#include "forms/CompanyTransaction.h"
#include "core/CommandText.h"

namespace szk
{
wxString CompanyDataElement(bool isNew, long companyDataId, const wxString& attributes)
{
    return isNew
               ? FormatCommand("<FIRMA_NOWA %s/>", XmlFragment{attributes})
               : FormatCommand("<FIRMA_EDYTUJ ID_DANE=\"%ld\" %s/>", companyDataId, XmlFragment{attributes});
}

wxString CompanyClientElement(long clientId, long companyDataId, const wxString& attributes)
{
    return clientId == 0 ? FormatCommand("<KLIENT_NOWY %s />", XmlFragment{attributes})
                         : FormatCommand("<KLIENT_EDYTUJ ID_KLIENT=\"%ld\" ID_DANE=\"%ld\" %s />", clientId,
                                         companyDataId, XmlFragment{attributes});
}
} // namespace szk
