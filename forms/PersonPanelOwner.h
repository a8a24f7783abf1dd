// A window that owns a person panel and reloads its own person fields when
// the panel took over another person (a duplicate search's choice).
#pragma once

class wxTextCtrl;
class wxWindow;

namespace szk
{
class TPEmail;
class TPOsoba;
class TPZakladPracy;

class TPersonPanelOwner
{
public:
    virtual ~TPersonPanelOwner() = default;
    // The panel holds the taken-over person's answer (TPOsoba::GetPersonAnswer).
    virtual void RefreshAfterPersonChange(TPOsoba& panel) = 0;
};

// Asks the owner to reload, when it is a TPersonPanelOwner; other owners
// reload nothing.
void RefreshOwnerAfterPersonChange(wxWindow* owner, TPOsoba& panel);

// The usual reload of a record dialog: the workplace and e-mail panels from
// the person answer, the remarks from its UWAGI; absent ones are passed by.
void RefreshPanelsFromPerson(TPOsoba& panel, TPZakladPracy* workplace, TPEmail* email, wxTextCtrl* remarks);

// Opens a person in a record dialog's panels: the person read once, under one
// busy cursor, and the workplace and e-mail panels filled from that answer.
bool LoadPanelsFromPerson(TPOsoba& panel, long personId, long clientId, TPZakladPracy* workplace,
                          TPEmail* email);
} // namespace szk
