/*
 * Fills a record of page settings, from arguments or from an engine answer, and carries it over to
 * the wx print data. Apply leaves paper, orientation and copies to the preset functions, then puts
 * the record's margins over theirs.
 */
#include "core/PrinterSettings.h"
#include "core/PrinterPresets.h"
#include "core/TEngineQuery.h"
#include <wx/cmndata.h>

namespace szk
{
PrinterSettings PrinterSettings::Page(int preset, int left, int top, int right, int bottom)
{
    PrinterSettings s;
    s.ML = left;
    s.MG = top;
    s.MP = right;
    s.MD = bottom;
    s.PAPID = preset;
    s.ILOSCKOP = 1;
    s.UST_UZYT_BLOKUJ = 0;
    s.valid = true;
    return s;
}

void PrinterSettings::ReadFromAnswer(const TEngineQuery& query)
{
    ML = query.GetFieldLongOrZero("ML");
    MP = query.GetFieldLongOrZero("MP");
    MG = query.GetFieldLongOrZero("MG");
    MD = query.GetFieldLongOrZero("MD");
    PAPID = query.GetFieldLongOrZero("PAPID");
    PAPX = query.GetFieldLongOrZero("PAPX");
    PAPY = query.GetFieldLongOrZero("PAPY");
    PAPORIENT = query.GetFieldLongOrZero("PAPORIENT");
    PAPPODAJ = query.GetFieldLongOrZero("PAPPODAJ");
    ILOSCKOP = query.GetFieldLongOrZero("ILOSCKOP");
    DRUKARKA = query.GetField("DRUKARKA");
    FONT = query.GetFieldLongOrZero("FONT");
    UST_UZYT_BLOKUJ = query.GetFieldLongOrZero("UST_UZYT_BLOKUJ");
    // A fresh record read with PAPID 0 stays not valid, although Apply can still use its PAPX and
    // PAPY.
    if (PAPID != 0)
        valid = true;
}

void PrinterSettings::Apply(wxPageSetupDialogData& setup, wxPrintData& print, wxWindow* preview) const
{
    if (PAPID != 0)
        ApplyPageFormat(setup, print, preview, PAPID, ILOSCKOP);
    else
        ApplyCustomPageFormat(setup, print, preview, PAPX, PAPY, PAPORIENT, ILOSCKOP);
    // Must follow the calls above, which set margins of their own: preset 3 would otherwise leave
    // 20 on every side.
    setup.SetMarginTopLeft(wxPoint(ML, MG));
    setup.SetMarginBottomRight(wxPoint(MP, MD));
}
} // namespace szk
