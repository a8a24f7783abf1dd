/*
 * Names, lists and stores the kinds of link between a ward and a guardian. One table supplies
 * texts and codes alike, so the code behind a list item is the one written to WARTOSC and later
 * turned back into a name.
 */
#include "forms/GuardianLinkKinds.h"

#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
wxString GuardianLinkKindText(const wxString& stored)
{
    // The table's codes start at 1, so a text that reads as 0 matches no kind and is returned as
    // it came. A stored 2 gives the translated "Matka", while 7 stays "7".
    const long code = StrToLongOrZero(stored);
    for (const GuardianLinkKind& kind : kGuardianLinkKinds)
        if (kind.code == code)
            return wxGetTranslation(kind.text);
    return stored;
}

void FillGuardianLinkKinds(wxComboBoxId& list)
{
    list.Clear();
    for (const GuardianLinkKind& kind : kGuardianLinkKinds)
        list.AppendWithId(wxGetTranslation(kind.text), kind.code);
    // Leaves the choice open, so that a kind has to be picked before SaveGuardianLink accepts the
    // link.
    list.SetSelection(wxNOT_FOUND);
}

wxString GuardianLinkPersonName(long clientId, int kind)
{
    TEngineQuery query;
    // Kind 0 leaves the TYP attribute out altogether instead of sending a zero.
    const wxString command =
        kind == 0 ? FormatCommand("<PELNE_DANE TYP_AKCJI=\"NAZWISKO_IMIE\" ID_KLIENT=\"%ld\"/>", clientId)
                  : FormatCommand("<PELNE_DANE TYP_AKCJI=\"NAZWISKO_IMIE\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                                  clientId, kind);
    if (!query.Execute(command, true, false))
        return wxString();
    return query.GetField("NAZWISKO") + " " + query.GetField("IMIE");
}

bool SaveGuardianLink(wxWindow* parent, long wardId, long guardianId, const wxComboBoxId& kinds)
{
    const long kind = kinds.GetSelectedId();
    // A typed text that is no item counts as no kind.
    if (kind == 0 || kinds.GetValue() != kinds.GetString(kinds.GetSelection()))
    {
        wxMessageBox(_(L"Rodzaj związku opiekuna z wychowankiem nie został określony"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    // The ward goes in as ID_KLIENT1 and the guardian as ID_KLIENT2; swapping them would reverse
    // the link.
    return EngineExecuteWrite(FormatCommand("<KL_POLACZENIE TYP_AKCJI=\"DODAJ\" ID_KLIENT1=\"%ld\" "
                                            "ID_KLIENT2=\"%ld\" TYP=\"%d\" WARTOSC=\"%d\"/>",
                                            wardId, guardianId, kGuardianLinkType, static_cast<int>(kind)),
                              true, false);
}
} // namespace szk
