#include "core/CategoryLists.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <iterator>
#include <set>

namespace szk
{
TListaGrup GroupList;
TListaGrup GroupCountList;
TListaZakwaterowanie AccommodationList;
TListaZakwaterowanie AccommodationCountList;

TListaGrup::TListaGrup() : TListaKategoria("GRUPA") {}

TListaZakwaterowanie::TListaZakwaterowanie() : TListaKategoria("ZAKWATER") {}

namespace
{
// First matching row decides. "LICEUM" rows depend on further words.
struct CategoryListsKindRow
{
    const wchar_t* word;
    int schoolKind;
    int personKind;
};

const CategoryListsKindRow CategoryListsKindTable[] = {
    {L"POLICEALN", 1, 6}, {L"KKZ", 3, 12},  {L"JEDNOROCZN", 4, 13}, {L"LICEUM", 0, 0},
    {L"KURS", 5, 9},      {L"BRAN", 6, 14}, {L"TECHNIK", 8, 3},
};

const CategoryListsKindRow* CategoryListsFindKind(const wxString& upper)
{
    for (const CategoryListsKindRow& row : CategoryListsKindTable)
        if (upper.Contains(row.word))
            return &row;
    return nullptr;
}
} // namespace

int SchoolKindFromGroupType(const wxString& text)
{
    const wxString upper = StrToUpper(text);
    const CategoryListsKindRow* row = CategoryListsFindKind(upper);
    if (!row)
        return 0;
    if (row->schoolKind == 0) // LICEUM
        return upper.Contains(L"MŁODZIEŻ") ? 7 : 2;
    return row->schoolKind;
}

int SchoolCodeFromGroupType(const wxString& text)
{
    const wxString upper = StrToUpper(text);
    const CategoryListsKindRow* row = CategoryListsFindKind(upper);
    if (!row) // A primary school names no school kind, but its learners are pupils.
        return upper.Contains(L"PODSTAWOW") ? 3 : 0;
    if (row->personKind == 0) // LICEUM
        return upper.Contains(L"MŁODZIEŻ") || upper.Contains(L"PLASTYCZN") ? 3 : 6;
    return row->personKind;
}

int SchoolsPersonKind()
{
    if (!GroupList.IsLoaded() && !GroupList.Load(-1, false))
        return 0;
    std::set<int> kinds;
    TEngineRecordset& rows = GroupList.GetRows();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.GetField("WYZEJ") == "1")
            if (const int kind = SchoolCodeFromGroupType(rows.GetField("NAZWA")); kind != 0)
                kinds.insert(kind);
    return kinds.size() == 1 ? *kinds.begin() : 0;
}

int GroupPersonKind(long groupId)
{
    if (groupId > 0 && (GroupList.IsLoaded() || GroupList.Load(-1, false)))
    {
        const wxArrayString path = wxSplit(GroupList.GetPath(groupId), ',');
        TEngineRecordset& rows = GroupList.GetRows();
        for (const wxString& id : path)
            if (rows.Locate("ID_KATEGORIA", id))
                if (const int kind = SchoolCodeFromGroupType(rows.GetField("NAZWA")); kind != 0)
                    return kind;
    }
    return SchoolsPersonKind();
}

wxString LearnersGenitive(int personKind)
{
    return personKind == 3 || personKind == 14 ? wxString(L"uczniów") : wxString(L"słuchaczy");
}
} // namespace szk
