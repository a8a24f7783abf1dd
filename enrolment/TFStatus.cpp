/*
 * Shows a person's current status and lets the user change it, correct its date or undo it. The
 * same dialog code serves learners, wards, guardians and residents; a StatusDialogKind table
 * supplies the captions, the actions offered for a current status, the questions and the command
 * formats. The constructor builds the controls, and BuildActions must then be called with the
 * person's id, since the later steps depend on the status it reads. Choosing an action opens or
 * closes the date and reason fields. OK runs Validate and then Execute, which asks for
 * confirmation and writes one command; the dialog closes only if that succeeded.
 */
#include "enrolment/TFStatus.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include <algorithm>
#include <map>
#include <vector>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
// One entry of the action box: an untranslated caption and the number stored with it. Status codes
// and action ids share this number, and IsStatusChange tells them apart.
struct StatusAction
{
    const wchar_t* text;
    long id; // the status a change goes to, or a TFStatus::ActionId
};

// What the dialog offers for one current status; keepInitial keeps the
// initial entries in front of those named.
struct StatusOffer
{
    // BuildActions compares this with the status read and stops at the first match, so a second
    // offer for the same status would have no effect.
    LearnerStatus status;
    const wchar_t* statusText; // null: the status's caption
    bool keepInitial;
    std::vector<StatusAction> actions;
    // When true, the date field opens with the booking date as soon as the status is shown. When
    // false, it stays closed until an action that needs a date is chosen.
    bool dateEnabled;
};

// Holds what differs between the dialogs, so another kind of person needs a new table and not new
// dialog code.
struct StatusDialogKind
{
    const wchar_t* title;
    // These entries fill the box when the dialog is built. They remain if the matching offer has
    // keepInitial set, or if no offer matches the status.
    std::vector<StatusAction> initial;
    std::vector<StatusOffer> offers;
    // The statuses whose reason groups the dialog offers.
    std::vector<LearnerStatus> reasonStatuses;
    // Execute passes the same arguments whichever kind is in use, so the placeholders of every
    // kind must keep this order and these types: %ld, %ld, %s, %ld.
    const char* changeWithReason;    // client id, status, date, reason
    const char* changeWithoutReason; // client id, status, date
    // Asked before a person is made a candidate again; the next one is asked before a candidate
    // resigns. Both are stored untranslated and translated when asked.
    const wchar_t* candidateQuestion;
    const wchar_t* resignQuestion;
    bool promotionCheck; // an undo of a status but 1 asks about the promotion
    // Makes BuildActions replace the words for school by those for kindergarten in the finished
    // action list.
    bool kindergartenWords;
};

