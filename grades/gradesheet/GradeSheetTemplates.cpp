/*
 * Finds grade-sheet templates in the operator's template list and reads a chosen one into the
 * section table. Reading fetches the template from the engine, turns a field script into fields
 * for the pupil and passes them to the sections. The offer and the help-text lookup both walk the
 * shared TemplateTable, so its current row is not kept across a call to them.
 */
#include "grades/gradesheet/GradeSheetTemplates.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/PrintTemplateKey.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "core/XmlTextHelpers.h"
#include "grades/gradesheet/TGradeSheetSections.h"
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{

wxString Field(const char* name)
{
    return TemplateTable.GetField(name, TFieldNameKind::Original);
}
} // namespace SZK_LOCAL
} // namespace

bool FillGradeSheetTemplates(wxWindow* parent, long categoryId, TIdItemArray& offer)
{
    offer.Clear();
    const wxString none = _(L"Brak zdefiniowanych wzorców arkusza ocen");
    const wxString key = PrintTemplateKey(kGradeSheetTemplateKind);
    const wxString path = categoryId != 0 ? GroupList.GetPath(categoryId) : wxString();
    // Set before the category is looked at, so that having no grade-sheet template at all and
    // having none for this group get different messages.
    bool any = false;
    for (TemplateTable.First(); !TemplateTable.Eof(); TemplateTable.Next())
    {
        if (SZK_LOCAL::Field("NAZWA") != key)
            continue;
        any = true;
        if (!TemplateMatchesCategory(SZK_LOCAL::Field("KATEGORIE"), path))
            continue;
        auto item = std::make_unique<TIdItem>();
        item->text = SZK_LOCAL::Field("OPIS");
        SZK_LOCAL::Field("ID_WZORZEC").ToLong(&item->id);
        offer.Add(std::move(item));
    }
    if (!any)
    {
        wxMessageBox(none, _(L"Błąd"), wxOK | wxICON_ERROR, parent);
        return false;
    }
    if (offer.GetCount() == 0)
    {
        wxMessageBox(_(L"Brak zdefiniowanych wzorców arkusza ocen dla bieżącej grupy"), _(L"Błąd"),
                     wxOK | wxICON_ERROR, parent);
        return false;
    }
    return true;
}

long GradeSheetTemplateTextId(long templateId)
{
    const wxString id = wxString::Format("%ld", templateId);
    for (TemplateTable.First(); !TemplateTable.Eof(); TemplateTable.Next())
        if (SZK_LOCAL::Field("ID_WZORZEC") == id)
            return StrToLongOrZero(SZK_LOCAL::Field("ID_TEKST"));
    return 0;
}

bool ReadGradeSheetTemplate(TEngineQuery& answer, long templateId, long pupil, TGradeSheetSections& sections,
                            bool readPageCount, wxString& error)
{
    error.clear();
    if (!answer.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId)))
        return false;
    // A format of 0 is taken as 1, and as only kGradeSheetTemplateFormat passes the next test,
    // such a template is refused with the message.
    long format = answer.GetFieldLongOrZero("FORMAT");
    if (format == 0)
        format = 1;
    if (format != kGradeSheetTemplateFormat)
    {
        error = _(L"Wybrany wzorzec nie jest wzorcem formularza - nie można nim drukować arkusza ocen");
        return false;
    }
    wxString fields = answer.GetField("POLA");
    // The mark says that POLA holds a script: the part behind the first > is run for the pupil,
    // and its text replaces the fields. Without the escaping, a CDATA end inside the script would
    // cut the command short.
    if (fields.StartsWith("<#SKRYPT>"))
    {
        TEngineQuery script;
        if (!script.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"%ld\">", pupil) +
                            "<TRESC><![CDATA[" + EscapeCdataEnd(fields.Mid(size_t(fields.Find('>')) + 1)) +
                            "]]></TRESC></WZORZEC>"))
            return false;
        fields = script.GetText();
        fields.Trim(true);
    }
    return sections.Read(fields, readPageCount, error);
}
} // namespace szk
