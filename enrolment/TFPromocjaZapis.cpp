/*
 * Asks for the day of a promotion, proposes a sensible default and sends the save command to the
 * engine. SetGroupId stores the group and works out the default from the school year's end, so it
 * should follow construction and precede showing the dialog. OnOk then checks the date, asks for
 * confirmation and adds a back date to the command only when the chosen day lies before today. A
 * refusal at any of these steps, or a failed write, leaves the dialog open.
 */
#include "enrolment/TFPromocjaZapis.h"
#include "controls/MyDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "enrolment/DialogResults.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFPromocjaZapis::TFPromocjaZapis(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    Bind(wxEVT_BUTTON, &TFPromocjaZapis::OnOk, this, wxID_OK);
    SetTitle(_("Zapis promocji"));
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* label = new wxStaticText(box, wxID_ANY, _("Data promocji"));
    datePicker = new MyDatePicker(box, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    datePicker->SetValue(wxDateTime::Today());
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* row = new wxStaticBoxSizer(box, wxHORIZONTAL);
    row->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 20);
    row->Add(datePicker, 0, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_CENTER_VERTICAL, 20);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
}

namespace
{
namespace SZK_LOCAL
{
// The last Friday of June of the year: the end of the school year's classes.
wxDateTime LastFridayOfJune(int year)
{
    // Starts on the last day of June and steps back six days at most. In 2025 the 30th is a
    // Monday, so the loop passes the 29th and 28th and stops on Friday the 27th.
    wxDateTime day(30, wxDateTime::Jun, year);
    while (day.GetWeekDay() != wxDateTime::Fri)
        day -= wxDateSpan::Day();
    return day;
}

// The end of the school year the engine records the promotion in (the
// system's current one, whatever year the operator works in) for the group.
wxDateTime SchoolYearEnd(long groupId)
{
    long start = 0;
    // Only the first four characters count: a value beginning with 2024 gives the end year 2025.
    // Text that is not a positive number yields an invalid date, which DefaultPromotionDay turns
    // into today.
    if (!ReadParameterText("GLOBAL", "Rok_szkolny").Left(4).ToLong(&start) || start <= 0)
        return wxDefaultDateTime;
    const int endYear = static_cast<int>(start) + 1;
    TEngineQuery calendar;
    if (calendar.Execute(FormatCommand("<KALENDARZ_SZK TYP_AKCJI=\"ZNAJDZ\" ID_KATEGORIA=\"%ld\"/>", groupId),
                         false))
    {
        // Only the day and month of the stored date matter, since the year is replaced: 2019-06-21
        // with end year 2025 becomes 2025-06-21. A failed query or an unusable date falls through
        // to the last Friday of June.
        const wxDateTime stored = ParseDate(calendar.GetField("KONIEC_ROKU"));
        if (stored.IsValid())
        {
            wxDateTime day = stored;
            day.SetYear(endYear);
            if (day.IsValid())
                return day;
        }
    }
    return LastFridayOfJune(endYear);
}
} // namespace SZK_LOCAL
} // namespace

void TFPromocjaZapis::SetGroupId(long id)
{
    groupId = id;
    datePicker->SetValue(DefaultPromotionDay(SZK_LOCAL::SchoolYearEnd(id), wxDateTime::Today()));
}

// With a year end of 27 June 2025, opening the dialog on 10 August proposes 27 June, while opening
// it on 1 March proposes 1 March. An invalid year end also gives today.
wxDateTime TFPromocjaZapis::DefaultPromotionDay(const wxDateTime& yearEnd, const wxDateTime& today)
{
    return yearEnd.IsValid() && yearEnd.GetDateOnly() < today ? yearEnd.GetDateOnly() : today;
}

bool TFPromocjaZapis::ValidateDate()
{
    const wxDateTime chosen = datePicker->GetValue();
    // Today at midnight is not later than the present moment, so today passes, while tomorrow at
    // midnight is refused. An invalid date passes too, and OnOk treats it like today.
    if (chosen.IsValid() && chosen > wxDateTime::Now())
    {
        wxMessageBox(_(L"Data promocji nie może być późniejsza niż data bieżąca"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

void TFPromocjaZapis::OnOk(wxCommandEvent&)
{
    if (!ValidateDate())
        return;
    if (wxMessageBox(_(L"Czy wykonać zapis promocji uczniów, czyli przepisanie ich do nowych grup?"),
                     _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const wxDateTime chosen = datePicker->GetValue();
    wxString command;
    // ValidateDate has already refused future days, so this branch covers today or no date and
    // sends no DATA_WSTECZ. On 10 August a choice of 27 June takes the other branch and sends the
    // picker's text as the back date.
    if (!chosen.IsValid() || chosen.GetDateOnly() >= wxDateTime::Today())
        command = FormatCommand("<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"%ld\"/>", groupId);
    else
        command = FormatCommand("<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"%ld\" DATA_WSTECZ=\"%s\"/>",
                                groupId, datePicker->GetValueText());
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, true))
        return;
    wxMessageBox(_(L"Zapis promocji został wykonany: uczniowie zostali przepisani do nowych grup."),
                 _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndWithCode(*this, wxID_OK);
}
} // namespace szk
