#include "people/PeopleOpeners.h"

#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "forms/TFDaneHistLista.h"
#include "people/TFCzarnaLista.h"
#include "people/TFDepozytLista.h"
#include "people/TFHistoria.h"
#include "people/TFLstPeselSpecjal.h"
#include "people/TFNauczycielImport.h"
#include "people/TFNauczycielImport_mail.h"
#include "people/TFOsobaImport.h"

namespace szk
{
void ShowPeselBlackList(wxWindow* parent)
{
    TFCzarnaLista list(parent);
    list.Refresh();
    list.ShowModal();
}

void ShowPeselExceptions(wxWindow* parent)
{
    TFLstPeselSpecjal list(parent);
    list.Refresh();
    list.ShowModal();
}

void ShowDeposits(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFDepozytLista list(parent);
    if (list.SetPerson(clientId))
        list.ShowModal();
}

void ShowPersonDataHistory(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFDaneHistLista list(parent);
    if (list.LoadList(clientId))
        list.ShowModal();
}

void OpenPersonImport(wxWindow* parent)
{
    TFOsobaImport dialog(parent);
    dialog.ShowModal();
}

void OpenTeacherImport(wxWindow* parent)
{
    TFNauczycielImport dialog(parent);
    dialog.ShowModal();
}

void OpenTeacherMailImport(wxWindow* parent)
{
    TFNauczycielImport_mail dialog(parent);
    dialog.ShowModal();
}

void OpenHistoryEntry(MainWindowHost& host, long entryId)
{
    TFHistoria entry(host.GetHostWindow());
    entry.Load(entryId);
    if (entry.ShowModal() == 5100)
        host.RunStoredCommand();
}

void ShowHistoryText(wxWindow* parent, long entryId)
{
    TEngineQuery text;
    if (text.Execute(FormatCommand("<HISTORIA_TEKST ID_HISTORIA=\"%ld\"/>", entryId)))
        ShowPrintout(parent, text.GetText(), 3, 1);
}
} // namespace szk
