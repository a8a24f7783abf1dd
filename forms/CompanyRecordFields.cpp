/*
 * Fills the read-only texts of a company record from single-record queries and lets the user pick
 * a governing body from a list. The two Show functions write to the field only after a successful
 * read, so on failure it keeps its old text.
 */
#include "forms/CompanyRecordFields.h"
#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

#include <wx/textctrl.h>

namespace szk
{
bool ShowBranchPath(long elementId, wxTextCtrl* field)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", elementId), true, false))
        return false;
    field->SetValue(query.GetField("SCIEZKA"));
    return true;
}

bool ShowGoverningBody(long companyDataId, wxTextCtrl* field)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", companyDataId), true, false))
        return false;
    // A SKROT of "SP1" and a NAZWA1 of "Szkoła" give "(SP1) Szkoła".
    field->SetValue(wxString::Format("(%s) %s", query.GetField("SKROT"), query.GetField("NAZWA1")));
    return true;
}

// Returns 0 both when the list could not be loaded and when the user cancelled, so a caller should
// treat 0 as no new choice.
long ChooseGoverningBody(wxWindow* parent, int companyKind)
{
    TFXmlWybor chooser(parent);
    chooser.SetColumns("SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA");
    chooser.SetColumnWidths("NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150");
    if (!chooser.LoadList(FormatCommand("<DANE_FIRMA_LISTA STATUS=\"%d\" TYP=\"%d\"/>", 1, companyKind),
                          "ID_DANE_FIRMA"))
        return 0;
    return chooser.ShowModal() == wxID_OK ? chooser.GetSelectedRow() : 0;
}
} // namespace szk
