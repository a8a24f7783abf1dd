// The rights profiles on a page of the cost-document type list: the chosen
// profile's allowed types are edited in TFDokKosztTypProfil.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TListaToolBar;
class wxXmlVirtListCtrl;

class TPProfilePraw_DokKosztTyp : public wxPanel
{
public:
    // The style is ignored: always tab traversal.
    TPProfilePraw_DokKosztTyp(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = 0);

    // Runs the profiles' list; false (message shown) when it failed.
    bool Load();
    void EditProfileTypes();

    wxXmlVirtListCtrl* GetList() const { return list; }
    TListaToolBar* GetToolbar() const { return toolbar; }

private:
    TListaToolBar* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;
};
} // namespace szk
