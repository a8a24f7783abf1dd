// Status change of an accommodation element's active residents: one action
// (striking off with a reason, resignation, a move of the status date or the
// undo of the admission) written for every ticked resident in turn, each row
// then showing its result and the engine's description.
#pragma once
#include "school/BulkStatusDialog.h"

namespace szk
{
class TFZakwZmStatus : public BulkStatusDialog
{
public:
    TFZakwZmStatus(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    ~TFZakwZmStatus() override;

    // Residents, reasons and actions of the element.
    void Init(long elementId);
    // The same, under the name the side tree uses.
    void SetElement(long elementId) { Init(elementId); }
    bool LoadResidents();
    bool LoadReasons();
    void BuildActions(int status) override;

    wxCheckedListCtrl* GetResidentList() const { return personList; }
    long GetElementId() const { return elementId; }
    const wxArrayString& GetReasons() const { return reasons; }

protected:
    void OfferReasons(long actionId) override;

    long elementId = 0;
    // The reasons of striking off.
    wxArrayString reasons;
};
} // namespace szk
