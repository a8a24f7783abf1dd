/*
 * Opens the accommodation dialogs and pages. Each dialog lives on the stack for one modal run and
 * is set up before ShowModal; results are read while it still exists. Pages and reports end in
 * main.ShowHtml, and a saved edit leads either to ShowAccommodationElementPage or to the current
 * group's page.
 */
#include "school/AccommodationOpeners.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwPrzyjecieKandydatow.h"
#include "school/TFZakwRapHistZmian.h"
#include "school/TFZakwStruktura.h"
#include "school/TFZakwZmStatus.h"
#include <wx/msgdlg.h>

namespace szk
{
void OpenAccommodationStructure(wxWindow* parent)
{
    TFZakwStruktura dialog(parent);
    dialog.LoadTree("ZAKWATER", -1, 0);
    dialog.SetEditorMode();
    dialog.ShowModal();
}

long ChooseAccommodationElement(wxWindow* parent, long currentId)
{
    TFZakwStruktura dialog(parent);
    dialog.LoadTree("ZAKWATER", -1, 0);
    if (currentId != 0)
        dialog.SelectById(currentId);
    // Cancel gives 0 even when currentId was set, so the caller has to tell 0 apart from a choice
    // before storing it.
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelectedId() : 0;
}

void ShowAccommodationElementPage(MainWindowHost& main, long elementId)
{
    TEngineQuery query;
    if (query.Execute(FormatCommand("<KATEGORIA_HDANE ID_KATEGORIA=\"%ld\" NR_SZABLONU=\"2\"/>", elementId),
                      true, false))
        main.ShowHtml(query.GetText());
}

void EditAccommodationElement(MainWindowHost& main, long elementId)
{
    const wxString served = SessionOperator.accommodationHandled;
    // An empty list means no restriction. With "12,15" element 15 passes, and 7 is refused before
    // the dialog is created.
    if (!served.empty() && !CommaListContains(served, wxString::Format("%ld", elementId)))
    {
        wxMessageBox(_(L"Brak praw do edycji poza zakresem obsługiwanych miesc zakwaterowania"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, main.GetHostWindow());
        return;
    }
    TFZakwKategoria dialog(main.GetHostWindow());
    // A failed load ends here, before the dialog is shown.
    if (!dialog.Load(elementId))
        return;
    if (dialog.ShowModal() == wxID_OK)
    {
        // Only a confirmed edit makes the list stale; cancel leaves both the list and the page
        // alone.
        AccommodationList.MarkOutOfDate();
        // The header strip shows the element's places too.
        if (main.GetCurrentRecord(CurrentRecord::Group) == elementId)
            main.ShowGroupPageAgain();
        else
            ShowAccommodationElementPage(main, elementId);
    }
}

void ChangeElementResidentsStatus(MainWindowHost& main, long elementId)
{
    TFZakwZmStatus dialog(main.GetHostWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    dialog.SetElement(elementId);
    dialog.ShowModal();
}

void AdmitElementCandidates(MainWindowHost& main, long elementId)
{
    TFZakwPrzyjecieKandydatow dialog(main.GetHostWindow());
    dialog.SetElementMode();
    dialog.SetElement(elementId);
    dialog.ShowModal();
}

void ShowElementChangesReport(MainWindowHost& main, long elementId, long operatorId)
{
    TFZakwRapHistZmian dialog(main.GetHostWindow());
    // A place of 0 leaves the dialog's own choice untouched, while the operator is passed on even
    // when 0.
    if (elementId != 0)
        dialog.SetPlace(elementId, false);
    dialog.SetEnteredBy(operatorId);
    if (dialog.ShowModal() == wxID_OK)
        main.ShowHtml(dialog.GetHtml());
}
} // namespace szk
