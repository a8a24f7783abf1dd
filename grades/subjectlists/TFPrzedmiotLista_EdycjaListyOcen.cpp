/*
 * Keeps the subjects of one list in the attached recordset and redraws the list control from it
 * after each change. Add and Edit let the subject dialog fill a field map, look its subject up
 * among the attached rows so that no subject is entered twice, and only then write the map to the
 * current row. In preview mode Add and Delete do nothing, while Edit still opens the dialog but
 * writes nothing.
 */
#include "grades/subjectlists/TFPrzedmiotLista_EdycjaListyOcen.h"

#include "controls/wxXmlListCtrl.h"
#include "core/TEngineRecordset.h"
#include "grades/subjectlists/SubjectDialogRuns.h"

#include <map>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

std::map<wxString, wxString> Ordered(const TFieldMap& fields)
{
    std::map<wxString, wxString> out;
    for (const auto& field : fields)
        out[field.first] = field.second;
    return out;
}

// A missing field and a text that is not a whole number both give 0, so callers handle one value
// for no subject.
long SubjectOf(const TFieldMap& fields)
{
    long id = 0;
    auto it = fields.find("ID_PRZEDMIOT");
    if (it == fields.end() || !it->second.ToLong(&id))
        return 0;
    return id;
}
} // namespace SZK_LOCAL
} // namespace

void TFPrzedmiotLista_EdycjaListyOcen::Add()
{
    if (mode == SubjectListMode::Preview || !attached)
        return;
    TFieldMap fields;
    if (!RunSubjectDialogLocally(this, nullptr, false, fields))
        return;
    // Tested before AppendRow, so a refused duplicate leaves no empty row behind.
    if (FindAttachedRow(SZK_LOCAL::SubjectOf(fields)) >= 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Wybrany przedmiot jest już na liście"));
        return;
    }
    // The appended row is made current first, because SetFieldsFromMap takes no row number.
    attached->SetCurrentRow(attached->AppendRow());
    attached->SetFieldsFromMap(SZK_LOCAL::Ordered(fields), TFieldNameKind::Original);
    list->Repopulate();
}

void TFPrzedmiotLista_EdycjaListyOcen::Edit()
{
    if (list->GetSelectedIndex() < 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    const int at = FindAttachedRow(list->GetSelectedId());
    if (at < 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Błąd wyszukiwania przedmiotu"));
        return;
    }
    attached->GoTo(at);
    TFieldMap fields;
    // The dialog call stands first in the condition, so a preview is shown before its result is
    // dropped.
    if (!RunSubjectDialogLocally(this, attached, mode == SubjectListMode::Preview, fields) ||
        mode == SubjectListMode::Preview)
        return;
    const int other = FindAttachedRow(SZK_LOCAL::SubjectOf(fields));
    // An unchanged subject finds its own row: editing row 2 gives other == 2 and passes, while a
    // subject found in row 5 is refused.
    if (other >= 0 && other != at)
    {
        SZK_LOCAL::ShowError(this, _(L"Wybrany przedmiot jest już na liście"));
        return;
    }
    // Positioned again, since the dialog was handed this recordset and another search has run
    // since the first GoTo.
    attached->GoTo(at);
    attached->SetFieldsFromMap(SZK_LOCAL::Ordered(fields), TFieldNameKind::Original);
    list->Repopulate();
}

void TFPrzedmiotLista_EdycjaListyOcen::Delete()
{
    if (mode == SubjectListMode::Preview || !attached)
        return;
    if (list->GetSelectedIndex() < 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrany przedmiot?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    // The row is found by subject id, not by list index, so the two orders need not agree.
    const int at = FindAttachedRow(list->GetSelectedId());
    if (at >= 0)
        attached->DeleteRow(at);
    list->Repopulate();
}
} // namespace szk
