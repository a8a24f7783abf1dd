// The process-wide group and accommodation trees, and the school kind and
// person kind derived from a group's path of names.
#pragma once
#include "core/XmlList.h"

namespace szk
{
// Branches, directions and groups (space GRUPA).
class TListaGrup : public TListaKategoria
{
public:
    TListaGrup();

protected:
    wxString CommandSpace() const override { return "GRUPA"; }
};

// Accommodation places of the boarding house (space ZAKWATER).
class TListaZakwaterowanie : public TListaKategoria
{
public:
    TListaZakwaterowanie();

protected:
    wxString CommandSpace() const override { return "ZAKWATER"; }
};

// Loaded without counts at log-in; the count lists are separate instances
// because a loaded list returns its rows whatever is asked for.
extern TListaGrup GroupList;
extern TListaGrup GroupCountList;
extern TListaZakwaterowanie AccommodationList;
extern TListaZakwaterowanie AccommodationCountList;

// School kind of a group path or school-type text: 1 post-secondary, 2 adult
// secondary, 3 qualification course, 4 one-year school, 5 course, 6 vocational,
// 7 youth secondary, 8 technical; 0 when nothing matches.
int SchoolKindFromGroupType(const wxString& text);
// Person kind of the group's learners (3, 6, 9, 12, 13, 14; 3 in a primary
// school); 0 when nothing matches.
int SchoolCodeFromGroupType(const wxString& text);
// The person kind the schools (the branches under the top of the group tree
// and the other main branches) name (by name, else by branch type), when they
// all name the same one; 0 otherwise. Loads the group list when out of date.
int SchoolsPersonKind();
// The person kind of the group's learners by the nearest group on its path
// that names a school kind, else SchoolsPersonKind(); 0 when unknown. A group
// whose name names no school counts by its branch type ("Typ gałęzi").
int GroupPersonKind(long groupId);
// The person kind of the group's learners by its path text, else by the
// branch types of the groups on its path (nearest first); 0 when unknown.
int GroupPathPersonKind(long groupId, const wxString& path);
// "uczniów" for the pupils' kinds (3, 14), else "słuchaczy".
wxString LearnersGenitive(int personKind);
} // namespace szk
