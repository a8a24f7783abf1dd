#include "enrolment/TFStatus.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include <map>
#include <vector>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
struct StatusAction
{
    const wchar_t* text;
    long target; // 0: none
};

// What the dialog offers for one current status; keepInitial keeps the
// initial entries in front of those named.
struct StatusOffer
{
    long status;
    const wchar_t* statusText;
    bool keepInitial;
    std::vector<StatusAction> actions;
    bool dateEnabled;
};

struct ReasonGroup
{
    long target;
    const char* group;
};

struct StatusDialogKind
{
    const wchar_t* title;
    std::vector<StatusAction> initial;
    std::vector<StatusOffer> offers;
    std::vector<ReasonGroup> reasons;
    const char* changeWithReason;    // client id, status, date, reason
    const char* changeWithoutReason; // client id, status, date
    const wchar_t* candidateQuestion;
    const wchar_t* resignQuestion;
    bool promotionCheck; // an undo of a status but 1 asks about the promotion
    bool kindergartenWords;
};

namespace
{
namespace SZK_LOCAL
{
const std::vector<StatusOffer> LearnerOffers = {
    {1, L"Aktywny", true, {{L"Zmiana daty", 0}, {L"Cofnięcie przyjęcia do szkoły", 0}}, true},
    {4,
     L"Skreślony z listy",
     false,
     {{L"Zmiana daty", 0},
      {L"Cofnięcie skreślenia z listy", 0},
      {L"Powtórne przyjęcie do szkoły", 0},
      {L"Kandydat", 0}},
     false},
    {5,
     L"Wydalony ze szkoły",
     false,
     {{L"Zmiana daty", 0},
      {L"Cofnięcie wydalenia ze szkoły", 0},
      {L"Powtórne przyjęcie do szkoły", 0},
      {L"Kandydat", 0}},
     false},
    {6,
     L"Zrezygnował",
     false,
     {{L"Zmiana daty", 0},
      {L"Cofnięcie rezygnacji", 0},
      {L"Powtórne przyjęcie do szkoły", 0},
      {L"Kandydat", 0}},
     false},
    {7,
     L"Uzyskał status absolwenta",
     false,
     {{L"Zmiana daty", 0},
      {L"Cofnięcie zapisu statusu absolwenta", 0},
      {L"Powtórne przyjęcie do szkoły", 0},
      {L"Kandydat", 0}},
     false},
    {8,
     L"Ukończył szkołę",
     false,
     {{L"Zmiana daty", 0},
      {L"Cofnięcie zapisu ukończenia szkoły", 0},
      {L"Powtórne przyjęcie do szkoły", 0},
      {L"Kandydat", 0}},
     false},
    {10,
     L"Urlop",
     false,
     {{L"Zmiana daty", 0},
      {L"Cofnięcie zapisu urlopu", 0},
      {L"Powtórne przyjęcie do szkoły", 0},
      {L"Kandydat", 0}},
     false},
    {11,
     L"Kandydat",
     false,
     {{L"Przyjęcie do szkoły", 0},
      {L"Cofnięcie zapisu statusu kandydata", 0},
      {L"Rezygnacja z przyjęcia do szkoły", 0}},
     true},
    {13, L"Kandydat zrezygnował", false, {{L"Kandydat", 0}}, true},
};

const std::vector<ReasonGroup> LearnerReasons = {
    {4, "ST_SKRESL"}, {5, "ST_WYDAL"}, {6, "ST_ZREZYG"}, {8, "ST_UKON"}, {10, "ST_URLOP"},
};

const char LearnerChange[] =
    "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\" STAT_OPIS=\"%ld\"/>";
const char LearnerChangeBare[] = "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\"/>";

const StatusDialogKind Learner{
    L"Status studenta/ucznia",
    {{L"Skreślony z listy", 4},
     {L"Wydalony ze szkoły", 5},
     {L"Zrezygnował", 6},
     {L"Uzyskał status absolwenta", 7},
     {L"Ukończył szkołę", 8},
     {L"Urlop", 10}},
    LearnerOffers,
    LearnerReasons,
    LearnerChange,
    LearnerChangeBare,
    L"Czy osoba powtórnie kandyduje do przyjęcia do szkoły?",
    L"Czy kandydat rezygnuje z przyjęcia do szkoły?",
    true,
    false,
};

const StatusDialogKind Ward{
    L"Status studenta/ucznia",
    {{L"Zrezygnował", 6}, {L"Ukończył przedszkole", 8}},
    LearnerOffers,
    LearnerReasons,
    LearnerChange,
    LearnerChangeBare,
    L"Czy osoba powtórnie kandyduje do przyjęcia do szkoły?",
    L"Czy kandydat rezygnuje z przyjęcia do szkoły?",
    true,
    true,
};

const StatusDialogKind Resident{
    L"Status mieszkańca",
    {{L"Zrezygnował", 6}, {L"Ukończył przedszkole", 8}},
    {
        {1,
         L"Aktywny",
         false,
         {{L"Skreślony z listy", 4}, {L"Rezygnacja", 6}, {L"Zmiana daty", 0}, {L"Cofnięcie przyjęcia", 0}},
         true},
        {4,
         L"Skreślony z listy",
         false,
         {{L"Zmiana daty", 0},
          {L"Cofnięcie skreślenia z listy", 0},
          {L"Powtórne przyjęcie", 0},
          {L"Kandydat", 0}},
         false},
        {6,
         L"Rezygnacja",
         false,
         {{L"Zmiana daty", 0}, {L"Cofnięcie rezygnacji", 0}, {L"Powtórne przyjęcie", 0}, {L"Kandydat", 0}},
         false},
        {11,
         L"Kandydat",
         false,
         {{L"Przyjęcie", 0},
          {L"Cofnięcie zapisu statusu kandydata", 0},
          {L"Rezygnacja z przyjęcia do bursy", 0}},
         true},
        {13, L"Kandydat zrezygnował", false, {{L"Kandydat", 0}}, true},
    },
    {{4, "ST_SKRESL"}},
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

wxBEGIN_EVENT_TABLE(TFStatus, wxDialog)
    EVT_BUTTON(wxID_OK, TFStatus::OnOk)
    EVT_MENU(wxID_OK, TFStatus::OnOk)
    EVT_COMBOBOX(TFStatus::ID_ACTION, TFStatus::OnActionSelected)
wxEND_EVENT_TABLE()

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

TFStatusWychowanek::TFStatusWychowanek(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                       const wxSize&)
    : TFStatus(parent, SZK_LOCAL::Ward)
{
}

TFStatusOpiekun::TFStatusOpiekun(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&)
    : TFStatus(parent, SZK_LOCAL::Ward)
{
}

TFStatusMieszkaniec::TFStatusMieszkaniec(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                         const wxSize&)
    : TFStatus(parent, SZK_LOCAL::Resident)
{
}

void TFStatus::Build()
{
    SetTitle(wxGetTranslation(kind.title));
    auto* statusLabel = new wxStaticText(this, wxID_ANY, _("Obecny status"));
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
    actionList->SetMinSize(wxSize(250, 21));
    auto* newDateLabel = new wxStaticText(this, wxID_ANY, _("Data"));
    dateField = new wxMaskedTextCtrl(this, wxID_ANY, SessionDateFormat);
    dateField->Disable();
    auto* newReasonLabel = new wxStaticText(this, wxID_ANY, _("Opis"));
    reasonBox = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1,
                                  oneEmpty, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");
    reasonBox->SetMinSize(wxSize(250, 21));
    reasonBox->SetSelection(wxNOT_FOUND);
    reasonBox->Disable();
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* grid = new wxFlexGridSizer(7, 2, 0, 0);
    const auto row = [grid](wxWindow* label, wxWindow* value, int extra = 0)
    {
        grid->Add(label, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(value, 0, wxALL | extra, 5);
    };
    row(statusLabel, statusText);
    row(dateLabel, dateText);
    row(reasonLabel, reasonText);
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
    ReplaceActions(true);
    SetSearchAccelerator(this);
}

void TFStatus::ReplaceActions(bool keepInitial)
{
    actionList->Clear();
    if (keepInitial)
        for (const StatusAction& action : kind.initial)
            actionList->AppendWithId(wxGetTranslation(action.text), action.target);
    actionList->SetSelection(wxNOT_FOUND);
}

bool TFStatus::LoadReasonGroup(const wxString& group, wxArrayString& list)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\"/>", group, 1)))
        return false;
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

void TFStatus::BuildActions(long id)
{
    for (const ReasonGroup& reason : kind.reasons)
        LoadReasonGroup(reason.group, SZK_LOCAL::ReasonLists()[reason.group]);
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id)))
        return;
    clientId = id;
    currentStatus = StrToLongOrZero(query.GetField("STATUS"));
    // The status date in the operator's format, whichever form it was kept in.
    const wxString statusDate = query.GetField("DATA2");
    const wxDateTime parsedDate = ParseDate(statusDate);
    dateText->SetLabel(parsedDate.IsValid() ? FormatDate(parsedDate) : statusDate);
    currentReason = StrToLongOrZero(query.GetField("STAT_OPIS"));
    if (currentReason != 0)
        ShowReasonText(currentReason);
    for (const StatusOffer& offer : kind.offers)
    {
        if (offer.status != currentStatus)
            continue;
        statusText->SetLabel(wxGetTranslation(offer.statusText));
        ReplaceActions(offer.keepInitial);
        for (const StatusAction& action : offer.actions)
            actionList->AppendWithId(wxGetTranslation(action.text), action.target);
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
            if (text.Replace(L"szkołę", L"przedszkole") + text.Replace(L"szkoły", L"przedszkola") > 0)
                actionList->SetString(i, text);
        }
    }
    actionList->SetSelection(wxNOT_FOUND);
    Fit();
}

