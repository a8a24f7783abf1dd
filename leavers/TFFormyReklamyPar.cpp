/*
 * Edits one item of a marketing information type. The type comes from SetType, and for an existing
 * item Load reads it again from the record along with the other fields. Save sends a new or an
 * edit command depending on itemId, and the base dialog ends the window.
 */
#include "leavers/TFFormyReklamyPar.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFFormyReklamyPar::TFFormyReklamyPar(wxWindow* parent)
    : MarketingItemDialog(parent, _("Informacja marketingowa"))
{
    // The 57 underscores are a placeholder until SetType puts the type's text there.
    typeLine = new wxStaticText(this, wxID_ANY, wxString('_', 57));
    typeLine->SetForegroundColour(wxColour(204, 50, 50));
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    description->SetMaxLength(100);
    restricted = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    LayOutRows({{L"Typ informacji", typeLine},
                {L"Opis", description},
                {L"Ograniczony widok statystyk", restricted}});
    KeepControlValuesAsRead(this);
}

// A new item needs this call, as otherwise typeId stays 0 and is saved so. Load doesn't touch the
// label, so the type's text comes from here for an existing item too.
void TFFormyReklamyPar::SetType(long id, const wxString& text)
{
    typeId = id;
    typeLine->SetLabel(text);
    Fit();
}

bool TFFormyReklamyPar::Load(long id)
{
    itemId = id;
    TEngineQuery q;
    if (!q.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    // Not shown to the user, but kept so that Save can send the item's place in the order back
    // unchanged.
    ownOrder = q.GetFieldLongOrZero("ID_WLASNE");
    description->ChangeValue(q.GetField("WARTOSC_TEKST"));
    typeId = q.GetFieldLongOrZero("WARTOSC_INT");
    restricted->SetValue(q.GetFieldLongOrZero("OPCJE") != 0);
    changeNumber = q.GetField("ZMIANA_NR");
    return true;
}

bool TFFormyReklamyPar::Save()
{
    if (description->GetValue().empty())
    {
        description->SetFocus();
        wxMessageBox(_("Podaj opis"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    const int flag = restricted->GetValue() ? 1 : 0;
    const wxString command =
        itemId != 0
            ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"FORMA_REKLAM\" "
                            "ID_WLASNE=\"%ld\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" WARTOSC_INT=\"%ld\" "
                            "OPCJE=\"%d\"/>",
                            itemId, changeNumber, ownOrder, description->GetValue(), typeId, flag)
            : FormatCommand("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" "
                            "WARTOSC_INT=\"%ld\" OPCJE=\"%d\"/>",
                            description->GetValue(), typeId, flag);
    // The lambda lets the helper read the item again; Load then replaces the typed values and
    // takes the record's current changeNumber.
    if (!SaveOrOfferReload(this, command, [this] { return Load(itemId); }))
        return false;
    EndSaved(itemId != 0);
    return true;
}
} // namespace szk
