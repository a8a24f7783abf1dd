// One item of a marketing information type ("Informacja marketingowa"): its
// text and whether its statistics are restricted.
#pragma once
#include "leavers/MarketingItemDialog.h"

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFFormyReklamyPar : public MarketingItemDialog
{
public:
    explicit TFFormyReklamyPar(wxWindow* parent);

    void SetType(long typeId, const wxString& typeText);
    bool Load(long itemId);
    bool Save() override;

    wxTextCtrl* GetDescription() const { return description; }
    wxCheckBox* GetRestricted() const { return restricted; }
    wxStaticText* GetTypeLine() const { return typeLine; }

private:
    long itemId = 0;
    long ownOrder = 0;
    long typeId = 0;
    wxString changeNumber;
    wxStaticText* typeLine = nullptr;
    wxTextCtrl* description = nullptr;
    wxCheckBox* restricted = nullptr;
};
} // namespace szk
