// Reading cost-document types: the type groups as choice items, the types a
// rights profile may use and the types the logged-in operator may use, as
// choice items "%ld$%s" and as the id list of the filters.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
inline constexpr const char* CostTypeGroupName = "DOK_KOSZT";
inline constexpr const char* CostTypeGroupGroupName = "DOK_KOSZT_GR";
// A rights profile's parameter list of its cost-document types.
inline constexpr int CostTypeProfileListKind = 7;

// One active type, assigned or not to the profile asked about.
struct CostTypeRow
{
    long id = 0;
    wxString name;
    bool assigned = false;
};

// The active groups of types in their order, one item "%ld$%s" each; on
// failure (message shown) the list keeps its old items.
bool LoadTypeGroups(wxArrayString& items);

// The active types in their order, those of the profile's list marked
// assigned; `listId` gets the profile's list id (0 when it has none). False
// (message shown) when a query fails.
bool LoadProfileTypes(long profileId, std::vector<CostTypeRow>& rows, long* listId = nullptr,
                      wxString* listCounter = nullptr);

enum class AllowedTypesResult
{
    Ok,
    NoneAssigned, // a non-administrator without one allowed type
};

// The choice items (the allowed rows, then "0$") and the id list ("1,5,7")
// of the allowed rows: every row without a profile, the assigned ones with
// one. With none allowed a non-administrator gets NoneAssigned, items
// emptied and the id list untouched.
AllowedTypesResult BuildAllowedTypes(const std::vector<CostTypeRow>& rows, bool byProfile, bool administrator,
                                     wxArrayString& items, wxString& idList);

// The logged-in operator's allowed types of the group (the callers pass
// "DOK_KOSZT"). False when a query fails (its message shown, items kept) or
// when a non-administrator has none ("Brak przypisanych typów dokumentów
// kosztowych" shown over the parent, items emptied); the id list is replaced
// only on success.
bool LoadAllowedTypes(const wxString& group, wxArrayString& items, wxString& idList,
                      wxWindow* parent = nullptr);
} // namespace szk
