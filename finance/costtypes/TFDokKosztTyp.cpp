/*
 * Supplies the common entry dialog with the parameter group and texts of a type, and fills its
 * group choice. The groups come from the caller, which has to set them before the dialog is loaded
 * or shown.
 */
#include "finance/costtypes/TFDokKosztTyp.h"

#include "controls/wxXmlComboBox.h"
#include "finance/costtypes/CostTypeLists.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The last value makes the base class create the group combo, which SetGroupList uses without a
// null test.
const CostTypeEntryKind Kind = {CostTypeGroupName,
                                L"Typ dokumentu kosztowego",
                                L"Typ dokumentu",
                                L"Podaj nazwę typu dokumentu kosztowego",
                                L"Podany typ jest już zdefiniowany",
                                L"Typ dokumentu kosztowego został dodany",
                                L"Typ dokumentu kosztowego został zmieniony",
                                true};
} // namespace SZK_LOCAL
} // namespace

TFDokKosztTyp::TFDokKosztTyp(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : TCostTypeEntryDialog(parent, id, SZK_LOCAL::Kind, pos, size, style)
{
}

// Call this before Load: it clears the selection, so a later call would drop the group read with
// the record.
void TFDokKosztTyp::SetGroupList(const wxArrayString& groups)
{
    groupItems = groups;
    GetGroupChoice()->SetIdList(groupItems);
    GetGroupChoice()->SetSelection(wxNOT_FOUND);
}
} // namespace szk
