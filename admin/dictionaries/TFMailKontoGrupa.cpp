#include "admin/dictionaries/TFMailKontoGrupa.h"

#include "lists/TPWybGrupy.h"

namespace szk
{
TFMailKontoGrupa::TFMailKontoGrupa(wxWindow* parent, wxWindowID id, const wxString& title)
    : MailAssignmentDialog(parent, id, title, 1)
{
    target = new TPWybGrupy(this);
    SetTitle(_("Konto mail dla grupy"));
    CompleteLayout(target);
    Centre(wxBOTH);
}

long TFMailKontoGrupa::GetTargetId() const
{
    return target->GetGroupId();
}

void TFMailKontoGrupa::SetTargetId(long id)
{
    target->SetGroup(id);
}

wxString TFMailKontoGrupa::NoTargetMessage() const
{
    return _("Grupa nie jest określona");
}

wxString TFMailKontoGrupa::DuplicateMessage() const
{
    return _("Istnieje już przypisanie do konta mail dla wybranej grupy");
}
} // namespace szk
