// Control bar of the preview frame: picture buttons and a zoom choice.
#pragma once
#include <wx/prntbase.h>

namespace szk
{
class MyPreviewControlBar : public wxPreviewControlBar
{
public:
    MyPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL, const wxString& name = wxT("panel"));

    void CreateButtons() override;
    wxChoice* GetZoomChoice() const { return m_zoomControl; }
};
} // namespace szk
