// Operations of the boarding-house branches of the side tree: an
// accommodation element (with or without sub-elements) and a resident. Each
// shows its page in the main window's current page or opens its window.
#pragma once

namespace szk
{
class HtmlPageHost;

void ShowAccommodationElementPage(HtmlPageHost& main, long elementId);
void ShowAccommodationElementHistory(HtmlPageHost& main, long elementId);
void ShowResidentHistory(HtmlPageHost& main, long residentId);
void ShowResidentStatusHistory(HtmlPageHost& main, long residentId);
// The element's active residents in one block (kind 2) or by sub-elements (kind 5).
void ShowElementResidentList(HtmlPageHost& main, long elementId, int listKind);
void ShowElementResidentPrintList(HtmlPageHost& main, long elementId);
// Edits the element's data (only within the operator's served places) and
// shows its page again after a save.
void EditAccommodationElement(HtmlPageHost& main, long elementId);
void ChangeElementResidentsStatus(HtmlPageHost& main, long elementId);
void AdmitElementCandidates(HtmlPageHost& main, long elementId);
// The residents' history-of-changes report of the element (0: chosen in the
// window) over the entries of one operator (0: all), shown in the current page.
void ShowElementChangesReport(HtmlPageHost& main, long elementId, long operatorId);
} // namespace szk
