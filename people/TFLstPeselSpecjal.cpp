/*
 * Fits the general PESEL list to exceptions by supplying its parameter type, title, entry dialog,
 * delete command and delete question; the list's behaviour itself comes from PeselListDialog.
 */
#include "people/TFLstPeselSpecjal.h"

#include "core/CommandText.h"
#include "people/TFPeselSpecjal.h"

namespace szk
{
TFLstPeselSpecjal::TFLstPeselSpecjal(wxWindow* parent)
    : PeselListDialog(parent, "PESEL", _(L"Lista wyjątków dla numerów PESEL"))
{
}

PeselEntryDialog* TFLstPeselSpecjal::CreateEntryDialog()
{
    return new TFPeselSpecjal(this);
}

// An exception is purged.
wxString TFLstPeselSpecjal::DeleteCommand(long id) const
{
    return FormatCommand("<PARAMETR_SKASUJ ID_PARAMETR=\"%ld\"/>", id);
}

wxString TFLstPeselSpecjal::DeleteQuestion() const
{
    return _(L"Czy usunąć wybrany wyjątek dla numeru PESEL?");
}
} // namespace szk
