/*
 * Fills a check list with one group's statuses by two engine queries, one for the items and one
 * for those ticked at first.
 */
#include "web/TPCheckListaWebStatus.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
TPCheckListaWebStatus::TPCheckListaWebStatus(wxWindow* parent, const wxString& group)
    : TPCheckLista(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    // The group's name is an inherited member, so it is assigned in the body; both queries need
    // it.
    groupName = group;
}

TPCheckListaWebStatus::TPCheckListaWebStatus(wxWindow* parent, const wxString& group, ViewMadeLater later)
    : TPCheckLista(parent, later)
{
    groupName = group;
}

bool TPCheckListaWebStatus::LoadItems(TEngineQuery& query)
{
    return query.Execute(FormatCommand(
        "<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\" WARUNEK_SQL=\"OPCJE=0\"/>", 1,
        groupName));
}

bool TPCheckListaWebStatus::LoadCheckedItems(TEngineQuery& query, long)
{
    // The same condition as for the items plus WARTOSC_INT=1, so the ticked rows are among those
    // listed. The owner's id plays no part.
    return query.Execute(FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\" "
                                       "WARUNEK_SQL=\"OPCJE=0 and WARTOSC_INT=1\"/>",
                                       1, groupName));
}
} // namespace szk
