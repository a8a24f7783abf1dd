/*
 * Collects list criteria in a dialog and turns them into one XML command. The criteria become
 * attributes, left out when not set, and the ticked kinds become child elements. OK validates the
 * date ranges, builds the command and runs it into the query given by SetTarget, closing only on
 * success. StartCommand builds the same text without a dialog for the initial period and group, so
 * a change to the command's form must be made in both places.
 */
#include "training/TFPraktykaFiltr.h"

#include "controls/MyDatePicker.h"
#include "controls/WindowHelpers.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "forms/TPanelOkresSzkolny.h"
#include "lists/TPWybGrupy.h"
#include "training/TPPraktykaPracodawca.h"
#include "training/TPPraktykaUczen.h"
#include "training/TrainingCodes.h"

#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// These ids belong to the two print-state rows and are sent as they stand in ARKUSZ_WYDRUKOWANA.
// They must stay above zero, since BuildAttributes drops zero and negative ids.
constexpr long kUnprinted = 100;
constexpr long kPrinted = 101;
// Shared by the constructor, which ticks each of these, and by StartCommand, so the initial
// command matches the untouched dialog.
constexpr TrainingKind kFilterKinds[] = {TrainingKind::Practice, TrainingKind::Classes,
                                         TrainingKind::Traineeship};

