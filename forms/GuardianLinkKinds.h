// Links between a ward (KLIENT1) and a guardian (KLIENT2): the link type,
// the guardian's person kind and the kinds of link stored in WARTOSC.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
constexpr int kGuardianLinkType = 1;
constexpr int kGuardianPersonKind = 11;

struct GuardianLinkKind
{
    long code;
    const wchar_t* text;
};

inline constexpr GuardianLinkKind kGuardianLinkKinds[] = {
    {1, L"Ojciec"},
    {2, L"Matka"},
    {3, L"Opiekun prawny"},
    {4, L"Osoba upoważniona"},
};

// The name of a stored kind; any other value (empty included) as it stands.
wxString GuardianLinkKindText(const wxString& stored);

class wxComboBoxId;
// The kinds as the list's items, none chosen.
void FillGuardianLinkKinds(wxComboBoxId& list);
// "SURNAME NAME" of a client (of the person kind when kind is not 0); empty
// when the engine does not answer.
wxString GuardianLinkPersonName(long clientId, int kind = 0);
// Links the ward with the guardian by the kind chosen in the list; a kind
// not chosen (or a typed text that is no item) is refused with a message.
bool SaveGuardianLink(wxWindow* parent, long wardId, long guardianId, const wxComboBoxId& kinds);
} // namespace szk
