/*
 * Sets up the shared PESEL entry dialog for the black list by handing the base class a constant
 * set of names and messages; the behaviour is inherited.
 */
#include "forms/TFCzarnaListaPoz.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const PeselEntryKind BlackListEntry = {
    "CZARNA_LST",
    L"Czarna lista - pozycja",
    L"Nazwisko i imię",
    L"Istnieje już inna pozycja czarnej listy z tym samym numerem Pesel",
    L"Pozycja czarnej listy została dodana",
    L"Pozycja czarnej listy została zmieniona",
    true,
};
} // namespace SZK_LOCAL
} // namespace

TFCzarnaListaPoz::TFCzarnaListaPoz(wxWindow* parent, wxWindowID id)
    : PeselEntryDialog(parent, id, SZK_LOCAL::BlackListEntry)
{
}
} // namespace szk
