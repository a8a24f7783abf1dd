/*
 * Starts a phone call for a web record and writes it down in two steps: a history entry, then a
 * call record carrying that entry's id. The second step needs the id from the first, so their
 * order is fixed. Each write shows its own refusal; CallWebRecord itself shows only the dialling
 * error.
 */
#include "web/WebPhoneCall.h"

#include "core/CommandText.h"
#include "core/SoftphoneCall.h"
#include "core/TEngineQuery.h"
#include "web/TWWW_Obsluga.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowRefusal(const TEngineQuery& q)
{
    wxMessageBox(q.GetDescription(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION);
}
} // namespace SZK_LOCAL
} // namespace

long AddWebHistoryEntry(const WebHandlingKind& kind, long id, const wxString& description,
                        const wxString& detail)
{
    TEngineQuery q;
    long historyId = 0;
    if (!q.SetId(FormatCommand("<HISTORIA_DODAJ TABELA=\"%s\" ID_ELEMENT=\"%ld\" OPIS=\"%s\" OPIS_D=\"%s\"/>",
                               kind.family, id, description, detail),
                 historyId, false))
    {
        SZK_LOCAL::ShowRefusal(q);
        return 0;
    }
    return historyId;
}

bool LogWebPhoneCall(const WebHandlingKind& kind, long id, long historyId, const wxString& number)
{
    TEngineQuery q;
    const wxString call = FormatCommand(
        "<TEL_POLACZENIE AKCJA=\"DODAJ\" ID_ELEMENT=\"%ld\" ID_HISTORIA=\"%ld\" NR_TEL=\"%s\" TYP=\"%ld\"/>",
        id, historyId, number, kind.callType);
    // The element formatted above becomes the body of the outer command, passed as an XmlFragment
    // rather than as plain text.
    if (!q.ExecuteWrite(
            FormatCommand("<TEL_POLACZENIE TYP_AKCJI=\"ZAPIS\">%s</TEL_POLACZENIE>", XmlFragment{call}),
            false))
    {
        SZK_LOCAL::ShowRefusal(q);
        return false;
    }
    return true;
}

bool CallWebRecord(wxWindow* parent, const WebHandlingKind& kind, long id, const wxString& number)
{
    wxString error;
    if (!DialPhoneNumber(number, &error))
    {
        wxMessageBox(error, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    const long historyId = AddWebHistoryEntry(kind, id, "VoIP", wxString(L"Wykonanie połączenia"));
    // Without a history entry there is no id to tie the call to, so the call record is left out.
    if (historyId != 0)
        LogWebPhoneCall(kind, id, historyId, DiallableNumber(number));
    // The softphone has already been started, so the result is true even if one of the two writes
    // was refused.
    return true;
}
} // namespace szk
