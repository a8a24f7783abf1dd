/*
 * Opens the registry's dialogs and runs the engine commands behind some of them. The dialogs live
 * on the stack and are shown modally, so each is gone when its opener returns. Functions that take
 * the host use its window as parent and hand it a page to show or ask it to run its stored
 * command; the others need only a parent window. Several openers for one client return quietly on
 * id 0.
 */
#include "people/PeopleOpeners.h"

#include "controls/TFDaty1.h"
#include "controls/TFImgDokumenty.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "forms/TFDaneHistLista.h"
#include "lists/TFWyborOsob.h"
#include "people/TFCzarnaLista.h"
#include "people/TFDepozytLista.h"
#include "people/TFFirmaImport.h"
#include "people/TFHistoria.h"
#include "people/TFKoperta.h"
#include "people/TFLstPeselSpecjal.h"
#include "people/TFNauczycielImport.h"
#include "people/TFNauczycielImport_mail.h"
#include "people/TFOsobaImport.h"

#include <wx/msgdlg.h>

namespace szk
{
void ShowPeselBlackList(wxWindow* parent)
{
    TFCzarnaLista list(parent);
    list.Requery();
    list.ShowModal();
}

void ShowBlackListAttempts(MainWindowHost& host)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    // Range mode 0 sends a single date as DATA_WPISU; any other mode sends both ends of a range.
    // The two commands differ in nothing else.
    const wxString command =
        dates.GetRangeMode() == 0
            ? FormatCommand("<HISTORIA_HLISTA TABELA=\"CZARNA_LST\" DATA_WPISU=\"%s\" NR_SZABLONU=\"5\"/>",
                            dates.GetDate())
            : FormatCommand(
                  "<HISTORIA_HLISTA TABELA=\"CZARNA_LST\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" "
                  "NR_SZABLONU=\"5\"/>",
                  dates.GetStartDate(), dates.GetEndDate());
    TEngineQuery query;
    if (query.Execute(command, true, false))
        host.ShowHtml(query.GetText());
}

void ShowPeselExceptions(wxWindow* parent)
{
    TFLstPeselSpecjal list(parent);
    list.Requery();
    list.ShowModal();
}

void ShowDeposits(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFDepozytLista list(parent);
    // SetPerson both keeps the client and loads the list, so a failed load shows no window.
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

void ShowSentDocuments(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFImgDokumenty dialog(parent);
    if (dialog.SetElement(clientId))
        dialog.ShowModal();
}

void NewElearningAccount(wxWindow* parent, long clientId)
{
    // The id is tested before the question, so without a client the operator is not asked at all.
    if (clientId == 0 || wxMessageBox(_(L"Czy wygenerować nowe konto dla platformy e-learning"),
                                      _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return;
    TEngineQuery check;
    if (!check.Execute(FormatCommand(
            "<TRANSAKCJA TYP=\"STUDENT_NOWE_KONTO\" AKCJA=\"SPRAWDZ\" ID_KLIENT=\"%ld\"/>", clientId)))
        return;
    // WYNIK equal to 1 calls for the second confirmation; any other value goes straight on to
    // generating the account.
    if (check.GetField("WYNIK") == "1" &&
        wxMessageBox(_(L"Osoba ma takie same imię i nazwisko jak dla poprzedniego konta dla platformy "
                       L"e-learning.\nCzy na pewno chcesz wygenerować nowe konto?"),
                     _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return;
    // A separate query makes the account, and its own answer supplies the KONTO value shown to the
    // operator.
    TEngineQuery account;
    if (!account.ExecuteWrite(FormatCommand(
            "<TRANSAKCJA TYP=\"STUDENT_NOWE_KONTO\" AKCJA=\"GENERUJ\" ID_KLIENT=\"%ld\"/>", clientId)))
        return;
    wxMessageBox(wxString::Format(_(L"Nowe konto: %s"), account.GetField("KONTO")), _(L"Informacja"),
                 wxOK | wxICON_INFORMATION, parent);
}

void ShowEnvelope(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFKoperta dialog(parent);
    dialog.SetClient(clientId);
    dialog.ShowModal();
}

int ChooseEnvelopeKind(wxWindow* parent)
{
    // The envelope dialog serves here without a client, just to read the chosen size from it.
    TFKoperta size(parent);
    size.SetChooseOnly();
    return size.ShowModal() == wxID_OK ? size.GetEnvelopeKind() : 0;
}

void ShowGroupEnvelopes(wxWindow* parent, long groupId)
{
    // This dialog object stays alive to the end, because its size is read twice after the persons
    // are chosen: for the envelope command and for the viewer.
    TFKoperta size(parent);
    size.SetChooseOnly();
    if (size.ShowModal() != wxID_OK)
        return;
    TFWyborOsob persons(parent);
    // The chooser fills in the status it filters by.
    const wxString list =
        FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/>"
                      "<STATUS WARTOSC=\"%%d\"/><RODZAJ_LISTY WARTOSC=\"%ld\"/></TRANSAKCJA>",
                      groupId, 3L);
    // The command still holds a placeholder here, because the doubled percent sign comes out of
    // formatting as a single one. For group 12 the category is 12, the status is %d and the list
    // kind is 3.
    if (!persons.LoadPersons(list, 1) || persons.ShowModal() != wxID_OK)
        return;
    TEngineQuery envelopes;
    if (envelopes.Execute(TFKoperta::EnvelopeListCommand(persons.GetSelectionXml(), size.GetEnvelopeKind())))
        ShowPrintout(parent, envelopes.GetText(), size.GetEnvelopeKind(), 1);
}

void OpenCompanyImport(wxWindow* parent)
{
    TFFirmaImport dialog(parent);
    dialog.ShowModal();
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

void OpenTeacherStaffImport(wxWindow* parent)
{
    TFNauczycielImport_kadry dialog(parent);
    dialog.ShowModal();
}

void OpenHistoryEntry(MainWindowHost& host, long entryId)
{
    TFHistoria entry(host.GetHostWindow());
    entry.Load(entryId);
    // Cancelling leaves the current page as it is, with no second run of its command.
    if (entry.ShowModal() == wxID_OK)
        host.RunStoredCommand();
}

void ShowHistoryText(wxWindow* parent, long entryId)
{
    TEngineQuery text;
    if (text.Execute(FormatCommand("<HISTORIA_TEKST ID_HISTORIA=\"%ld\"/>", entryId)))
        ShowPrintout(parent, text.GetText(), 3, 1);
}
} // namespace szk
