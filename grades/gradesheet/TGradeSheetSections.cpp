/*
 * Keeps the table of grade-sheet sections: fixed defaults that a printout template may override.
 * The constructor fills the table through Init, and Read resets it, parses the template text and
 * lays each recognised element over its entry, matched by Find. The entries then hold plain
 * pointers into the parsed tree, which this object owns, so they last only until the next Init or
 * successful parse. ChoiceText and Label read whatever state the last of these calls left.
 */
#include "grades/gradesheet/TGradeSheetSections.h"
#include "core/XmlTextHelpers.h"
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct SectionRow
{
    const char* name;
    const wchar_t* label;
    int page;
};

// The row order must follow GradeSheetSectionIndex, since Init copies row i to entry i and callers
// use the enum as index. A row too many does not compile, but a missing one would silently leave a
// null name and label at the end. Page -1 marks a section with no fixed page.
const SectionRow kSections[kGradeSheetSectionCount] = {
    {"StronaTytulowa", L"Strona tytułowa", 1},
    {"IndywidualnyProgram", L"Informacja o indywidualnym programie lub toku nauki", 1},
    {"Innowacje", L"Informacja o innowacjach lub eksperymentach", 1},
    {"SprostowanieIndeksu", L"Dokonano sprostowania indeksu", 1},
    {"WydanoSwiadectwo", L"Wydano świadectwo ukończenia szkoły", 1},
    {"WydanoDuplikat", L"Wydano duplikat świadectwa", 1},
    {"SporzadzonoOdpis", L"Sporządzono odpis/kopię arkusza ocen", 1},
    {"DataOpuszczeniaSzkoly", L"Data i przyczyna opuszczenia szkoły", 1},
    {"PrzedluzenieOkresuNauki", L"Informacja o przedłużeniu okresu nauki", 1},
    {"NaukaPozaSzkola", L"Informacja o spełnianiu obowiązku nauki poza szkołą", 1},
    {"SprostowanieSwiadectwa", L" Dokonano sprostowania świadectwa szkolnego promocyjnego", 1},
    {"WynikiKlasyfikacjiSemestralnejPelnaStrona", L"Wyniki klasyfikacji semestralnej - pełna strona", 2},
    {"WynikiKlasyfikacjiSemestralnej", L"Wyniki klasyfikacji semestralnej - połowa strona", -1},
    {"WynikiKlasyfikacjiSemestralnejDopelnienie",
     L"Wyniki klasyfikacji semestralnej - dopełnienie strony wykreskowaniem", -1},
    {"WynikiKlasyfikacjiKoncowej", L"Wyniki klasyfikacji końcowej - połowa strony", -1},
    {"WynikiKlasyfikacjiKoncowejDopelnienie",
     L"Wyniki klasyfikacji końcowej - dopełnienie strony wykreskowaniem", -1},
    {"WynikiKlasyfikacjiKoncowejPelnaStrona", L"Wyniki klasyfikacji końcowej - pełna strona", -1},
    {"ListaZajecPraktycznychPozycje", L"Lista zajęć praktycznych - pozycje", -1},
    {"ListaZajecPraktycznychPelna", L"Lista zajęć praktycznych - pełna", -1},
    {"WynikiEgzaminowSemestralnych", L"Wyniki egzaminów semestralnych", -1},
    {"WynikiEgzaminowSemestralnychKoncowe", L"Wyniki egzaminów semestralnych - końcowe", -1},
    {"EgzaminPotwierdzajacyKwalifikacje", L"Egzamin potwierdzający kwalifikacje - dodruk", -1},
};

// A page attribute as a number; 0 when empty or not a number.
int PageAttribute(const wxXmlNode& node, const wxString& name)
{
    long value = 0;
    const wxString text = node.GetAttribute(name).Strip(wxString::both);
    // The 0 for unusable text tells Read to keep the default. A negative number passes through, so
    // "-1" can turn a fixed page into a computed one.
    return !text.empty() && text.ToLong(&value) ? int(value) : 0;
}
} // namespace SZK_LOCAL
} // namespace

