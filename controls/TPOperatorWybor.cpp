/*
 * Shows an operator's surname and first name and sets up the list to choose from. Reading one
 * operator and listing them share the command member, so each use has to build its command first.
 */
#include "controls/TPOperatorWybor.h"

#include "core/CommandText.h"
#include "lists/TFXmlWybor.h"

#include <wx/stattext.h>

namespace szk
{
TPOperatorWybor::TPOperatorWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    keyField = "ID";
    SetCaption(_("Operator"));
}

void TPOperatorWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\" />", id);
}

void TPOperatorWybor::BuildDisplayText()
{
    displayText = query.GetField("NAZWISKO") + " " + query.GetField("IMIE");
    valueLabel->SetLabelText(displayText);
}

void TPOperatorWybor::PrepareChooser(TFXmlWybor* chooser)
{
    // Replaces any command left by BuildReadCommand.
    command = FormatCommand("<OPERATOR_LISTA STATUS=\"1\" />");
    // Captions, columns and widths are matched by field name, so a new column belongs in all three
    // texts. The wide literal carries the Polish letters.
    chooser->SetHeaderCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,USER_NAME:Nazwa użytkownika");
    chooser->SetColumns("NAZWISKO,IMIE,USER_NAME");
    chooser->SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
}
} // namespace szk
