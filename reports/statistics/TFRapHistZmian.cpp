/*
 * Supplies the Kind that turns TFRapHist into the report of admissions and status changes, while
 * the base class does all the work.
 */
#include "reports/statistics/TFRapHistZmian.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The kinds of operation, each sent as it is shown.
const wchar_t* const kKinds[] = {
    L"Przyjęcie - status początkowy: AKTYWNY",
    L"Zmiana statusu: AKTYWNY",
    L"Zmiana statusu: USUNIĘTY",
    L"Zmiana statusu: ZABLOKOWANY",
    L"Zmiana statusu: SKREŚLONY",
    L"Zmiana statusu: WYDALONY",
    L"Zmiana statusu: ZREZYGNOWAŁ",
    L"Zmiana statusu: ABSOLWENT",
    L"Zmiana statusu: ZAKOŃCZYŁ_NAUKĘ",
    L"Zmiana statusu: URLOP",
    L"Zmiana statusu: KANDYDAT",
    L"Zmiana statusu: KANDYDAT ZREZYGNOWAŁ",
};

// kKinds serves as both the shown and the sent list, so rewording a label also changes the
// command. The closing nullptr leaves out the link box and with it NR_SZABLONU.
const TFRapHist::Kind kChanges = {
    L"Historia zmian",
    "KLIENT",
    L"Rodzaj operacji",
    L"Brak zaznaczenia oznacza wszystkie typy operacji, również nie wymienione na liście.",
    200,
    kKinds,
    kKinds,
    static_cast<int>(std::size(kKinds)),
    "OPISY",
    "OPIS",
    nullptr,
};
} // namespace SZK_LOCAL
} // namespace

TFRapHistZmian::TFRapHistZmian(wxWindow* parent) : TFRapHist(parent, SZK_LOCAL::kChanges) {}
} // namespace szk
