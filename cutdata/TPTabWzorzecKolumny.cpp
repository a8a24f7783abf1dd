/*
 * Feeds the shared list page with the report columns of the attached template and changes them in
 * place. The base class asks here for the row count, the cell texts and swaps, while the column
 * dialog works on the same template object. The list holds copies of the texts, so an accepted
 * dialog or a delete is followed by Reload. AttachTemplate has to run before the tools are used.
 */
#include "cutdata/TPTabWzorzecKolumny.h"

#include "cutdata/TFTabWzorzecKolumna.h"
#include "cutdata/TTabWzorzec.h"

#include <wx/msgdlg.h>

namespace szk
{
TPTabWzorzecKolumny::TPTabWzorzecKolumny(wxWindow* parent)
    : TPTabWzorzecLista(parent, _("Typ pola") + ":100," + _("Opis pola") + ":300")
{
}

int TPTabWzorzecKolumny::RowCount() const
{
    // Without a template the count is zero, which keeps RowCells, where data is used unchecked,
    // from being called.
    return data ? int(data->columns.size()) : 0;
}

wxArrayString TPTabWzorzecKolumny::RowCells(int index) const
{
    const TabColumn& c = data->columns[size_t(index)];
    wxArrayString cells;
    cells.push_back(c.kind != 0 ? _("Wyliczane") : _("Baza danych"));
    cells.push_back(c.opis);
    return cells;
}

void TPTabWzorzecKolumny::SwapRows(int first)
{
    std::swap(data->columns[size_t(first)], data->columns[size_t(first) + 1]);
}

void TPTabWzorzecKolumny::Add()
{
    TFTabWzorzecKolumna dialog(this);
    dialog.StartNew(*data);
    if (dialog.ShowModal() == wxID_OK)
    {
        Reload();
        // Reload brings back the earlier selection, so the last row has to be selected explicitly.
        Select(RowCount() - 1);
    }
}

void TPTabWzorzecKolumny::Edit()
{
    const int i = SelectedOrWarn();
    if (i < 0)
        return;
    TFTabWzorzecKolumna dialog(this);
    if (dialog.Load(*data, i) && dialog.ShowModal() == wxID_OK)
        Reload();
}

std::unique_ptr<wxDialog> TPTabWzorzecKolumny::DialogOfRow(int index)
{
    auto dialog = std::make_unique<TFTabWzorzecKolumna>(this);
    if (!dialog->Load(*data, index))
        return nullptr;
    return dialog;
}

void TPTabWzorzecKolumny::Delete()
{
    const int i = GetSelected();
    if (i < 0)
    {
        wxMessageBox(_(L"Żadna pozycja listy nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć kolumnę raportu?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    // Reload still finds the old index selected: after deleting index 2 of three rows it selects
    // index 1.
    data->columns.erase(data->columns.begin() + i);
    Reload();
}
} // namespace szk
