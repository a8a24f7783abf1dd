// The search of the school's web site for a candidate's enrolment: a city,
// the surname and a range of days; the site is asked through the second
// engine library for the city's enrolments and the rows of that surname are
// kept for the list of the found enrolments (TWWW_Lista).
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/dialog.h>

class wxComboBox;
class wxTextCtrl;

namespace szk
{
class SessionDatePicker;

class TWWW_Wyszukaj : public wxDialog
{
public:
    TWWW_Wyszukaj(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // The cities the operator serves (else every city branch) and the site
    // number (SRW_ADRES); false when the city list could not be read.
    bool Init(long operatorId, int site);
    bool LoadAllCities();
    void OnSearch(wxCommandEvent& event);
    // Every enrolment of status 1 of every city entry in the days, with its
    // details, into one spreadsheet; false when a command failed.
    bool DownloadAllCities();
    // Keeps the rows whose NAZWISKO is the typed surname, case-blind.
    void KeepSurnameRows();
    TEngineRecordset& GetResult() { return result; }
    // The city entry that downloads every city instead of searching.
    static wxString AllCitiesEntry();
    int GetSite() const { return site; }

    wxComboBox* GetCityList() const { return cityList; }
    wxTextCtrl* GetSurnameField() const { return surnameField; }
    SessionDatePicker* GetStartPicker() const { return startPicker; }
    SessionDatePicker* GetEndPicker() const { return endPicker; }

private:
    // One LISTA of the chosen status; true when rows of the surname were found.
    bool SearchWithStatus(int status);

    wxComboBox* cityList = nullptr;
    wxComboBox* statusList = nullptr;
    wxTextCtrl* surnameField = nullptr;
    SessionDatePicker* startPicker = nullptr;
    SessionDatePicker* endPicker = nullptr;
    int site = 1;
    wxString city, startDate, endDate;
    TEngineQuery query;
    TEngineRecordset result;
};
} // namespace szk
