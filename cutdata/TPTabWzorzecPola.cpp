/*
 * Shows the input fields of the attached template through the shared list page and edits them in
 * place. Filter rows refer to input fields by name, so Edit and Delete first call the storeFilter
 * callback, when one is set, to bring the template's filter up to date. Delete then asks the
 * template whether the field is in use, and renumbers the remaining fields after erasing one.
 */
#include "cutdata/TPTabWzorzecPola.h"

#include "cutdata/TFTabWzorzecPole.h"
#include "cutdata/TTabWzorzec.h"

#include <wx/msgdlg.h>

namespace szk
{
TPTabWzorzecPola::TPTabWzorzecPola(wxWindow* parent)
    : TPTabWzorzecLista(parent, _("Nazwa") + ":200," + _("Opis") + ":300," + _("Typ") + ":200")
{
}

// A type without a case here, such as kFieldSpacer, is shown as "?".
wxString TPTabWzorzecPola::TypeName(int type)
{
    switch (type)
    {
    case kFieldText:
        return _("Tekst");
    case kFieldChoice:
        return _(L"Wybór");
    case kFieldInteger:
        return _(L"Liczba całkowita");
    case kFieldAmount:
        return _(L"Liczba rzeczywista");
    default:
        return "?";
    }
}

int TPTabWzorzecPola::RowCount() const
{
    // Zero until AttachTemplate has set data, so that no row is asked for.
    return data ? int(data->fields.size()) : 0;
}

wxArrayString TPTabWzorzecPola::RowCells(int index) const
{
    const TTemplateField& f = data->fields[size_t(index)];
    wxArrayString cells;
    cells.push_back(f.name);
    cells.push_back(f.opis);
    cells.push_back(TypeName(f.type));
    return cells;
}

void TPTabWzorzecPola::SwapRows(int first)
{
    std::swap(data->fields[size_t(first)], data->fields[size_t(first) + 1]);
}

void TPTabWzorzecPola::Add()
{
    TFTabWzorzecPole dialog(this);
    dialog.StartNew(*data);
    if (dialog.ShowModal() == wxID_OK)
    {
        Reload();
        // The last row is selected in place of the one Reload restores.
        Select(RowCount() - 1);
    }
}

void TPTabWzorzecPola::Edit()
{
    const int i = SelectedOrWarn();
    if (i < 0)
        return;
    // Must precede Load, so that the dialog gets a template whose filter matches the page.
    if (storeFilter)
        storeFilter();
    TFTabWzorzecPole dialog(this);
    if (dialog.Load(*data, i) && dialog.ShowModal() == wxID_OK)
        Reload();
}

std::unique_ptr<wxDialog> TPTabWzorzecPola::DialogOfRow(int index)
{
    auto dialog = std::make_unique<TFTabWzorzecPole>(this);
    if (!dialog->Load(*data, index))
        return nullptr;
    return dialog;
}

void TPTabWzorzecPola::Delete()
{
    const int i = GetSelected();
    if (i < 0)
    {
        wxMessageBox(_(L"Żadna pozycja listy nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrane pole wejściowe?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The rows on the page "Filtr" count as they stand, stored or not.
    if (storeFilter)
        storeFilter();
    // FilterUses looks at the stored rows in data->filter, so the check counts only after
    // storeFilter has run. A match ends the delete with the field untouched.
    if (data->FilterUses(data->fields[size_t(i)].name))
    {
        wxMessageBox(_(L"Usunięcie nie jest możliwe - pole użyte w filtrze"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    data->fields.erase(data->fields.begin() + i);
    // poz counts from 1 without gaps: when the second of three fields goes, the third changes from
    // 3 to 2.
    for (size_t k = 0; k < data->fields.size(); ++k)
        data->fields[k].poz = long(k) + 1;
    Reload();
}
} // namespace szk
