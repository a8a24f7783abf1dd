// Pages of the boarding-house branches of the side tree: an accommodation
// element (with or without sub-elements) and a resident. Each shows its page
// in the main window's current page. The element's dialogs are opened by
// school/AccommodationOpeners.
#pragma once

namespace szk
{
class MainWindowHost;

void ShowAccommodationElementHistory(MainWindowHost& main, long elementId);
void ShowResidentHistory(MainWindowHost& main, long residentId);
void ShowResidentStatusHistory(MainWindowHost& main, long residentId);
// The element's active residents in one block (kind 2) or by sub-elements (kind 5).
void ShowElementResidentList(MainWindowHost& main, long elementId, int listKind);
void ShowElementResidentPrintList(MainWindowHost& main, long elementId);
} // namespace szk
