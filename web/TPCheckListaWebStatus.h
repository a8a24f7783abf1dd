// The active statuses of one group of web records or leavers (ZAPIS_STAT,
// KONTAKT_STAT, ODCH_STAT), those that need a call ticked at first.
#pragma once
#include "lists/TPCheckLista.h"

namespace szk
{
class TPCheckListaWebStatus : public TPCheckLista
{
public:
    TPCheckListaWebStatus(wxWindow* parent, const wxString& group);
    TPCheckListaWebStatus(wxWindow* parent, const wxString& group, ViewMadeLater later);

    bool LoadItems(TEngineQuery& query) override;
    bool LoadCheckedItems(TEngineQuery& query, long ownerId) override;
};
} // namespace szk
