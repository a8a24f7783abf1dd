// One frame holding one HTML window with a small page: the yardstick for the
// program's start-up time and memory.
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/wx.h>

class MinimalFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(800, 600));
        auto* html = new wxHtmlWindow(frame);
        html->SetPage("<html><body><h1>Start</h1><p>Strona startowa</p></body></html>");
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalFrameApp);
