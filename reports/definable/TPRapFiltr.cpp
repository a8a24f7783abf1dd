/*
 * Builds the filter page and turns the state of its controls into two texts: the XML filter for
 * the engine and a summary for people. The controls themselves hold the choices, except for the
 * period, whose id is kept in periodId with its description in the label. Both texts are made
 * afresh on each call, and both find a row's field through FieldOf, so a row without a field is
 * left out of each. The currency date is not in the filter element; the dialog reads it through
 * GetCurrencyDate and puts it on the report element.
 */
#include "reports/definable/TPRapFiltr.h"
#include "controls/ChoiceFirstPopup.h"
#include "controls/LongChoice.h"
#include "controls/MeasuredCaption.h"
#include "controls/SessionDatePicker.h"

#include "controls/TFXmlWybor.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/TSessionOperator.h"
#include "forms/TPStatus.h"
#include "lists/TPWybGrupy.h"
#include "reports/definable/ReportConditionFields.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Ties a check box to the code sent in the command and the word used in the summary. The row's
// index is also the index in the kinds array, so the two must keep the same order.
struct KindBox
{
    const wchar_t* caption;
    ClientKind kind;
    const wchar_t* word;
};

// In the order of the boxes on the page.
const KindBox kKindBoxes[TPRapFiltr::kKinds] = {
    {L"Słuchacz", ClientKind::Listener, L"słuchacz"},
    {L"Uczeń", ClientKind::Pupil, L"uczeń"},
    {L"Kursant", ClientKind::CourseMember, L"kursant"},
    {L"Słuchacz KKZ", ClientKind::VocationalListener, L"słuchacz KKZ"},
    {L"Słuchacz szkoły jednorocznej", ClientKind::OneYearListener, L"słuchacz szkoły jednorocznej"},
    {L"Uczeń szkoły branżowej", ClientKind::TradePupil, L"uczeń szkoły branżowej"},
};

// The order of the kinds in the command.
constexpr int kCommandOrder[TPRapFiltr::kKinds] = {1, 0, 2, 3, 4, 5};

// Maps a field choice to its table entry by position, returning nullptr when the row names no
// field. Item 1 gives table[0], the DATA1 entry. This holds only while the list is the table in
// order with one blank item in front.
const ConditionFieldEntry* FieldOf(const wxChoice* choice)
{
    // wxWidgets gives -1 when nothing is selected, so the test below covers that as well as the
    // blank item at 0.
    const int index = choice->GetSelection();
    const auto table = PupilConditionFieldTable();
    // The first item is the empty one: no field.
    if (index <= 0 || static_cast<std::size_t>(index) > table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(index - 1)];
}
} // namespace SZK_LOCAL
} // namespace

