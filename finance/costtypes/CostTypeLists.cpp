/*
 * Reads active parameters from the engine and turns them into choice items and id lists. One
 * helper runs the parameter query, and the group, profile and allowed-type readers build on it.
 * Each reader collects into local variables and hands them over only once its queries succeeded,
 * so a failed query leaves the caller's data as it was. BuildAllowedTypes works on rows already
 * read and decides what the operator is offered.
 */
#include "finance/costtypes/CostTypeLists.h"

#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxString Field(TEngineRecordset& rows, const char* name)
{
    return rows.GetField(name, TFieldNameKind::Original);
}

// The active parameters of the group in their own order.
bool LoadActive(const wxString& group, std::vector<CostTypeRow>& rows)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" KOLEJNOSC=\"ID_WLASNE\"/>", group, 1)))
        return false;
    TEngineRecordset answer;
    answer.AttachQuery(query);
    // Cleared only after the query succeeded, so a failure leaves the rows passed in untouched.
    rows.clear();
    for (answer.First(); !answer.Eof(); answer.Next())
        rows.push_back(
            {StrToLongOrZero(Field(answer, "ID_PARAMETR")), Field(answer, "WARTOSC_TEKST"), false});
    return true;
}
} // namespace SZK_LOCAL
} // namespace

bool LoadTypeGroups(wxArrayString& items)
{
    std::vector<CostTypeRow> rows;
    if (!SZK_LOCAL::LoadActive(CostTypeGroupGroupName, rows))
        return false;
    items.Clear();
    for (const CostTypeRow& row : rows)
        AddChoiceItem(items, row.id, row.name);
    return true;
}

bool LoadProfileTypes(long profileId, std::vector<CostTypeRow>& rows, long* listId, wxString* listCounter)
{
    std::vector<CostTypeRow> types;
    if (!SZK_LOCAL::LoadActive(CostTypeGroupName, types))
        return false;
    TEngineQuery query;
    long header = 0;
    wxString counter;
    // The header is read before the members. A change landing between the two reads then pairs an
    // older counter with newer members, never a newer counter with stale members.
    if (listCounter && !ReadParamListHeader(profileId, CostTypeProfileListKind, header, counter))
        return false;
    if (!query.Execute(
            FormatCommand("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                          profileId, CostTypeProfileListKind)))
        return false;
    TEngineRecordset members;
    members.AttachQuery(query);
    long list = 0;
    // Members that are no longer active types find no row.
    for (members.First(); !members.Eof(); members.Next())
    {
        // The list id comes from the member rows themselves and stays 0 when there are none.
        if (list == 0)
            list = StrToLongOrZero(SZK_LOCAL::Field(members, "ID_PARAM_LISTA"));
        const long id = StrToLongOrZero(SZK_LOCAL::Field(members, "ID_PARAMETR"));
        for (CostTypeRow& type : types)
            if (type.id == id)
            {
                type.assigned = true;
                break;
            }
    }
    rows = std::move(types);
    // When the counter is wanted, the id is taken from the same header read, so the pair belongs
    // together and a list without members still reports its id.
    if (listId)
        *listId = listCounter ? header : list;
    if (listCounter)
        *listCounter = counter;
    return true;
}

AllowedTypesResult BuildAllowedTypes(const std::vector<CostTypeRow>& rows, bool byProfile, bool administrator,
                                     wxArrayString& items, wxString& idList)
{
    items.Clear();
    for (const CostTypeRow& row : rows)
        if (!byProfile || row.assigned)
            AddChoiceItem(items, row.id, row.name);
    // This test must run before the "0$" item is added below, as the list is never empty after
    // that.
    if (items.IsEmpty() && !administrator)
        return AllowedTypesResult::NoneAssigned;
    // With rows 1, 5 and 7 of which 1 and 7 are assigned, a profile gives the ids "1,7". An
    // administrator with nothing assigned gets an empty id list and the "0$" item alone.
    wxString ids;
    for (const wxString& item : items)
    {
        if (!ids.empty())
            ids += ",";
        ids += ChoiceItemIdText(item);
    }
    idList = ids;
    AddChoiceItem(items, 0, wxEmptyString);
    return AllowedTypesResult::Ok;
}

bool LoadAllowedTypes(const wxString& group, wxArrayString& items, wxString& idList, wxWindow* parent)
{
    std::vector<CostTypeRow> rows;
    const long profile = SessionOperator.rightsProfile;
    // Profile 0 means no restriction, so every active row of the group is taken. With a profile
    // the types come from LoadProfileTypes, which reads CostTypeGroupName whatever group was
    // passed.
    if (profile == 0 ? !SZK_LOCAL::LoadActive(group, rows) : !LoadProfileTypes(profile, rows))
        return false;
    if (BuildAllowedTypes(rows, profile != 0, SessionOperator.IsAdministrator(), items, idList) ==
        AllowedTypesResult::Ok)
        return true;
    wxMessageBox(_(L"Brak przypisanych typów dokumentów kosztowych"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                 parent);
    return false;
}
} // namespace szk
