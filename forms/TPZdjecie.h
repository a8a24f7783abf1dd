// A client's photograph read from the engine, with "Pobierz" and "Wyczyść";
// the photograph is never written from here.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TImageWindow;

class TPZdjecie : public wxPanel
{
public:
    static constexpr int FetchButtonId = 1701;
    static constexpr int ClearButtonId = 1702;

    TPZdjecie(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

    // Reads and shows the photograph; false when the read failed.
    bool LoadPhoto(long clientId);
    // The panel's part of its owner's save: nothing.
    wxString GetSaveText() const { return wxString(); }
    bool HasPhoto() const { return !photo.empty(); }
    const wxString& GetPhotoText() const { return photo; }
    TImageWindow* GetImageView() const { return view; }

    void OnFetch(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);

private:
    wxString photo;
    TImageWindow* view = nullptr;
};
} // namespace szk
