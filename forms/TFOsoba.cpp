#include "forms/TFOsoba.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char* const kGroups[] = {"Dane", "Telefony", "Adres zameldowania", "Adres korespondencyjny/czasowy"};
const int kRows[] = {9, 2, 3, 3};
} // namespace SZK_LOCAL
} // namespace

TFOsoba::TFOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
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
        {0, 2, 1, "NIP", "NIP", K::Masked, 0, 0, 0, F::None, false},
        {0, 3, 0, "Nazwisko rodowe", "NAZWISKO_RODOWE", K::Text, 0, 150, 0, F::None, false},
        {0, 3, 1, "Imię ojca", "IMIE_OJCA", K::Text, 0, 150, 0, F::None, false},
        {0, 4, 0, "Nazwisko panieńskie", "NAZWISKO_PANIENSKIE", K::Text, 0, 150, 0, F::None, false},
        {0, 4, 1, "Imię matki", "IMIE_MATKI", K::Text, 0, 150, 0, F::None, false},
        {0, 4, 2, "Nazwisko rod. matki", "NAZWISKO_ROD_MATKI", K::Text, 0, 150, 0, F::None, false},
        {0, 5, 0, "Data urodzenia", "DATA_URODZENIA", K::Date, 0, 0, 0, F::None, false},
        {0, 5, 1, "Miejsce urodzenia", "MIEJSCE_URODZENIA", K::Text, 0, 150, 0, F::None, false},
        {0, 5, 2, "Województwo urodzenia", "WOJ_URODZENIA", K::Combo, 0, 150, 0, F::None, false},
        {0, 6, 0, "Nr dowodu os.", "DOWOD_OSOBISTY", K::Masked, 3, 0, 0, F::None, false},
        {0, 6, 1, "Wystawił", "DOWOD_OSOB_WYSTAWIL", K::Text, 0, 150, 0, F::None, false},
        {0, 6, 2, "Data wystawienia", "DOWOD_OSOB_DATA_WYST", K::Date, 0, 0, 0, F::None, false},
        {0, 7, 0, "Inny dokument", "INNY_DOKUMENT_TYP", K::Combo, 100, 150, 0, F::None, false},
        {0, 7, 1, "Nr innego dok.", "INNY_DOKUMENT", K::Masked, 0, 0, 0, F::None, false},
        {0, 7, 2, "Data wystawienia", "INNY_DOK_DATA_WYST", K::Date, 0, 0, 0, F::None, false},
        {0, 8, 0, "Stan cywilny", "STAN_CYWILNY", K::Combo, 0, 150, 0, F::None, false},
        {0, 8, 1, "Płeć", "PLEC", K::Combo, 0, 100, 21, F::None, false},
        {0, 8, 2, "Obywatelstwo", "OBYWATELSTWO", K::Combo, 4, 150, 21, F::Citizenship, false},
        {0, 9, 2, "Data przekr.granicy", "DATA_PRZEKR_GRANICY", K::Date, 0, 0, 0, F::None, false},
        {1, 1, 0, "   Domowy", "TELEFON1", K::Text, 101, 120, 0, F::None, false},
        {1, 1, 1, "Komórkowy", "TELEFON2", K::Masked, 102, 120, 0, F::None, false},
        {1, 1, 2, "                      Inny", "TELEFON3", K::Text, 103, 0, 0, F::None, false},
        {1, 2, 0, "Zgoda na kontakt telefoniczny", "WYS_TELEFON", K::YesNo, 0, 100, 21, F::PhoneConsent,
         false},
        {1, 2, 1, "Zgoda na otrzymywanie SMS", "WYS_SMS", K::YesNo, 0, 100, 21, F::SmsConsent, false},
    };
    static const std::vector<Cell> kCells = WithAddresses(kOwnCells);
    BuildLayout({SZK_LOCAL::kGroups, SZK_LOCAL::kRows, std::size(SZK_LOCAL::kGroups), kCells.data(),
                 kCells.size(), wxSize(200, 25), true});
}
} // namespace szk
