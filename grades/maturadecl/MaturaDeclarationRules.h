// The matura declaration's rules: its subjects, the check before a save,
// the n-th ticked additional subject and the commands of the form.
#pragma once
#include <array>
#include <utility>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
inline constexpr int kMaturaCompulsorySubjects = 10;
inline constexpr int kMaturaAdditionalSubjects = 17;
// The additional subjects that are the oral additional languages 1-3 and
// the language named in PD_J_ETN.
inline constexpr int kMaturaLanguageSubjects[3] = {9, 12, 15};
inline constexpr int kMaturaEthnicLanguageSubject = 17;
inline constexpr int kMaturaInformaticsSubject = 14;
inline constexpr int kMaturaMostAdditional = 3;

// PO_PRZEDMIOT 1..10 and PD_PRZEDMIOTn 1..17 as the form names them.
wxArrayString MaturaCompulsorySubjectNames();
wxArrayString MaturaAdditionalSubjectNames();

// What the check reads of the form: combo positions (-1 none) and boxes.
struct MaturaDeclarationState
{
    bool oralLanguageTicked = false;
    int oralLanguage = -1;
    int oralLevel = -1;
    bool writtenPolishTicked = false;
    bool writtenForeignTicked = false;
    int additionalTicked = 0;
    // The oral additional languages 1-3 and their texts.
    std::array<int, 3> extra = {-1, -1, -1};
    std::array<wxString, 3> extraText;
};

// The first failing rule's message; empty when the declaration may be saved.
wxString MaturaDeclarationProblem(const MaturaDeclarationState& state);

// The number (1-17) of the n-th ticked additional subject in list order,
// 0 when fewer than n are ticked.
int NthTickedSubject(const std::array<bool, kMaturaAdditionalSubjects>& ticked, int n);

wxString MaturaDeclarationReadCommand(long declarationId, long pupilId);
// fields: (name, value) in the record's order from ID_KLIENT on, values
// as entered (escaped here); an edit names the change counter read.
wxString MaturaDeclarationSaveCommand(long declarationId, const wxString& changeCounter,
                                      const std::vector<std::pair<const char*, wxString>>& fields);
wxString MaturaDeclarationPageCommand(long pupilId);
wxString MaturaDeclarationListCommand(long categoryId);
} // namespace szk