wxString GradeSheetSectionName(const wxString& elementName)
{
    return elementName.BeforeFirst('#');
}

wxString GradeSheetSectionHalf(const wxString& elementName)
{
    return elementName.AfterFirst('#');
}

TGradeSheetSections::TGradeSheetSections()
{
    Init();
}

void TGradeSheetSections::Init()
{
    for (int i = 0; i < kGradeSheetSectionCount; ++i)
    {
        TGradeSheetSection& e = entries[size_t(i)];
        e.name = SZK_LOCAL::kSections[i].name;
        // The translation is looked up here and stored, so the labels keep the language active at
        // the last Init.
        e.label = wxGetTranslation(SZK_LOCAL::kSections[i].label);
        e.page = SZK_LOCAL::kSections[i].page;
        e.fields = nullptr;
        e.extraFields.clear();
        e.pageCount = 0;
    }
}

int TGradeSheetSections::Find(const wxString& name) const
{
    // Cutting the suffix lets a template name and an element name meet:
    // "ListaZajecPraktycznychPelna#2" and the bare name both give index 18.
    const wxString section = GradeSheetSectionName(name);
    for (int i = 0; i < kGradeSheetSectionCount; ++i)
        if (entries[size_t(i)].name == section)
            return i;
    return -1;
}

wxString TGradeSheetSections::Label(const wxString& name) const
{
    const int i = Find(name);
    return i < 0 ? wxString() : entries[size_t(i)].label;
}

bool TGradeSheetSections::Read(const wxString& text, bool readPageCount, wxString& error)
{
    if (text.empty())
    {
        error = _(L"Błąd definicji wzorca wydruku - brak pól");
        return false;
    }
    // The text may hold several sibling elements, while XML allows a single root, hence the DATA
    // wrapper. Parsing goes into a separate node, so on a format error the table and the earlier
    // definitions stay as they were.
    auto parsed = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "DATA");
    if (!ParseXmlString("<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" + text + "</DATA>",
                        *parsed))
    {
        error = _(L"Błąd w formacie XML zadanego ciągu");
        return false;
    }
    // Init must come before the move: it clears the field pointers into the old tree, which the
    // assignment then destroys. From here on the defaults are back, even when the call ends with
    // the error about missing sections.
    Init();
    definitions = std::move(parsed);
    bool any = false;
    for (const wxXmlNode* child = definitions->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Set before the name is checked, so a template whose elements are all unknown still reads
        // successfully and simply defines no section.
        any = true;
        const int i = Find(child->GetAttribute("NAZWA"));
        if (i < 0)
            continue;
        TGradeSheetSection& e = entries[size_t(i)];
        // When two elements name the same section, the later one supplies the fields, but a page
        // given by the earlier one stays unless the later one has its own.
        e.fields = child;
        if (const int page = SZK_LOCAL::PageAttribute(*child, "STRONA"); page != 0)
            e.page = page;
        if (readPageCount)
            if (const int count = SZK_LOCAL::PageAttribute(*child, "ILOSC_STRON"); count != 0)
                e.pageCount = count;
    }
    if (!any)
    {
        error = _(L"Błąd definicji wzorca wydruku - brak sekcji");
        return false;
    }
    return true;
}

wxString TGradeSheetSections::ChoiceText(int index) const
{
    const TGradeSheetSection& e = entries.at(size_t(index));
    // A fixed page is shown by its number, so index 11 with its default starts with page 2.
    // Anything below 1 gets the "next page" wording, as the number is not known yet.
    if (e.page >= 1)
        return wxString::Format(_("(Strona %d) %s"), e.page, e.label);
    return wxString::Format(_("(Strona kolejna) %s"), e.label);
}
} // namespace szk
