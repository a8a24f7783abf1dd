// libFuzzer target: any bytes as a report file, read as the report loader
// reads it (header part, then the body laid out into pages). Every read must
// stay inside the bytes and every layout must end.
#include "reports/ReportFileFormat.h"
#include "reports/ReportPageLayout.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace szk;
    ReportFileReader reader(reinterpret_cast<const char*>(data), size);
    ReportFileHeader header;
    if (!reader.ReadHeader(header))
        return 0;
    const ReportLayoutResult layout = LayOutReportBody(reader, header);
    for (const auto& page : layout.pages)
        if (page.offset > size)
            __builtin_trap();
    return 0;
}
