#include "forms/TPWychOsoba.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char* const kGroups[] = {"Dane", "Telefony", "Adres zameldowania", "Adres korespondencyjny/czasowy"};
const int kRows[] = {4, 2, 3, 3};
} // namespace SZK_LOCAL
} // namespace

TPWychOsoba::TPWychOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPOsoba(parent, id, pos, size)
{
    using K = Kind;
    using F = Frame;
    // group, row, pair, caption, field, kind, id, width, height, frame, right border
    static const Cell kOwnCells[] = {
        {0, 1, 0, "Imię", "IMIE", K::Text, 0, 150, 0, F::None, false},
        {0, 1, 1, "Imię 2", "IMIE2", K::Text, 0, 150, 0, F::None, false},
        {0, 1, 2, "Nazwisko", "NAZWISKO", K::Text, 0, 150, 0, F::None, false},
        {0, 2, 0, "Pesel", "PESEL", K::Pesel, 2, 110, 0, F::None, false},
        {0, 2, 1, "Płeć", "PLEC", K::Combo, 0, 100, 21, F::None, false},
        {0, 2, 2, "Obywatelstwo", "OBYWATELSTWO", K::Combo, 0, 100, 0, F::None, false},
        {0, 3, 0, "Nazwisko rodowe", "NAZWISKO_RODOWE", K::Text, 0, 150, 0, F::None, false},
        {0, 3, 1, "Imię ojca", "IMIE_OJCA", K::Text, 0, 150, 0, F::None, false},
        {0, 3, 2, "Imię matki", "IMIE_MATKI", K::Text, 0, 150, 0, F::None, false},
        {0, 4, 0, "Data urodzenia", "DATA_URODZENIA", K::Date, 0, 0, 0, F::None, false},
        {0, 4, 1, "Miejsce urodzenia", "MIEJSCE_URODZENIA", K::Text, 0, 150, 0, F::None, false},
        {1, 1, 0, "   Domowy", "TELEFON1", K::Text, 101, 120, 0, F::None, false},
        {1, 1, 1, "Komórkowy", "TELEFON2", K::Masked, 102, 120, 0, F::None, false},
        {1, 1, 2, "                      Inny", "TELEFON3", K::Text, 103, 0, 0, F::None, false},
        {1, 2, 0, "Zgoda na kontakt telefoniczny", "WYS_TELEFON", K::YesNoTyped, 0, 100, 21, F::PhoneConsent,
         false},
        {1, 2, 1, "Zgoda na otrzymywanie SMS", "WYS_SMS", K::YesNoTyped, 0, 100, 21, F::SmsConsent, false},
    };
    static const std::vector<Cell> kCells = WithAddresses(kOwnCells);
    BuildLayout({SZK_LOCAL::kGroups, SZK_LOCAL::kRows, std::size(SZK_LOCAL::kGroups), kCells.data(),
                 kCells.size(), wxSize(), false});
}
} // namespace szk
