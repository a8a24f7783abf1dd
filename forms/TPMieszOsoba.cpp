/*
 * Builds the resident's layout and encloses its searches: the head opens TRANSAKCJA without the
 * base's FILTR, so the tail closes TRANSAKCJA alone.
 */
#include "forms/TPMieszOsoba.h"

namespace szk
{
TPMieszOsoba::TPMieszOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPOsoba(parent, id, pos, size)
{
    BuildLayout(PanelLayout(Panel::Resident));
}

wxString TPMieszOsoba::SearchHead() const
{
    return wxString::Format("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" DANE_GRUPY=\"1\"  RODZAJ_LISTY=\"%d\">",
                            3);
}

wxString TPMieszOsoba::SearchTail() const
{
    return "<WSZYSCY WARTOSC=\"1\"/></TRANSAKCJA>";
}
} // namespace szk
