// One entry of a pupil's group history: from a date the pupil belonged to a
// group with a status. Adds an entry, changes a loaded one or shows it.
#pragma once
#include <wx/dialog.h>

class wxPanel;

namespace szk
{
class SessionDatePicker;
class TEngineRecordset;
class TPWybGrupy;
class TPanelOkCancel;
class wxComboBoxId_UczenStatus;

class TFGrupyUczenPoz : public wxDialog
{
public:
    // The style is not used: always the default dialog style.
    TFGrupyUczenPoz(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // The pupil of a new entry.
    void SetPupilId(long id) { pupilId = id; }
    // Takes the entry of the recordset's current row and shows it; always true.
    bool LoadEntry(TEngineRecordset& row);

    // Checks the entry and sends it; false (after the message) when it was
    // not saved.
    bool Save();

    SessionDatePicker* GetDateCtrl() const { return dateCtrl; }
    wxComboBoxId_UczenStatus* GetStatusBox() const { return statusBox; }
    TPWybGrupy* GetGroupChooser() const { return groupChooser; }

protected:
    void OnOk(wxCommandEvent& event);
    bool Validate() override;

private:
    // The loaded entry's identifying values, as the list answered them.
    struct Entry
    {
        wxString id, client, group, status, day;
    };

    bool hasEntry = false;
    Entry entry;
    long pupilId = 0;
    wxPanel* panel;
    SessionDatePicker* dateCtrl;
    wxComboBoxId_UczenStatus* statusBox;
    TPWybGrupy* groupChooser;
    TPanelOkCancel* buttons;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
