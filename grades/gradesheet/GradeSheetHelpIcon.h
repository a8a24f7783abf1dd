// The grade-sheet dialog's help icon, built from PNG bytes held in the
// program (not a file of the pictures folder).
#pragma once

class wxBitmap;

namespace szk
{
wxBitmap GradeSheetHelpIcon();
} // namespace szk
