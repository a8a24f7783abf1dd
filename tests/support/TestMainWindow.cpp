#include "tests/support/TestMainWindow.h"
#include "shell/TMainFrame.h"
#include <wx/app.h>

namespace szk::test
{
void CloseTestMainWindow(TMainFrame* main)
{
    main->SetCloseMode(2);
    main->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace szk::test
