#include "controls/LongChoice.h"
#include "controls/ChoiceFirstPopup.h"
#include "controls/WindowHelpers.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <map>
#include <wx/choice.h>
#include <wx/font.h>

namespace szk
{
wxChoice* NewLongChoice(wxWindow* parent, wxWindowID id, int width, const wxArrayString& items,
                        bool whenOpened)
{
    // Made empty: its height is asked of the toolkit without the items.
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1));
    // The shown item alone sizes the box (the toolkit otherwise measures every
    // row of the list for each size it is asked).
    if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(choice->GetHandle())); view && GTK_IS_CELL_VIEW(view))
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(view), FALSE);
    // The same lists come back at every opening of their window: measured once
    // per font.
    static std::map<wxString, int> measured;
    const wxString key = choice->GetFont().GetNativeFontInfoDesc() + '\n' + wxJoin(items, '\n');
    auto [at, added] = measured.try_emplace(key, 0);
    if (added)
        at->second = WidestTextWidth(choice, items);
    const int widest = at->second;
    const wxSize height = choice->GetBestSize();
    choice->SetMinSize(wxSize(std::max(width, choice->GetSizeFromTextSize(widest).x), height.y));
    if (!whenOpened)
        choice->Append(items);
    else
        CallBeforeFirstPopup(choice,
                             [choice, items]
                             {
                                 choice->Append(items);
                                 if (choice->GetSelection() == wxNOT_FOUND && !items.empty())
                                     choice->SetSelection(0);
                             });
    return choice;
}
} // namespace szk
