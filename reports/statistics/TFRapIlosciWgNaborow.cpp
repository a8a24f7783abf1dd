/*
 * Compares the pupil counts of one base recruitment with those of other recruitments gathered in a
 * list. The visible rows and periodIds are parallel: the id of a row stands at the same index in
 * the array, so adding and deleting must change both. Choosing a base also settles whether periods
 * are limited, after which the end of each listed period is worked out again from its full end
 * date. BuildCommand reads the base and the rows back into one command, which "Ok" runs once a
 * base is chosen.
 */
#include "reports/statistics/TFRapIlosciWgNaborow.h"

#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/RecruitmentDateLimits.h"
#include "reports/statistics/ReportBlocks.h"
#include "reports/statistics/TIlosciWgNaborowTB.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr wxWindowID kBaseButtonId = 2;
constexpr wxWindowID kListId = 7;
// The recruitment periods: kind 4, the active ones.
constexpr long kRecruitmentKind = 4;
constexpr long kActive = 1;
// A line of 51 underscores shown until a base is chosen. It is in the label when the dialog is
// fitted, so it also reserves width for the description and dates that replace it.
const wxString kNoBase(wxString('_', 51));
// A list cell's room around its text (the toolkit ellipsises what is wider).
constexpr int kCellPadding = 16;

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFRapIlosciWgNaborow::TFRapIlosciWgNaborow(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* baseBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Nabór bazowy"));
    baseBox->Add(new wxButton(baseBox->GetStaticBox(), SZK_LOCAL::kBaseButtonId, _(L"Nabór")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    baseLabel = new wxStaticText(baseBox->GetStaticBox(), wxID_ANY, SZK_LOCAL::kNoBase);
    baseLabel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    baseBox->Add(baseLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    main->Add(baseBox, 0, wxEXPAND | wxALL, 5);

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Nabory dla porównania"));
    toolbar = new TIlosciWgNaborowTB(listBox->GetStaticBox());
    listBox->Add(toolbar, 0, wxEXPAND);
    list = new wxListCtrl(listBox->GetStaticBox(), SZK_LOCAL::kListId, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxBORDER_SUNKEN);
    list->AppendColumn(_("L.p."), wxLIST_FORMAT_LEFT, 50);
    list->AppendColumn(_(L"Nabór"), wxLIST_FORMAT_LEFT, 250);
    // The date columns fit their caption and a date in the operator's format.
    const wxString sampleDate = FormatDate(wxDateTime::Today());
    for (const wxString& caption : {_("Od daty"), _("Do daty"), _("Koniec naboru")})
    {
        wxArrayString texts;
        texts.Add(caption);
        texts.Add(sampleDate);
        // The wider of caption and sample date decides the width, so a long translated caption is
        // not cut off. The list must exist already, as the texts are measured against it.
        list->AppendColumn(caption, wxLIST_FORMAT_LEFT,
                           WidestTextWidth(list, texts) + SZK_LOCAL::kCellPadding);
    }
    // Every column in view without scrolling sideways.
    int columns = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    // The sum starts from the width of a vertical scrollbar, so the columns still fit side by side
    // once there are enough rows to make it appear.
    for (int column = 0; column < list->GetColumnCount(); ++column)
        columns += list->GetColumnWidth(column);
    list->SetMinSize(wxSize(columns, 150));
    listBox->Add(list, 1, wxEXPAND);
    main->Add(listBox, 1, wxEXPAND | wxALL, 5);

    depth = AddDepthBox(this, main);

    group = AddGroupBox(this, main);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Ilości uczniów wg naborów"));
    SetSizerAndFit(main);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFRapIlosciWgNaborow::OnChooseBase, this, SZK_LOCAL::kBaseButtonId);
    Bind(wxEVT_BUTTON, &TFRapIlosciWgNaborow::OnOk, this, wxID_OK);
    // Tool events are command events and climb from the toolbar through its parents, so the dialog
    // can catch them here.
    Bind(wxEVT_TOOL, &TFRapIlosciWgNaborow::OnAddTool, this, IlosciWgNaborowToolAdd);
    Bind(wxEVT_TOOL, &TFRapIlosciWgNaborow::OnDeleteTool, this, IlosciWgNaborowToolDelete);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, &TFRapIlosciWgNaborow::OnListSelect, this);
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &TFRapIlosciWgNaborow::OnListRightClick, this);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFRapIlosciWgNaborow::OnListKey, this);
}

