// One type of marketing information: its description, the text the survey
// shows and whether the survey leaves it out.
#pragma once
#include "leavers/MarketingItemDialog.h"

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFFormaReklamyTyp : public MarketingItemDialog
{
public:
    explicit TFFormaReklamyTyp(wxWindow* parent);

    // 0 prepares a new type; false when the read failed.
    bool Load(long id);
    bool Save() override;

    wxTextCtrl* GetDescription() const { return description; }
    wxTextCtrl* GetSurveyText() const { return surveyText; }
    wxCheckBox* GetHidden() const { return hidden; }

private:
    bool CheckInput();

    long recordId = 0;
    wxString ownOrder;
    wxString changeNumber;
    wxTextCtrl* description = nullptr;
    wxTextCtrl* surveyText = nullptr;
    wxCheckBox* hidden = nullptr;
};
} // namespace szk