// Stacks the sections from top to bottom in one growing column. The controls belong to their
// wxWidgets parents, so the member pointers are only references and are not deleted here.
TPRapFiltr::TPRapFiltr(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0, 1);

    status = new TPStatus(this);
    column->Add(status, 0, wxEXPAND | wxALL, 2);

    auto* kindBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Typ"));
    auto* kindGrid = new wxGridSizer(2, 3, 7, 0);
    for (int i = 0; i < kKinds; ++i)
    {
        kinds[i] =
            NewMeasuredCheckBox(kindBox->GetStaticBox(), wxID_ANY, _(SZK_LOCAL::kKindBoxes[i].caption));
        // All kinds start ticked, which the summary treats as no restriction and leaves
        // unmentioned.
        kinds[i]->SetValue(true);
        kindGrid->Add(kinds[i], 0);
    }
    kindBox->Add(kindGrid, 0, wxEXPAND);
    column->Add(kindBox, 0, wxEXPAND | wxALL, 2);

    auto* conditionBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Warunki"));
    wxWindow* cb = conditionBox->GetStaticBox();
    // Five rows of four cells: joiner, field, operator and value. The grid fills in the order of
    // adding, so each row must add exactly four items.
    auto* rows = new wxFlexGridSizer(kRows, 4, 3, 3);
    wxArrayString labels;
    labels.Add(wxEmptyString);
    for (const ConditionFieldEntry& f : PupilConditionFieldTable())
        labels.Add(f.label);
    wxArrayString operatorWords;
    for (const wchar_t* w : ConditionOperatorWords())
        operatorWords.Add(w);
    wxArrayString joinWords;
    joinWords.Add(_("i"));
    joinWords.Add(_("lub"));
    for (int r = 0; r < kRows; ++r)
    {
        // The first row has nothing before it to join to. A 20 by 20 spacer takes the cell to keep
        // the columns aligned, and joins[0] stays nullptr, which code reading the joiners must
        // allow for.
        if (r == 0)
            rows->Add(20, 20);
        else
        {
            joins[r] = NewLongChoice(cb, wxID_ANY, 50, joinWords);
            joins[r]->SetSelection(0);
            rows->Add(joins[r], 0);
        }
        // The fields' long list is put in when the user first opens it.
        fields[r] = NewLongChoice(cb, wxID_ANY, 170, labels, true);
        operators[r] = NewLongChoice(cb, wxID_ANY, 100, operatorWords);
        operators[r]->SetSelection(0);
        values[r] = new wxMaskedTextCtrl(cb, wxID_ANY);
        values[r]->SetMinSize(wxSize(150, -1));
        rows->Add(fields[r], 0);
        rows->Add(operators[r], 0);
        rows->Add(values[r], 0);
        // The row number is captured by value, because the loop variable is gone by the time the
        // user picks a field.
        fields[r]->Bind(wxEVT_CHOICE, [this, r](wxCommandEvent&) { OnFieldSelected(r); });
    }
    conditionBox->Add(rows, 0);
    column->Add(conditionBox, 0, wxEXPAND | wxALL, 2);

    group = new TPWybGrupy(this);
    column->Add(group, 0, wxEXPAND | wxALL, 2);

    auto* periodBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    auto* periodButton = new wxButton(periodBox->GetStaticBox(), wxID_ANY, _(L"Nabór"));
    // The underscores only fill the place until a period is chosen; the summary reads this label
    // only when periodId is not 0.
    periodLabel = new wxStaticText(periodBox->GetStaticBox(), wxID_ANY, wxString('_', 47));
    wxFont bold = periodLabel->GetFont();
    bold.SetPointSize(8);
    bold.MakeBold();
    periodLabel->SetFont(bold);
    periodBox->Add(periodButton, 0, wxALL, 2);
    periodBox->Add(periodLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    periodButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoosePeriod(); });
    column->Add(periodBox, 0, wxEXPAND | wxALL, 2);

    auto* dateBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    dateBox->Add(new wxStaticText(dateBox->GetStaticBox(), wxID_ANY, _(L"Data aktualności")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    currencyDate =
        new SessionDatePicker(dateBox->GetStaticBox(), wxID_ANY, wxInvalidDateTime, wxDefaultPosition,
                              wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    // The page starts without a date, which the picker permits through wxDP_ALLOWNONE.
    currencyDate->SetValue(wxInvalidDateTime);
    dateBox->Add(currencyDate, 0, wxALL, 2);
    column->Add(dateBox, 0, wxEXPAND | wxALL, 2);

    // Only the pupils holding a deposited document of the kind.
    auto* extraBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Dodatkowe filtry"));
    extraBox->Add(new wxStaticText(extraBox->GetStaticBox(), wxID_ANY, _(L"Typ deponowanego dokumentu")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
    depositKind = new wxXmlComboBox(extraBox->GetStaticBox(), wxID_ANY);
    depositKind->SetMinSize(wxSize(200, -1));
    depositKind->SetIdList(DictionaryChoices("DEPOZYT_TYP"));
    extraBox->Add(depositKind, 0, wxALL, 2);
    column->Add(extraBox, 0, wxEXPAND | wxALL, 2);

    SetSizerAndFit(column);
}

wxChoice* TPRapFiltr::GetFieldChoice(int row) const
{
    // The list was created to be filled on first opening, so it is filled here before code selects
    // or searches in it.
    RunFirstPopupFill(fields[row]);
    return fields[row];
}

// Fits the value box to the kind of field. Day and DayTime both get the session's date mask; a
// text field or the blank item clears it, so a mask left by an earlier date field does not
// restrict the new value. wxWidgets sends the choice event for the user's pick, not for
// SetSelection called by code.
void TPRapFiltr::OnFieldSelected(int row)
{
    const ConditionFieldEntry* field = SZK_LOCAL::FieldOf(fields[row]);
    if (!field || field->kind == ConditionFieldKind::Text)
        values[row]->SetMask(wxEmptyString);
    else
        values[row]->SetMask(SessionDateFormat);
}

void TPRapFiltr::OnChoosePeriod()
{
    TFXmlWybor dialog(this, wxID_ANY, _(L"Wybór"));
    dialog.SetColumnCaptions(L"DATA1:DATA ROZPOCZĘCIA,DATA2:DATA ZAKOŃCZENIA");
    dialog.SetColumns(L"DATA ROZPOCZĘCIA,DATA ZAKOŃCZENIA,OPIS");
    dialog.SetColumnWidths(L"DATA ROZPOCZĘCIA:130,DATA ZAKOŃCZENIA:130,OPIS:300");
    dialog.LoadList("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\" STATUS=\"1\"/>", "ID_OKRES");
    // Cancelling leaves the earlier period and its label as they were.
    if (dialog.ShowModal() == wxID_OK)
        SetPeriod(dialog.GetSelectedRow(), dialog.GetSelectedField("OPIS"));
}

// Sets the id and its text together, since the XML uses the one and the summary the other. An id
// of 0 means no period, and both then omit it.
void TPRapFiltr::SetPeriod(long id, const wxString& description)
{
    periodId = id;
    periodLabel->SetLabel(description);
}

wxDateTime TPRapFiltr::GetCurrencyDate() const
{
    return currencyDate->GetValue();
}

// Writes group, period, conditions, kinds and statuses inside FILTR, in that order. The group
// element is written whatever its id, while the period appears only when set: id 12 gives <OKRES
// WARTOSC="12"/>.
wxString TPRapFiltr::GetFilterXml() const
{
    wxString out = "<FILTR>" + FormatCommand("<GRUPA WARTOSC=\"%ld\"/>", group->GetGroupId());
    if (periodId != 0)
        out += FormatCommand("<OKRES WARTOSC=\"%ld\"/>", periodId);
    out += "<WARUNKI>";
    for (int r = 0; r < kRows; ++r)
    {
        const ConditionFieldEntry* field = SZK_LOCAL::FieldOf(fields[r]);
        if (!field)
            continue;
        // A row with a field is sent even if its value is empty. The first row has no joiner
        // control, so it sends "i".
        out += FormatCommand("<WIERSZ POLE=\"%s\" OPERATOR=\"%s\" WARTOSC=\"%s\" LACZNIK=\"%s\"/>",
                             field->name, operators[r]->GetStringSelection(), values[r]->GetEnteredText(),
                             joins[r] ? joins[r]->GetStringSelection() : wxString("i"));
    }
    out += "</WARUNKI><TYPY>";
    // Boxes are visited as 1, 0, 2, 3, 4, 5, so the pupil code comes before the listener code
    // although the page shows them the other way round.
    for (int i : SZK_LOCAL::kCommandOrder)
    {
        if (kinds[i]->GetValue())
            out += FormatCommand("<TYP WARTOSC=\"%ld\"/>", Code(SZK_LOCAL::kKindBoxes[i].kind));
    }
    out += "</TYPY><STATUSY>" + status->GetStatusesXml() + "</STATUSY></FILTR>";
    // The deposit filter is a separate element after the closing FILTR tag, present only for an id
    // above 0.
    if (const long deposit = depositKind->GetSelectedId(); deposit > 0)
        out += FormatCommand("<FILTR_SPECJAL><DEPONOWANE_DOKUMENTY TYP=\"%ld\"/></FILTR_SPECJAL>", deposit);
    return out;
}

wxString TPRapFiltr::ConditionText() const
{
    wxString out;
    for (int r = 0; r < kRows; ++r)
    {
        const ConditionFieldEntry* field = SZK_LOCAL::FieldOf(fields[r]);
        if (!field)
            continue;
        const wxString piece = wxString::Format(
            "(%s %s %s)", field->label, operators[r]->GetStringSelection(), values[r]->GetEnteredText());
        // The joiner is that of the row being added. With rows 0 and 2 filled, row 2's word stands
        // between them and row 1's is ignored. A non-empty text means r is at least 1, so joins[r]
        // is never nullptr here.
        out += out.empty() ? piece : " " + joins[r]->GetStringSelection() + " " + piece;
    }
    return out;
}

wxString TPRapFiltr::KindsDescription() const
{
    wxString pieces;
    int ticked = 0;
    for (int i = 0; i < kKinds; ++i)
    {
        if (kinds[i]->GetValue())
        {
            ++ticked;
            pieces += wxString(SZK_LOCAL::kKindBoxes[i].word) + ", ";
        }
    }
    // None ticked and all ticked both give no text.
    if (ticked == 0 || ticked == kKinds)
        return wxEmptyString;
    // Drops the trailing separator: "uczeń, kursant, " becomes "Typ: uczeń, kursant".
    return "Typ: " + pieces.BeforeLast(',');
}

wxString TPRapFiltr::GetFilterDescription() const
{
    wxString out;
    if (const wxString path = group->GetGroupPath(); !path.empty())
        out += "(Grupa: " + path + ")";
    if (const wxString statuses = status->GetStatusesDescription(); !statuses.empty())
        out += "(" + statuses + ")";
    if (const wxString kindsText = KindsDescription(); !kindsText.empty())
        out += "(" + kindsText + ")";
    if (periodId != 0)
        out += wxString(L"(Nabór: ") + periodLabel->GetLabel() + ")";
    // Conditions go on a line of their own, with no leading line break when they are the only
    // part.
    if (const wxString conditions = ConditionText(); !conditions.empty())
        out += (out.empty() ? "" : "\n") + conditions;
    return out;
}
} // namespace szk
