// "Ustawienia listy ocen do świadectwa": the register list and the
// certificate template a new "Do świadectwa" grade list is made from.
#pragma once
#include "grades/gradelists/CertificateTemplates.h"

#include <wx/dialog.h>

class wxListBox;

namespace szk
{
class wxXmlListCtrl;

class TFOcenySwiadectwoUst : public wxDialog
{
public:
    TFOcenySwiadectwoUst(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // False (after the message) without a register list or a template.
    bool Load(long groupId, long periodId);

    long GetRegisterList() const { return registerList; }
    long GetTemplateSubjectList() const { return templateSubjectList; }
    long GetProfession() const { return profession; }

    wxXmlListCtrl* GetRegisterLists() const { return registerLists; }
    wxListBox* GetTemplates() const { return templates; }

private:
    void OnOk(wxCommandEvent& event);

    long group = 0;
    long period = 0;
    TOfferedTemplates offer;
    long registerList = 0;
    long templateSubjectList = 0;
    long profession = 0;
    wxXmlListCtrl* registerLists = nullptr;
    wxListBox* templates = nullptr;
};
} // namespace szk
