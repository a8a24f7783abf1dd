/*
 * Loads a client with its person into the dialog's panels, checks the input and saves it all as
 * one transaction. A derived dialog sets the panel pointers, of which all but the person panel may
 * be null, and calls InitPanels; LoadClient then fills them. OnOk makes the late page, validates,
 * has BuildTransaction compose the command and sends it. A zero clientId means a new client. The
 * person id and change counter kept from loading go into the edit command, and what was read for a
 * page not yet made waits in keptRemarks and personRead.
 */
#include "forms/TFKlient.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/TabOrder.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "forms/ConflictReload.h"
#include "forms/TFStudentAlert.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPEmail.h"
#include "forms/TPOsoba.h"
#include "forms/TPUczen.h"
#include "forms/TPUwagi.h"
#include "forms/TPZakladPracy.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
MarketingSurveyFactory surveyFactory = nullptr;

// The identity-card number field of the person panels.
constexpr int IdCardFieldId = 3;

// The choice of the uniqueness dialog that cancels the whole edit.
constexpr int CancelEditChoice = 1;
} // namespace SZK_LOCAL
} // namespace

void SetMarketingSurveyFactory(MarketingSurveyFactory factory)
{
    SZK_LOCAL::surveyFactory = factory;
}

bool AskNewLearnerSurvey(wxWindow* parent, std::unique_ptr<TMarketingSurvey>& survey, long groupId,
                         long clientId, wxString& answers, TEngineRecordset* readyAnswers)
{
    // True here means that the save may go on; answers is left untouched, so nothing is added to
    // the command.
    if (!ReadBoolField(SystemOptions, "RejestracjaFormyReklamy") || !SZK_LOCAL::surveyFactory)
        return true;
    const bool ready = readyAnswers && readyAnswers->GetRowCount() > 0;
    if (!survey)
    {
        survey = SZK_LOCAL::surveyFactory(parent);
        if (!survey)
            return true;
        if (ready)
            survey->LoadWithAnswers(groupId, clientId, *readyAnswers);
        else
            survey->Load(groupId, clientId);
    }
    // Answers that tick nothing in this group's survey do not count as given, and the survey is
    // then shown like any other.
    if (ready && survey->HasQuestions() && survey->HasAnswers())
    {
        answers = survey->BuildSaveCommand();
        return true;
    }
    if (!survey->HasQuestions())
        return true;
    // After a cancel the survey object stays with the caller, so the next attempt shows the same
    // one without loading it again.
    if (survey->ShowModal() != wxID_OK)
        return false;
    answers = survey->BuildSaveCommand();
    return true;
}

wxString PersonTransactionKind(int personKind)
{
    // A kind missing from the table gives an empty text, which BuildTransaction takes as a reason
    // to refuse the save.
    for (const PersonTransactionRow& row : kPersonTransactionKinds)
        if (Code(row.kind) == personKind)
            return row.transaction;
    return wxString();
}

TFKlient::TFKlient(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    KeepValuesAsRead(this);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFKlient::OnOk, this, wxID_OK);
    Bind(wxEVT_MENU, &TFKlient::OnOk, this, wxID_OK);
    // Text events travel up from the panel to the dialog, so the field is caught here by its id
    // alone.
    Bind(wxEVT_TEXT, &TFKlient::OnIdCardChanged, this, SZK_LOCAL::IdCardFieldId);
}

TFKlient::~TFKlient() = default;

int TFKlient::ShowModal()
{
    unsavedInput.TakeSnapshot();
    return wxDialog::ShowModal();
}

void TFKlient::InitPanels()
{
    if (personPanel)
        personPanel->SetOwnerDialog(this);
    if (pupilPanel)
        pupilPanel->EnablePlannedEnd();
    if (emailPanel)
        emailPanel->MarkRequiredFields();
    initialised = true;
}

