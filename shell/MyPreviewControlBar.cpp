/*
 * Lays out the preview's control bar as a row of picture buttons taken from a table, with a zoom
 * choice after them when the flags ask for it. The controls carry the toolkit's preview ids and
 * the choice is stored in the base class's m_zoomControl, so the inherited handlers serve them.
 * The constructor makes no controls; CreateButtons has to be called afterwards.
 */
#include "shell/MyPreviewControlBar.h"
#include "core/ProgramIcons.h"
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
// The tooltip is kept untranslated and looked up when the button is made.
struct MyPreviewControlBarButton
{
    int id;
    const wxChar* picture;
    const wxChar* tooltip;
    bool spacerBefore;
};

// The toolkit's own handlers of the control bar answer these ids.
const MyPreviewControlBarButton MyPreviewControlBarButtons[] = {
    {wxID_PREVIEW_CLOSE, wxT("cancel.png"), wxT("Anuluj"), false},
    {wxID_PREVIEW_FIRST, wxT("start.png"), wxT("Pierwsza strona"), true},
    {wxID_PREVIEW_PREVIOUS, wxT("back1.png"), wxT("Poprzednia strona"), false},
    {wxID_PREVIEW_NEXT, wxT("forward.png"), wxT("Następna strona"), false},
    {wxID_PREVIEW_LAST, wxT("finish.png"), wxT("Ostatnia strona"), false},
};

const int MyPreviewControlBarZooms[] = {10, 15, 20, 25, 30, 35, 40,  45,  50,  55,  60, 65,
                                        70, 75, 80, 85, 90, 95, 100, 110, 120, 150, 200};
} // namespace

MyPreviewControlBar::MyPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent,
                                         const wxPoint& pos, const wxSize& size, long style,
                                         const wxString& name)
    : wxPreviewControlBar(preview, buttons, parent, pos, size, style, name)
{
}

void MyPreviewControlBar::CreateButtons()
{
    SetSize(400, 40);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // These buttons are made whatever m_buttonFlags holds; only the zoom choice depends on it.
    for (const auto& entry : MyPreviewControlBarButtons)
    {
        if (entry.spacerBefore)
            row->Add(20, 20);
        auto* button = new wxBitmapButton(
            this, entry.id, LoadProgramIcon(wxString(wxT("pics\\size22\\")) + entry.picture, 22));
        button->SetToolTip(wxGetTranslation(entry.tooltip));
        button->SetSize(button->GetBestSize());
        row->Add(button, 0);
    }
    row->Add(20, 20);
    if (m_buttonFlags & wxPREVIEW_ZOOM)
    {
        wxArrayString zooms;
        // The doubled percent sign prints one, so 75 becomes "75%".
        for (int zoom : MyPreviewControlBarZooms)
            zooms.Add(wxString::Format(wxT("%d%%"), zoom));
        m_zoomControl = new wxChoice(this, wxID_PREVIEW_ZOOM, wxDefaultPosition, wxSize(70, -1), zooms);
        row->Add(m_zoomControl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Needs m_zoomControl in place, as it selects the preview's current zoom there.
        SetZoomControl(m_printPreview->GetZoom());
    }
    SetSizer(row);
    row->Fit(this);
}
} // namespace szk
