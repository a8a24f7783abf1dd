/*
 * Turns stored codes into shown texts and back, joins the parts of name and address lines, and
 * decides whether a selected row may move. Kinds and grades are looked up in two constant tables;
 * a code without an entry gets a fallback instead of an error. The functions keep no state, so
 * they may be called in any order.
 */
#include "training/TrainingCodes.h"

#include <wx/intl.h>

namespace szk
{
namespace
{
struct KindTexts
{
    long code;
    const wchar_t* dataPanel;
    const wchar_t* pupilList;
    const wchar_t* listPage;
};
const KindTexts kKinds[] = {
    {1, L"Praktyka zawodowa", L"Praktyka", L"Praktyka zawodowa"},
    {2, L"Zajęcia praktyczne", L"Zajęcia praktyczne", L"Zajęcia praktyczne"},
    {3, L"Staż uczniowski", L"Staż", L"Staż uczniowskie"},
};

struct GradeText
{
    const char* code;
    const char* text;
};
const GradeText kGrades[] = {{"100", "X"}, {"101", "NK"}};
} // namespace

// The table holds untranslated texts; the translation is looked up at the call, so it follows the
// language in force then.
wxString TrainingKindText(long code, KindPlace place)
{
    for (const KindTexts& k : kKinds)
    {
        if (k.code != code)
            continue;
        switch (place)
        {
        case KindPlace::DataPanel:
            return wxGetTranslation(k.dataPanel);
        case KindPlace::PupilList:
            return wxGetTranslation(k.pupilList);
        case KindPlace::ListPage:
            return wxGetTranslation(k.listPage);
        }
    }
    return place == KindPlace::PupilList ? wxString("-") : wxString();
}

wxString GradeDisplayText(const wxString& code)
{
    for (const GradeText& g : kGrades)
    {
        if (code == g.code)
            return g.text;
    }
    return code;
}

wxString GradeCode(const wxString& text)
{
    for (const GradeText& g : kGrades)
    {
        if (text == g.text)
            return g.code;
    }
    return text;
}

bool IsPrintedValue(const wxString& value)
{
    long number = 0;
    // Text that is no number counts as printed: "0" and "00" give false, "abc" gives true.
    return !value.empty() && (!value.ToLong(&number) || number != 0);
}

wxString PrintedText(const wxString& value, KindPlace place)
{
    if (!IsPrintedValue(value))
        return wxString();
    return place == KindPlace::ListPage ? _("Tak") : wxString("T");
}

wxString PrintOperatorText(const wxString& login, const wxString& surname, const wxString& name)
{
    return wxString::Format("(%s) %s %s", login, surname, name);
}

wxString PupilAddressLine(const wxString& code, const wxString& town, const wxString& street,
                          const wxString& house, const wxString& flat)
{
    wxString streetLine = street + " " + house;
    if (!flat.empty())
        streetLine += "/" + flat;
    return wxString::Format("%s %s, %s", code, town, streetLine);
}

wxString EmployerNameLine(const wxString& name1, const wxString& name2, const wxString& name3)
{
    return wxString::Format("%s %s %s", name1, name2, name3);
}

wxString EmployerAddressLine(const wxString& code, const wxString& town, const wxString& street)
{
    return wxString::Format("%s %s, %s", code, town, street);
}

bool CanMoveUp(long rows, long selected, long printedRows, bool selectedPrinted)
{
    // Rows count from 0, the printed ones first. With printedRows 2, row 2 is the first unprinted
    // one and stays, since 2 > 2 fails, while row 3 may move. No selection (-1) fails the same
    // test.
    return rows >= 2 && selected > printedRows && !selectedPrinted;
}

bool CanMoveDown(long rows, long selected, bool selectedPrinted)
{
    // Of 4 rows, row 2 may still move down, but row 3 is the last and may not.
    return rows >= 2 && selected < rows - 1 && !selectedPrinted;
}
} // namespace szk
