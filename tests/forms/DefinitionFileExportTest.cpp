// A definition file is always written as an XML file.
#include "forms/DefinitionFileExport.h"

#include <gtest/gtest.h>

namespace szk
{
TEST(DefinitionFileExport, ANameWithoutExtensionGetsXml)
{
    EXPECT_EQ(DefinitionFilePath("/tmp/grupy"), "/tmp/grupy.xml");
    EXPECT_EQ(DefinitionFilePath("/tmp/grupy.xml"), "/tmp/grupy.xml");
    EXPECT_EQ(DefinitionFilePath("/tmp/grupy.XML"), "/tmp/grupy.XML");
    EXPECT_EQ(DefinitionFilePath("/tmp/kopia.2024/grupy"), "/tmp/kopia.2024/grupy.xml");
}
} // namespace szk
