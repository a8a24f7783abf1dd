// Links between a ward (KLIENT1) and a guardian (KLIENT2): the link type,
// the guardian's person kind and the kinds of link stored in WARTOSC.
#pragma once
#include <wx/string.h>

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
} // namespace szk
