// Arrears of earlier school years carried for every pupil of a group, on
// one settlement account, in one command.
#pragma once
#include "core/TEngineQuery.h"
#include <vector>
#include <wx/dialog.h>

class wxChoice;

namespace szk
{
class TFPrzeniesZalegloscGrupa : public wxDialog
{
public:
    TFPrzeniesZalegloscGrupa(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // The settlement accounts; false (the reason shown) when there is none.
    bool Load(long groupId);
    const wxString& GetChosenAccount() const { return chosenAccount; }

    wxChoice* GetAccounts() const { return accounts; }
    wxChoice* GetMode() const { return mode; }

private:
    void OnOk(wxCommandEvent& event);

    long groupId = 0;
    wxString chosenAccount;
    TEngineQuery query;
    std::vector<wxString> accountNumbers;
    wxChoice* accounts = nullptr;
    wxChoice* mode = nullptr;
};

// The group branches' "Przepisanie zaległości z lat ubiegłych".
void OpenGroupArrearsCarry(wxWindow* parent, long groupId);
} // namespace szk
