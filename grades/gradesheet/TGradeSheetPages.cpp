/*
 * Copies the stored elements of a grade sheet out of a recordset and answers page questions by
 * scanning that copy from the front. After FromRecordset the queries need no recordset. Section
 * arguments are compared with the element name cut at "#", so a section passed with its suffix
 * matches nothing.
 */
#include "grades/gradesheet/TGradeSheetPages.h"
#include "core/TEngineRecordset.h"
#include "grades/gradesheet/TGradeSheetSection.h"

namespace szk
{
int TGradeSheetPages::PageNumber(const wxString& text)
{
    long value = 0;
    const wxString trimmed = text.Strip(wxString::both);
    // ToLong's result decides, not value, because text such as "2a" can fail after some digits
    // were read. The default base is 10, so "08" gives 8.
    return !trimmed.empty() && trimmed.ToLong(&value) ? int(value) : 0;
}

TGradeSheetPages TGradeSheetPages::FromRecordset(TEngineRecordset& list)
{
    std::vector<TGradeSheetElement> rows;
    const auto field = [&list](const char* name) { return list.GetField(name, TFieldNameKind::Original); };
    for (list.First(); !list.Eof(); list.Next())
    {
        TGradeSheetElement e;
        field("ID_ARKUSZ_OCEN").ToLong(&e.id);
        field("ID_WZORZEC").ToLong(&e.templateId);
        field("ID_OKRES").ToLong(&e.period);
        e.name = field("SEKCJA");
        e.label = field("OPIS");
        e.changeCounter = field("ZMIANA_NR");
        e.page = PageNumber(field("STRONA"));
        e.pageCount = PageNumber(field("ILOSC_STRON"));
        rows.push_back(std::move(e));
    }
    return TGradeSheetPages(std::move(rows));
}

bool TGradeSheetPages::IsPrinted(const wxString& section, long period) const
{
    for (const TGradeSheetElement& e : elements)
        if (GradeSheetSectionName(e.name) == section && (period == 0 || e.period == period))
            return true;
    return false;
}

int TGradeSheetPages::LastPageOf(const wxString& section) const
{
    int last = 0;
    // Each match overwrites the one before, so list order decides, not the highest page. A last
    // match on page 3 with page count 2 gives 4.
    for (const TGradeSheetElement& e : elements)
        if (GradeSheetSectionName(e.name) == section)
            last = e.pageCount != 0 ? e.page + e.pageCount - 1 : e.page;
    return last;
}

int TGradeSheetPages::CountOnPage(int page) const
{
    int count = 0;
    for (const TGradeSheetElement& e : elements)
        if (e.page == page)
            ++count;
    return count;
}

int TGradeSheetPages::LastPage() const
{
    int last = 0;
    for (const TGradeSheetElement& e : elements)
        if (e.page > last)
            last = e.page + (e.pageCount > 0 ? e.pageCount - 1 : 0);
    return last;
}

const TGradeSheetElement* TGradeSheetPages::FirstOf(const wxString& section, long period) const
{
    // Period 0 is no wildcard here, unlike in IsPrinted. The returned pointer goes into the vector
    // and lasts only while this object keeps its elements.
    for (const TGradeSheetElement& e : elements)
        if (GradeSheetSectionName(e.name) == section && e.period == period)
            return &e;
    return nullptr;
}
} // namespace szk
