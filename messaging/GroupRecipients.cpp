#include "messaging/GroupRecipients.h"

#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/listctrl.h>

namespace szk
{
void GroupRecipients::Read(const TEngineQuery& answer, const wxString& contactField,
                           const wxString& consentField)
{
    offered.clear();
    skipped.clear();
    TEngineRecordset rows(answer.GetAnswer());
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        GroupRecipient p;
        p.client = StrToLong(rows.GetField("ID_KLIENT"));
        p.role = rows.GetField("ROLA");
        p.surname = rows.GetField("NAZWISKO");
        p.name = rows.GetField("IMIE");
        p.contact = rows.GetField(contactField);
        p.consent = rows.GetField(consentField);
        p.reason = rows.GetField("POWOD");
        (rows.GetField("OFEROWANY") == "1" ? offered : skipped).push_back(p);
    }
}

void GroupRecipients::ShowSkipped(wxListCtrl& list) const
{
    list.DeleteAllItems();
    for (const GroupRecipient& p : skipped)
    {
        const long item = list.InsertItem(list.GetItemCount(), p.surname);
        list.SetItem(item, 1, p.name);
        list.SetItem(item, 2, p.contact);
        list.SetItem(item, 3, p.reason);
    }
}
} // namespace szk
