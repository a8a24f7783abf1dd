/*
 * Supplies the common entry dialog with the parameter group and texts of a group of types, without
 * a group choice; loading, checking and saving stay in the base class.
 */
#include "finance/costtypes/TFDokKosztGrupaTyp.h"

#include "finance/costtypes/CostTypeLists.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The base class keeps a reference to this constant, so it must not become a local or temporary
// object.
const CostTypeEntryKind Kind = {CostTypeGroupGroupName,
                                L"Grupa typów dokumentu kosztowego",
                                L"Nazwa grupy",
                                L"Podaj nazwę grupy typów dokumentu kosztowego",
                                L"Podana grupa jest już zdefiniowana",
                                L"Definicja grupy typów dokumentu kosztowego została dodana",
                                L"Definicja grupy typów została zmieniona",
                                false};
} // namespace SZK_LOCAL
} // namespace

TFDokKosztGrupaTyp::TFDokKosztGrupaTyp(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                       const wxSize& size, long style)
    : TCostTypeEntryDialog(parent, id, SZK_LOCAL::Kind, pos, size, style)
{
}
} // namespace szk
