// Page settings of one printout as an engine answer delivers them.
#pragma once
#include <cstdint>
#include <wx/string.h>

class wxPageSetupDialogData;
class wxPrintData;
class wxWindow;

namespace szk
{
class TEngineQuery;

class PrinterSettings
{
public:
    // Margins in millimetres.
    int32_t ML = 0;
    int32_t MG = 0;
    int32_t MP = 0;
    int32_t MD = 0;
    // Page preset 1 to 10; 0: explicit paper PAPX x PAPY.
    int32_t PAPID = 0;
    int32_t PAPX = 0;
    int32_t PAPY = 0;
    // 1 portrait, 2 landscape (explicit paper).
    int32_t PAPORIENT = 0;
    // Paper bin; carried, not applied.
    int32_t PAPPODAJ = 0;
    int32_t ILOSCKOP = 0;
    // Printer name, font size and the lock: carried, not applied.
    wxString DRUKARKA;
    int32_t FONT = 0;
    // Non-zero: the operator may not change or remember the page settings.
    int32_t UST_UZYT_BLOKUJ = 0;
    // True once a non-zero PAPID was read; never reset by a read.
    bool valid = false;

    // A printout's own page: the preset and the margins (millimetres), one
    // copy, not locked.
    static PrinterSettings Page(int preset, int left, int top, int right, int bottom);
    // Fields of a template data answer (WZORZEC DANE); missing ones read as 0.
    void ReadFromAnswer(const TEngineQuery& query);
    // The preset (or the explicit paper), then the record's own margins.
    void Apply(wxPageSetupDialogData& setup, wxPrintData& print, wxWindow* preview = nullptr) const;
};
} // namespace szk