void TFKlient::MakePageWhenTurnedTo(wxBookCtrlBase* book, wxWindow* page, std::function<void()> make)
{
    latePage = page;
    makeLatePage = std::move(make);
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED,
               [this, book](wxBookCtrlEvent& event)
               {
                   // Page events also travel up from books nested inside a page, hence the check
                   // that the event comes from this very book.
                   event.Skip();
                   if (event.GetEventObject() == book && book->GetCurrentPage() == latePage)
                       MakeLatePage();
               });
}

void TFKlient::MakeLatePage()
{
    if (!makeLatePage)
        return;
    // The maker is taken out of the member before it runs: make may call a panel getter, which
    // comes back to MakeLatePage and must find nothing left to do. A moved-from function has no
    // defined content, so the member is cleared explicitly; IsLatePageMade depends on that too.
    const std::function<void()> make = std::move(makeLatePage);
    makeLatePage = nullptr;
    const wxSize room = latePage->GetSize();
    make();
    if (emailPanel)
        emailPanel->MarkRequiredFields();
    // No remarks field is passed, because the remarks come from keptRemarks, which may hold the
    // client's own text rather than the person's.
    if (personRead)
        RefreshPanelsFromPerson(*personPanel, workplacePanel, emailPanel, nullptr);
    if (remarksPanel)
        remarksPanel->SetText(keptRemarks);
    KeepTabOrderAsMade(latePage, nullptr);
    GrowWindowForPage(this, latePage, room);
    latePage->Layout();
    // Filled as read: neither a conflict's list nor Cancel takes it for typed.
    KeepPageValuesAsRead(this, FormShownValues(latePage));
    unsavedInput.TakeMadeInput();
}

// The plain member stays null until the late page is made, so callers outside go through this
// getter.
TPZakladPracy* TFKlient::GetWorkplacePanel()
{
    MakeLatePage();
    return workplacePanel;
}

TPEmail* TFKlient::GetEmailPanel()
{
    MakeLatePage();
    return emailPanel;
}

TPUwagi* TFKlient::GetRemarksPanel()
{
    MakeLatePage();
    return remarksPanel;
}

void TFKlient::SetRemarks(const wxString& text)
{
    if (remarksPanel)
        remarksPanel->SetText(text);
    else
        keptRemarks = text;
}

void TFKlient::LayOutWithButtons(wxWindow* body)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Made at the size measured once a session.
    const auto button = [this](wxWindowID id, const wxString& label)
    {
        return MakeAtMeasuredSize<wxButton>(
            this, "record button " + label,
            [&](const wxSize& known) { return new wxButton(this, id, label, wxDefaultPosition, known); });
    };
    buttons->Add(button(wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(button(wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(body, 1, wxEXPAND);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(sizer);
    SizeBookPagesAlike(wxDynamicCast(body, wxBookCtrlBase));
    Centre(wxBOTH);
}

// While initialised is false, OnIdCardChanged ignores the text events that filling the fields may
// cause, so loading starts no identity-card search. The reminder waits until the person's answer
// has been read.
bool TFKlient::LoadClient(long id)
{
    initialised = false;
    clientId = id;
    if (!LoadClientPanels(id))
        return false;
    initialised = true;
    ShowContactReminder(this, personPanel->GetPersonAnswer());
    return true;
}

bool TFKlient::LoadClientPanels(long id)
{
    // One busy cursor for all the reads: each change of the cursor walks
    // every window of every top-level window.
    wxBusyCursor busy;
    // A learner panel reads the client by itself; the other dialogs read KLIENT_DANE here and hand
    // the same answer to LoadOwnData. Both ways must set the person id and the change counter,
    // which BuildTransaction needs.
    if (pupilPanel)
    {
        if (!pupilPanel->LoadClient(id))
            return false;
        SetRemarks(pupilPanel->GetRemarks());
        loadedPersonId = pupilPanel->GetDataId();
        clientCounter = pupilPanel->GetClientCounter();
    }
    else
    {
        TEngineQuery client;
        if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id)))
            return false;
        loadedPersonId = client.GetFieldLongOrZero("ID_DANE");
        clientCounter = client.GetField("ZMIANA_NR");
        personKind = client.GetFieldLongOrZero("TYP");
        SetRemarks(client.GetField("OPIS"));
        if (!LoadOwnData(client))
            return false;
    }
    if (!LoadPerson(loadedPersonId))
        return false;
    return LoadAfterPerson();
}

