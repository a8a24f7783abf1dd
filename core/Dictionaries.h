// Parameters, dictionary choice lists and choice items ("%ld$%s").
#pragma once
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

class wxItemContainer;
class wxWindow;

namespace szk
{
class TEngineRecordset;

// Single parameters
wxString ReadParameterText(const wxString& group, const wxString& name);
wxString FindParameterText(const wxString& group, const wxString& name, TEngineRecordset& parameters);
long FindParameterIntOr(const wxString& group, const wxString& name, long defaultValue,
                        TEngineRecordset& parameters);

// Choice items and lists
void AddChoiceItem(wxArrayString& list, long id, const wxString& text);
// Text before the first "$" (the whole item when there is none).
wxString ChoiceItemIdText(const wxString& item);
// Text after the first "$" (empty when there is none).
wxString ChoiceItemText(const wxString& item);
bool LoadParameterChoices(const wxString& group, const wxString& order, wxArrayString& list);
void FillChoicesFromRecordset(const wxString& group, wxArrayString& list, TEngineRecordset& parameters);
void FillComboFromChoices(const wxArrayString& list, wxItemContainer* combo);
long ChoiceIdAt(const wxArrayString& list, int position);
int FindChoiceIndex(const wxArrayString& list, long id);

// Process-wide dictionary list of a parameter group ("PLEC", "WOJEWODZTWO",
// ...); an empty list for a group that is not a dictionary.
wxArrayString& DictionaryChoices(const wxString& group);
extern wxArrayString PupilBookList;
extern long SemesterSettlements;

bool LoadDictionaries();
void LoadPupilBookList();

// Small helpers
// The operator's search key (F10 by default) presses OK (wxID_OK).
void SetSearchAccelerator(wxWindow* window);
int SearchAcceleratorKeyCode();
wxString FormatSchoolYear(const wxString& code);
wxDateTime SessionDateFromText(const wxString& text);
} // namespace szk
