// One pupil limit per group path: the path mask, the maximum number of
// candidates and active pupils and a description (a parameter "el_listy" of
// the group MAX_IL_UCZ).
#pragma once
#include "controls/IDialog.h"

namespace szk
{
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFMaxIloscUczniowWgSciezki : public IDialog
{
public:
    TFMaxIloscUczniowWgSciezki(wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    wxXmlTextCtrl* GetMaskField() const { return maskField; }
    wxXmlMaskedTextCtrl* GetMaximumField() const { return maximumField; }
    wxXmlTextCtrl* GetDescriptionField() const { return descriptionField; }
    // Validates and writes the limit, with the message after adding or
    // changing; false (the reason shown) leaves the dialog open.
    bool Save();

protected:
    void InitControls() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    wxString GetRecordAttributes() override;
    bool Validate() override;

private:
    bool Refuse(wxWindow* field, const wxString& message);

    // The limit's place in the order and its change counter, sent back as read.
    wxString ownPlace;
    wxString changeCounter;
    wxXmlTextCtrl* maskField = nullptr;
    wxXmlMaskedTextCtrl* maximumField = nullptr;
    wxXmlTextCtrl* descriptionField = nullptr;
};
} // namespace szk
