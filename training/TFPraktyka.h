// One practical-training item added, edited or viewed: its pupil, its
// employer and its own fields, read with one command and saved with one.
#pragma once
#include "core/TEngineQuery.h"

#include <wx/dialog.h>

class wxButton;

namespace szk
{
class TPPraktykaDane;
class TPPraktykaPracodawca;
class TPPraktykaUczen;

class TFPraktyka : public wxDialog
{
public:
    TFPraktyka(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Reads the item; mode 1 views it (print state shown, nothing saved).
    bool Load(long id, int mode);
    // A new item's pupil; the employer list is narrowed to the pupil's group.
    bool SetPupil(long id);
    bool SetCurrentPeriod();
    bool Validate() override;
    wxString BuildSaveCommand() const;
    // Validates and saves; false when the dialog stays open.
    bool Save();

    TPPraktykaUczen* GetPupilPanel() const { return pupilPanel; }
    TPPraktykaPracodawca* GetEmployerPanel() const { return employerPanel; }
    TPPraktykaDane* GetDataPanel() const { return dataPanel; }
    wxButton* GetOkButton() const { return okButton; }

private:
    void OnOk(wxCommandEvent& event);

    TEngineQuery query;
    long itemId = 0;
    int mode = 0;
    TPPraktykaUczen* pupilPanel;
    TPPraktykaPracodawca* employerPanel;
    TPPraktykaDane* dataPanel;
    wxButton* okButton;
    wxButton* cancelButton;
};
} // namespace szk
