// Counts by recruitments: a base recruitment compared with any number of
// other recruitments; a running base counts every recruitment up to the
// same day of the year. On "Ok" the dialog runs its report in the
// background and keeps the page that comes back.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;
class wxSpinCtrl;
class wxStaticText;

namespace szk
{
class TIlosciWgNaborowTB;
class TPWybGrupy;

class TFRapIlosciWgNaborow : public wxDialog
{
public:
    explicit TFRapIlosciWgNaborow(wxWindow* parent);

    struct Recruitment
    {
        long id = 0;
        wxString start, end, description;
    };

    // The base recruitment chosen; false, after the message, when it is on
    // the compared list.
    bool ChooseBase(const Recruitment& picked, const wxDateTime& today = wxDateTime::Today());
    // Appends a compared recruitment; false, after the message, when it is
    // the base or listed already.
    bool AddCompared(const Recruitment& picked, const wxDateTime& today = wxDateTime::Today());
    // Deletes the current row; nothing without one.
    void DeletePeriod();
    void SetCurrentRow(long row) { currentRow = row; }

    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }
    bool IsLimited() const { return limited; }

    wxListCtrl* GetList() const { return list; }
    wxStaticText* GetBaseLabel() const { return baseLabel; }
    wxSpinCtrl* GetDepth() const { return depth; }
    TPWybGrupy* GetGroupChooser() const { return group; }
    TIlosciWgNaborowTB* GetToolBar() const { return toolbar; }

private:
    enum Column
    {
        ColumnNumber,
        ColumnDescription,
        ColumnStart,
        ColumnEnd,
        ColumnRecruitmentEnd,
    };
    bool PickRecruitment(Recruitment& picked);
    void RecomputePeriodEnds(const wxDateTime& today);
    void RenumberRows();
    void AddPeriod();

    void OnChooseBase(wxCommandEvent& event);
    void OnAddTool(wxCommandEvent& event);
    void OnDeleteTool(wxCommandEvent& event);
    void OnListSelect(wxListEvent& event);
    void OnListRightClick(wxListEvent& event);
    void OnListKey(wxListEvent& event);
    void OnOk(wxCommandEvent& event);

    TIlosciWgNaborowTB* toolbar = nullptr;
    wxListCtrl* list = nullptr;
    wxStaticText* baseLabel = nullptr;
    wxSpinCtrl* depth = nullptr;
    TPWybGrupy* group = nullptr;
    Recruitment base;
    bool limited = false;
    wxArrayString periodIds;
    long currentRow = -1;
    wxString reportText;
};
} // namespace szk
