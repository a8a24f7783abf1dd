// The rows of an import's result list as "person|result|description".
#pragma once
#include "controls/wxImportListCtrl.h"
#include <vector>

namespace szk::test
{
inline std::vector<wxString> ImportResultRows(const wxImportListCtrl& results)
{
    std::vector<wxString> out;
    for (long r = 0; r < results.GetItemCount(); ++r)
        out.push_back(results.GetCell(r, 1) + "|" + results.GetCell(r, 2) + "|" + results.GetCell(r, 3));
    return out;
}
} // namespace szk::test
