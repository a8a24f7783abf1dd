// The print data and page set-up that every report shares: the printer,
// paper and orientation chosen last. Made on first use.
#pragma once

class wxPrintData;
class wxPageSetupDialogData;

namespace szk
{
class ReportPrintSettings
{
public:
    static wxPrintData& GetPrintData();
    // The print data copied into the page set-up first.
    static wxPageSetupDialogData& GetPageSetupData();
    static void SetPrintData(const wxPrintData& data);
    static void SetPageSetupData(const wxPageSetupDialogData& data);
    // Back to the toolkit's defaults (a new document without a page set-up).
    static void Reset();
};
} // namespace szk
