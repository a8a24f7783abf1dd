// "Usunięcie danych uczniów": the data of ticked learners (or residents) of
// a group deleted for good, after one more question.
#pragma once
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class TPWyborOsob;

class TFUsunDanychUczniow : public wxDialog
{
public:
    TFUsunDanychUczniow(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    virtual void BuildListCommand(long groupId);
    // The title and the prompt for other persons than pupils: "wychowanków"...
    void NamePersons(const wxString& genitive);
    TPWyborOsob* GetPersons() const { return persons; }

private:
    void OnOk(wxCommandEvent& event);

    TPWyborOsob* persons = nullptr;
    wxStaticText* prompt = nullptr;
};

class TFUsunDanychMieszkancow : public TFUsunDanychUczniow
{
public:
    using TFUsunDanychUczniow::TFUsunDanychUczniow;
    void BuildListCommand(long groupId) override;
};
} // namespace szk
