#include "people/TFPeselSpecjal.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A new exception's number is checked by the engine's answer to the insert.
const PeselEntryKind PeselException = {
    "PESEL",
    L"Wyjątek dla numeru PESEL",
    L"Opis przypadku",
    L"Istnieje już inny wyjątek numeru PESEL z tą samą wartością",
    L"Wyjątek dla numeru PESEL został dodany",
    L"Wyjątek dla numeru PESEL został zmieniony",
    false,
};
} // namespace SZK_LOCAL
} // namespace

TFPeselSpecjal::TFPeselSpecjal(wxWindow* parent, wxWindowID id)
    : PeselEntryDialog(parent, id, SZK_LOCAL::PeselException)
{
}
} // namespace szk