namespace
{
namespace SZK_LOCAL
{
// A change to the status, under the status's caption.
StatusAction ToStatus(LearnerStatus status)
{
    return {StatusRow(status).caption, Code(status)};
}

const StatusAction DateChange{L"Zmiana daty", TFStatus::ActionDateChange};
const StatusAction BackToCandidate{L"Kandydat", TFStatus::ActionCandidate};

// A status the person left with: its date changed, the change undone, the
// person taken in again or made a candidate again.
StatusOffer LeftOffer(LearnerStatus status, const wchar_t* undo, const wchar_t* readmit,
                      const wchar_t* statusText = nullptr)
{
    // The date starts closed, because an undo needs none; choosing one of the other three actions
    // opens it. A null statusText falls back to the status's own caption.
    return {status,
            statusText,
            false,
            {DateChange, {undo, TFStatus::ActionUndo}, {readmit, TFStatus::ActionReadmit}, BackToCandidate},
            false};
}

// A candidate: taken in, the status undone, or the candidate resigns.
StatusOffer CandidateOffer(const wchar_t* admit, const wchar_t* resign)
{
    // The date is open from the start, since admission and resignation are both written with one.
    // Choosing the undo empties and closes it again.
    return {LearnerStatus::Candidate,
            nullptr,
            false,
            {{admit, TFStatus::ActionAdmit},
             {L"Cofnięcie zapisu statusu kandydata", TFStatus::ActionUndo},
             {resign, TFStatus::ActionCandidateResigns}},
            true};
}

// The only way on from here is back to being a candidate.
const StatusOffer CandidateResignedOffer{
    LearnerStatus::CandidateResigned, nullptr, false, {BackToCandidate}, true};

const wchar_t SchoolReadmit[] = L"Powtórne przyjęcie do szkoły";

// An active learner keeps the initial entries, so the box shows the six statuses to leave with and
// then the two actions named here, eight in all. The other offers replace the initial entries.
const std::vector<StatusOffer> LearnerOffers = {
    {LearnerStatus::Active,
     nullptr,
     true,
     {DateChange, {L"Cofnięcie przyjęcia do szkoły", TFStatus::ActionUndo}},
     true},
    LeftOffer(LearnerStatus::StruckOff, L"Cofnięcie skreślenia z listy", SchoolReadmit),
    LeftOffer(LearnerStatus::Expelled, L"Cofnięcie wydalenia ze szkoły", SchoolReadmit),
    LeftOffer(LearnerStatus::Resigned, L"Cofnięcie rezygnacji", SchoolReadmit),
    LeftOffer(LearnerStatus::Graduate, L"Cofnięcie zapisu statusu absolwenta", SchoolReadmit),
    LeftOffer(LearnerStatus::Finished, L"Cofnięcie zapisu ukończenia szkoły", SchoolReadmit),
    LeftOffer(LearnerStatus::Leave, L"Cofnięcie zapisu urlopu", SchoolReadmit),
    CandidateOffer(L"Przyjęcie do szkoły", L"Rezygnacja z przyjęcia do szkoły"),
    CandidateResignedOffer,
};

// Graduate is not among these, so choosing it closes the reason box and the change is written with
// reason 0.
const std::vector<LearnerStatus> LearnerReasons = {
    LearnerStatus::StruckOff, LearnerStatus::Expelled, LearnerStatus::Resigned,
    LearnerStatus::Finished,  LearnerStatus::Leave,
};

const char LearnerChange[] =
    "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\" STAT_OPIS=\"%ld\"/>";
// Used when the person's current status is not Active and the change carries no reason, as in a
// readmission.
const char LearnerChangeBare[] = "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\"/>";

// Objects at namespace level in one source file are initialised from top to bottom. This table
// copies the offers and reasons above, so it has to stay below them.
const StatusDialogKind Learner{
    L"Status studenta/ucznia",
    {ToStatus(LearnerStatus::StruckOff), ToStatus(LearnerStatus::Expelled), ToStatus(LearnerStatus::Resigned),
     ToStatus(LearnerStatus::Graduate), ToStatus(LearnerStatus::Finished), ToStatus(LearnerStatus::Leave)},
    LearnerOffers,
    LearnerReasons,
    LearnerChange,
    LearnerChangeBare,
    L"Czy osoba powtórnie kandyduje do przyjęcia do szkoły?",
    L"Czy kandydat rezygnuje z przyjęcia do szkoły?",
    true,
    false,
};

// The first choices of a ward's and a resident's dialog.
const std::vector<StatusAction> KindergartenInitial = {
    ToStatus(LearnerStatus::Resigned), {L"Ukończył przedszkole", Code(LearnerStatus::Finished)}};

// A learner's dialog in the words of a kindergarten.
const StatusDialogKind Ward = []
{
    // Ward copies the finished Learner and so must follow it. Offers, reasons and commands stay
    // the same, but with two initial entries instead of six an active ward gets four actions.
    StatusDialogKind kind = Learner;
    kind.title = L"Status wychowanka";
    kind.initial = KindergartenInitial;
    kind.kindergartenWords = true;
    return kind;
}();

const StatusDialogKind Guardian = []
{
    // Only the title differs from Ward, the kindergarten wording included.
    StatusDialogKind kind = Ward;
    kind.title = L"Status opiekuna";
    return kind;
}();

// The offer for an active resident lists its own actions in full and drops the initial ones. Only
// StruckOff has reasons here, so a resignation is written with reason 0. Without the promotion
// check, an undo asks nothing about promotions.
const StatusDialogKind Resident{
    L"Status mieszkańca",
    KindergartenInitial,
    {
        {LearnerStatus::Active,
         nullptr,
         false,
         {ToStatus(LearnerStatus::StruckOff),
          {L"Rezygnacja", Code(LearnerStatus::Resigned)},
          DateChange,
          {L"Cofnięcie przyjęcia", TFStatus::ActionUndo}},
         true},
        LeftOffer(LearnerStatus::StruckOff, L"Cofnięcie skreślenia z listy", L"Powtórne przyjęcie"),
        LeftOffer(LearnerStatus::Resigned, L"Cofnięcie rezygnacji", L"Powtórne przyjęcie", L"Rezygnacja"),
        CandidateOffer(L"Przyjęcie", L"Rezygnacja z przyjęcia do bursy"),
        CandidateResignedOffer,
    },
    {LearnerStatus::StruckOff},
    "<MIESZKANIEC_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\" STAT_OPIS=\"%ld\"/>",
    "<MIESZKANIEC_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\"/>",
    L"Czy osoba powtórnie kandyduje do przyjęcia?",
    L"Czy kandydat rezygnuje z przyjęcia?",
    false,
    false,
};

// The reason groups, shared by every status dialog until the program ends.
std::map<wxString, wxArrayString>& ReasonLists()
{
    // Asking for a group that was never loaded creates an empty list for it. Lists already handed
    // out keep their address when further groups are added.
    static std::map<wxString, wxArrayString> lists;
    return lists;
}

wxFont BoldFont(const wxWindow* window)
{
    wxFont font = window->GetFont();
    font.SetPointSize(8);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}
} // namespace SZK_LOCAL
} // namespace

