/*
 * Drives a grid cell with simulated keyboard input, pumping the event loop between steps so that
 * each one takes effect before the next.
 */
#include "tests/support/GridTyping.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace szk::test
{
namespace
{
void Pump(int ms)
{
    wxStopWatch watch;
    // The body runs at least once, so events are handled even for a wait of 0 ms.
    do
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}
} // namespace

wxString TypeKeysIntoCell(wxGrid* grid, int row, int column, const char* keys)
{
    wxUIActionSimulator sim;
    grid->SetFocus();
    grid->SetGridCursor(row, column);
    Pump(50);
    if (*keys == '\0')
    {
        grid->EnableCellEditControl();
        Pump(200);
    }
    else
        sim.Text(keys);
    Pump(200);
    sim.Char(WXK_RETURN);
    Pump(200);
    // An editor still open after Return is closed here, so that its value reaches the cell before
    // the cell is read.
    if (grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();
    return grid->GetCellValue(row, column);
}
} // namespace szk::test
