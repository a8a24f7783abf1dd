/*
 * Moves one learner to another period. Load reads the learner, the learner's group and the present
 * period, then fills the list of periods to choose from; it must succeed before the dialog is
 * used, because the later steps rely on the client id, the present period and the group it stored.
 * Save runs Validate, which ends with the group limit check, and only then sends the change.
 * OpenRecruitmentChange joins loading and showing for its callers.
 */
#include "leavers/TFNaborZmiana.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The two learner statuses that CheckGroupLimit sends for counting against the limit.
constexpr int kCandidate = 11;
constexpr int kActive = 1;

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

// One more person must still fit, so the count has to be below the limit: with a limit of 30, a
// count of 29 gives an empty text and 30 gives the refusal. A negative limit counts as none, like
// 0.
wxString GroupLimitRefusal(long count, long limit)
{
    if (limit <= 0 || count < limit)
        return wxString();
    return wxString::Format(
        _(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: %ld\nMaksymalna ilość: "
          L"%ld\nNie można dodać kolejnej osoby "),
        count, limit);
}

TFNaborZmiana::TFNaborZmiana(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_(L"Zmiana przypisania naboru"));
    auto* present = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Obecnie przypisany nabór"));
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    description = new wxTextCtrl(present->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "OPIS");
    description->SetMinSize(wxSize(250, -1));
    start = new wxTextCtrl(present->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           0, wxDefaultValidator, "DATA1");
    end = new wxTextCtrl(present->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         0, wxDefaultValidator, "DATA2");
    for (const auto& [caption, control] : {std::pair<const wchar_t*, wxTextCtrl*>{L"Opis", description},
                                           {L"Data rozpoczęcia ", start},
                                           {L"Data zakończenia", end}})
    {
        // Shown for information only: the new period is chosen from the list below, not typed
        // here.
        control->Disable();
        grid->Add(new wxStaticText(present->GetStaticBox(), wxID_ANY, wxGetTranslation(caption)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    }
    present->Add(grid, 0, wxALL, 5);
    auto* next = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Nowy nabór"));
    periods = new wxXmlListCtrl(next->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    periods->SetMinSize(wxSize(500, 250));
    next->Add(periods, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(present, 0, wxEXPAND | wxALL, 5);
    top->Add(next, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    SetSearchAccelerator(this);
    // Save closes the dialog itself; the handler does not call Skip, so the default OK handling
    // does not end it after a refusal.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

bool TFNaborZmiana::Load(long client)
{
    clientId = client;
    TEngineQuery learner;
    if (!learner.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", client)))
        return false;
    // The learner's category id leads to the group, whose pupilLimit and limitHolder are used
    // later by CheckGroupLimit.
    if (!group.Load(learner.GetFieldLongOrZero("ID_KATEGORIA")) || !group.CheckCapacity())
        return false;
    presentPeriod = learner.GetFieldLongOrZero("ID_OKRES");
    // An id of 0 means that the learner has no period yet; the query is skipped and the three
    // fields are not filled.
    if (presentPeriod != 0)
    {
        TEngineQuery period;
        if (!period.Execute(FormatCommand("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"%ld\" />", presentPeriod)))
            return false;
        description->ChangeValue(period.GetField("OPIS"));
        start->ChangeValue(period.GetField("DATA1"));
        end->ChangeValue(period.GetField("DATA2"));
    }
    periods->SetColumns("DATA1,DATA2,OPIS");
    periods->SetColumnCaptions(_(L"DATA1:DATA ROZPOCZĘCIA,DATA2:DATA ZAKOŃCZENIA,OPIS:OPIS"));
    periods->SetColumnWidths("DATA1:130,DATA2:130,OPIS:300");
    // Kind 4 is the one TFNabor saves its periods with. ID_OKRES is the row key, so GetSelectedId
    // gives the period id that the commands below send.
    return periods->LoadWithKey(FormatCommand("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\" />", 4, 1),
                                "ID_OKRES");
}

bool TFNaborZmiana::Validate()
{
    const long chosen = periods->GetSelectedId();
    if (chosen == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Nowy nabór nie został określony"));
        return false;
    }
    // Without a present period presentPeriod is 0, which the test above has already ruled out as a
    // choice, so any selected period passes here.
    if (chosen == presentPeriod)
    {
        SZK_LOCAL::Refuse(this, _(L"Wybrany nowy nabór jest taki sam jak obecny"));
        return false;
    }
    return CheckGroupLimit();
}

bool TFNaborZmiana::CheckGroupLimit()
{
    // No count is requested when the option is off or the group has no limit.
    if (!ReadBoolField(SystemOptions, "KontrolaIlosciKandydatow") || group.pupilLimit == 0)
        return true;
    long count = 0;
    // The count is asked for the newly chosen period, not the present one, and for the category in
    // limitHolder, so it covers the learners this one would join.
    TEngineQuery q;
    // A count that cannot be read refuses the move.
    if (!q.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\">"
                               "<STATUS WARTOSC=\"%d\"/><STATUS WARTOSC=\"%d\"/></GRUPA>",
                               group.limitHolder, periods->GetSelectedId(), SZK_LOCAL::kCandidate,
                               SZK_LOCAL::kActive),
                 count))
        return false;
    const wxString refusal = GroupLimitRefusal(count, group.pupilLimit);
    if (refusal.empty())
        return true;
    SZK_LOCAL::Refuse(this, refusal);
    return false;
}

bool TFNaborZmiana::Save()
{
    if (!Validate())
        return false;
    TEngineQuery q;
    if (!q.ExecuteWrite(FormatCommand("<KLIENT_ZMIEN_OKRES ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\"/>", clientId,
                                      periods->GetSelectedId()),
                        false))
    {
        // The engine's message gives the reason, and the dialog stays open so that another period
        // can be chosen.
        SZK_LOCAL::Refuse(this, LastEngineMessage);
        return false;
    }
    wxMessageBox(_(L"Przypisany nabór został zmieniony"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
    return true;
}

void OpenRecruitmentChange(wxWindow* parent, long clientId)
{
    TFNaborZmiana dialog(parent);
    if (dialog.Load(clientId))
        dialog.ShowModal();
}
} // namespace szk
