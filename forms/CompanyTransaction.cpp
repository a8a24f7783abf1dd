/*
 * Builds the two elements of a company transaction as text and sends nothing itself. Each function
 * chooses between a new and an edit form; only the edit form carries ids and the change counter.
 */
#include "forms/CompanyTransaction.h"
#include "core/CommandText.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The leading space belongs to the result, because the caller sets it straight after the
// attributes: counter 7 gives a space and ZMIANA_NR="7", an empty counter adds nothing at all.
wxString CounterAttribute(const wxString& changeCounter)
{
    return changeCounter.empty() ? wxString() : FormatCommand(" ZMIANA_NR=\"%s\"", changeCounter);
}
} // namespace SZK_LOCAL
} // namespace

wxString CompanyDataElement(bool isNew, long companyDataId, const wxString& attributes,
                            const wxString& changeCounter)
{
    return isNew
               ? FormatCommand("<FIRMA_NOWA %s/>", XmlFragment{attributes})
               : FormatCommand("<FIRMA_EDYTUJ ID_DANE=\"%ld\" %s%s/>", companyDataId, XmlFragment{attributes},
                               XmlFragment{SZK_LOCAL::CounterAttribute(changeCounter)});
}

wxString CompanyClientElement(long clientId, long companyDataId, const wxString& attributes,
                              const wxString& changeCounter)
{
    // For client 0 the company data id and the change counter are ignored.
    return clientId == 0 ? FormatCommand("<KLIENT_NOWY %s />", XmlFragment{attributes})
                         : FormatCommand("<KLIENT_EDYTUJ ID_KLIENT=\"%ld\" ID_DANE=\"%ld\" %s%s />", clientId,
                                         companyDataId, XmlFragment{attributes},
                                         XmlFragment{SZK_LOCAL::CounterAttribute(changeCounter)});
}
} // namespace szk
