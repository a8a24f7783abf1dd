// "Historia zmian": the history entries written for the residents of one
// accommodation element on a day or over a range of days, optionally only
// of the ticked kinds of operation; on "Ok" the engine makes the HTML page,
// which the opener shows in the main window's current page.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxCheckListBox;
class wxTextCtrl;

namespace szk
{
class SessionDatePicker;
class TFZakwRapHistZmian : public wxDialog
{
public:
    enum
    {
        ID_CHECK_ALL = 1,
        ID_UNCHECK_ALL = 2,
        ID_PLACE = 3,
    };

    TFZakwRapHistZmian(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    // Keeps the element and shows its path; "Miejsce" stays enabled only
    // when keepPlaceButton is true.
    void SetPlace(long elementId, bool keepPlaceButton);
    // Only the entries of this operator (0: every operator).
    void SetEnteredBy(long operatorId) { enteredBy = operatorId; }
    // The page of the last successful run.
    const wxString& GetHtml() const { return html; }

    long GetElementId() const { return elementId; }
    long GetEnteredBy() const { return enteredBy; }

    // False (after the message) when the start date is after the end date.
    bool ValidateDates();
    wxString BuildCommand() const;
    // "<OPISY>" with the ticked kinds of operation; none ticked asks for all.
    wxString BuildDescriptionFilter() const;
    // Residents only.
    wxString BuildKindFilter() const;
    // Checks, sends the report command in the background and keeps its page;
    // false leaves the window as it was.
    bool RunReport();

    SessionDatePicker* GetStartPicker() const { return startPicker; }
    SessionDatePicker* GetEndPicker() const { return endPicker; }
    wxCheckListBox* GetOperationList() const { return operationList; }
    wxTextCtrl* GetPlaceText() const { return placeText; }
    wxButton* GetPlaceButton() const { return placeButton; }

protected:
    void CheckAll(wxCommandEvent& event);
    void UncheckAll(wxCommandEvent& event);
    void OnChoosePlace(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

private:
    void DoLayout();

    long elementId = 0;
    long enteredBy = 0;
    wxString html;

    SessionDatePicker* startPicker = nullptr;
    SessionDatePicker* endPicker = nullptr;
    wxCheckListBox* operationList = nullptr;
    wxButton* checkAllButton = nullptr;
    wxButton* uncheckAllButton = nullptr;
    wxButton* placeButton = nullptr;
    wxTextCtrl* placeText = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
