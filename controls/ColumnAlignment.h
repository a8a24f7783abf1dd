// Alignment of a list or grid column by its answer type code: integer codes
// centred, decimal codes to the right, text to the left.
#pragma once

namespace szk
{
int ColumnAlignment(long typeCode, int left, int centre, int right);
} // namespace szk
