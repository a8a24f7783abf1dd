// The dialog of one class grade list (types 2, 5, 6 and 7): the group's
// grade sheet with the buttons that save or leave it.
#pragma once
#include "controls/TKeptCentring.h"
#include <wx/dialog.h>

class wxButton;

namespace szk
{
class TPOcenyGrupa;

class TFOcenyGrupa1 : public wxDialog
{
public:
    TFOcenyGrupa1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Made once and kept hidden between lists: each list starts from here,
    // with the sheet empty and the dialog as made.
    void Reset();
    // After the dialog closed: the list's rows and answers are dropped, so
    // that the next opening does not free them.
    void Release();
    // type 0 keeps the sheet's default ("Oceny semestralne").
    bool NewFromRegisterList(long registerListId, long groupId, long periodId, int type, long subjectListId);
    bool LoadGradeList(long classListId);
    void SetPostSecondary(int flag);
    void SetProfession(long professionId);
    void SetPreviewMode();

    TPOcenyGrupa* GetSheet() const { return sheet; }

private:
    bool IsPreview() const;
    void OnSave(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    TPOcenyGrupa* sheet = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* cancelButton = nullptr;
    TKeptCentring centring;
};
} // namespace szk