// Called alone for a new client, it leaves clientId at zero, so the save creates a client for this
// existing person.
bool TFKlient::LoadPerson(long personDataId)
{
    loadedPersonId = personDataId;
    // One read fills the person, the workplace and the e-mail panels.
    if (!LoadPanelsFromPerson(*personPanel, personDataId, clientId, workplacePanel, emailPanel))
        return false;
    personRead = true;
    return true;
}

bool TFKlient::LoadAfterPerson()
{
    return true;
}

wxString TFKlient::ClientAttributes() const
{
    return pupilPanel ? pupilPanel->GetAttributes() : wxString();
}

// Admission is confirmed first; a refusal skips the panel's own validation and stops the save.
bool TFKlient::ValidateOwnData()
{
    return !pupilPanel || (pupilPanel->ConfirmAdmission() && pupilPanel->Validate());
}

wxString TFKlient::TrailingCommands() const
{
    return pupilPanel ? pupilPanel->GetPlannedEndCommand() + pupilPanel->GetStatusChangeCommand()
                      : wxString();
}

void TFKlient::SetEditType(int type, const wxString& date)
{
    editType = type;
    editDate = date;
}

void TFKlient::RefreshFromPerson()
{
    RefreshPanelsFromPerson(*personPanel, workplacePanel, emailPanel,
                            remarksPanel ? remarksPanel->GetField() : nullptr);
    // With the late page still to be made there is no remarks field to fill, so the person's
    // remarks are kept for it; personRead makes MakeLatePage fill the workplace and the e-mail.
    if (!remarksPanel && makeLatePage)
        keptRemarks = personPanel->GetAnswerField("UWAGI");
    personRead = true;
}

void TFKlient::RefreshAfterPersonChange(TPOsoba& /*panel*/)
{
    RefreshFromPerson();
}

void TFKlient::OnIdCardChanged(wxCommandEvent& event)
{
    event.Skip();
    if (!initialised || !personPanel)
        return;
    if (personPanel->SearchByIdCard(false) == SZK_LOCAL::CancelEditChoice)
        Close();
}

void TFKlient::OnOk(wxCommandEvent& /*event*/)
{
    // The save and its checks read the late page's panels: made from what
    // was read, they send it as it stands.
    MakeLatePage();
    // A PESEL typed just before the click fills its fields first.
    if (!personPanel->HandOverPendingPesel())
        return;
    personPanel->CapitaliseIfRequired();
    if (!ValidatePanels())
        return;
    wxString transaction;
    if (!BuildTransaction(transaction))
        return;
    long savedId = 0;
    // The reload goes through LoadClientPanels and not LoadClient, so the contact reminder is not
    // shown a second time. When this returns false the dialog stays open.
    if (!SaveEditOrOfferReload(this, transaction, &savedId, [this] { return LoadClientPanels(clientId); }))
        return;
    clientId = savedId;
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        // A dialog shown without a modal loop is only hidden, so its opener can still read the
        // return code and the client id.
        SetReturnCode(wxID_OK);
        Hide();
    }
}

