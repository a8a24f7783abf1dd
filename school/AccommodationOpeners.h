// Openers of the accommodation windows: the structure from the main
// window's menu, the element's dialogs from its side-tree branch.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

// "Zakwaterowanie/Struktura": the accommodation tree as its editor, shown
// modally.
void OpenAccommodationStructure(wxWindow* parent);
// The accommodation tree as a chooser with the current element selected;
// the chosen element, 0 when none.
long ChooseAccommodationElement(wxWindow* parent, long currentId);
// The element's page in the current page; an engine error leaves the page as it was.
void ShowAccommodationElementPage(MainWindowHost& main, long elementId);
// Edits the element's data (only within the operator's served places) and
// shows its page again after a save.
void EditAccommodationElement(MainWindowHost& main, long elementId);
void ChangeElementResidentsStatus(MainWindowHost& main, long elementId);
void AdmitElementCandidates(MainWindowHost& main, long elementId);
// The residents' history-of-changes report of the element (0: chosen in the
// window) over the entries of one operator (0: all), shown in the current page.
void ShowElementChangesReport(MainWindowHost& main, long elementId, long operatorId);
} // namespace szk
