// The school's two matura lists (subjects and languages, owner -1): their
// look-ups and their save, both lists in one write.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;

// The id of the school's list of a kind (SubjectListMatura or
// SubjectListLanguages); the answer 0 means none yet.
wxString MaturaListIdCommand(int kind);
// The subjects of a list (ID_PRZEDMIOT, NAZWA, POZYCJA), in their order;
// list 0 answers the columns only.
wxString MaturaListRowsCommand(long listId);
// The header of a list with its change counter.
wxString MaturaListHeaderCommand(long listId);
// One list's part of the save: its header (a new school list when listId
// is 0, else with the counter read with it) and its subjects in the order
// given.
wxString MaturaListSavePart(int kind, long listId, const wxString& changeCounter,
                            const std::vector<long>& subjectIds);
// The write that replaces both lists at once.
wxString MaturaListsSaveCommand(const wxString& subjectsPart, const wxString& languagesPart);
// The subjects of a table in its shown order.
std::vector<long> ShownSubjectIds(TEngineRecordset& rows);
// The subjects' names of a table in its shown order, as one text.
wxString ShownSubjectNames(TEngineRecordset& rows);
} // namespace szk
