// "Wyniki egzaminu maturalnego": the matura results of a group in 35 fixed
// columns; the language and the chosen subject are picked from the school's
// matura lists, and the additional data of a pupil are further records of
// the working table, saved with the pupil's results.
#pragma once
#include "grades/exams/TFEgzaminGrupa.h"

#include <map>
#include <vector>

namespace szk
{
class TFMaturaGrupa : public TFEgzaminGrupa
{
public:
    TFMaturaGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Tool 3: the additional data of the pupil of the selected row.
    void OpenAdditionalData();

    TEngineRecordset& GetSubjectTable() { return subjectTable; }
    TEngineRecordset& GetLanguageTable() { return languageTable; }

protected:
    bool LoadNewList() override;
    bool LoadSavedList() override;
    int RegisterListKind() const override { return kMaturaRegisterListKind; }
    int GradeListKind() const override { return kMaturaGradeListKind; }
    void PrepareGradeLines() override;
    wxString GradeLines(int row, const wxString& clientId) override;
    bool LookUpName(int gradeType, const wxString& text, wxString& value) override;
    wxString NameChoices(int gradeType) const override;
    TEngineRecordset* DisplayNames() override { return categoriesLoaded ? &categoryTable : nullptr; }
    bool ChoiceName(int gradeType, const wxString& stored, wxString& name) override;
    void OnExtraTool(int toolId) override;

private:
    bool LoadChoiceList(int kind, TEngineQuery& query, TEngineRecordset& table, wxString& names);
    bool LoadSubjectCategories();

    TEngineQuery subjectQuery;
    TEngineRecordset subjectTable;
    wxString subjectNames;
    TEngineQuery languageQuery;
    TEngineRecordset languageTable;
    wxString languageNames;
    TEngineQuery categoryQuery;
    TEngineRecordset categoryTable;
    bool categoriesLoaded = false;
    // The working table's records by pupil, in answer order, for a save.
    std::map<wxString, std::vector<wxXmlNode*>> recordsByPupil;
};
} // namespace szk
