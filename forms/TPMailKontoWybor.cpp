/*
 * Supplies the commands and texts for selecting a mail account. One command element serves both
 * reads: TYP_AKCJI tells the single account from the list offered in the chooser.
 */
#include "forms/TPMailKontoWybor.h"

#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"

#include <wx/stattext.h>

namespace szk
{
TPMailKontoWybor::TPMailKontoWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    keyField = "ID_MAIL_KONTO";
    SetCaption(_("Konto mail"));
}

void TPMailKontoWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"%ld\"/>", id);
}

void TPMailKontoWybor::BuildDisplayText()
{
    displayText = wxString::Format("%s (%s)", query.GetField("NAZWA_KONTA"), query.GetField("ADRES_E_MAIL"));
    valueLabel->SetLabelText(displayText);
}

void TPMailKontoWybor::PrepareChooser(TFXmlWybor* chooser)
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"LISTA_DLA_OPERATORA\" STATUS=\"%d\" />", 1);
    // The three settings below name the same two fields, which have to agree with BuildDisplayText
    // in what they show of an account.
    chooser->SetColumns("NAZWA_KONTA,ADRES_E_MAIL");
    chooser->SetColumnWidths("NAZWA_KONTA:300,ADRES_E_MAIL:300");
    chooser->SetHeaderCaptions(_(L"NAZWA_KONTA:Nazwa konta,ADRES_E_MAIL:Adres e-mail"));
}
} // namespace szk
