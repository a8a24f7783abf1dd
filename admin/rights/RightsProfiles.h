// Rights profiles for other windows: choice lists of profiles and whether
// the logged-in operator may manage an operator or a profile (its level
// below his own).
#pragma once
#include <wx/arrstr.h>

namespace szk
{
class TEngineQuery;

// One choice item "id$description" per active profile of the kind (100 all
// profiles, 2 the unrestricted ones), in the engine's order; nothing on a
// failed read. The query, when given, keeps the answer.
void ListRightsProfiles(wxArrayString& items, int kind, TEngineQuery* query = nullptr);
// The same limited to the profiles below the logged-in operator's level.
void ListRightsProfilesBelowLevel(wxArrayString& items, int kind, TEngineQuery* query = nullptr);

// True for 0 (no profile) and for a profile below the logged-in operator's
// level; false when the profile cannot be read.
bool IsProfileBelowOwnLevel(long profileId);
// The operator's profile is one the logged-in operator may manage.
bool CanManageOperator(long operatorId);

// The same under the names the operator record dialog uses.
inline void LoadRightsProfileChoices(wxArrayString& items, int kind, TEngineQuery* query = nullptr)
{
    ListRightsProfilesBelowLevel(items, kind, query);
}
inline void LoadAllRightsProfileChoices(wxArrayString& items, int kind, TEngineQuery* query = nullptr)
{
    ListRightsProfiles(items, kind, query);
}
inline bool CanManageProfile(long profileId)
{
    return IsProfileBelowOwnLevel(profileId);
}

// The logged-in operator's administration level.
long OwnAdminLevel();
} // namespace szk
