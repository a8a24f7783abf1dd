/*
 * Edits one period and writes it through the engine. A periodId of 0 means a new period;
 * LoadPeriod sets the id, fills the controls and keeps the counter that the edit command sends
 * back. Save validates the input and builds the insert or edit command, and OnOk closes the dialog
 * only when the write was accepted.
 */
#include "leavers/TFNabor.h"

#include "controls/MyDatePicker.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kRecruitmentKind = 4;
constexpr int kDescriptionMost = 200;
} // namespace SZK_LOCAL
} // namespace

TFNabor::TFNabor(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Nabór"))
{
    auto* grid = new wxFlexGridSizer(4, 2, 5, 5);
    const auto label = [&](const wxString& text)
    { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL); };
    label(_(L"Data rozpoczęcia"));
    start = new MyDatePicker(this, wxID_ANY);
    start->SetValue(wxDateTime::Today());
    grid->Add(start);
    label(_(L"Data zakończenia"));
    end = new MyDatePicker(this, wxID_ANY);
    end->SetValue(wxDateTime::Today());
    grid->Add(end);
    label(_("Opis"));
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    description->SetMaxLength(SZK_LOCAL::kDescriptionMost);
    grid->Add(description, 1, wxEXPAND);
    label(_(L"Kolejność"));
    orderMark = new wxChoice(this, wxID_ANY);
    // The position in this list is the stored BIEZACY value: 0 blank, 1 Domyślny, 2 Kolejny.
    // Reordering the entries would change the meaning of periods already saved.
    orderMark->Append(wxString());
    orderMark->Append(_(L"Domyślny"));
    orderMark->Append(_("Kolejny"));
    orderMark->SetSelection(0);
    grid->Add(orderMark);
    grid->AddGrowableCol(1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    KeepControlValuesAsRead(this);
    Bind(wxEVT_BUTTON, &TFNabor::OnOk, this, wxID_OK);
}

bool TFNabor::LoadPeriod(long id)
{
    periodId = id;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"DANE\" ID_OKRES=\"%ld\"/>", id)))
        return false;
    start->SetValueText(query.GetField("DATA1"));
    end->SetValueText(query.GetField("DATA2"));
    description->ChangeValue(query.GetField("OPIS"));
    const long mark = query.GetFieldLongOrZero("BIEZACY");
    // A mark outside the list falls back to the blank entry: with three entries 2 is kept, while 3
    // or -1 becomes 0.
    orderMark->SetSelection(mark >= 0 && mark < static_cast<long>(orderMark->GetCount()) ? mark : 0);
    counter = query.GetField("ZMIANA_NR");
    return true;
}

bool TFNabor::Validate()
{
    // The dates are compared only when both are valid; a period that starts and ends on the same
    // date passes.
    if (start->GetDateTime().IsValid() && end->GetDateTime().IsValid() &&
        start->GetDateTime().IsLaterThan(end->GetDateTime()))
    {
        wxMessageBox(_(L"Data zakończenia naboru musi być późniejsza lub taka sama jak data rozpoczęcia"),
                     _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    if (description->GetValue().empty())
    {
        description->SetFocus();
        wxMessageBox(_(L"Określ opisu naboru"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

bool TFNabor::Save()
{
    if (!Validate())
        return false;
    // wxChoice reports -1 when nothing is selected, which is written as 0, the blank entry.
    const int mark = orderMark->GetSelection() < 0 ? 0 : orderMark->GetSelection();
    // Both forms carry the same values; the edit adds the period's id and the counter it was read
    // with.
    const wxString command =
        periodId == 0
            ? FormatCommand("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"%s\" DATA2=\"%s\" OPIS=\"%s\" "
                            "BIEZACY=\"%d\" TYP=\"%d\"/></OKRES>",
                            start->GetValueText(), end->GetValueText(), description->GetValue(), mark,
                            SZK_LOCAL::kRecruitmentKind)
            : FormatCommand("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_EDYTUJ ID_OKRES=\"%ld\" ZMIANA_NR=\"%s\" "
                            "DATA1=\"%s\" DATA2=\"%s\" OPIS=\"%s\" BIEZACY=\"%d\" TYP=\"%d\"/></OKRES>",
                            periodId, counter, start->GetValueText(), end->GetValueText(),
                            description->GetValue(), mark, SZK_LOCAL::kRecruitmentKind);
    // The callback runs LoadPeriod for the same id, which replaces the entries in the dialog and
    // also takes over the current counter, so the next save sends that one.
    if (!SaveOrOfferReload(this, command, [this] { return LoadPeriod(periodId); }))
        return false;
    wxMessageBox(periodId == 0 ? _(L"Dane naboru zostały dodane") : _(L"Dane naboru zostały zmienione"),
                 _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void TFNabor::OnOk(wxCommandEvent&)
{
    // A false result leaves the dialog open for another try.
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