// This public constructor makes the learner's dialog; the derived classes pass their own kind to
// the one below.
TFStatus::TFStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE), kind(SZK_LOCAL::Learner)
{
    Build();
}

TFStatus::TFStatus(wxWindow* parent, const StatusDialogKind& kind)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      kind(kind)
{
    Build();
}

TFStatus::~TFStatus() = default;

// Only the parent is used. The title comes from the kind, and id, position and size keep their
// defaults; the two classes below do the same.
TFStatusWychowanek::TFStatusWychowanek(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                       const wxSize&)
    : TFStatus(parent, SZK_LOCAL::Ward)
{
}

TFStatusOpiekun::TFStatusOpiekun(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&)
    : TFStatus(parent, SZK_LOCAL::Guardian)
{
}

TFStatusMieszkaniec::TFStatusMieszkaniec(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                         const wxSize&)
    : TFStatus(parent, SZK_LOCAL::Resident)
{
}

// Both constructors call this after kind has been set, because the title and the first action list
// are taken from it.
void TFStatus::Build()
{
    Bind(wxEVT_BUTTON, &TFStatus::OnOk, this, wxID_OK);
    // An accelerator key arrives as a menu event, so a shortcut carrying wxID_OK runs the same
    // handler as the button.
    Bind(wxEVT_MENU, &TFStatus::OnOk, this, wxID_OK);
    Bind(wxEVT_COMBOBOX, &TFStatus::OnActionSelected, this, ID_ACTION);
    SetTitle(wxGetTranslation(kind.title));
    auto* statusLabel = new wxStaticText(this, wxID_ANY, _("Obecny status"));
    // The underscores give the label a width before any data is read. BuildActions replaces them,
    // but for a person without a reason the underscores of the reason line remain.
    statusText = new wxStaticText(this, wxID_ANY, "_______________________");
    auto* dateLabel = new wxStaticText(this, wxID_ANY, _("Data"));
    dateText = new wxStaticText(this, wxID_ANY, "____________");
    auto* reasonLabel = new wxStaticText(this, wxID_ANY, _("Opis"));
    reasonText = new wxStaticText(this, wxID_ANY, "______________________________________________");
    for (wxStaticText* text : {statusText, dateText, reasonText})
        text->SetFont(SZK_LOCAL::BoldFont(text));
    auto* actionLabel = new wxStaticText(this, wxID_ANY, _("Akcja"));
    const wxString oneEmpty[] = {wxString()};
    actionList = new wxComboBoxId(this, ID_ACTION, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");
    actionList->SetMinSize(wxSize(250, -1));
    auto* newDateLabel = new wxStaticText(this, wxID_ANY, _("Data"));
    dateField = new wxMaskedTextCtrl(this, wxID_ANY, SessionDateFormat);
    dateField->Disable();
    auto* newReasonLabel = new wxStaticText(this, wxID_ANY, _("Opis"));
    reasonBox = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1,
                                  oneEmpty, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");
    reasonBox->SetMinSize(wxSize(250, -1));
    reasonBox->SetSelection(wxNOT_FOUND);
    reasonBox->Disable();
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    // Seven rows: three for what is recorded now, an empty one, and three for the input.
    auto* grid = new wxFlexGridSizer(7, 2, 0, 0);
    const auto row = [grid](wxWindow* label, wxWindow* value, int extra = 0)
    {
        grid->Add(label, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(value, 0, wxALL | extra, 5);
    };
    row(statusLabel, statusText);
    row(dateLabel, dateText);
    row(reasonLabel, reasonText);
    // Two spacers are needed to fill both cells of the empty row; with one, the following labels
    // would slip into the value column.
    grid->Add(20, 20);
    grid->Add(20, 20);
    row(actionLabel, actionList, wxRIGHT);
    row(newDateLabel, dateField);
    row(newReasonLabel, reasonBox);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 5);
    top->Add(buttons, 0, wxTOP | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(top);
    // The action box has to exist by now. This shows the initial entries until BuildActions knows
    // the status.
    ReplaceActions(true);
    SetSearchAccelerator(this);
}

// Leaves the box empty or holding the initial entries, with nothing selected. The entries of an
// offer are appended after these.
void TFStatus::ReplaceActions(bool keepInitial)
{
    actionList->Clear();
    if (keepInitial)
        for (const StatusAction& action : kind.initial)
            actionList->AppendWithId(wxGetTranslation(action.text), action.id);
    actionList->SetSelection(wxNOT_FOUND);
}

bool TFStatus::LoadReasonGroup(const wxString& group, wxArrayString& list)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\"/>", group, 1)))
        return false;
    // Cleared only after the query has succeeded, so a failed read keeps the reasons loaded by an
    // earlier dialog.
    list.Clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddChoiceItem(list, StrToLong(rows.GetField("ID_PARAMETR", TFieldNameKind::Original)),
                      rows.GetField("WARTOSC_TEKST", TFieldNameKind::Original));
    return true;
}

