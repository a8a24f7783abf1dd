// "Wybór świadectwa": the certificate template with which a grade list's
// certificates are printed.
#pragma once
#include "grades/gradelists/CertificateTemplates.h"

#include <wx/dialog.h>

class wxListBox;

namespace szk
{
class TSwiadectwoToolbar;

class TFOcenySwiadectwo : public wxDialog
{
public:
    enum ControlId
    {
        ListId = 7
    };

    TFOcenySwiadectwo(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // False (after the message) when no template is offered; templateId 0
    // selects the first one.
    bool LoadTemplates(long groupId, long templateId);
    void SelectTemplate(long templateId);
    long GetChosenTemplate() const { return chosenTemplate; }
    long GetHelpTextId() const { return helpTextId; }

    wxListBox* GetTemplates() const { return templates; }
    TSwiadectwoToolbar* GetToolbar() const { return toolbar; }
    void OnTemplateSelected(wxCommandEvent& event);

private:
    void OnOk(wxCommandEvent& event);

    long group = 0;
    TOfferedTemplates offer;
    long chosenTemplate = 0;
    long helpTextId = 0;
    TSwiadectwoToolbar* toolbar = nullptr;
    wxListBox* templates = nullptr;
};
} // namespace szk
