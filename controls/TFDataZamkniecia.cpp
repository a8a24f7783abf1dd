/*
 * Turns the one-date dialog into a gate for closing the day: the OK button and a double-click in
 * the calendar both pass CheckDate and then a question before the dialog ends. AskDayClosingDate
 * runs it modally and returns the entered text; CheckDate refuses an empty entry, so an empty
 * result can stand for a cancel. The static at the end puts that function into the hook during
 * static initialisation.
 */
#include "controls/TFDataZamkniecia.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DatabaseStartup.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include <wx/calctrl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace szk
{
// Searched before TFData's table, so wxID_OK and the double-click do not reach handlers that would
// close the dialog unchecked.
wxBEGIN_EVENT_TABLE(TFDataZamkniecia, TFData)
    EVT_INIT_DIALOG(TFDataZamkniecia::OnInit)
    EVT_BUTTON(wxID_OK, TFDataZamkniecia::OnConfirm)
    EVT_BUTTON(TFData::ID_CALENDAR_BUTTON, TFDataZamkniecia::OnCalendarButton)
    EVT_CALENDAR_SEL_CHANGED(TFData::ID_CALENDAR, TFDataZamkniecia::OnCalendarChanged)
    EVT_CALENDAR(TFData::ID_CALENDAR, TFDataZamkniecia::OnCalendarConfirm)
wxEND_EVENT_TABLE()

TFDataZamkniecia::TFDataZamkniecia(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : TFData(parent, id, title, pos, size, style)
{
}

// Runs when the dialog is about to be shown, so it replaces the title and any date set before
// ShowModal. Skip lets wxDialog do its own initialisation too.
void TFDataZamkniecia::OnInit(wxInitDialogEvent& event)
{
    SetTitle(_(L"Data zamknięcia"));
    label->SetLabel(_(L"Podaj następną datę operacji"));
    dateField->SetValue(FormatDate(wxDateTime::Today()));
    event.Skip();
}

bool TFDataZamkniecia::CheckDate()
{
    const wxString entered = GetDate();
    if (entered.empty())
    {
        wxMessageBox(_(L"Podaj następną datę operacji"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    // Days alone are compared: with the 5th booked, the 5th is refused and the 6th passes.
    // Validity is tested first because GetDateOnly needs a valid date.
    const wxDateTime booked = ParseDate(BookingDate);
    const wxDateTime date = ParseDate(entered);
    // An incomplete date is never later; an unreadable booking date is left
    // to the data engine to judge.
    const bool later = date.IsValid() && (!booked.IsValid() || date.GetDateOnly() > booked.GetDateOnly());
    if (!later)
    {
        wxMessageBox(_(L"Data musi być późniejsza niż obecna data operacji"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

void TFDataZamkniecia::OnConfirm(wxCommandEvent& event)
{
    if (!CheckDate())
        return;
    const wxString question = wxString::Format(_(L"Czy zamknąć dzień na %s ?"), GetDate());
    // Declining the question keeps the dialog open with the date in place.
    if (wxMessageBox(question, _("Pytanie"), wxOK | wxCANCEL | wxICON_QUESTION, this) == wxOK)
        EndDialogWith(*this, wxID_OK);
}

void TFDataZamkniecia::OnCalendarConfirm(wxCalendarEvent& event)
{
    OnConfirm(event);
}

wxString AskDayClosingDate(wxWindow* parent)
{
    TFDataZamkniecia dialog(parent);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetDate();
}

void RegisterDayClosingDateDialog()
{
    DayClosingDateHook().Set(&AskDayClosingDate);
}

namespace
{
// Fills the hook whenever this file is part of the program.
const bool TFDataZamknieciaRegistered = (RegisterDayClosingDateDialog(), true);
} // namespace
} // namespace szk
