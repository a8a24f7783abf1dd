// The own fields of a practical-training item: kind, school period,
// semester of study, dates, hours and grade, with the grade-sheet print
// state shown in view mode.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/panel.h>

class wxCheckBox;
class wxComboBox;
class wxStaticText;

namespace szk
{
class TEngineQuery;
class wxComboBoxId;
class wxMaskedTextCtrl;

class TPPraktykaDane : public wxPanel
{
public:
    TPPraktykaDane(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

    void LoadFromAnswer(const TEngineQuery& query);
    // TYP ID_OKRES DATA_OD DATA_DO LICZBA_GODZIN SEMESTR OCENA ARKUSZ_POZYCJA.
    wxString GetAttributes() const;
    // The first fault, after its message; false then.
    bool Validate() override;
    // The period of today (OKRES Z_DATY); false when it could not be read.
    bool SetCurrentPeriod();
    void SetPeriod(long code);
    long GetPeriod() const { return periodCode; }
    void ShowPrintSection();
    void OnChoosePeriod(wxCommandEvent& event);
    wxString GetGradeCode() const;
    // The change counter of the item as read.
    wxString GetChangeCounter() const { return changeCounter; }

    wxComboBoxId* GetKindChoice() const { return kindChoice; }
    wxStaticText* GetPeriodText() const { return periodText; }
    wxMaskedTextCtrl* GetSemesterCtrl() const { return semester; }
    SessionDatePicker* GetStartPicker() const { return startPicker; }
    SessionDatePicker* GetEndPicker() const { return endPicker; }
    wxMaskedTextCtrl* GetHoursCtrl() const { return hours; }
    wxComboBox* GetGradeChoice() const { return grade; }
    wxCheckBox* GetPrintedBox() const { return printed; }
    wxStaticText* GetPrintDateText() const { return printDate; }
    wxStaticText* GetPrintOperatorText() const { return printOperator; }
    wxPanel* GetPrintSection() const { return printSection; }

private:
    long periodCode = 0;
    int sheetPosition = 0;
    wxString changeCounter;
    wxComboBoxId* kindChoice;
    wxStaticText* periodText;
    wxMaskedTextCtrl* semester;
    SessionDatePicker* startPicker;
    SessionDatePicker* endPicker;
    wxMaskedTextCtrl* hours;
    wxComboBox* grade;
    wxPanel* printSection;
    wxCheckBox* printed;
    wxStaticText* printDate;
    wxStaticText* printOperator;
};
} // namespace szk
