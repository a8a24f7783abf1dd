/*
 * Holds the declaration's subject names, its check before saving and the command texts, without
 * touching any window or the engine. Subjects are known by their place in the name lists, counted
 * from 1, and the ticked-subject search returns numbers on that same scale. The check stops at the
 * first broken rule, so the order of its tests decides which message the user sees.
 */
#include "grades/maturadecl/MaturaDeclarationRules.h"

#include "core/CommandText.h"

namespace szk
{
wxArrayString MaturaCompulsorySubjectNames()
{
    wxArrayString names;
    for (const wchar_t* name :
         {L"biologia", L"fizyka i astronomia", L"historia", L"historia sztuki", L"wiedza o społ.", L"chemia",
          L"geografia", L"historia muzyki", L"matematyka", L"wiedza o tańcu"})
        names.Add(wxGetTranslation(name));
    return names;
}

wxArrayString MaturaAdditionalSubjectNames()
{
    wxArrayString names;
    // The order is fixed by the numbers in the header: the four plain language entries stand at 9,
    // 12, 15 and 17, and informatics at 14. Moving or inserting a name would shift these and the
    // numbers NthTickedSubject returns.
    for (const wchar_t* name :
         {L"biologia", L"historia sztuki", L"jęz.grecki i kultura antyczna", L"chemia", L"matematyka",
          L"jęz. łaciński i kultura antyczna", L"fizyka i astronomia", L"wiedza o społeczeństwie", L"język",
          L"geografia", L"wiedza o tańcu", L"język", L"historia", L"informatyka", L"język",
          L"historia muzyki", L"język"})
        names.Add(wxGetTranslation(name));
    return names;
}

wxString MaturaDeclarationProblem(const MaturaDeclarationState& s)
{
    if (!s.oralLanguageTicked)
        return _(L"Część ustna, przedmioty obowiązkowe: Nie ustalony język obcy");
    if (s.oralLevel < 0)
        return _(L"Część ustna, przedmioty obowiązkowe: Nie ustalony poziom dla języka obcego");
    if (!s.writtenPolishTicked)
        return _(L"Część pisemna: Nie ustalony poziom dla języka polskiego ");
    if (!s.writtenForeignTicked)
        return _(L"Część pisemna: Nie ustalony poziom dla języka obcego ");
    // Three ticked subjects pass, four are refused.
    if (s.additionalTicked > kMaturaMostAdditional)
        return _(L"Maksymalnie można wybrać trzy przedmioty dodatkowe zdawane w cześci pisemnej");
    auto both = [&](int i)
    { return _(L"Język ") + s.extraText[i] + _(L" wybrany jako ustny obowiązkowy i dodatkowy"); };
    auto twice = [&](int i)
    { return _(L"Język ") + s.extraText[i] + _(L" wybrany wielokrotnie jako ustny dodatkowy"); };
    // The text is tested first because unchosen languages all hold position -1 and would otherwise
    // count as equal. With positions 2, 5 and 2 and another compulsory language, the first
    // language is reported as chosen more than once.
    if (!s.extraText[0].empty())
    {
        if (s.extra[0] == s.oralLanguage)
            return both(0);
        if (s.extra[0] == s.extra[1] || s.extra[0] == s.extra[2])
            return twice(0);
    }
    if (!s.extraText[1].empty())
    {
        if (s.extra[1] == s.oralLanguage)
            return both(1);
        // The first language was already compared with this one above, so only the third is left.
        if (s.extra[1] == s.extra[2])
            return twice(1);
    }
    // Repeats among the additional languages have been caught by now, leaving just the clash with
    // the compulsory one.
    if (s.extra[2] >= 0 && s.extra[2] == s.oralLanguage)
        return both(2);
    return wxEmptyString;
}

int NthTickedSubject(const std::array<bool, kMaturaAdditionalSubjects>& ticked, int n)
{
    int seen = 0;
    // The counter rises only on a ticked box. With indexes 1, 4 and 13 ticked, n = 2 stops at
    // index 4 and returns 5; an n of 0 or less never matches and gives 0.
    for (int i = 0; i < kMaturaAdditionalSubjects; ++i)
        if (ticked[i] && ++seen == n)
            return i + 1;
    return 0;
}

wxString MaturaDeclarationReadCommand(long declarationId, long pupilId)
{
    return FormatCommand("<DEKL_MATURA_DANE ID_DEKL_MATURA=\"%ld\" ID_KLIENT=\"%ld\"/>", declarationId,
                         pupilId);
}

wxString MaturaDeclarationSaveCommand(long declarationId, const wxString& changeCounter,
                                      const std::vector<std::pair<const char*, wxString>>& fields)
{
    wxString attributes;
    // Names go in as raw markup, so they must be plain attribute names, while values are passed as
    // text to be escaped.
    for (const auto& [name, value] : fields)
        attributes += FormatCommand("%s=\"%s\" ", XmlFragment{name}, value);
    // The attributes are already escaped, and passing them as a fragment keeps them from being
    // escaped twice. Id 0 means a new declaration, which has no counter to send.
    if (declarationId != 0)
        return FormatCommand("<DEKL_MATURA_EDYTUJ ID_DEKL_MATURA=\"%ld\" ZMIANA_NR=\"%s\" %s/>",
                             declarationId, changeCounter, XmlFragment{attributes});
    return FormatCommand("<DEKL_MATURA_NOWA %s/>", XmlFragment{attributes});
}

wxString MaturaDeclarationPageCommand(long pupilId)
{
    return FormatCommand("<DEKL_MATURA_HDANE ID_KLIENT=\"%ld\"/>", pupilId);
}

wxString MaturaDeclarationListCommand(long categoryId)
{
    return FormatCommand("<DEKL_MATURA_HLISTA ID_KATEGORIA=\"%ld\"/>", categoryId);
}
} // namespace szk