void TFStatus::ShowReasonText(long reasonId)
{
    TEngineQuery query;
    if (query.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", reasonId)))
        reasonText->SetLabel(query.GetField("WARTOSC_TEKST"));
}

// Loads the reason groups first and then the person. If the person cannot be read, the method
// returns before touching the labels or the action box, which still holds the initial entries.
void TFStatus::BuildActions(long id)
{
    for (LearnerStatus status : kind.reasonStatuses)
    {
        const char* group = StatusRow(status).reasonGroup;
        LoadReasonGroup(group, SZK_LOCAL::ReasonLists()[group]);
    }
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id)))
        return;
    clientId = id;
    currentStatus = StrToLongOrZero(query.GetField("STATUS"));
    // The status date in the operator's format, whichever form it was kept in.
    const wxString statusDate = query.GetField("DATA2");
    const wxDateTime parsedDate = ParseDate(statusDate);
    // A date that cannot be parsed is shown just as it was received.
    dateText->SetLabel(parsedDate.IsValid() ? FormatDate(parsedDate) : statusDate);
    currentReason = StrToLongOrZero(query.GetField("STAT_OPIS"));
    // A reason of 0 means none is recorded, so there is no text to fetch.
    if (currentReason != 0)
        ShowReasonText(currentReason);
    for (const StatusOffer& offer : kind.offers)
    {
        if (Code(offer.status) != currentStatus)
            continue;
        statusText->SetLabel(
            wxGetTranslation(offer.statusText ? offer.statusText : StatusRow(offer.status).caption));
        ReplaceActions(offer.keepInitial);
        for (const StatusAction& action : offer.actions)
            actionList->AppendWithId(wxGetTranslation(action.text), action.id);
        if (offer.dateEnabled)
        {
            dateField->Enable();
            dateField->SetValue(BookingDate);
        }
        break;
    }
    if (kind.kindergartenWords)
    {
        for (unsigned i = 0; i < actionList->GetCount(); ++i)
        {
            wxString text = actionList->GetString(i);
            // The sum makes both replacements run, where a logical "or" would skip the second
            // after a hit in the first. "Cofnięcie przyjęcia do szkoły" becomes "Cofnięcie
            // przyjęcia do przedszkola"; a caption with neither word gives 0 and is left alone.
            if (text.Replace(L"szkołę", L"przedszkole") + text.Replace(L"szkoły", L"przedszkola") > 0)
                actionList->SetString(i, text);
        }
    }
    // No action is preselected, so Validate refuses OK until the user has made a choice.
    actionList->SetSelection(wxNOT_FOUND);
    Fit();
}

