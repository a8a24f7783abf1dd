/*
 * Keeps one print data object and one page set-up object for the whole program, made together by
 * the first Get call or Reset; the setters copy into existing objects and do nothing while there
 * are none.
 */
#include "reports/ReportPrintSettings.h"
#include <memory>
#include <wx/cmndata.h>

namespace szk
{
namespace
{
struct Shared
{
    std::unique_ptr<wxPrintData> print;
    std::unique_ptr<wxPageSetupDialogData> setup;

    void Make()
    {
        if (!print)
            print = std::make_unique<wxPrintData>();
        if (!setup)
            setup = std::make_unique<wxPageSetupDialogData>(*print);
    }
};

Shared& Settings()
{
    static Shared shared;
    return shared;
}
} // namespace

wxPrintData& ReportPrintSettings::GetPrintData()
{
    Settings().Make();
    return *Settings().print;
}

wxPageSetupDialogData& ReportPrintSettings::GetPageSetupData()
{
    Settings().Make();
    Settings().setup->SetPrintData(*Settings().print);
    return *Settings().setup;
}

void ReportPrintSettings::SetPrintData(const wxPrintData& data)
{
    if (Settings().print)
        *Settings().print = data;
}

void ReportPrintSettings::SetPageSetupData(const wxPageSetupDialogData& data)
{
    if (Settings().setup)
        *Settings().setup = data;
}

void ReportPrintSettings::Reset()
{
    // Destroys both objects, so references obtained earlier from the getters dangle and callers
    // must fetch them again.
    Settings().print.reset();
    Settings().setup.reset();
    Settings().Make();
}
} // namespace szk
