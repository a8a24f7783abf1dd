// Arrears of a pupil's earlier school years carried into the current state
// of one settlement account: the account's states newest year first, and
// the mode (the previous year only, or every earlier year).
#pragma once
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

class wxChoice;
class wxStaticText;

namespace szk
{
class wxXmlListCtrl;

class TFPrzeniesZaleglosc : public wxDialog
{
public:
    TFPrzeniesZaleglosc(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    // The account's description and its states; false (the engine's
    // message shown) when a read failed.
    bool Load(long pupilId, long holderId, const wxString& accountNumber);
    static wxString FormatCell(const wxString& column, const wxString& value);

    wxXmlListCtrl* GetStates() const { return states; }
    wxChoice* GetMode() const { return mode; }
    wxStaticText* GetAccountLabel() const { return accountLabel; }

private:
    void OnOk(wxCommandEvent& event);

    long pupilId = 0;
    long holderId = 0;
    wxString accountNumber;
    TEngineQuery query;
    wxStaticText* accountLabel = nullptr;
    wxXmlListCtrl* states = nullptr;
    wxChoice* mode = nullptr;
};

// The pupil branch's "Przeniesienie zaległości z ubiegłego roku".
void OpenPupilArrearsCarry(wxWindow* parent, long pupilId, long holderId);
} // namespace szk
