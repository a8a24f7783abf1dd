/*
 * Scans the shared template table and collects the certificate templates a group may use into two
 * arrays that grow in step. With nothing to offer it shows one of two messages, none defined at
 * all or none for this group, and returns false with the offer empty.
 */
#include "grades/gradelists/CertificateTemplates.h"

#include "core/CategoryLists.h"
#include "core/PrintTemplateKey.h"
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
bool FillCertificateTemplates(wxWindow* parent, long groupId, TOfferedTemplates& offer)
{
    offer = TOfferedTemplates();
    const wxString noTemplates = _(L"Brak zdefiniowanych wzorców świadectw");
    if (TemplateTable.GetRowCount() == 0)
    {
        wxMessageBox(noTemplates, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    const wxString key = PrintTemplateKey(kCertificateTemplateKind);
    const wxString path = groupId != 0 ? GroupList.GetPath(groupId) : wxString();
    bool anyCertificate = false;
    // The scan moves the cursor of the shared table and leaves it past the last record, so a
    // position held there before the call is lost.
    for (TemplateTable.First(); !TemplateTable.Eof(); TemplateTable.Next())
    {
        if (TemplateTable.GetField("NAZWA", TFieldNameKind::Original) != key)
            continue;
        // Set before the category test, so that a rejected template still selects the message
        // about the group.
        anyCertificate = true;
        if (groupId != 0 &&
            !TemplateMatchesCategory(TemplateTable.GetField("KATEGORIE", TFieldNameKind::Original), path))
            continue;
        offer.descriptions.Add(TemplateTable.GetField("OPIS", TFieldNameKind::Original));
        offer.ids.Add(TemplateTable.GetField("ID_WZORZEC", TFieldNameKind::Original));
    }
    if (!anyCertificate)
    {
        wxMessageBox(noTemplates, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    if (offer.ids.empty())
    {
        wxMessageBox(_(L"Brak zdefiniowanych wzorców świadectw dla bieżącej grupy"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}
} // namespace szk
