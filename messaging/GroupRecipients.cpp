#include "messaging/GroupRecipients.h"

#include "controls/TCellListView.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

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
        (rows.GetField("OFEROWANY") == "1" ? offered : skipped).push_back(std::move(p));
    }
}

void GroupRecipients::ShowSkipped(TCellListView& list) const
{
    list.ShowRows(long(skipped.size()),
                  [this](long row, int column)
                  {
                      if (row < 0 || size_t(row) >= skipped.size())
                          return wxString();
                      const GroupRecipient& p = skipped[size_t(row)];
                      switch (column)
                      {
                      case 0:
                          return p.surname;
                      case 1:
                          return p.name;
                      case 2:
                          return p.contact;
                      case 3:
                          return p.reason;
                      default:
                          return wxString();
                      }
                  });
}
} // namespace szk
