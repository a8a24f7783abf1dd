#include "forms/TFOpiekunPolaczenie.h"

#include "controls/wxComboBoxId.h"
#include "forms/GuardianLinkKinds.h"
#include "lists/TFWybWychowanekPelny.h"

#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFOpiekunPolaczenie::TFOpiekunPolaczenie(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                         const wxSize& size)
    : PersonLinkDialog(parent, id, _(L"Opiekun - połączenie"), _(L"Opiekun"), _(L"Wychowanek"), pos, size)
{
    FillGuardianLinkKinds(*kindList);
    Fit();
    Centre();
}

void TFOpiekunPolaczenie::SetGuardian(long guardianClientId)
{
    guardianId = guardianClientId;
    if (const wxString name = GuardianLinkPersonName(guardianId, kGuardianPersonKind); !name.empty())
        fixedLabel->SetLabel(name);
}

void TFOpiekunPolaczenie::SetWard(long wardClientId)
{
    if (wardClientId != 0)
        wardId = wardClientId;
    if (const wxString name = GuardianLinkPersonName(wardId); !name.empty())
        chosenField->SetValue(name);
}

void TFOpiekunPolaczenie::ChoosePerson()
{
    TFWybWychowanekPelny search(this);
    if (search.ShowModal() == wxID_OK)
        SetWard(search.selectedId);
}

bool TFOpiekunPolaczenie::Save()
{
    if (wardId == 0)
    {
        ShowError(_(L"Wychowanek nie został wybrany"));
        return false;
    }
    return SaveGuardianLink(this, wardId, guardianId, *kindList);
}
} // namespace szk
