// "Pola wejściowe": the input fields of a tabular template in their order;
// added and changed in the input-field dialog. A field that a filter row
// compares with is not deleted.
#pragma once
#include "cutdata/TPTabWzorzecLista.h"

#include <functional>

namespace szk
{
class TPTabWzorzecPola : public TPTabWzorzecLista
{
public:
    explicit TPTabWzorzecPola(wxWindow* parent);

    void Add() override;
    void Edit() override;
    void Delete() override;
    // Asked before a delete: the filter rows as they stand on their page.
    void SetFilterSource(std::function<void()> store) { storeFilter = std::move(store); }

    static wxString TypeName(int type);

protected:
    int RowCount() const override;
    wxArrayString RowCells(int index) const override;
    void SwapRows(int first) override;
    std::unique_ptr<wxDialog> DialogOfRow(int index) override;

private:
    std::function<void()> storeFilter;
};
} // namespace szk
