// A choice of many items (a list of fields) that the toolkit measures by the
// widest item once, not row by row at every size question and allocation:
// with tens of items the stock choice costs most of its window's opening.
#pragma once
#include <wx/arrstr.h>

class wxChoice;
class wxWindow;

namespace szk
{
// At least width wide and as wide as its widest item. whenOpened: the items
// are put in when the user first opens the list (ChoiceFirstPopup), the
// first chosen then; code choosing a value runs RunFirstPopupFill first.
wxChoice* NewLongChoice(wxWindow* parent, wxWindowID id, int width, const wxArrayString& items,
                        bool whenOpened = false);
} // namespace szk
