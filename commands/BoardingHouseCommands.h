// Operations of the boarding-house branches of the side tree: an
// accommodation element (with or without sub-elements) and a resident. Each
// shows its page in the main window's current page or opens its window.
#pragma once

namespace szk
{
class TMainFrame;

void ShowAccommodationElementPage(TMainFrame& main, long elementId);
void ShowAccommodationElementHistory(TMainFrame& main, long elementId);
void ShowResidentHistory(TMainFrame& main, long residentId);
void ShowResidentStatusHistory(TMainFrame& main, long residentId);
// The element's active residents in one block (kind 2) or by sub-elements (kind 5).
void ShowElementResidentList(TMainFrame& main, long elementId, int listKind);
void ShowElementResidentPrintList(TMainFrame& main, long elementId);
// Edits the element's data (only within the operator's served places) and
// shows its page again after a save.
void EditAccommodationElement(TMainFrame& main, long elementId);
void ChangeElementResidentsStatus(TMainFrame& main, long elementId);
void AdmitElementCandidates(TMainFrame& main, long elementId);
// The residents' history-of-changes report of the element (0: chosen in the
// window) over the entries of one operator (0: all), shown in the current page.
void ShowElementChangesReport(TMainFrame& main, long elementId, long operatorId);
} // namespace szk
