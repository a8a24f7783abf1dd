/*
 * Fills in the base selection panel for governing bodies: one override writes the command that
 * reads a record by id, another joins its name fields into the label, and the third sets up the
 * chooser's list.
 */
#include "controls/TPSzkolaWybor.h"

#include "core/CommandText.h"
#include "lists/TFXmlWybor.h"

#include <wx/stattext.h>

namespace szk
{
TPSzkolaWybor::TPSzkolaWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    keyField = "ID_DANE_FIRMA";
    SetCaption(_("Organ"));
}

void TPSzkolaWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", id);
}

void TPSzkolaWybor::BuildDisplayText()
{
    // Both blanks are added even when a name field is empty, so a record with only NAZWA1 ends in
    // two blanks.
    displayText = query.GetField("NAZWA1") + " " + query.GetField("NAZWA2") + " " + query.GetField("NAZWA3");
    valueLabel->SetLabelText(displayText);
}

void TPSzkolaWybor::PrepareChooser(TFXmlWybor* chooser)
{
    command = FormatCommand("<DANE_FIRMA_LISTA STATUS=\"%d\" TYP=\"%d\"/>", 1, 1);
    chooser->SetHeaderCaptions(L"SKROT:Skrót,NAZWA1:Nazwa,A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica");
    chooser->SetColumns("SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA");
    chooser->SetColumnWidths("NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150");
}
} // namespace szk
