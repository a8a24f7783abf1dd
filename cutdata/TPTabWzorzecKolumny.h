// "Kolumny raportu": the columns of a tabular template in the order the
// report shows them; added and changed in the column dialog.
#pragma once
#include "cutdata/TPTabWzorzecLista.h"

namespace szk
{
class TPTabWzorzecKolumny : public TPTabWzorzecLista
{
public:
    explicit TPTabWzorzecKolumny(wxWindow* parent);

    void Add() override;
    void Edit() override;
    void Delete() override;

protected:
    int RowCount() const override;
    wxArrayString RowCells(int index) const override;
    void SwapRows(int first) override;
    std::unique_ptr<wxDialog> DialogOfRow(int index) override;
};
} // namespace szk
