/*
 * Turns numeric template codes into text keys and tests templates against a list of categories.
 * The two functions are independent and keep no state: PrintTemplateKey searches a constant table,
 * and TemplateMatchesCategory compares the two texts it is given.
 */
#include "core/PrintTemplateKey.h"
#include "core/TextHelpers.h"
#include <wx/arrstr.h>

namespace szk
{
namespace
{
struct PrintTemplateKeyRow
{
    int code;
    const char* key;
};

// The codes have gaps (11 to 15, 25, 27), so rows are found by their code and not by their
// position.
const PrintTemplateKeyRow PrintTemplateKeys[] = {
    {2, "p.uczen.zasw"},
    {3, "p.uczen.zasw.zus"},
    {4, "p.uczen.zasw.wku"},
    {5, "p.uczen.potw_wplaty"},
    {6, "p.uczen.potw_wyplaty"},
    {7, "p.uczen.przegl.platn"},
    {8, "p.uczen.koperta.c6"},
    {9, "p.uczen.koperta.c65"},
    {10, "p.uczen.koperta.a4"},
    {16, "l.oper"},
    {17, "l.oper.okres"},
    {18, "l.oper.wpłata"},
    {19, "l.oper.wpłata.przelew"},
    {20, "l.oper.okres.wpłata"},
    {21, "l.oper.okres.wpłata.przelew"},
    {22, "l.oper.wypłata"},
    {23, "l.oper.okres.wypłata"},
    {24, "p.raport.zov_marketingowe"},
    {26, "rap.kasowy"},
    {28, "ekran.powitalny"},
    {29, "u.uczen"},
    {30, "u.grupa"},
    {31, "u.nauczyciel"},
    {32, "u.operator"},
    {33, "u.pracodawca"},
    {34, "u.raport"},
    {35, "u.kasa"},
    {36, "u.nauczanie"},
    {37, "u.swiadectwa"},
    {38, "u.arkusz_ocen"},
    {39, "u.mieszkaniec"},
    {40, "s.uczen"},
    {41, "s.grupa"},
    {42, "t.dane_maszynowe"},
};
} // namespace

wxString PrintTemplateKey(int code)
{
    // A code without a row, such as 11, ends in the empty string. Keys are decoded as UTF-8
    // because some, like that of code 18, hold Polish letters.
    for (const auto& row : PrintTemplateKeys)
        if (row.code == code)
            return wxString::FromUTF8(row.key);
    return wxEmptyString;
}

bool TemplateMatchesCategory(const wxString& categories, const wxString& path)
{
    // An empty text on either side means no restriction, so the template matches.
    if (categories.empty() || path.empty())
        return true;
    // One item found in path is enough. The '\0' turns off wxSplit's escape character, so a
    // backslash before a comma does not join two items.
    for (const wxString& item : wxSplit(categories, ',', '\0'))
        if (CommaListContains(path, item))
            return true;
    return false;
}
} // namespace szk