void TFStatus::OnActionSelected(wxCommandEvent&)
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const long id = actionList->IdAt(selection);
    // The undo commands carry no date. The field is closed as well as emptied, because Validate
    // refuses an empty date only while the field is open.
    if (id == ActionUndo)
    {
        dateField->SetValue(wxString());
        dateField->Disable();
    }
    else if (id == ActionDateChange || id == ActionReadmit || id == ActionCandidate ||
             !dateField->IsEnabled())
    {
        // Every action but an undo is recorded with a date: one emptied by
        // an undo chosen before comes back.
        dateField->SetValue(BookingDate);
        dateField->Enable();
    }
    // A reason is chosen only when an active person changes status. From the other statuses
    // Execute takes no value from this box.
    if (currentStatus == Code(LearnerStatus::Active))
    {
        reasonBox->Enable();
        if (IsStatusChange(id))
        {
            const auto& statuses = kind.reasonStatuses;
            if (std::any_of(statuses.begin(), statuses.end(),
                            [id](LearnerStatus s) { return Code(s) == id; }))
            {
                reasonBox->SetIdList(SZK_LOCAL::ReasonLists()[ReasonGroupOf(id)]);
                // The previous choice belonged to the list of another status, so the user has to
                // choose again.
                reasonBox->SetSelection(wxNOT_FOUND);
            }
            else
                reasonBox->Disable();
        }
    }
    // A group that is empty or failed to load offers nothing to pick. Closing the box also makes
    // Execute send reason 0 for the change.
    if (reasonBox->GetCount() == 0)
        reasonBox->Disable();
}

// Checks the date before the choice and reports only the first problem found.
bool TFStatus::Validate()
{
    const auto refuse = [this](const wxString& text)
    {
        wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return false;
    };
    const wxString entered = dateField->GetEnteredText();
    if (entered.empty() && dateField->IsEnabled())
        return refuse(_(L"Nie określona data"));
    const wxDateTime date = ParseDate(entered);
    const wxDateTime booking = ParseDate(BookingDate);
    // Days are compared without the time: with a booking date of 10 March, 10 March passes and 11
    // March is refused. If the booking date itself cannot be parsed, a valid date is refused too.
    if (date.IsValid() && (!booking.IsValid() || date.GetDateOnly() > booking.GetDateOnly()))
        return refuse(_(L"Data nie może być poźniejsza niż data operacji"));
    if (actionList->GetSelection() == wxNOT_FOUND)
        return refuse(_("Nie wybrana akcja"));
    return true;
}

