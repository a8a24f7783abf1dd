// Finds what a shown window cuts: captions narrower than their text, choice
// lists narrower than their widest item, controls reaching past their parent.
#pragma once
#include <string>
#include <vector>
#include <wx/string.h>

class wxWindow;

namespace szk::test
{
// One line per cut control of the window and its children ("text 'K...'",
// "choice 'Płeć' ...", ...); empty when everything is shown whole.
std::vector<std::string> CutTexts(wxWindow* window);
// One line per drop-down of the window and its children kept lower than the
// toolkit draws its text ("drop-down 'Sprawowanie' (21 < 34)"); empty when
// every one is shown whole.
std::vector<std::string> LowDropDowns(wxWindow* window);
} // namespace szk::test
