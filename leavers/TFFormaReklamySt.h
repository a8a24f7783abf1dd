// The marketing survey of a new person ("Informacje marketingowe"): the
// items the person's group asks, ticked and handed to the opener as the
// answer list's save, which the opener sends with the person.
#pragma once
#include "forms/TFKlient.h"
#include <wx/dialog.h>

namespace szk
{
class TEngineRecordset;
class TPFormyReklamyAnkieta;

class TFFormaReklamySt : public wxDialog, public TMarketingSurvey
{
public:
    explicit TFFormaReklamySt(wxWindow* parent, const wxString& title = wxEmptyString);

    bool Load(long groupId, long personId) override;
    // With answers handed in by the opener: saved as kind 5 unless confirmed.
    bool LoadWithAnswers(long groupId, long personId, TEngineRecordset& answers) override;
    bool HasQuestions() const override { return questions; }
    bool HasAnswers() const;
    int ShowModal() override { return wxDialog::ShowModal(); }
    wxString BuildSaveCommand() const override;

    TPFormyReklamyAnkieta* GetSurvey() const { return survey; }

private:
    void OnOk(wxCommandEvent& event);
    void Fitted();

    long personId = 0;
    int listKind = 4;
    bool questions = false;
    TPFormyReklamyAnkieta* survey = nullptr;
};

// The survey window of the new-person saves.
void InstallMarketingSurvey();
} // namespace szk
