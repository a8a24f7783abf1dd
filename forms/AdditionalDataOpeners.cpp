/*
 * Opens a client's additional data as a page, in an editor or as a history, with pages shown
 * through the host window. FindRecord turns the client id into a record id, where 0 means that no
 * data have been created yet. Editing ends in ShowAdditionalData after a save, so the user sees
 * the stored state.
 */
#include "forms/AdditionalDataOpeners.h"

#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "forms/TFDaneDod1.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The client's record id through the given query; false when the read
// failed (its error shown).
bool FindRecord(TEngineQuery& query, long clientId, long& recordId)
{
    // Cleared first, so a caller never sees an older id.
    recordId = 0;
    return query.GetId(FormatCommand("<DANE_DOD_ID ID_KLIENT=\"%ld\"/>", clientId), recordId, true, false);
}
} // namespace SZK_LOCAL
} // namespace

void ShowAdditionalData(MainWindowHost& host, long clientId)
{
    TEngineQuery query;
    long recordId = 0;
    if (!SZK_LOCAL::FindRecord(query, clientId, recordId))
        return;
    if (recordId == 0)
    {
        wxMessageBox(
            _(L"Dane dodatkowe nie zostały jeszcze utworzone. \nMożesz je dodać za pomocą opcji <Edycja>"),
            _(L"Informacja"), wxOK | wxICON_INFORMATION, host.GetHostWindow());
        return;
    }
    // The page is requested by client id; the record id above only told whether there is anything
    // to show.
    if (query.Execute(FormatCommand("<DANE_DOD_HDANE ID_KLIENT=\"%ld\" NR_SZABLONU=\"1\"/>", clientId), true,
                      false))
        host.ShowHtml(query.GetText());
}

void EditAdditionalData(MainWindowHost& host, long clientId)
{
    // With no client there is nothing to attach the data to, so the editor is not opened.
    if (clientId == 0)
        return;
    TFDaneDod1 dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.LoadData(0, clientId);
    if (dialog.ShowModal() == wxID_OK)
        ShowAdditionalData(host, clientId);
}

void ShowAdditionalDataHistory(MainWindowHost& host, long clientId)
{
    TEngineQuery query;
    long recordId = 0;
    const bool found = SZK_LOCAL::FindRecord(query, clientId, recordId);
    if (found && recordId == 0)
    {
        wxMessageBox(_(L"Dane dodatkowe nie zostały jeszcze utworzone"), _(L"Informacja"),
                     wxOK | wxICON_INFORMATION, host.GetHostWindow());
        return;
    }
    // Unlike the page, the history is requested by the record id.
    if (query.Execute(FormatCommand("<HISTORIA_HLISTA TABELA=\"DANE_DOD\" ID_ELEMENT=\"%ld\"/>", recordId),
                      true, false))
        host.ShowHtml(query.GetText());
}
} // namespace szk
