// Export of learner records into a ZRQ transfer file: statuses, the group
// tree element, and the export by time of new and changed records. The
// engine builds the file; it is written where the operator chooses.
#pragma once
#include <vector>
#include <wx/dialog.h>

#include "lists/StatusSetCommand.h"

class wxCheckBox;
class wxInitDialogEvent;

namespace szk
{
class TPWyborGrupy;
class wxCustomDateTimePicker;

class TFEksport_ZRQ : public wxDialog
{
public:
    TFEksport_ZRQ(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // The group tree and the time of the last export as the start time.
    void LoadInitialState();
    // Runs the export and writes its file where the operator chooses.
    virtual void RunExport();

    // The export command of the current choices.
    wxString BuildCommand() const;
    // The chosen name with the extension "zrq" (kept in any letter case).
    static wxString WithZrqExtension(const wxString& path);
    // The decoded payload without the zero bytes at its end.
    static std::string FileBytes(const wxString& payload);

    wxCheckBox* StatusBoxOf(int code) const;
    wxCheckBox* GetAllBox() const { return allBox; }
    TPWyborGrupy* GetGroupChooser() const { return chooser; }
    wxCustomDateTimePicker* GetStartPicker() const { return startPicker; }
    wxCheckBox* GetByTimeBox() const { return byTimeBox; }
    wxCheckBox* GetNewBox() const { return newBox; }
    wxCheckBox* GetChangedBox() const { return changedBox; }

protected:
    void InitControls();
    void OnOk(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);

private:
    std::vector<StatusCheckBox> statusBoxes;
    wxCheckBox* allBox = nullptr;
    TPWyborGrupy* chooser;
    wxCheckBox* byTimeBox;
    wxCustomDateTimePicker* startPicker;
    wxCheckBox* newBox;
    wxCheckBox* changedBox;
};
} // namespace szk
