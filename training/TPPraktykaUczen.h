// The pupil of a practical-training item: name and address in two bold
// lines, the pupil's client id and group; in the filter the pupil is chosen
// with the full pupil search.
#pragma once
#include <wx/panel.h>
#include <wx/weakref.h>

class wxButton;
class wxStaticText;

namespace szk
{
class TEngineQuery;
class TFWybStudentPelny;

class TPPraktykaUczen : public wxPanel
{
public:
    TPPraktykaUczen(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~TPPraktykaUczen() override;

    // An empty panel takes the pupil of the answer (ID_UCZEN); the texts and
    // the group always come from it.
    void LoadFromAnswer(const TEngineQuery& query);
    // PELNE_DANE of the pupil; false (nothing changed) when it failed.
    bool SetPupil(long id);
    void Clear();
    void ShowChooseButton(bool show);
    // The full pupil search; with the button shown its dialog is made while
    // the panel's window idles, its group tree filled then from the list read
    // before (at the press when it was not, or was read again meanwhile).
    void OnChoose(wxCommandEvent& event);
    long GetPupilId() const { return pupilId; }
    long GetGroupId() const { return groupId; }
    wxStaticText* GetNameText() const { return nameText; }
    wxStaticText* GetAddressText() const { return addressText; }

private:
    void ShowFrom(const TEngineQuery& query);
    void MakeChooserAhead(wxIdleEvent& event);

    // The search made ahead, the settings' count and the date format then.
    wxWeakRef<TFWybStudentPelny> ahead;
    long aheadGeneration = -1;
    wxString aheadDateFormat;

    long pupilId = 0;
    long groupId = 0;
    wxButton* chooseButton;
    wxStaticText* nameText;
    wxStaticText* addressText;
};
} // namespace szk
