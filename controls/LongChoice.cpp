#include "controls/LongChoice.h"
#include "controls/ChoiceFirstPopup.h"
#include "controls/MeasuredCaption.h"
#include "controls/WindowHelpers.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/choice.h>

namespace szk
{
wxChoice* NewLongChoice(wxWindow* parent, wxWindowID id, int width, const wxArrayString& items,
                        bool whenOpened)
{
    // The same lists come back at every opening of their window: their least
    // size is measured once (and kept between runs).
    const wxString kind = wxString::Format("long choice %d\n", width) + wxJoin(items, '\n');
    const wxSize known = MeasuredControlSize(parent, kind);
    // Made empty: its height is asked of the toolkit without the items.
    auto* choice =
        new wxChoice(parent, id, wxDefaultPosition, known != wxDefaultSize ? known : wxSize(width, -1));
    // The shown item alone sizes the box (the toolkit otherwise measures every
    // row of the list for each size it is asked).
    if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(choice->GetHandle())); view && GTK_IS_CELL_VIEW(view))
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(view), FALSE);
    if (known != wxDefaultSize)
        choice->SetMinSize(known);
    else
    {
        const int widest = WidestTextWidth(choice, items);
        const wxSize height = choice->GetBestSize();
        choice->SetMinSize(wxSize(std::max(width, choice->GetSizeFromTextSize(widest).x), height.y));
        KeepMeasuredControlSize(parent, kind, choice);
    }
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
