/*
 * Draws the rows of a shared model as a virtual report list with a check box image for each row. A
 * press on the box or the space key goes to ToggleByUser, which changes the model and then sends
 * the checked or unchecked event. The model's report comes back through OnModelChanged, which
 * repaints the rows. The model holds a single listener, so a second view on it would take the
 * reports away from the first.
 */
#include "controls/TCheckListView.h"
#include <wx/dcmemory.h>
#include <wx/module.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Images: unchecked, checked, then both greyed.
enum BoxImage
{
    BoxClear,
    BoxChecked,
    BoxClearDisabled,
    BoxCheckedDisabled,
};

wxBitmap DrawBox(wxWindow* window, const wxSize& size, int flags)
{
    // The bitmap is 4 wider than the box, which is drawn at 2, leaving a gap of 2 on either side.
    wxBitmap bitmap(size.x + 4, size.y);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(window->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(wxPoint(2, 0), size), flags);
    // The bitmap must be released from the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
// The four boxes, drawn once for all lists and freed at the program's end.
class CheckBoxImages : public wxModule
{
public:
    // The first list to ask settles the box size and background for the later ones.
    static wxImageList* Get(wxWindow* window)
    {
        if (!images)
        {
            const wxSize box = wxRendererNative::Get().GetCheckBoxSize(window);
            images = new wxImageList(box.x + 4, box.y, false, 4);
            // The order must be that of BoxImage, whose values are the indexes into this list.
            for (int flags : {0, int(wxCONTROL_CHECKED), int(wxCONTROL_DISABLED),
                              int(wxCONTROL_CHECKED | wxCONTROL_DISABLED)})
                images->Add(DrawBox(window, box, flags));
        }
        return images;
    }
    bool OnInit() override { return true; }
    void OnExit() override
    {
        delete images;
        images = nullptr;
    }

private:
    static inline wxImageList* images = nullptr;
    wxDECLARE_DYNAMIC_CLASS(CheckBoxImages);
};
wxIMPLEMENT_DYNAMIC_CLASS(CheckBoxImages, wxModule);
} // namespace SZK_LOCAL
} // namespace

TCheckListView::TCheckListView(wxWindow* parent, std::shared_ptr<TCheckListModel> listModel, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, (style & ~wxLC_MASK_TYPE) | wxLC_REPORT | wxLC_VIRTUAL),
      model(std::move(listModel))
{
    boxes = SZK_LOCAL::CheckBoxImages::Get(this);
    // SetImageList leaves the images with their owner, so closing one list does not free them for
    // the others.
    SetImageList(boxes, wxIMAGE_LIST_SMALL);
    disabledAttr.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

    SetItemCount(model->GetCount());
    model->SetListener([this](long first, long last) { OnModelChanged(first, last); });
    wxWindow* rows = GetRowsWindow();
    rows->Bind(wxEVT_LEFT_DOWN, &TCheckListView::OnLeftDown, this);
    // A quick second press arrives as a double click; without this it would not toggle the box.
    rows->Bind(wxEVT_LEFT_DCLICK, &TCheckListView::OnLeftDown, this);
    rows->Bind(wxEVT_KEY_DOWN, &TCheckListView::OnKeyDown, this);
}

wxWindow* TCheckListView::GetRowsWindow() const
{
    // The generic list draws its rows in an inner window, made first.
    for (wxWindow* child : GetChildren())
        if (child->GetClassInfo()->GetClassName() == wxString("wxListMainWindow"))
            return child;
    return GetChildren().empty() ? const_cast<TCheckListView*>(this) : GetChildren().front();
}

TCheckListView::~TCheckListView()
{
    // The listener holds a pointer to this view, and the shared model may outlive it.
    model->SetListener(nullptr);
}

bool TCheckListView::ToggleByUser(long item)
{
    if (item < 0 || item >= model->GetCount() || !model->IsEnabled(item))
        return false;
    const bool checked = !model->IsChecked(item);
    // The model changes before the event is sent, so a handler reads the new mark.
    model->Check(item, checked);
    wxListEvent event(checked ? wxEVT_LIST_ITEM_CHECKED : wxEVT_LIST_ITEM_UNCHECKED, GetId());
    event.SetEventObject(this);
    event.m_itemIndex = item;
    ProcessWindowEvent(event);
    return true;
}

wxString TCheckListView::OnGetItemText(long item, long column) const
{
    return model->GetText(item, int(column));
}

int TCheckListView::OnGetItemImage(long item) const
{
    const int image = model->IsChecked(item) ? SZK_LOCAL::BoxChecked : SZK_LOCAL::BoxClear;
    // The greyed images follow two places after the plain ones: checked, 1, becomes 3.
    return model->IsEnabled(item) ? image : image + SZK_LOCAL::BoxClearDisabled;
}

wxItemAttr* TCheckListView::OnGetItemAttr(long item) const
{
    return model->IsEnabled(item) ? nullptr : &disabledAttr;
}

void TCheckListView::OnModelChanged(long first, long last)
{
    // After a change of count the given range no longer tells all that must be redrawn.
    if (GetItemCount() != model->GetCount())
    {
        SetItemCount(model->GetCount());
        Refresh();
        return;
    }
    // RefreshItems includes its last row, so the range 2 to 5 refreshes rows 2 to 4.
    if (first < last)
        RefreshItems(first, last - 1);
}

void TCheckListView::OnLeftDown(wxMouseEvent& event)
{
    // The list still gets the press, to move the focus and selection.
    event.Skip();
    int flags = 0;
    const long item = HitTest(event.GetPosition(), flags);
    wxRect rect;
    if (item < 0 || !GetItemRect(item, rect))
        return;
    // Measured from the row's left edge: with images 20 wide, an offset of 19 toggles and 20 does
    // not.
    if (event.GetPosition().x - rect.x < boxes->GetSize().x)
        ToggleByUser(item);
}

void TCheckListView::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (item < 0)
        item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // With neither a focused nor a selected row the item is -1, which ToggleByUser turns down.
    ToggleByUser(item);
}
} // namespace szk
