/*
 * Dials a leaver through the softphone and writes the call down in two linked engine commands. The
 * history entry comes first, because its id goes into the call record. An engine refusal is shown
 * in a message box and becomes 0 or false for the caller.
 */
#include "leavers/LeaverPhoneCall.h"

#include "core/CommandText.h"
#include "core/SoftphoneCall.h"
#include "core/TEngineQuery.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kLeaverCallType = 2;

void ShowRefusal(const TEngineQuery& q)
{
    wxMessageBox(q.GetDescription(), _(L"Błąd"), wxOK | wxICON_WARNING);
}
} // namespace SZK_LOCAL
} // namespace

long AddLeaverHistoryEntry(long leaverId, const wxString& description, const wxString& detail)
{
    TEngineQuery q;
    long historyId = 0;
    if (!q.SetId(FormatCommand(
                     "<HISTORIA_DODAJ TABELA=\"ODCHODZACY\" ID_ELEMENT=\"%ld\" OPIS=\"%s\" OPIS_D=\"%s\"/>",
                     leaverId, description, detail),
                 historyId, false))
    {
        SZK_LOCAL::ShowRefusal(q);
        return 0;
    }
    return historyId;
}

bool LogLeaverPhoneCall(long leaverId, long historyId, const wxString& number, long clientId)
{
    TEngineQuery q;
    const wxString call =
        FormatCommand("<TEL_POLACZENIE AKCJA=\"DODAJ\" ID_ELEMENT=\"%ld\" ID_HISTORIA=\"%ld\" "
                      "NR_TEL=\"%s\" TYP=\"%d\" ID_KLIENT=\"%ld\"/>",
                      leaverId, historyId, number, SZK_LOCAL::kLeaverCallType, clientId);
    // The inner element is already finished XML, so it goes in as an XmlFragment to be nested as
    // markup, not as a text value.
    if (!q.ExecuteWrite(
            FormatCommand("<TEL_POLACZENIE TYP_AKCJI=\"ZAPIS\">%s</TEL_POLACZENIE>", XmlFragment{call}),
            false))
    {
        SZK_LOCAL::ShowRefusal(q);
        return false;
    }
    return true;
}

bool CallLeaver(wxWindow* parent, long leaverId, const wxString& number, long clientId)
{
    wxString error;
    if (!DialPhoneNumber(number, &error))
    {
        wxMessageBox(error, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
        return false;
    }
    const long historyId = AddLeaverHistoryEntry(leaverId, "VoIP", wxString(L"Wykonanie połączenia"));
    // An id of 0 means the entry was refused, so there is nothing to tie a record to. The record
    // takes the DiallableNumber form of the number.
    if (historyId != 0)
        LogLeaverPhoneCall(leaverId, historyId, DiallableNumber(number), clientId);
    // True tells that the call started; a refused entry or record has already shown its own
    // message and does not change the result.
    return true;
}
} // namespace szk
