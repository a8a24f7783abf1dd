// Edits of a subject table kept in a window until its save: a chosen
// subject appended with 0 hours (refused when already listed), the selected
// row's hours asked for, the row removed (after a question) or moved one
// place, the list redrawn.
#pragma once

class wxWindow;

namespace szk
{
class TEngineRecordset;
class wxXmlVirtListCtrl;

// False when the subject is listed already (said) or its name cannot be read.
bool AppendChosenSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset& rows, long subjectId,
                         int kind, bool listedElsewhere);
void EditSelectedHours(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows);
void DeleteSelectedSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows);
void MoveSelectedSubject(wxWindow* owner, wxXmlVirtListCtrl* list, TEngineRecordset* rows, int step);
} // namespace szk
