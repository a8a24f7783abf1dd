#include "enrolment/TFAkcjaPromLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
// The table answer of the list command.
constexpr int kTableFormat = 3;
} // namespace

TFAkcjaPromLista::TFAkcjaPromLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Promocja „Przyprowadź znajomych” - wpisy"));
    keyField = "ID_UMOWA";
    SetDefaultSize(760, 400);
    CreateLayout();
    TFAkcjaPromLista::GetColumns();
}

void TFAkcjaPromLista::BuildListCommand()
{
    command =
        FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN_ZNAJOMI\" ID_UCZEN=\"%ld\" FORMAT=\"%d\"/>",
                      pupilId, kTableFormat);
}

void TFAkcjaPromLista::GetColumns()
{
    toolbar->ShowAddTool(false, _("Dodaj"));
    toolbar->ShowEditTool(false, _("Edytuj"));
    list->SetColumns("DATA_WPISU,NAZWISKO1,IMIE1,SCIEZKA,USER_NAME");
    list->SetColumnWidths("DATA_WPISU:90,NAZWISKO1:140,IMIE1:110,SCIEZKA:260,USER_NAME:100");
    list->SetColumnCaptions(_(L"DATA_WPISU:Data wpisu,NAZWISKO1:Nazwisko,IMIE1:Imię,SCIEZKA:Grupa,"
                              L"USER_NAME:Wpisał"));
}

void TFAkcjaPromLista::BuildPrintCommand()
{
    command =
        FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"%ld\"/>", list->GetSelectedId());
}

void TFAkcjaPromLista::Delete()
{
    if (wxMessageBox(_(L"Czy na pewno usunąć dane dla wybranej pozycji?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    command = FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS_ZNAJOMI\" ><SKASUJ_DANE ID_UMOWA=\"%ld\" "
                            "/></AKCJA_PROMOCYJNA>",
                            list->GetSelectedId());
    if (query.ExecuteWrite(command))
        list->Requery(true, false);
}
} // namespace szk
