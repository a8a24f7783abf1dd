/*
 * Turns a preset number or an explicit size into paper, orientation, margins and copy count on the
 * wx page set-up and print data. One constant table holds the presets: PagePresetByName finds a
 * row's number from its name, and ApplyPageFormat finds the row again from that number. Explicit
 * sizes bypass the table and take fixed margins.
 */
#include "core/PrinterPresets.h"
#include <iterator>
#include <wx/cmndata.h>
#include <wx/window.h>

namespace szk
{
namespace
{
struct PrinterPresetsRow
{
    int preset;
    const char* name;
    wxPaperSize paper; // wxPAPER_NONE: the size below on the print data
    int width;         // mm, explicit paper only
    int height;
    wxPrintOrientation orientation;
    int previewWidth;
    int previewHeight;
    int left, top, right, bottom;
};

// Rows are filled by position, so a new one must keep the field order. Explicit sizes are given
// upright even for landscape rows: A6_PZ is 105 x 148 like A6, and only the orientation turns it.
const PrinterPresetsRow PrinterPresetsTable[] = {
    {1, "A6", wxPAPER_NONE, 105, 148, wxPORTRAIT, 400, 480, 5, 5, 10, 25},
    {2, "A5", wxPAPER_A5, 0, 0, wxPORTRAIT, 400, 480, 10, 10, 10, 20},
    {3, "A4", wxPAPER_A4, 0, 0, wxPORTRAIT, 800, 480, 20, 20, 20, 20},
    {4, "A6_PZ", wxPAPER_NONE, 105, 148, wxLANDSCAPE, 480, 400, 5, 5, 10, 25},
    {5, "C6", wxPAPER_NONE, 114, 161, wxLANDSCAPE, 480, 400, 5, 5, 25, 10},
    {6, "C65", wxPAPER_NONE, 114, 224, wxLANDSCAPE, 800, 400, 5, 5, 25, 10},
    {7, "A4_PZ", wxPAPER_A4, 0, 0, wxLANDSCAPE, 800, 480, 20, 20, 20, 20},
    {8, "A5_PZ", wxPAPER_A5, 0, 0, wxLANDSCAPE, 400, 480, 10, 10, 10, 20},
    {9, "A3", wxPAPER_A3, 0, 0, wxPORTRAIT, 800, 480, 20, 20, 20, 20},
    {10, "A3_PZ", wxPAPER_A3, 0, 0, wxLANDSCAPE, 800, 480, 20, 20, 20, 20},
};
} // namespace

void ApplyPageFormat(wxPageSetupDialogData& setup, wxPrintData& print, wxWindow* preview, int preset,
                     int copies)
{
    for (const PrinterPresetsRow& row : PrinterPresetsTable)
    {
        if (row.preset != preset)
            continue;
        if (preview)
            preview->SetSize(wxSize(row.previewWidth, row.previewHeight));
        if (row.paper == wxPAPER_NONE)
        {
            // The explicit size counts only while no standard paper id is set, so an id left from
            // an earlier printout is cleared.
            print.SetPaperId(wxPAPER_NONE);
            print.SetPaperSize(wxSize(row.width, row.height));
        }
        else
        {
            setup.SetPaperId(row.paper);
            print.SetPaperId(row.paper);
        }
        print.SetOrientation(row.orientation);
        setup.SetMarginTopLeft(wxPoint(row.left, row.top));
        setup.SetMarginBottomRight(wxPoint(row.right, row.bottom));
        break;
    }
    print.SetNoCopies(copies);
}

void ApplyCustomPageFormat(wxPageSetupDialogData& setup, wxPrintData& print, wxWindow* preview, int width,
                           int height, int orientation, int copies)
{
    if (preview)
        preview->SetSize(orientation == 1 ? wxSize(400, 480) : wxSize(480, 400));
    print.SetPaperId(wxPAPER_NONE);
    print.SetPaperSize(wxSize(width, height));
    // wxPORTRAIT is 1 and wxLANDSCAPE is 2, so the two documented numbers convert directly.
    print.SetOrientation(static_cast<wxPrintOrientation>(orientation));
    setup.SetMarginTopLeft(wxPoint(5, 5));
    setup.SetMarginBottomRight(wxPoint(5, 5));
    print.SetNoCopies(copies);
}

int PagePresetByName(const wxString& name)
{
    // The comparison is case-sensitive: "A5_PZ" gives 8, "a5_pz" gives 0, a number that matches no
    // row in ApplyPageFormat.
    for (const PrinterPresetsRow& row : PrinterPresetsTable)
        if (name == row.name)
            return row.preset;
    return 0;
}
} // namespace szk
