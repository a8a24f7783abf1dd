/*
 * Supplies the Kind that turns TFRapHist into the report of issued certificates; the layout, the
 * checks and the command all come from the base class.
 */
#include "reports/statistics/TFRapHistZasw.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wchar_t* const kShown[] = {L"Zwykłe", L"ZUS", L"WKU"};
// Paired with kShown by position and equally long, since the count is taken from kShown.
const wchar_t* const kSent[] = {L"ZWYKLE", L"ZUS", L"WKU"};

const TFRapHist::Kind kCertificates = {
    L"Historia wydanych zaświadczeń",
    "KLIENT*ZASW",
    L"Typ zaświadczenia",
    L"Brak zaznaczenia oznacza wszystkie typy zaświadczeń",
    100,
    kShown,
    kSent,
    static_cast<int>(std::size(kShown)),
    "OPISY_D",
    "OPIS_D",
    L"Dołączyć link do treści zaświadczenia",
};
} // namespace SZK_LOCAL
} // namespace

TFRapHistZasw::TFRapHistZasw(wxWindow* parent) : TFRapHist(parent, SZK_LOCAL::kCertificates) {}
} // namespace szk
