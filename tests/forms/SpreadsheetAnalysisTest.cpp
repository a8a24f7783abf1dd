// The spreadsheet analysis command carries the file in Base64 under the
// caller's head with the file's extension escaped; the result is saved as a workbook (.xlsx).
#include "forms/SpreadsheetAnalysis.h"

#include <gtest/gtest.h>

namespace szk
{
TEST(SpreadsheetAnalysis, CommandAndResultName)
{
    EXPECT_EQ(
        SpreadsheetAnalysisCommand("RAPORT TYP=\"ANALIZA_KONTAKTOW_EXCEL\"", "xls", std::string("ab\0c", 4)),
        "<RAPORT TYP=\"ANALIZA_KONTAKTOW_EXCEL\" EXT=\"xls\"><DANE><![CDATA[YWIAYw==]]></DANE></RAPORT>");
    EXPECT_EQ(SpreadsheetAnalysisCommand("RAPORT TYP=\"X\"", "x\"s", "a"),
              "<RAPORT TYP=\"X\" EXT=\"x&quot;s\"><DANE><![CDATA[YQ==]]></DANE></RAPORT>");
    EXPECT_EQ(SpreadsheetResultPath("/tmp/wynik"), "/tmp/wynik.xlsx");
    EXPECT_EQ(SpreadsheetResultPath("/tmp/wynik.XLSX"), "/tmp/wynik.XLSX");
    EXPECT_EQ(SpreadsheetResultPath("/tmp/wynik.xls"), "/tmp/wynik.xlsx") << "a workbook is not named .xls";
    EXPECT_EQ(SpreadsheetResultPath("/tmp/wynik.csv"), "/tmp/wynik.xlsx");
}
} // namespace szk