// Lets the operator pick one active recruitment. It returns false when the list can't be loaded,
// the picker is cancelled or no row is selected, and picked is then left untouched.
bool TFRapIlosciWgNaborow::PickRecruitment(Recruitment& picked)
{
    TFXmlWybor picker(this);
    picker.SetHeaderCaptions(_(L"DATA1:Data rozpoczęcia,DATA2:Data zakończenia,OPIS:Opis"));
    picker.SetColumns("DATA1,DATA2,OPIS");
    picker.SetColumnWidths("DATA1:130,DATA2:130,OPIS:300");
    if (!picker.LoadList(FormatCommand("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"%ld\" STATUS=\"%ld\"/>",
                                       SZK_LOCAL::kRecruitmentKind, SZK_LOCAL::kActive),
                         "ID_OKRES"))
        return false;
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedRow() == 0)
        return false;
    // The picker's selected row serves as the recruitment id, not as a position in the list. That
    // is why 0 was refused above as no choice.
    picked.id = picker.GetSelectedRow();
    picked.description = picker.GetSelectedField("OPIS");
    picked.start = picker.GetSelectedField("DATA1");
    picked.end = picker.GetSelectedField("DATA2");
    return true;
}

bool TFRapIlosciWgNaborow::ChooseBase(const Recruitment& picked, const wxDateTime& today)
{
    // The check comes before any change, so a refused choice leaves the old base, its label and
    // the listed ends as they were.
    if (periodIds.Index(wxString::Format("%ld", picked.id)) != wxNOT_FOUND)
    {
        SZK_LOCAL::Refuse(this, _(L"Ten nabór jest już wybrany na liście naborów do porównania"));
        return false;
    }
    base = picked;
    // The base keeps the end date returned here, which may differ from the picked one, and both
    // the label and the command use it. The call also takes limited, which nothing else in the
    // class sets, so it must come before RecomputePeriodEnds reads that flag.
    base.end = ApplyBaseLimit(picked.start, picked.end, today, limited);
    baseLabel->SetLabelText(wxString::Format("%s (%s - %s)", base.description, base.start, base.end));
    RecomputePeriodEnds(today);
    return true;
}

// Brings the listed periods into line with a new base. Each end is derived from
// ColumnRecruitmentEnd, which keeps the full end date, and never from the ColumnEnd shown before.
// So changing the base repeatedly doesn't shorten a period step by step, and an unlimited base
// brings the full ends back.
void TFRapIlosciWgNaborow::RecomputePeriodEnds(const wxDateTime& today)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        const wxString start = list->GetItemText(row, ColumnStart);
        const wxString end = list->GetItemText(row, ColumnRecruitmentEnd);
        list->SetItem(row, ColumnEnd, limited ? LimitPeriodEnd(start, end, today) : end);
    }
}

bool TFRapIlosciWgNaborow::AddCompared(const Recruitment& picked, const wxDateTime& today)
{
    const wxString id = wxString::Format("%ld", picked.id);
    // Until a base is chosen base.id is 0. PickRecruitment never delivers 0, so recruitments can
    // be listed before there is a base.
    if (picked.id == base.id)
    {
        SZK_LOCAL::Refuse(this, _(L"To jest nabór wybrany jako bazowy"));
        return false;
    }
    if (periodIds.Index(id) != wxNOT_FOUND)
    {
        SZK_LOCAL::Refuse(this, _(L"Ten nabór jest już na liście do porównania"));
        return false;
    }
    // Inserting at the item count appends the row. The id is appended to periodIds below, which
    // keeps both at the same index; sorting the list alone would break that.
    const long row = list->InsertItem(list->GetItemCount(), wxEmptyString);
    list->SetItem(row, ColumnDescription, picked.description);
    list->SetItem(row, ColumnStart, picked.start);
    list->SetItem(row, ColumnEnd, limited ? LimitPeriodEnd(picked.start, picked.end, today) : picked.end);
    // The full end is stored beside the possibly limited one, because RecomputePeriodEnds needs it
    // when the base changes later.
    list->SetItem(row, ColumnRecruitmentEnd, picked.end);
    periodIds.Add(id);
    RenumberRows();
    return true;
}

void TFRapIlosciWgNaborow::AddPeriod()
{
    Recruitment picked;
    if (PickRecruitment(picked))
        AddCompared(picked);
    RenumberRows();
}

