// "Dodatkowe informacje": the extra fields a template asks before its
// printout, around one field form; "Ok" lets only a complete entry through.
#pragma once
#include "forms/templateprint/TTemplateFieldForm.h"
#include <wx/dialog.h>

class wxFlexGridSizer;

namespace szk
{
class TFWydrukDefPola : public wxDialog
{
public:
    TFWydrukDefPola(wxWindow* parent, wxWindowID id = -1, const wxString& title = wxString(),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // A stored definition (its root element holds the POLE entries); false
    // when the text is not XML.
    bool LoadFields(const wxString& text);
    bool SetFields(const wxXmlNode* element);
    bool Validate() override;
    wxString GetValues() const { return form.GetValues(); }
    TTemplateFieldForm& GetForm() { return form; }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    TTemplateFieldForm form;
};
} // namespace szk
