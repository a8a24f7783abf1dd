// Lines of payment files in their four layouts:
//   0 "Opis#Kwota#Data"
//   1 "PESEL;Opis;Data;Kwota"
//   2 "PESEL;Data;Kwota;Data;Kwota;..."
//   3 "IMIE;NAZWISKO;Data;Kwota;Data;Kwota;..."
// Fields of the ";" layouts may be quoted ("" inside is a quote); empty
// fields at the end of a line are left out. Days are "dd-mm-yyyy" or
// "yyyy-mm-dd" (with "-", "." or "/"), amounts as ParseMoney reads them and
// above zero.
#pragma once
#include "core/Money.h"

#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{
struct LinePayment
{
    std::string day; // "YYYY-MM-DD"
    Grosze amount = 0;
};

struct PaymentLine
{
    std::vector<LinePayment> payments;
    std::string description; // the description of layouts 0 and 1
    std::string error;       // why the line is malformed; empty when sound
};

inline constexpr int kPaymentLineFormats = 4;

PaymentLine ParsePaymentLine(int format, std::string_view line);
} // namespace szk::engine