void TFStatus::OnActionSelected(wxCommandEvent&)
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString text = actionList->GetString(selection);
    const long target = actionList->IdAt(selection);
    if (text.StartsWith("Cof"))
    {
        dateField->SetValue(wxString());
        dateField->Disable();
    }
    else if (text.StartsWith("Zmiana") || text.StartsWith("Powt") || text.StartsWith("Kand") ||
             !dateField->IsEnabled())
    {
        // Every action but an undo is recorded with a date: one emptied by
        // an undo chosen before comes back.
        dateField->SetValue(BookingDate);
        dateField->Enable();
    }
    if (currentStatus == 1)
    {
        reasonBox->Enable();
        if (target != 0)
        {
            const ReasonGroup* group = nullptr;
            for (const ReasonGroup& reason : kind.reasons)
                if (reason.target == target)
                    group = &reason;
            if (group)
            {
                reasonBox->SetIdList(SZK_LOCAL::ReasonLists()[group->group]);
                reasonBox->SetSelection(wxNOT_FOUND);
            }
            else
                reasonBox->Disable();
        }
    }
    if (reasonBox->GetCount() == 0)
        reasonBox->Disable();
}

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
    if (date.IsValid() && (!booking.IsValid() || date.GetDateOnly() > booking.GetDateOnly()))
        return refuse(_(L"Data nie może być poźniejsza niż data operacji"));
    if (actionList->GetSelection() == wxNOT_FOUND)
        return refuse(_("Nie wybrana akcja"));
    return true;
}

