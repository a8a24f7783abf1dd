// "Seryjne przypisanie danych dodatkowych": the certificate form filled once
// and its entered values written into the rows of every ticked pupil.
#pragma once
#include <wx/dialog.h>

class wxNotebook;
class wxPanel;
class wxToolBar;

namespace szk
{
class TEngineRecordset;
class TPOcenyDodDane;
class wxCheckedListCtrl;

inline constexpr int kToolTickAll = 15;
inline constexpr int kToolUntickAll = 16;

class TFOcenyDaneDodLista : public wxDialog
{
public:
    TFOcenyDaneDodLista(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxString& title = _(L"Seryjne przypisanie danych dodatkowych"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    // The per-person rows, the persons (ID_KLIENT, NAZWISKO, IMIE) and the row type.
    void SetData(TEngineRecordset& rows, TEngineRecordset& persons, int listType);
    // What "Ok" does before it closes: the entered values into the rows of
    // the ticked persons; false (with the message) when nobody is ticked.
    bool Accept();

    wxNotebook* notebook;
    wxToolBar* toolbar;
    wxCheckedListCtrl* persons;
    TPOcenyDodDane* form;

private:
    void OnOk(wxCommandEvent& event);

    wxPanel* dataPage;
    TEngineRecordset* rowTable = nullptr;
    std::vector<wxString> personIds;
};
} // namespace szk
