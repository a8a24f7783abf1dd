/*
 * Maps a type code to one of three caller-given values; unlisted codes, such as 9, give left.
 */
#include "controls/ColumnAlignment.h"

namespace szk
{
int ColumnAlignment(long type, int left, int centre, int right)
{
    if ((type >= 2 && type <= 5) || (type >= 10 && type <= 14) || type == 25)
        return centre;
    if ((type >= 6 && type <= 8) || type == 37)
        return right;
    return left;
}
} // namespace szk