bool TFStatus::Ask(const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

bool TFStatus::Write(const wxString& command)
{
    TEngineQuery query;
    return query.ExecuteWrite(command);
}

bool TFStatus::Execute()
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    const wxString text = actionList->GetString(selection);
    const long target = actionList->IdAt(selection);
    const wxString date = dateField->GetEnteredText();
    const wxString undoQuestion = _(L"Czy wykonać: \n") + text + "?";
    if (currentStatus == 1)
    {
        if (text.StartsWith("Zmiana daty"))
            return Ask(_(L"Czy zmienić datę?")) &&
                   Write(FormatCommand(kind.changeWithReason, clientId, 1L, date, currentReason));
        if (text.StartsWith("Cof"))
            return Ask(undoQuestion) &&
                   Write(FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" />", clientId));
        const long reason = reasonBox->IsEnabled() ? reasonBox->GetSelectedId() : 0;
        return Ask(_(L"Czy zmienić status na: ") + text + "?") &&
               Write(FormatCommand(kind.changeWithReason, clientId, target, date, reason));
    }
    if (text.StartsWith("Zmiana"))
        return Ask(_(L"Czy zmienić datę?")) &&
               Write(FormatCommand(kind.changeWithReason, clientId, currentStatus, date, currentReason));
    if (text.StartsWith("Cof"))
    {
        if (!Ask(undoQuestion))
            return false;
        int withPromotion = 0;
        if (kind.promotionCheck)
        {
            TEngineQuery promotion;
            if (!promotion.Execute(
                    FormatCommand("<PROMOCJA TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\"/>", clientId)))
                return false;
            if (StrToLongOrZero(promotion.GetField("PROMOWANY")) != 0 &&
                Ask(wxString::Format(
                    _(L"Dla osoby była już wykonana promocja w bieżącym okresie promocyjnym\n Typ "
                      L"akcji: %s \n\n Czy usunąć również zapis informacji o wykonanej "
                      L"promocji?"),
                    promotion.GetField("AKCJA"))))
                withPromotion = 1;
        }
        return Write(FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" COFNIJ_PROMOCJE=\"%d\"/>",
                                   clientId, withPromotion));
    }
    const struct
    {
        const char* start;
        wxString question;
        long status;
    } changes[] = {
        {"Powt", _(L"Czy powtórne przyjęcie?"), 1},
        {"Prz", _(L"Czy zapisać przyjęcie?"), 1},
        {"Kand", wxGetTranslation(kind.candidateQuestion), 11},
        {"Rezygnacja", wxGetTranslation(kind.resignQuestion), 13},
    };
    for (const auto& change : changes)
    {
        if (text.StartsWith(change.start))
            return Ask(change.question) &&
                   Write(FormatCommand(kind.changeWithoutReason, clientId, change.status, date));
    }
    return false;
}

void TFStatus::OnOk(wxCommandEvent&)
{
    if (Validate() && Execute())
        EndWithCode(*this, wxID_OK);
}
} // namespace szk
