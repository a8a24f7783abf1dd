// The cities whose operators are told quickly about new records of one kind
// (TYP of the links: 1 web enrolments, 6 web enquiries, 5 leavers): the
// cities the operator serves, else every active main branch. A city is only
// viewed: its operators open over the list.
#pragma once
#include "core/TEngineRecordset.h"
#include "lists/ILista.h"

namespace szk
{
// The kinds of the links, as the engine keeps them.
enum NotificationRecipientKind
{
    NotifyWebEnrolments = 1,
    NotifyLeavers = 5,
    NotifyWebContacts = 6,
};

class TWWW_PowiadomieniaKonf : public ILista
{
public:
    TWWW_PowiadomieniaKonf(wxWindow* parent, int kind, long operatorId);

    void View() override;

protected:
    bool AfterRequery() override;
    void GetColumns() override;
    void OnActivate() override { View(); }

private:
    int kind;
    long operatorId;
    TEngineRecordset cities;
};

// "Konfiguracja szybkich powiadomień": the city list over the parent when
// its cities could be read.
void ShowNotificationRecipients(wxWindow* parent, int kind, long operatorId);
} // namespace szk
