// Edits of a subject table kept in a window until its save: the selected
// row's hours asked for, the row removed (after a question) or moved one
// place, the list redrawn.
#pragma once

class wxWindow;

namespace szk
{
class TEngineRecordset;
class wxXmlVirtListCtrl;

void EditSelectedHours(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows);
void DeleteSelectedSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows);
void MoveSelectedSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows, int step);
} // namespace szk
