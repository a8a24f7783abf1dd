// The cost-document types one rights profile may use, ticked in a list and
// saved as the profile's parameter list of kind 7.
#pragma once
#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxListEvent;
class wxStaticText;

namespace szk
{
class wxCheckedListCtrl;

class TFDokKosztTypProfil : public wxDialog
{
public:
    TFDokKosztTypProfil(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // Loads the active types with the profile's ticked; false (message
    // shown) when a query failed.
    bool FillTypes(long profileId, const wxString& profileName);
    // The whole assignment of the ticked rows; false leaves the dialog open
    // (a list another workstation saved since it was read is offered again).
    bool Save();
    // The save command of the ticks as they stand.
    wxString BuildSaveCommand() const;

    wxCheckedListCtrl* GetList() const { return list; }
    wxStaticText* GetProfileLabel() const { return profileLabel; }

private:
    void OnActivated(wxListEvent& event);
    // The rows as ticked, for the values listed after a refused save.
    std::vector<TShownValue> ShownTicks() const;

    long profileId = 0;
    long storedListId = 0;
    wxString storedListCounter;
    wxStaticText* profileLabel = nullptr;
    wxCheckedListCtrl* list = nullptr;
};
} // namespace szk
