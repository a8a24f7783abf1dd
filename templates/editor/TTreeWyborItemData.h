// Item data of a tree of template kinds: the kind code an item stands for
// (0 and the other codes without a key only group other items).
#pragma once
#include <wx/treebase.h>

namespace szk
{
class TTreeWyborItemData : public wxTreeItemData
{
public:
    explicit TTreeWyborItemData(int kind) : kind(kind) {}
    int GetKind() const { return kind; }

private:
    int kind;
};
} // namespace szk
