// The school types a template is offered for (the stored parameter list of
// kind 9 whose owner is the template), with the owner and list ids the
// template editor moves: cleared for a copy, read back after a first save.
#pragma once
#include "controls/wxCheckedListCtrl.h"
#include "lists/TPCheckListaTypSzkoly.h"

namespace szk
{
class TPTemplateSchoolTypes : public TPCheckListaTypSzkoly
{
public:
    using TPCheckListaTypSzkoly::TPCheckListaTypSzkoly;

    void SetOwner(long owner, long list)
    {
        ownerId = owner;
        listId = list;
        listCounter.clear();
    }
    long GetOwner() const { return ownerId; }
    // Before the template is read again: the rows shown are dropped, so
    // that Fill shows each type once, with the ticks stored.
    void DropRows()
    {
        keptRows.clear();
        if (list)
            list->DeleteAllItems();
        rowCount = 0;
    }
};
} // namespace szk