// Only Yes counts as consent. Callers join this with the write by &&, so any other answer skips
// the write and returns false, which keeps the dialog open.
bool TFStatus::Ask(const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

bool TFStatus::Write(const wxString& command)
{
    TEngineQuery query;
    return query.ExecuteWrite(command);
}

// Relies on status codes lying below ActionDateChange, so a new action id must be numbered above
// it and a new status code below.
bool TFStatus::IsStatusChange(long id)
{
    return id < ActionDateChange;
}

// Returns true only when the user agreed and the write succeeded. It checks that an action is
// selected but not the date, so Validate has to run first.
bool TFStatus::Execute()
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    const wxString text = actionList->GetString(selection);
    const long id = actionList->IdAt(selection);
    const wxString date = dateField->GetEnteredText();
    const wxString undoQuestion = _(L"Czy wykonać: \n") + text + "?";
    if (currentStatus == Code(LearnerStatus::Active))
    {
        switch (id)
        {
        case ActionDateChange:
            // A date change writes the current status again with the new date, passing the
            // recorded reason along so that it is kept.
            return Ask(_(L"Czy zmienić datę?")) &&
                   Write(FormatCommand(kind.changeWithReason, clientId, currentStatus, date, currentReason));
        case ActionUndo:
            // For an active person the undo is sent without a promotion flag; from the other
            // statuses it goes through UndoWithPromotion.
            return Ask(undoQuestion) &&
                   Write(FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" />", clientId));
        default:
        {
            // What is left for an active person are status codes, so the id itself is the new
            // status. A closed reason box counts as 0.
            const long reason = reasonBox->IsEnabled() ? reasonBox->GetSelectedId() : 0;
            return Ask(_(L"Czy zmienić status na: ") + text + "?") &&
                   Write(FormatCommand(kind.changeWithReason, clientId, id, date, reason));
        }
        }
    }
    // The status a change without a reason goes to, with its question.
    const auto change = [&](LearnerStatus status, const wxString& question)
    { return Ask(question) && Write(FormatCommand(kind.changeWithoutReason, clientId, Code(status), date)); };
    // From here on the person is not active, and the action decides the target status: readmission
    // and admission both lead to Active, each with its own question.
    switch (id)
    {
    case ActionDateChange:
        return Ask(_(L"Czy zmienić datę?")) &&
               Write(FormatCommand(kind.changeWithReason, clientId, currentStatus, date, currentReason));
    case ActionUndo:
        return Ask(undoQuestion) && UndoWithPromotion();
    case ActionReadmit:
        return change(LearnerStatus::Active, _(L"Czy powtórne przyjęcie?"));
    case ActionAdmit:
        return change(LearnerStatus::Active, _(L"Czy zapisać przyjęcie?"));
    case ActionCandidate:
        return change(LearnerStatus::Candidate, wxGetTranslation(kind.candidateQuestion));
    case ActionCandidateResigns:
        return change(LearnerStatus::CandidateResigned, wxGetTranslation(kind.resignQuestion));
    // A plain status code ends here and writes nothing, because such changes are handled above for
    // an active person.
    default:
        return false;
    }
}

// Undoes the last status change and, if the user wishes, the record of a promotion with it. When
// the kind asks for the check and the promotion cannot be read, nothing is undone.
bool TFStatus::UndoWithPromotion()
{
    int withPromotion = 0;
    if (kind.promotionCheck)
    {
        TEngineQuery promotion;
        if (!promotion.Execute(FormatCommand("<PROMOCJA TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\"/>", clientId)))
            return false;
        // Answering No here does not cancel the undo: the status is still reverted, with
        // COFNIJ_PROMOCJE="0". Yes sends 1. If PROMOWANY is 0 the question is skipped and 0 is
        // sent.
        if (StrToLongOrZero(promotion.GetField("PROMOWANY")) != 0 &&
            Ask(wxString::Format(
                _(L"Dla osoby była już wykonana promocja w bieżącym okresie promocyjnym\nTyp "
                  L"akcji: %s\n\nCzy usunąć również zapis informacji o wykonanej "
                  L"promocji?"),
                promotion.GetField("AKCJA"))))
            withPromotion = 1;
    }
    return Write(FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" COFNIJ_PROMOCJE=\"%d\"/>",
                               clientId, withPromotion));
}

void TFStatus::OnOk(wxCommandEvent&)
{
    // A refused check, a No or a failed write leaves the dialog open with its input, so the user
    // can correct it and press OK again.
    if (Validate() && Execute())
        EndWithCode(*this, wxID_OK);
}
} // namespace szk
