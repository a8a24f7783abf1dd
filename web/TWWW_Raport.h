// The handling reports' dialog: a range of days and, by the report's kind,
// an operator or a city; the engine's page is shown in the main window.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;
class wxPanel;

namespace szk
{
class MainWindowHost;
class SessionDatePicker;
class TPWyborOperatora;

// The seven reports, by the numbers of their kinds.
enum class WebReportKind
{
    EnrolmentOperator = 1,
    EnrolmentActivity = 2,
    EnrolmentEffectiveness = 3,
    LeaverOperator = 4,
    LeaverActivity = 5,
    ContactOperator = 6,
    ContactActivity = 7,
};

class TWWW_Raport : public wxDialog
{
public:
    TWWW_Raport(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // False when the cities of the effectiveness report could not be read.
    bool SetKind(WebReportKind kind, long operatorId = 0);
    bool Validate() override;
    const wxString& GetResult() const { return result; }
    // The command the dialog's values make (the city filter escaped).
    wxString BuildCommand() const;
    // LISTA_MIAST: the city chosen, else the operator's own cities, else ""
    // (the operator is not limited to cities).
    wxString GetCityFilter() const;

    SessionDatePicker* GetFromPicker() const { return fromPicker; }
    SessionDatePicker* GetToPicker() const { return toPicker; }
    TPWyborOperatora* GetOperatorChooser() const { return operatorChooser; }
    wxComboBox* GetCityList() const { return cityList; }
    bool ShowsOperator() const;
    bool ShowsCity() const;

    // The seven side-tree items open their report with this.
    static void Open(MainWindowHost& host, WebReportKind kind, long operatorId);

private:
    void OnOk(wxCommandEvent& event);
    bool NeedsOperator() const;

    WebReportKind kind = WebReportKind::EnrolmentOperator;
    wxArrayString cities;
    bool ownCities = false;
    wxString result;
    wxPanel* cityPanel;
    wxPanel* operatorPanel;
    SessionDatePicker* fromPicker;
    SessionDatePicker* toPicker;
    TPWyborOperatora* operatorChooser;
    wxComboBox* cityList;
};
} // namespace szk
