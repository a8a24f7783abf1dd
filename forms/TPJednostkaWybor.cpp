/*
 * Supplies the steps of a selection: the command that reads a unit by ID_KLIENT, the texts shown
 * for it and the dialog that picks another. The name and address come from a second read, made
 * with the ID_DANE of the first answer. Choose ends in SetValue with the picked id.
 */
#include "forms/TPJednostkaWybor.h"

#include "core/CommandText.h"
#include "forms/TFListaJednostekDlg.h"

#include <memory>
#include <wx/stattext.h>

namespace szk
{
TPJednostkaWybor::TPJednostkaWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : IPanelWyboruBezKodu1(parent, id, pos, size, style)
{
    keyField = "ID_KLIENT";
    SetCaption(_("Jednostka"));
}

long TPJednostkaWybor::GetGroupId() const
{
    return query.GetFieldLongOrZero("ID_KATEGORIA");
}

void TPJednostkaWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id);
}

void TPJednostkaWybor::BuildDisplayText()
{
    companyDataId = query.GetFieldLongOrZero("ID_DANE");
    TEngineQuery company;
    if (!company.Execute(FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", companyDataId), true,
                         false))
        return;
    displayText =
        company.GetField("NAZWA1") + " " + company.GetField("NAZWA2") + " " + company.GetField("NAZWA3");
    valueLabel->SetLabelText(displayText);
    secondLabel->SetLabelText(company.GetField("A_MIEJSCOWOSC") + ", " + company.GetField("A_ULICA"));
}

TFAuiWybor* TPJednostkaWybor::MakeChooser()
{
    return new TFListaJednostekDlg(this);
}

void TPJednostkaWybor::Choose(TFXmlWybor*)
{
    // The dialog is owned here, so each of the early returns below destroys it.
    std::unique_ptr<TFAuiWybor> chooser(MakeChooser());
    if (!chooser->LoadList())
        return;
    if (chooser->ShowModal() != wxID_OK)
        return;
    // 0 means that no row was selected; the present unit then stays.
    if (const long id = chooser->GetSelectedRow())
        SetValue(id);
}
} // namespace szk
