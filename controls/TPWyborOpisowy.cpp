/*
 * Drives one selection panel from a constant table of texts, so that kinds differ by row and not
 * by code. The constructor looks the row up once and keeps a reference to it, which stays valid
 * because the table is static. The overrides then take their commands, fields and columns from
 * that row.
 */
#include "controls/TPWyborOpisowy.h"

#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/TextHelpers.h"

#include <wx/stattext.h>

namespace szk
{
namespace
{
// Entries are positional and must follow the member order of TWyborOpis. wxTRANSLATE only marks a
// text for extraction; the translation itself happens where the text is used.
const TWyborOpis TPWyborOpisowyRows[] = {
    {TWyborRodzaj::Operator, "ID", wxTRANSLATE("Operator"), "<OPERATOR_DANE ID_OPERATOR=\"%ld\" />",
     "NAZWISKO,IMIE", "<OPERATOR_LISTA STATUS=\"1\" />", "NAZWISKO,IMIE,USER_NAME",
     "NAZWISKO:150,IMIE:150,USER_NAME:100", L"NAZWISKO:Nazwisko,IMIE:Imię,USER_NAME:Nazwa użytkownika",
     nullptr},
    {TWyborRodzaj::Organ, "ID_DANE_FIRMA", wxTRANSLATE("Organ"), "<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>",
     "NAZWA1,NAZWA2,NAZWA3", "<DANE_FIRMA_LISTA STATUS=\"1\" TYP=\"1\"/>",
     "SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA", "NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150",
     L"SKROT:Skrót,NAZWA1:Nazwa,A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica",
     wxTRANSLATE(L"Lista organów jest pusta: dane szkoły i jej organów wpisuje się w menu "
                 L"„Ustawienia/Dane szkoły”.")},
};
} // namespace

const TWyborOpis& WyborOpis(TWyborRodzaj kind)
{
    for (const TWyborOpis& row : TPWyborOpisowyRows)
        if (row.kind == kind)
            return row;
    // A kind without a row falls back to the first one, Operator, so the order of the table
    // matters.
    return TPWyborOpisowyRows[0];
}

TPWyborOpisowy::TPWyborOpisowy(wxWindow* parent, TWyborRodzaj kind, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style), row(WyborOpis(kind))
{
    keyField = row.keyField;
    SetCaption(wxGetTranslation(row.caption));
}

void TPWyborOpisowy::BuildReadCommand(long id)
{
    command = FormatCommand(row.readCommand, id);
}

void TPWyborOpisowy::BuildDisplayText()
{
    displayText.clear();
    bool first = true;
    for (const wxString& field : SplitCommaList(row.shownFields))
    {
        // Fields holding "A" and "B" give "A B"; an empty field still gets its separating blank.
        if (!first)
            displayText << " ";
        displayText << query.GetField(field);
        first = false;
    }
    valueLabel->SetLabelText(displayText);
}

wxString TPWyborOpisowy::EmptyListHint() const
{
    return row.emptyHint ? wxGetTranslation(row.emptyHint) : wxString();
}

void TPWyborOpisowy::PrepareChooser(TFXmlWybor* chooser)
{
    command = FormatCommand(row.listCommand);
    chooser->SetHeaderCaptions(row.listCaptions);
    chooser->SetColumns(row.listColumns);
    chooser->SetColumnWidths(row.listWidths);
}
} // namespace szk
