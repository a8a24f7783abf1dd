// The non-promotion marks of a group's pupils in the promotion period:
// set by hand or filled from the pupils' grades and attendance on the
// group's grade lists, and saved in one command.
#pragma once
#include <map>
#include <vector>
#include <wx/dialog.h>

class wxGrid;

namespace szk
{
class TFBrakPromocji : public wxDialog
{
public:
    enum
    {
        FillButtonId = 1,
    };
    enum Column
    {
        ColumnPromotion = 0,
        ColumnName = 1,
        ColumnPesel = 2,
        ColumnConsent = 3,
        ColumnRepeats = 4,
    };

    TFBrakPromocji(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Loads the group's pupils and the promotion period; false (said) when
    // the dialog is not to be shown.
    bool SetGroup(long groupId);
    // "Wypełnij według ocen".
    void FillFromGrades();
    bool Save();

    wxGrid* GetGrid() const { return grid; }
    long GetPeriod() const { return periodId; }
    const std::vector<long>& GetPupilIds() const { return pupilIds; }

private:
    // The cells the list's analyses give, joined with those of lists before.
    bool FillFromList(long registerListId, long listPeriod, std::map<int, wxString>& cells);
    // The cells of the group's "Oceny semestralne" lists of the period; false
    // when a command failed.
    bool FillFromPeriod(long listPeriod, std::map<int, wxString>& cells);

    long groupId = 0;
    long periodId = 0;
    bool repetitionNotKept;
    wxGrid* grid;
    std::vector<long> pupilIds;
    // The listed marks' change counter as read, sent with their save.
    wxString counter;
};
} // namespace szk