void TFRapIlosciWgNaborow::DeletePeriod()
{
    // Covers both the -1 that means no current row and an index past the end, as SetCurrentRow
    // accepts any number.
    if (currentRow < 0 || currentRow >= list->GetItemCount())
        return;
    list->DeleteItem(currentRow);
    // Removed at the same index as the row. Otherwise the ids after it would be sent with the
    // descriptions and dates of other recruitments.
    periodIds.RemoveAt(currentRow);
    // The row that was current is gone.
    currentRow = -1;
    // Closes the gap in the numbering: deleting the second of three rows leaves 1 and 3, which
    // become 1 and 2.
    RenumberRows();
}

void TFRapIlosciWgNaborow::RenumberRows()
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItem(row, ColumnNumber, wxString::Format("%ld", row + 1));
}

wxString TFRapIlosciWgNaborow::BuildCommand() const
{
    wxString command = FormatCommand(
        "<RAPORT TYP=\"ILOSCI_WG_NABOROW\" POZIOM=\"%ld\" ID_KATEGORIA=\"%ld\" OGRANICZ_DATY=\"%d\">",
        static_cast<long>(depth->GetValue()), group->GetGroupId(), limited ? 1 : 0);
    // The base uses the same element and attributes as the compared recruitments. Its place as the
    // first POROWNAJ is all that tells it apart, so it has to stay ahead of the loop.
    command += FormatCommand("<POROWNAJ ID_NABOR=\"%ld\" OPIS=\"%s\" DATA_OD=\"%s\" DATA_DO=\"%s\"/>",
                             base.id, base.description, base.start, base.end);
    // DATA_DO comes from ColumnEnd, the end after any limit, while the full end in
    // ColumnRecruitmentEnd is not sent.
    for (long row = 0; row < list->GetItemCount(); ++row)
        command += FormatCommand("<POROWNAJ ID_NABOR=\"%s\" OPIS=\"%s\" DATA_OD=\"%s\" DATA_DO=\"%s\"/>",
                                 periodIds[row], list->GetItemText(row, ColumnDescription),
                                 list->GetItemText(row, ColumnStart), list->GetItemText(row, ColumnEnd));
    return command + "</RAPORT>";
}

void TFRapIlosciWgNaborow::OnChooseBase(wxCommandEvent&)
{
    Recruitment picked;
    if (PickRecruitment(picked))
        ChooseBase(picked);
}

void TFRapIlosciWgNaborow::OnAddTool(wxCommandEvent&)
{
    AddPeriod();
}

void TFRapIlosciWgNaborow::OnDeleteTool(wxCommandEvent&)
{
    DeletePeriod();
}

void TFRapIlosciWgNaborow::OnListSelect(wxListEvent& event)
{
    currentRow = event.GetIndex();
}

void TFRapIlosciWgNaborow::OnListRightClick(wxListEvent& event)
{
    // The clicked row becomes the current one before the menu opens, so "Usuń" deletes the row
    // under the pointer and not one selected earlier.
    currentRow = event.GetIndex();
    wxMenu menu(_(L"Menu dla listy  naborów"));
    menu.Append(IlosciWgNaborowToolDelete, _(L"&Usuń"));
    // The choice is returned here instead of being sent as a menu event. Closing the menu without
    // a choice gives another id, and nothing is deleted.
    if (GetPopupMenuSelectionFromUser(menu) == IlosciWgNaborowToolDelete)
        DeletePeriod();
}

void TFRapIlosciWgNaborow::OnListKey(wxListEvent& event)
{
    // Delete asks before removing, unlike the toolbar and the menu, and Insert adds a recruitment.
    // Other keys are skipped so that the list still handles them itself, for example the arrows.
    if (event.GetKeyCode() == WXK_DELETE)
    {
        currentRow = event.GetIndex();
        if (wxMessageBox(_(L"Usunąć nabór wybrany do porównania?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                         this) == wxYES)
            DeletePeriod();
    }
    else if (event.GetKeyCode() == WXK_INSERT)
        AddPeriod();
    else
        event.Skip();
}

void TFRapIlosciWgNaborow::OnOk(wxCommandEvent&)
{
    // An id of 0 is the initial state of base, meaning none was chosen. An empty comparison list
    // is accepted, and the command then carries the base alone.
    if (base.id == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Nabór bazowy nie został wybrany"));
        return;
    }
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
