// A notebook page that keeps its own report: another page's text goes
// elsewhere, so that its caption and its SIO file follow the report; it has
// no copy for the back tool and no word or line to select.
#pragma once
#include "lists/AuiWindow.h"

namespace szk
{
class KeptReportPage : public AuiWindow
{
public:
    bool SetHtml(const wxString&) override { return false; }
    void RememberPage() override {}
    void ForgetPage() override {}
    void RestorePage() override {}
    void SelectWord() override {}
    void SelectLine() override {}
    TMainFrame* GetOwnerFrame() override { return owner; }
    void SetOwnerFrame(TMainFrame* frame) override { owner = frame; }

protected:
    ~KeptReportPage() = default;

private:
    TMainFrame* owner = nullptr;
};
} // namespace szk
