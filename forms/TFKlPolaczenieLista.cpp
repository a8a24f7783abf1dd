/*
 * Shows the ward-guardian links of one client and deletes them on request. LoadLinks stores the
 * client and gives the list its formatter, aliases, captions and widths before the first query.
 * BuildListCommand then asks for that client in the field the derived list names, so one body
 * serves both sides of a link.
 */
#include "forms/TFKlPolaczenieLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "forms/GuardianLinkKinds.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFKlPolaczenieLista::TFKlPolaczenieLista(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size)
    : ILista(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    SetDefaultSize(800, 500);
    keyField = "ID_KL_POLACZENIE";
    CreateLayout();
    SetTitle(title);
    toolbar->ShowEditTool(false, _(L"Edytuj pozycję"));
}

// Columns are matched by the aliases set in LoadLinks, so KLIENT1_NAZWISKO is tested here as
// WYCHOWANEK. The first name is taken from the recordset's current row, so the text is right only
// while that row is the one being shown.
wxString TFKlPolaczenieLista::FormatCell(const wxString& column, const wxString& value) const
{
    // The first names of the row being shown, as the engine sent them.
    const auto firstName = [this](const char* field)
    {
        TEngineRecordset* rows = list->GetRecordset();
        return rows ? rows->GetField(field, TFieldNameKind::Original) : wxString();
    };
    if (column == "WYCHOWANEK")
        return XmlUnescape(value) + " " + firstName("KLIENT1_IMIE");
    if (column == "OPIEKUN")
        return XmlUnescape(value) + " " + firstName("KLIENT2_IMIE");
    if (column == "WARTOSC")
        return GuardianLinkKindText(value);
    return value;
}

bool TFKlPolaczenieLista::LoadLinks(long client)
{
    clientId = client;
    list->SetCellFormatter([this](const wxString& column, const wxString& value)
                           { return FormatCell(column, value); });
    list->SetColumnAliases("KLIENT1_NAZWISKO:WYCHOWANEK,KLIENT2_NAZWISKO:OPIEKUN");
    list->SetColumnCaptions(
        L"WYCHOWANEK:Wychowanek,OPIEKUN:Opiekun,WARTOSC:Rodzaj powiązania,DATA_WPISU:Data wpisu");
    list->SetColumns(ShownColumns());
    list->SetColumnWidths("WYCHOWANEK:200,OPIEKUN:200,WARTOSC:150,DATA_WPISU:150");
    return Requery();
}

void TFKlPolaczenieLista::BuildListCommand()
{
    // The field name becomes part of the format itself: ID_KLIENT1 with client 57 gives
    // ID_KLIENT1="57".
    command = FormatCommand(wxString("<KL_POLACZENIE TYP_AKCJI=\"LISTA\" ") + ClientField() +
                                "=\"%ld\" TYP=\"%d\" STATUS=\"%d\"/>",
                            clientId, kGuardianLinkType, 1);
}

void TFKlPolaczenieLista::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć wybrane połączenie z opiekunem?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery remove;
    // The rows are read again only after a successful delete; a failed one leaves the list as it
    // was.
    if (remove.ExecuteWrite(FormatCommand("<KL_POLACZENIE TYP_AKCJI=\"USUN\" ID_KL_POLACZENIE=\"%ld\"/>",
                                          list->GetSelectedId()),
                            true, false))
        list->Requery(true, false);
}
} // namespace szk
