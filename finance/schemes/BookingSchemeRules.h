// Rules of the accounting-scheme editor: the account constants of a
// position, the counter kinds, the working lists with their moves and
// one-link-per-group check, and the scheme's save command.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
// "USTAW_WN" -1, "USTAW_MA" -2, "KN_KASY" -3, "KN_ROZL" -4 (case matters);
// otherwise the leading decimal number, 0 when none.
long AccountCodeValue(const wxString& text);
// The constant's name of a text reading -1 to -4; any other text unchanged.
wxString AccountCodeName(const wxString& text);
// "KP" for 3, "KW" for 4 (empty is 0); any other text unchanged.
wxString CounterKindName(const wxString& text);
// The four constants in the order the position dialog offers them.
const wxArrayString& AccountConstants();

struct TSchemePosition
{
    long account = 0; // RACHUNEK; -1 to -4 the constants
    wxString konto, uwaga, tresc, kwota, strona, opis, wsp;
};

// A counter link (target the counter, kind its TYP text) or a cash-desk
// link (target the desk's ID_STAN, kind unused) of one group.
struct TSchemeLink
{
    long group = 0;
    wxString groupPath;
    long target = 0;
    wxString description;
    wxString kind;
};

// Swaps the row with its neighbour above (up) or below; the row's new index,
// or the same index when it is already first or last (or out of range).
template <typename T> long MoveRow(std::vector<T>& rows, long index, bool up)
{
    const long count = long(rows.size());
    if (index < 0 || index >= count)
        return index;
    const long other = up ? index - 1 : index + 1;
    if (other < 0 || other >= count)
        return index;
    std::swap(rows[size_t(index)], rows[size_t(other)]);
    return other;
}

// Whether another link than the one at skipIndex (-1 while adding) already
// names the group.
bool GroupAlreadyLinked(const std::vector<TSchemeLink>& links, long group, long skipIndex);

// The whole save: SZABLON_NOWY for id 0, else SZABLON_EDYTUJ with the change
// counter read, the positions numbered 1, 2, 3 ... in list order, then the
// counter and cash-desk links.
wxString BuildSchemeSaveCommand(long id, const wxString& changeCounter, const wxString& name,
                                const wxString& description, const std::vector<TSchemePosition>& positions,
                                const std::vector<TSchemeLink>& counters,
                                const std::vector<TSchemeLink>& desks);
// The delete of a scheme.
wxString BuildSchemeDeleteCommand(long id);
} // namespace szk
