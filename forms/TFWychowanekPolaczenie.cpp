/*
 * Links a ward, set by the opener, to a guardian picked in a search window. SetWard and
 * SetGuardian keep the ids and show the names, and Save passes both ids with the chosen kind to
 * SaveGuardianLink.
 */
#include "forms/TFWychowanekPolaczenie.h"

#include "controls/wxComboBoxId.h"
#include "forms/GuardianLinkKinds.h"
#include "lists/TFWybOpiekunPelny.h"

#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFWychowanekPolaczenie::TFWychowanekPolaczenie(wxWindow* parent, wxWindowID id, const wxString&,
                                               const wxPoint& pos, const wxSize& size)
    : PersonLinkDialog(parent, id, _(L"Wychowanek - połączenie"), _(L"Wychowanek"), _(L"Opiekun"), pos, size)
{
    // The kinds go in before Fit, so the window is measured with the list filled.
    FillGuardianLinkKinds(*kindList);
    Fit();
    Centre();
}

void TFWychowanekPolaczenie::SetWard(long wardClientId)
{
    wardId = wardClientId;
    // The id is already kept; an empty name merely leaves the old label.
    if (const wxString name = GuardianLinkPersonName(wardId); !name.empty())
        fixedLabel->SetLabel(name);
}

void TFWychowanekPolaczenie::SetGuardian(long guardianClientId)
{
    // A zero id keeps the guardian chosen earlier, whose name is then read again.
    if (guardianClientId != 0)
        guardianId = guardianClientId;
    if (const wxString name = GuardianLinkPersonName(guardianId, kGuardianPersonKind); !name.empty())
        chosenField->SetValue(name);
}

void TFWychowanekPolaczenie::ChoosePerson()
{
    TFWybOpiekunPelny search(this);
    if (search.ShowModal() == wxID_OK)
        SetGuardian(search.GetSelectedId());
}

bool TFWychowanekPolaczenie::Save()
{
    if (guardianId == 0)
    {
        ShowError(_(L"Opiekun nie został wybrany"));
        return false;
    }
    return SaveGuardianLink(this, wardId, guardianId, *kindList);
}
} // namespace szk
