/*
 * Wraps the survey panel in a dialog and turns its ticks into a save command, which it builds but
 * does not send. The opener loads the survey for a group, may ask HasQuestions whether there is
 * anything to show, runs the dialog and then takes the command. The person id and list kind kept
 * between these calls end up in that command, so it has to be built after loading.
 */
#include "leavers/TFFormaReklamySt.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "leavers/TPFormyReklamyAnkieta.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kConfirmedKind = 4;
constexpr int kTakenKind = 5;
} // namespace SZK_LOCAL
} // namespace

TFFormaReklamySt::TFFormaReklamySt(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(640, 480))
{
    SetTitle(_("Informacje marketingowe"));
    auto* content = new wxPanel(this);
    content->SetMinSize(wxSize(604, 376));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, content, wxEmptyString);
    // The panel is a child of the static box, as wxWidgets expects of controls laid out by a
    // wxStaticBoxSizer.
    survey = new TPFormyReklamyAnkieta(box->GetStaticBox());
    box->Add(survey, 1, wxEXPAND);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(box, 1, wxEXPAND | wxALL, 10);
    content->SetSizer(inner);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(1);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);
    top->Add(content, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    Bind(wxEVT_BUTTON, &TFFormaReklamySt::OnOk, this, wxID_OK);
}

void TFFormaReklamySt::Fitted()
{
    // Done after loading, because the questions decide the size needed; the fitted size also
    // becomes the smallest the window allows.
    GetSizer()->SetSizeHints(this);
    Layout();
    CentreOnParent();
}

bool TFFormaReklamySt::Load(long groupId, long person)
{
    // Cleared first, so that after group 0 or a failed load HasQuestions does not repeat an
    // earlier success.
    questions = false;
    if (groupId == 0)
        return false;
    personId = person;
    questions = survey->LoadForGroup(groupId, person);
    if (questions)
        Fitted();
    return questions;
}

bool TFFormaReklamySt::LoadWithAnswers(long groupId, long person, TEngineRecordset& answers)
{
    questions = false;
    if (groupId == 0)
        return false;
    personId = person;
    // Kind 5 stays in force if the dialog is cancelled or not shown at all; OnOk changes it to 4.
    listKind = SZK_LOCAL::kTakenKind;
    questions = survey->LoadForGroupWithAnswers(groupId, person, answers);
    if (questions)
        Fitted();
    return questions;
}

bool TFFormaReklamySt::HasAnswers() const
{
    // Looks at the same text that BuildSaveCommand nests, so false means the command would hold an
    // empty list.
    return !survey->GetAnswers().empty();
}

wxString TFFormaReklamySt::BuildSaveCommand() const
{
    // The answers are already XML and go in as a fragment. Ticks and kind are read at the time of
    // the call: confirmed answers of person 12 give TYP 4 and ID_KLIENT 12.
    return FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"%d\" ID_KLIENT=\"%ld\"/>%s"
                         "</PARAM_LISTA>",
                         listKind, personId, XmlFragment{survey->GetAnswers()});
}

void TFFormaReklamySt::OnOk(wxCommandEvent&)
{
    // A survey that fails validation keeps the dialog open and the list kind as it was.
    if (!survey->Validate())
        return;
    listKind = SZK_LOCAL::kConfirmedKind;
    EndDialogWith(*this, wxID_OK);
}

void InstallMarketingSurvey()
{
    // Each call makes a new dialog, owned by the caller through the unique_ptr.
    SetMarketingSurveyFactory([](wxWindow* parent) -> std::unique_ptr<TMarketingSurvey>
                              { return std::make_unique<TFFormaReklamySt>(parent); });
}
} // namespace szk