namespace SZK_LOCAL
{
// A "Wyczyść" button bound on itself: the panels' own buttons carry ids of
// their own, and their clicks come up to the dialog.
wxButton* ClearButton(wxWindow* parent, std::function<void()> clear)
{
    auto* button = new wxButton(parent, wxID_ANY, _(L"Wyczyść"));
    // The handler does not skip the event, so the click ends at the button and never reaches the
    // dialog's own handlers.
    button->Bind(wxEVT_BUTTON, [clear = std::move(clear)](wxCommandEvent&) { clear(); });
    return button;
}

wxSizer* WithClear(wxWindow* parent, wxWindow* panel, std::function<void()> clear)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(panel, 1, wxEXPAND);
    row->Add(ClearButton(parent, std::move(clear)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    return row;
}

// Returns false in every case, so that a check can set the focus, show the message and fail in one
// return statement.
bool Refuse(wxWindow* parent, wxWindow* focus, const wxString& message)
{
    focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

// A ticked range: both days, the end not before the start.
bool RangeValid(wxWindow* parent, const wxCheckBox* box, MyDatePicker* from, MyDatePicker* to)
{
    // An unticked range passes whatever its pickers hold, because BuildAttributes leaves those
    // dates out too.
    if (!box->GetValue())
        return true;
    // The pickers allow an empty date, so both are checked before the comparison below, which
    // needs valid dates.
    if (from->GetValueText().empty())
        return Refuse(parent, from, _(L"Podaj datę"));
    if (to->GetValueText().empty())
        return Refuse(parent, to, _(L"Podaj datę"));
    // Only the days count, not the time: 10 May to 10 May passes, while 11 May to 10 May is
    // refused with the focus on the end date.
    if (from->GetValue().GetDateOnly() > to->GetValue().GetDateOnly())
        return Refuse(parent, to, _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
    return true;
}
} // namespace SZK_LOCAL
} // namespace

TFPraktykaFiltr::TFPraktykaFiltr(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, winid, _(L"Zajęcia praktyczne - filtr"), pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* kindBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Typ zajęć"));
    kinds = new wxCheckedListCtrl(kindBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(300, 90),
                                  wxLC_REPORT | wxLC_NO_HEADER | wxSUNKEN_BORDER);
    kinds->AppendColumn(wxEmptyString, wxLIST_FORMAT_LEFT, 280);
    for (const TrainingKind filterKind : kFilterKinds)
    {
        const long kind = static_cast<long>(filterKind);
        const long at =
            kinds->InsertItem(kinds->GetItemCount(), TrainingKindText(kind, KindPlace::DataPanel));
        // The kind's number travels with the row as item data, and BuildCommand reads it back from
        // there, so the displayed text can change freely.
        kinds->SetItemData(at, kind);
        kinds->Check(at, true);
    }
    kindBox->Add(kinds, 1, wxEXPAND | wxALL, 4);
    main->Add(kindBox, 0, wxEXPAND | wxALL, 5);

    pupilPanel = new TPPraktykaUczen(this);
    pupilPanel->ShowChooseButton(true);
    main->Add(SZK_LOCAL::WithClear(this, pupilPanel, [this] { pupilPanel->Clear(); }), 0, wxEXPAND | wxALL,
              5);
    employerPanel = new TPPraktykaPracodawca(this);
    main->Add(SZK_LOCAL::WithClear(this, employerPanel, [this] { employerPanel->Clear(); }), 0,
              wxEXPAND | wxALL, 5);
    auto* periodBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    periodPanel = new TPanelOkresSzkolny(periodBox->GetStaticBox());
    periodBox->Add(periodPanel, 1, wxEXPAND);
    auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
    periodRow->Add(periodBox, 1, wxEXPAND);
    periodRow->Add(SZK_LOCAL::ClearButton(this, [this] { periodPanel->SetValue(0); }), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    main->Add(periodRow, 0, wxEXPAND | wxALL, 5);
    groupPanel = new TPWybGrupy(this);
    main->Add(SZK_LOCAL::WithClear(this, groupPanel, [this] { groupPanel->SetGroup(0); }), 0,
              wxEXPAND | wxALL, 5);

    auto* grid = new wxFlexGridSizer(5, 5, 5);
    // Makes one row of five controls, matching the grid's five columns, and stores the new
    // controls through the addresses of the members. Those members hold no valid pointer until
    // this has run for their row.
    auto dateRow = [&](const wxString& caption, wxCheckBox** box, MyDatePicker** from, MyDatePicker** to)
    {
        *box = new wxCheckBox(this, wxID_ANY, caption);
        *from = new MyDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxSize(100, -1),
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        *to = new MyDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxSize(100, -1),
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        grid->Add(*box, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(this, wxID_ANY, _("Od dnia")), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(*from);
        grid->Add(new wxStaticText(this, wxID_ANY, _("Do dnia")), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(*to);
    };
    dateRow(_(L"Data rozpoczęcia"), &startBox, &startFrom, &startTo);
    dateRow(_(L"Data zakończenia"), &endBox, &endFrom, &endTo);
    printBox = new wxCheckBox(this, wxID_ANY, _("Wydruk na arkuszu ocen"));
    printState = new wxComboBoxId(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0,
                                  nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    // The blank row's negative id means no print condition, even with the box ticked.
    printState->AppendWithId(wxEmptyString, -1);
    printState->AppendWithId(_("Niewydrukowane"), kUnprinted);
    printState->AppendWithId(_("Wydrukowane"), kPrinted);
    WidenChoicesToItems(printState);
    grid->Add(printBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Status")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(printState);
    main->Add(grid, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(main);
    CentreOnParent();
    SetEscapeId(wxID_CANCEL);

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // The event is not skipped, so the standard OK handling does not close the dialog; a
            // failed check or command leaves it open with the entries intact.
            if (Run())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

bool TFPraktykaFiltr::ReadPeriod(long groupId, long& periodId)
{
    // A local query keeps this lookup from overwriting the rows held by the target query.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId), true,
                       false))
        return false;
    // Reached only after a successful read; on failure the caller's value is left unchanged.
    periodId = StrToLongOrZero(query.GetField("ID_OKRES"));
    return true;
}

void TFPraktykaFiltr::SetPeriodAndGroup(long periodId, long groupId)
{
    periodPanel->SetValue(periodId);
    // The two zeros differ here: a zero period is passed on and clears the period panel, while a
    // zero group leaves the group panel as it was.
    if (groupId != 0)
        groupPanel->SetGroup(groupId);
}

bool TFPraktykaFiltr::SetGroupAndPeriod(long groupId)
{
    long periodId = 0;
    // The panels are touched only after the read succeeds, so a failure changes neither of them.
    if (!ReadPeriod(groupId, periodId))
        return false;
    SetPeriodAndGroup(periodId, groupId);
    return true;
}

wxString TFPraktykaFiltr::StartCommand(long periodId, long groupId)
{
    // As BuildCommand gives for a filter as made: every kind ticked, no
    // pupil, employer, range or print state.
    wxString attributes;
    // The attributes follow the order and the omission of zeros used in BuildAttributes. Period 5
    // with group 0 gives only ID_OKRES="5" and a trailing space.
    if (periodId != 0)
        attributes += FormatCommand("ID_OKRES=\"%ld\" ", periodId);
    if (groupId != 0)
        attributes += FormatCommand("UCZEN_ID_GRUPA=\"%ld\" ", groupId);
    wxString command =
        FormatCommand("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"%d\" %s>", 1, XmlFragment{attributes});
    command += "<TYPY>";
    for (const TrainingKind kind : kFilterKinds)
        command += FormatCommand("<TYP WARTOSC=\"%ld\"/>", static_cast<long>(kind));
    return command + "</TYPY></PRAKTYKA>";
}

wxString TFPraktykaFiltr::BuildAttributes() const
{
    wxString text;
    // Each attribute ends with a space, so they can be joined in any number. The name goes in as
    // ready markup, while the value is passed as ordinary text.
    auto add = [&text](const char* name, const wxString& value)
    { text += FormatCommand("%s=\"%s\" ", XmlFragment{wxString(name)}, value); };
    auto addId = [&add](const char* name, long id)
    {
        // Zero stands for nothing chosen, so the attribute is left out instead of being sent as 0.
        if (id != 0)
            add(name, wxString::Format("%ld", id));
    };
    addId("ID_UCZEN", pupilPanel->GetPupilId());
    addId("ID_PRACODAWCA", employerPanel->GetEmployerId());
    addId("ID_OKRES", periodPanel->GetValue());
    addId("UCZEN_ID_GRUPA", groupPanel->GetGroupId());
    // The tick alone decides whether both dates are sent. Their presence and order are checked by
    // Validate, which Run calls first; a direct caller of this method gets no such check.
    if (startBox->GetValue())
    {
        add("ZAKRES_DATA_OD_START", startFrom->GetValueText());
        add("ZAKRES_DATA_OD_KONIEC", startTo->GetValueText());
    }
    if (endBox->GetValue())
    {
        add("ZAKRES_DATA_DO_START", endFrom->GetValueText());
        add("ZAKRES_DATA_DO_KONIEC", endTo->GetValueText());
    }
    // Three conditions must hold: the box is ticked, a row is selected and its id is not negative.
    // Ticking the box with the blank row chosen therefore adds nothing.
    if (printBox->GetValue() && printState->GetSelectedId() >= 0 && printState->GetSelection() != wxNOT_FOUND)
        addId("ARKUSZ_WYDRUKOWANA", printState->GetSelectedId());
    return text;
}

wxString TFPraktykaFiltr::BuildCommand() const
{
    // The attributes are already formatted, so they are wrapped to go in as markup.
    wxString command = FormatCommand("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"%d\" %s>", 1,
                                     XmlFragment{BuildAttributes()});
    command += "<TYPY>";
    for (long i = 0; i < kinds->GetItemCount(); ++i)
    {
        // Ticking the first and third rows gives two TYP elements in row order; with none ticked
        // the TYPY element is still sent, but empty.
        if (kinds->IsChecked(i))
            command += FormatCommand("<TYP WARTOSC=\"%ld\"/>", long(kinds->GetItemData(i)));
    }
    return command + "</TYPY></PRAKTYKA>";
}

bool TFPraktykaFiltr::Validate()
{
    // The end range is not looked at until the start range passes, so at most one message appears
    // per attempt.
    return SZK_LOCAL::RangeValid(this, startBox, startFrom, startTo) &&
           SZK_LOCAL::RangeValid(this, endBox, endFrom, endTo);
}

bool TFPraktykaFiltr::Run()
{
    if (!Validate())
        return false;
    TEngineQuery own;
    // Without a target the rows land in a local query and are lost on return, leaving only the
    // success result. The target is not owned and must still exist when OK is pressed.
    TEngineQuery& query = target ? *target : own;
    return query.Execute(BuildCommand(), true, true);
}
} // namespace szk
