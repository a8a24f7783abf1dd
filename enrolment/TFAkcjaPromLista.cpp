/*
 * Lists one learner's bring-a-friend contracts and lets the user print or delete the chosen one.
 * The constructor sets the key field, layout and columns; BuildListCommand then supplies the
 * reading command for the learner set by SetPupilId. View and Delete both pass through RequireRow
 * and address the contract by the selected row's id. The two person columns are put together from
 * several fields of the row while the cells are drawn.
 */
#include "enrolment/TFAkcjaPromLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "lists/TListaToolBar.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The table answer of the list command.
constexpr int kTableFormat = 3;
constexpr int kA4Portrait = 3;
} // namespace SZK_LOCAL
} // namespace

TFAkcjaPromLista::TFAkcjaPromLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    // The rows are identified by contract, so GetSelectedId gives the ID_UMOWA that View and
    // Delete send.
    keyField = "ID_UMOWA";
    SetDefaultSize(1000, 600);
    // Must come before GetColumns and the Bind below, which use the toolbar and the list.
    CreateLayout();
    SetTitle(_(L"Promocja \"Przyprowadź znajomych\""));
    // Named with its class because a virtual call made in a constructor doesn't reach a derived
    // class's override anyway.
    TFAkcjaPromLista::GetColumns();
    // The Delete key with rows listed and none chosen says so.
    Bind(
        wxEVT_LIST_KEY_DOWN,
        [this](wxListEvent& event)
        {
            // Only this case is handled here. Any other key, and Delete with a row chosen or an
            // empty list, is passed on by Skip.
            if (event.GetKeyCode() == WXK_DELETE && list->GetItemCount() > 0 && list->GetSelectedIndex() < 0)
                RequireRow();
            else
                event.Skip();
        },
        list->GetId());
}

// Compares the column by its alias but reads the fields by their original names, as NAZWISKO1 is
// shown under the alias SLUCHACZ. With NAZWISKO1 "Nowak" and IMIE1 "Anna" the cell reads "Nowak
// Anna"; the text passed in is ignored for both person columns.
wxString TFAkcjaPromLista::FormatPromotionPerson(TEngineRecordset& table, const wxString& column,
                                                 const wxString& text)
{
    if (column == "SLUCHACZ")
        return table.GetField("NAZWISKO1", TFieldNameKind::Original) + " " +
               table.GetField("IMIE1", TFieldNameKind::Original);
    if (column == "PRZYPROWADZAJACY")
        return table.GetField("NAZWISKO2", TFieldNameKind::Original) + " " +
               table.GetField("IMIE2", TFieldNameKind::Original);
    return XmlUnescape(text);
}

void TFAkcjaPromLista::BuildListCommand()
{
    command =
        FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN_ZNAJOMI\" ID_UCZEN=\"%ld\" FORMAT=\"%d\"/>",
                      pupilId, SZK_LOCAL::kTableFormat);
}

void TFAkcjaPromLista::GetColumns()
{
    toolbar->ShowAddTool(false, _("Dodaj"));
    toolbar->ShowEditTool(false, _("Edytuj"));
    toolbar->ShowPreviewTool(true);
    // The names after the colons are the ones used by SetColumns, the widths, the captions and
    // FormatPromotionPerson, so a renamed alias has to be changed in all of them.
    list->SetColumnAliases("USER_NAME:WPISAL,NAZWISKO1:SLUCHACZ,SCIEZKA:GRUPA,NAZWISKO2:PRZYPROWADZAJACY");
    list->SetColumns("DATA_WPISU,WPISAL,SLUCHACZ,GRUPA,PRZYPROWADZAJACY");
    list->SetColumnWidths("DATA_WPISU:100,WPISAL:100,SLUCHACZ:200,GRUPA:400,PRZYPROWADZAJACY:200");
    list->SetColumnCaptions(_(L"DATA_WPISU:Data wpisu,WPISAL:Wpisał,SLUCHACZ:Słuchacz,GRUPA:Grupa,"
                              L"PRZYPROWADZAJACY:Przyprowadzający"));
    wxXmlVirtListCtrl* shown = list;
    // The recordset is asked for at every cell instead of being captured, so the formatter doesn't
    // hold on to one that the list has since replaced.
    list->SetCellFormatter([shown](const wxString& column, const wxString& text)
                           { return FormatPromotionPerson(*shown->GetRecordset(), column, text); });
}

// Needs both a selected row and a non-zero id: a row at index 0 with id 0 is refused with the same
// message as no row at all.
bool TFAkcjaPromLista::RequireRow()
{
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_(L"Linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void TFAkcjaPromLista::View()
{
    if (!RequireRow())
        return;
    TEngineQuery document;
    if (document.Execute(FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"%ld\"/>",
                                       list->GetSelectedId())))
        ShowPrintout(this, document.GetText(), SZK_LOCAL::kA4Portrait, 1);
}

void TFAkcjaPromLista::Delete()
{
    if (!RequireRow())
        return;
    if (wxMessageBox(_(L"Czy na pewno usunąć dane dla wybranej pozycji?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    command = FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS_ZNAJOMI\" ><SKASUJ_DANE ID_UMOWA=\"%ld\" "
                            "/></AKCJA_PROMOCYJNA>",
                            list->GetSelectedId());
    // The list is read again only after a successful write; otherwise the entry stays visible.
    if (query.ExecuteWrite(command))
        list->Requery(true, false);
}
} // namespace szk