bool TFKlient::BuildTransaction(wxString& transaction)
{
    // This method can be called without OnOk; with the page unmade, the null panels would send
    // empty remarks, workplace and e-mail.
    MakeLatePage();
    const wxString remarks = remarksPanel ? remarksPanel->GetText() : wxString();
    const XmlFragment attributes{ClientAttributes()};
    const long currentPersonId = personPanel->GetPersonDataId();

    wxString personPart;
    wxString clientPart;
    if (clientId != 0)
    {
        // The person was exchanged for another since loading. Client 12 read with person 40 and
        // now showing 55 sends POPRZEDNIE="40" NOWE="55", ahead of the person element.
        if (currentPersonId != loadedPersonId)
            personPart = FormatCommand("<ZMIANA_ID_OSOBA ID_KLIENT=\"%ld\" POPRZEDNIE=\"%ld\" NOWE=\"%ld\"/>",
                                       clientId, loadedPersonId, currentPersonId);
        personPart += BuildPersonElement();
        clientPart = FormatCommand(
            "<KLIENT_EDYTUJ ID_KLIENT=\"%ld\" ID_DANE=\"%ld\" %s OPIS=\"%s\" ZMIANA_NR=\"%s\" />", clientId,
            currentPersonId, attributes, remarks, clientCounter);
    }
    else
    {
        // Only a new client gets the survey, and cancelling it cancels the save. Its command
        // follows KLIENT_NOWY as a separate element.
        if (!AskMarketingSurvey())
            return false;
        personPart = BuildPersonElement();
        clientPart = FormatCommand("<KLIENT_NOWY %s OPIS=\"%s\"/>", attributes, remarks) + surveyCommand;
    }
    // Unchanged personal data raises no question; the transaction then carries the edit type and
    // date already held, 0 and an empty date unless they were set before.
    if (personPanel->IsModified() && !DecideEditType())
        return false;

    const int kind = pupilPanel ? pupilPanel->GetPersonKind() : personKind;
    const wxString kindText = PersonTransactionKind(kind);
    if (kindText.empty())
    {
        wxMessageBox(_("Nie określono rodzaju osoby"), _("Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    transaction = FormatCommand("<TRANSAKCJA TYP=\"%s\">", kindText) +
                  FormatCommand("<TYP_EDYCJI WARTOSC=\"%d\" DATA=\"%s\" />", editType, editDate) +
                  personPart + clientPart + TrailingCommands() + "</TRANSAKCJA>";
    return true;
}

// The checks stop at the first failure, so the duplicate search runs only on data that has passed
// the person's and the record's own checks.
bool TFKlient::ValidatePanels()
{
    if (!personPanel->ValidatePersonData())
        return false;
    if (!ValidateOwnData())
        return false;
    if (!CheckDuplicates())
        return false;
    return !emailPanel || emailPanel->Validate();
}

// A choice outside 0 to 3, such as -1, lets the save go on. 1 also closes the dialog as cancelled,
// while 0, 2 and 3 stop the save and leave the dialog open.
bool TFKlient::CheckDuplicates()
{
    const int choice = personPanel->SearchDuplicates();
    if (choice < 0 || choice > 3)
        return true;
    if (choice == SZK_LOCAL::CancelEditChoice)
    {
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            Close();
    }
    return false;
}

// Without a learner panel there is no group to ask about, so the save goes on with surveyCommand
// empty.
bool TFKlient::AskMarketingSurvey()
{
    return !pupilPanel ||
           AskNewLearnerSurvey(this, survey, pupilPanel->GetGroupId(), clientId, surveyCommand);
}

bool TFKlient::DecideEditType()
{
    return TFTypEdycji::Ask(this, editType, editDate);
}

// The person panel's text comes right after the opening bracket, so it must begin with the element
// name. The workplace and e-mail attributes join the same element, and a missing panel adds
// nothing.
wxString TFKlient::BuildPersonElement()
{
    const wxString workplace = workplacePanel ? workplacePanel->GetAttributes() : wxString();
    const wxString email = emailPanel ? emailPanel->GetAttributes() : wxString();
    return FormatCommand("<%s %s %s STATUS=\"%d\" />", XmlFragment{personPanel->GetSaveElement()},
                         XmlFragment{workplace}, XmlFragment{email}, 1);
}
} // namespace szk
