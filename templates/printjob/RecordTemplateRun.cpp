/*
 * Prints a user template for whichever record of its kind is current in the main window. The
 * template is loaded first, because its key decides which record is asked for.
 */
#include "templates/printjob/RecordTemplateRun.h"
#include "core/MainWindowHost.h"
#include "forms/templateprint/TTemplatePrint.h"
#include <optional>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct KindRecord
{
    const char* key;
    CurrentRecord record;
};

// The keys u.uczen and u.swiadectwa both lead to the client record. Keys are compared whole, and
// case matters.
const KindRecord kKindRecords[] = {
    {"u.uczen", CurrentRecord::Client},      {"u.swiadectwa", CurrentRecord::Client},
    {"u.grupa", CurrentRecord::Group},       {"u.nauczyciel", CurrentRecord::Teacher},
    {"u.operator", CurrentRecord::Operator}, {"u.mieszkaniec", CurrentRecord::Resident},
};
} // namespace SZK_LOCAL
} // namespace

long TemplateRecordFor(const MainWindowHost& host, const wxString& key)
{
    for (const SZK_LOCAL::KindRecord& row : SZK_LOCAL::kKindRecords)
        if (key == row.key)
            return host.GetCurrentRecord(row.record);
    return -1;
}

bool RunRecordTemplate(MainWindowHost& host, long templateId)
{
    TTemplatePrint job(templateId, host.GetHostWindow(),
                       [&host](const wxString& html) { host.ShowHtml(html); });
    if (!job.IsLoaded())
        return false;
    // The id has to be set between loading, which supplies the key, and printing. A key without a
    // row gives -1.
    job.SetElementId(TemplateRecordFor(host, job.GetKey()));
    return job.Print();
}
} // namespace szk
