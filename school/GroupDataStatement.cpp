/*
 * Builds the statement of the group tree as a list page: a command, the column layout and a
 * formatter for the cell texts, handed together to the main window. The formatter works on column
 * names, so a column renamed in one of the strings below must be renamed in the others and in
 * FormatGroupDataCell.
 */
#include "school/GroupDataStatement.h"
#include "core/ListPageSpec.h"
#include "core/MainWindowHost.h"
#include "core/SioProfessions.h"
#include <wx/intl.h>

namespace szk
{
namespace
{
// Text that is empty or not wholly a number gives 0, so "3a" counts as 0, like a missing value.
long GroupDataNumber(const wxString& value)
{
    long number = 0;
    return value.ToLong(&number) ? number : 0;
}
} // namespace

wxString FormatGroupDataCell(const wxString& column, const wxString& value)
{
    // These columns carry a list id, of which only its presence is shown: "15" becomes "tak", "0"
    // an empty cell.
    if (column == "LISTA_PRZEDMIOTOW" || column == "LISTA_PRZEDM_KONCOWA")
        return GroupDataNumber(value) > 0 ? _("tak") : wxString();
    if (column == "ZAWOD_SIO")
        return SioProfessionName(GroupDataNumber(value));
    // A non-zero number keeps its original text, while "0" and non-numeric text leave the cell
    // empty.
    if (column == "DLUGOSC_NAUKI" || column == "ROK_SEMESTR" || column == "ILOSC")
        return GroupDataNumber(value) != 0 ? value : wxString();
    return value;
}

bool ShowGroupDataStatement(MainWindowHost& host)
{
    ListPageSpec page;
    page.caption = _("Grupy");
    page.title = _(L"Drzewo kierunków i grup - pełne dane");
    page.command = "<GRUPA_DRZEWO TYP_AKCJI=\"LISTA\"/>";
    // The names right of each colon are the ones used in the columns, the captions and the
    // formatter's tests.
    page.columnAliases =
        "ID_LISTA_PRZEDM:LISTA_PRZEDMIOTOW,ID_LISTA_PRZEDM_KLAS_KONCOWA:LISTA_PRZEDM_KONCOWA,"
        "SYMBOL_KSIEGI_UCZNIOW_AUTO:SYMBOL_KS_UCZNIOW";
    page.columns =
        "NAZWA_F,TYP_OPIS,DLUGOSC_NAUKI,JEDNOSTKA_NAUKI,ROK_SEMESTR,PLAN_NAUCZANIA,LISTA_PRZEDMIOTOW,"
        "LISTA_PRZEDM_KONCOWA,SYMBOL_KS_UCZNIOW,ILOSC,OPIS,SEM_JESIENNY,SEM_WIOSENNY,KONIEC_ROKU,"
        "LZAS_OPIS,ZAWOD_SIO,ZAWOD_KESTRIO";
    page.columnCaptions =
        L"NAZWA_F:Nazwa,TYP_OPIS:Typ gałęzi,DLUGOSC_NAUKI:Długość nauki,JEDNOSTKA_NAUKI:Jednostka nauki,"
        L"ROK_SEMESTR:Rok/semestr nauki,PLAN_NAUCZANIA:Plan nauczania,LISTA_PRZEDMIOTOW:Lista przedmiotów,"
        L"LISTA_PRZEDM_KONCOWA:Lista przedmiotów klasy końcowej,SYMBOL_KS_UCZNIOW:Symbol księgi uczniów,"
        L"ILOSC:Ilość uczniów,OPIS:Opis,SEM_JESIENNY:Semestr jesienny,SEM_WIOSENNY:Semestr wiosenny,"
        L"KONIEC_ROKU:Koniec roku szkolnego,LZAS_OPIS:Licznik zaświadczeń,ZAWOD_SIO:Zawód SIO,"
        L"ZAWOD_KESTRIO:Zawód Kestrio";
    page.columnWidths = "NAZWA_F:250,PLAN_NAUCZANIA:150";
    page.cellFormatter = &FormatGroupDataCell;
    return host.ShowListPage(page);
}
} // namespace szk
