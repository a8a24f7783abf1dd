/*
 * Ties the shared PESEL list to the CZARNA_LST group and supplies its entry dialog, delete command
 * and question.
 */
#include "people/TFCzarnaLista.h"

#include "core/CommandText.h"
#include "forms/TFCzarnaListaPoz.h"

namespace szk
{
TFCzarnaLista::TFCzarnaLista(wxWindow* parent)
    : PeselListDialog(parent, "CZARNA_LST", _(L"Czarna lista osób"))
{
}

PeselEntryDialog* TFCzarnaLista::CreateEntryDialog()
{
    // The caller owns the dialog; the base class holds it in a unique_ptr.
    return new TFCzarnaListaPoz(this);
}

// An entry is kept with its history, marked removed.
wxString TFCzarnaLista::DeleteCommand(long id) const
{
    return FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id);
}

wxString TFCzarnaLista::DeleteQuestion() const
{
    return _(L"Czy usunąć wybrany zapis?");
}
} // namespace szk
