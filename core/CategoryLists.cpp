#include "core/CategoryLists.h"
#include "core/Dictionaries.h"
#include "core/SettingsGeneration.h"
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

namespace
{
// The person kind of the current row's branch type ("Typ gałęzi"); 0 when it
// has none or the type names no school.
int CategoryListsTypeKind(TEngineRecordset& rows)
{
    const long type = StrToLong(rows.GetField("TYP"));
    if (type == 0)
        return 0;
    const wxArrayString& types = DictionaryChoices("GRUPA_TYP");
    const int at = FindChoiceIndex(types, type);
    return at < 0 ? 0 : SchoolCodeFromGroupType(ChoiceItemText(types[at]));
}

// The kind the group's path names, the nearest group first: by the names of
// the whole path, else by the branch types.
int CategoryListsPathKind(long groupId)
{
    if (groupId <= 0 || (!GroupList.IsLoaded() && !GroupList.Load(-1, false)))
        return 0;
    const wxArrayString path = wxSplit(GroupList.GetPath(groupId), ',');
    TEngineRecordset& rows = GroupList.GetRows();
    for (const wxString& id : path)
        if (rows.Locate("ID_KATEGORIA", id))
            if (const int kind = SchoolCodeFromGroupType(rows.GetField("NAZWA")); kind != 0)
                return kind;
    for (const wxString& id : path)
        if (rows.Locate("ID_KATEGORIA", id))
            if (const int kind = CategoryListsTypeKind(rows); kind != 0)
                return kind;
    return 0;
}
} // namespace

int SchoolsPersonKind()
{
    if (!GroupList.IsLoaded() && !GroupList.Load(-1, false))
        return 0;
    // Asked at every idle moment by each window made ahead: worked out once
    // for each reading of the list and of the dictionaries.
    static long readOf = -1;
    static long settingsOf = -1;
    static int known = 0;
    if (readOf == GroupList.GetLoadCount() && settingsOf == SettingsGeneration())
        return known;
    std::set<int> kinds;
    TEngineRecordset& rows = GroupList.GetRows();
    // The schools: the branches under the top one and the other main
    // branches (each main branch is a school of its own).
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const wxString above = rows.GetField("WYZEJ");
            above == "1" || (above == "0" && rows.GetField("ID_KATEGORIA") != "1"))
        {
            int kind = SchoolCodeFromGroupType(rows.GetField("NAZWA"));
            if (kind == 0)
                kind = CategoryListsTypeKind(rows);
            if (kind != 0)
                kinds.insert(kind);
        }
    readOf = GroupList.GetLoadCount();
    settingsOf = SettingsGeneration();
    known = kinds.size() == 1 ? *kinds.begin() : 0;
    return known;
}

int GroupPersonKind(long groupId)
{
    if (const int kind = CategoryListsPathKind(groupId); kind != 0)
        return kind;
    return SchoolsPersonKind();
}

int GroupPathPersonKind(long groupId, const wxString& path)
{
    if (const int kind = SchoolCodeFromGroupType(path); kind != 0)
        return kind;
    return CategoryListsPathKind(groupId);
}

wxString LearnersGenitive(int personKind)
{
    return personKind == 3 || personKind == 14 ? wxString(L"uczniów") : wxString(L"słuchaczy");
}
} // namespace szk
