// The page model of a pupil's grade sheet, computed over the stored
// elements in list order: which sections are printed (for a period), the
// last page of a section, how many elements a page holds and the last page.
// Pages are numbers: "02" is page 2.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;

struct TGradeSheetElement
{
    long id = 0;
    long templateId = 0;
    wxString name; // SEKCJA with its "#" suffix
    wxString label;
    int page = 0;
    int pageCount = 0;
    long period = 0;
    wxString changeCounter; // ZMIANA_NR, sent back by a regeneration
};

class TGradeSheetPages
{
public:
    TGradeSheetPages() = default;
    explicit TGradeSheetPages(std::vector<TGradeSheetElement> elements) : elements(std::move(elements)) {}

    // The rows of an ARKUSZ_OCEN LISTA answer, in answer order (the
    // recordset's position is left at its end).
    static TGradeSheetPages FromRecordset(TEngineRecordset& list);

    const std::vector<TGradeSheetElement>& Elements() const { return elements; }
    bool Empty() const { return elements.empty(); }

    // An element of the section (the name's part before "#") exists; with a
    // period other than 0, one of that period.
    bool IsPrinted(const wxString& section, long period = 0) const;
    // The last page of the section's last element (its page plus its page
    // count minus 1 when that is not 0); 0 when the section is not printed.
    int LastPageOf(const wxString& section) const;
    // Elements starting on the page.
    int CountOnPage(int page) const;
    // The highest page any element reaches.
    int LastPage() const;
    // The first element of the section printed for the period, or null.
    const TGradeSheetElement* FirstOf(const wxString& section, long period) const;

    // A page or count cell as a number ("02" is 2, empty or not a number 0).
    static int PageNumber(const wxString& text);

private:
    std::vector<TGradeSheetElement> elements;
};
} // namespace szk
