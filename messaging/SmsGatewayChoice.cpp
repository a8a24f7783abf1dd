/*
 * Lets the operator pick one SMS gateway from a list and reads its name back from the engine; id
 * and name are written after both steps succeed, so a cancel or a failed read leaves the caller's
 * values alone.
 */
#include "messaging/SmsGatewayChoice.h"

#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
bool ChooseSmsGateway(wxWindow* parent, long& id, wxString& name)
{
    TFXmlWybor chooser(parent);
    chooser.SetColumns("NAZWA");
    chooser.SetColumnWidths("NAZWA:150");
    chooser.SetHeaderCaptions(_(L"NAZWA:Nazwa"));
    chooser.LoadList("<SMS TYP_AKCJI=\"INTERFEJS_LISTA\" STATUS=\"1\" />", "ID_SMS_INTF");
    if (chooser.ShowModal() != wxID_OK)
        return false;
    const long chosen = chooser.GetSelectedRow();
    TEngineQuery query;
    if (chosen == 0 ||
        !query.Execute(FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"%ld\"/>", chosen)))
        return false;
    id = chosen;
    name = query.GetField("NAZWA");
    return true;
}
} // namespace szk
