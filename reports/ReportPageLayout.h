// Lays the body of a report file out into pages: where each page starts in
// the file and which section is current there. Plain C++ (fuzzed with the
// file reader). A corrupt or cut body stops the layout with an error text;
// the pages found before stay.
#pragma once
#include "reports/ReportFileFormat.h"
#include <string>
#include <vector>

namespace szk
{
struct ReportLayoutSection
{
    std::vector<ReportLayoutRecord> objects;
    int parent = -1;
};

struct ReportPageStart
{
    size_t offset = 0;
    int section = -1;
};

struct ReportLayoutResult
{
    std::vector<ReportLayoutSection> sections;
    std::vector<ReportPageStart> pages;
    // Empty when the body ended normally.
    std::string error;
    size_t endOffset = 0;
};

// Reads from the reader's position (just after the header part) to the end.
// The header gives the margins, page height and footer objects.
ReportLayoutResult LayOutReportBody(ReportFileReader& reader, const ReportFileHeader& header);
} // namespace szk
