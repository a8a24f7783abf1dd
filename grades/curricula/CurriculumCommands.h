// Curricula (subject lists of type 4), trade-school curricula (type 11) and
// trade-school subject lists (type 12): their list types, block kinds and
// command texts, and the rule by which subjects are taken over from another
// curriculum into a list held in memory.
#pragma once
#include "core/SubjectListKinds.h"
#include <functional>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

// Block kinds (TYP_ZAJEC) of a trade-school curriculum in the order they are
// shown and saved; a plain curriculum's rows have the kind 0.
inline constexpr int kPlainCurriculumBlockKind = 0;
inline constexpr int kTradeSchoolBlockKinds[] = {1, 2, 5, 6};
// The title of a block kind; empty for another kind.
wxString TradeSchoolBlockTitle(int kind);

// Highest class of a trade-school subject list (0 to it).
inline constexpr int kTradeSchoolMaxClass = 8;
// Hours of a subject row (0 to it).
inline constexpr int kCurriculumMaxHours = 1000;

// The chooser's list of curricula of a type (4 through PRZEDM_LISTA, the
// others through PLAN_NAUCZANIA).
wxString CurriculumListCommand(int listType);
// The filtered list of trade-school subject lists; attributes as written by
// the bound controls (already escaped).
wxString TradeSchoolSubjectListFilterCommand(int schoolClass, const wxString& boundAttributes);
// The header of a stored list.
wxString CurriculumHeaderCommand(long listId);
// The rows of a list (0: an empty table with the columns); with a block kind
// only the rows of that kind; stored order asked for a plain curriculum.
wxString CurriculumRowsCommand(long listId);
wxString CurriculumRowsInStoredOrderCommand(long listId);
wxString CurriculumBlockRowsCommand(long listId, int blockKind);
// The subjects of a curriculum for an import (0 after a cancelled chooser).
wxString CurriculumImportSourceCommand(long curriculumId);

// Saves: the envelope around the header form and the rows' elements; a
// stored list's header names the change counter read with it.
wxString CurriculumSaveCommand(long listId, const wxString& changeCounter, const wxString& description,
                               const wxString& rowElements);
wxString TradeSchoolCurriculumSaveCommand(long listId, const wxString& changeCounter,
                                          const wxString& boundAttributes, const wxString& rowElements);
wxString TradeSchoolSubjectListSaveCommand(long listId, const wxString& changeCounter, int schoolClass,
                                           const wxString& boundAttributes, const wxString& rowElements);
// The rows in the order shown as one text ("Matematyka 4, Fizyka 2"): what
// a window lists as typed when its save was refused as stale.
wxString SubjectRowsText(TEngineRecordset* rows);
// A list's delete naming the counter the window read with it (when given):
// a list changed by another workstation since is not deleted.
wxString CurriculumDeleteCommand(long listId, const wxString& changeCounter = wxString());
// The change counter of the list selected in a window's table ("" when the
// table has none).
wxString SelectedListCounter(wxXmlListCtrl* list);

// One row of a curriculum: <PRZEDMIOT ID LICZBA/>, with a block kind
// <PRZEDMIOT ID LICZBA TYP_ZAJEC/>.
wxString CurriculumRowElement(const wxString& subjectId, const wxString& hours);
wxString CurriculumBlockRowElement(const wxString& subjectId, const wxString& hours, int blockKind);

// Rows in memory (the list control's recordset, in the order shown).
bool RowsHoldSubject(TEngineRecordset& rows, long subjectId);
// Appends a subject row: ID_PRZEDMIOT, NAZWA, LICZBA and TYP_ZAJEC.
void AppendSubjectRow(TEngineRecordset& rows, long subjectId, const wxString& name, const wxString& hours,
                      int blockKind);
// POZYCJA 1, 2, 3 ... in the order shown.
void RenumberPositions(TEngineRecordset& rows);
// The import rule: the source rows in answer order whose TYP_ZAJEC (read as
// a number) is the block kind and whose subject is neither in the target
// nor, when asked, taken elsewhere, are appended with their name and hours.
// Answers the number of rows appended.
int MergeCurriculumRows(TEngineRecordset& target, TEngineRecordset& source, int blockKind,
                        const std::function<bool(long subjectId)>& takenElsewhere = {});
// The elements of every row in the order shown: plain rows, or rows of a block.
wxString CurriculumRowElements(TEngineRecordset& rows);
wxString CurriculumBlockRowElements(TEngineRecordset& rows, int blockKind);
} // namespace szk
