/*
 * Shows the school calendar a group inherits and edits the three dates of its own. The controls
 * are created on first need, so the panel works in two states: until MakeControls has run the
 * values live in the kept fields, afterwards the pickers hold them, and a non-null source tells
 * which applies. LoadCalendar fills whichever exists, and OwnDate hides the difference from the
 * checks. Before saving, ValidateCalendar must pass, because GetCalendarCommand relies on the
 * dates being all set or all empty.
 */
#include "school/TPKalendarzSzk.h"

#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"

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
// Captions of the three dates and their fields in the find's answer.
const struct
{
    // The position in this table is the index used throughout: 0 autumn, 1 spring, 2 end of year.
    // The shown fields, the pickers and the kept values all follow it.
    const wchar_t* caption;
    const char* field;
} kDates[3] = {
    {L"Rozpoczęcie semestru jesiennego", "SEM_JESIENNY"},
    {L"Rozpoczęcie semestru wiosennego", "SEM_WIOSENNY"},
    {L"Koniec roku szkolnego", "KONIEC_ROKU"},
};

// A text of two characters or fewer cannot be a full date, so it counts as no date and gives an
// invalid wxDateTime instead of being parsed.
wxDateTime DateOf(const wxString& text)
{
    return text.length() <= 2 ? wxDateTime() : ParseDate(text);
}
} // namespace SZK_LOCAL
} // namespace

TPKalendarzSzk::TPKalendarzSzk(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}

// Runs once; later calls return at the test of source. The kept values are copied in at the end,
// when all the controls exist, so a calendar loaded or locked earlier appears as if the controls
// had been there.
void TPKalendarzSzk::MakeControls()
{
    if (source)
        return;
    auto* inherited = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane odziedziczone / aktualne"));
    wxWindow* inheritedBox = inherited->GetStaticBox();
    auto* inheritedGrid = new wxFlexGridSizer(2, 5, 5);
    inheritedGrid->AddGrowableCol(1);
    inheritedGrid->Add(new wxStaticText(inheritedBox, wxID_ANY, _(L"Grupa źródłowa")), 0,
                       wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    source = new wxTextCtrl(inheritedBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 40),
                            wxTE_READONLY | wxTE_MULTILINE);
    source->SetMinSize(wxSize(400, 40));
    // Shown only: greyed like the other inherited values of the group dialog.
    source->Enable(false);
    inheritedGrid->Add(source, 1, wxEXPAND);
    for (int i = 0; i < 3; ++i)
    {
        inheritedGrid->Add(
            new wxStaticText(inheritedBox, wxID_ANY, wxGetTranslation(SZK_LOCAL::kDates[i].caption)), 0,
            wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        shown[i] = new wxTextCtrl(inheritedBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
        shown[i]->Enable(false);
        inheritedGrid->Add(shown[i], 1, wxEXPAND);
    }
    inherited->Add(inheritedGrid, 1, wxEXPAND | wxALL, 5);

    auto* own = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dla bieżącej grupy"));
    wxWindow* ownBox = own->GetStaticBox();
    auto* ownGrid = new wxFlexGridSizer(2, 5, 5);
    for (int i = 0; i < 3; ++i)
    {
        ownGrid->Add(new wxStaticText(ownBox, wxID_ANY, wxGetTranslation(SZK_LOCAL::kDates[i].caption)), 0,
                     wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        // wxDP_ALLOWNONE is what lets a picker stay empty, and three empty pickers mean that the
        // group has no calendar of its own.
        pickers[i] = new SessionDatePicker(ownBox, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                           wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
        pickers[i]->SetValue(wxDateTime());
        ownGrid->Add(pickers[i], 0);
    }
    own->Add(ownGrid, 0, wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(inherited, 0, wxEXPAND | wxALL, 5);
    column->Add(own, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);

    source->SetValue(keptSource);
    for (int i = 0; i < 3; ++i)
    {
        shown[i]->SetValue(keptShown[i]);
        pickers[i]->SetValue(keptOwn[i]);
        pickers[i]->Enable(editable);
    }
    // The panel may have been measured while it had no children, so the cached size is dropped.
    InvalidateBestSize();
}

// Asking for a control creates all of them, hence the cast in a const getter. From then on OwnDate
// reads the pickers instead of the kept dates.
wxTextCtrl* TPKalendarzSzk::GetSourceText() const
{
    const_cast<TPKalendarzSzk*>(this)->MakeControls();
    return source;
}

// index must be 0 to 2; it is not checked, here or in GetPicker and OwnDate.
wxTextCtrl* TPKalendarzSzk::GetShownDate(int index) const
{
    const_cast<TPKalendarzSzk*>(this)->MakeControls();
    return shown[index];
}

SessionDatePicker* TPKalendarzSzk::GetPicker(int index) const
{
    const_cast<TPKalendarzSzk*>(this)->MakeControls();
    return pickers[index];
}

wxDateTime TPKalendarzSzk::OwnDate(int index) const
{
    return source ? pickers[index]->GetValue() : keptOwn[index];
}

// Remembered as well as applied, so that MakeControls can give later pickers the same state.
void TPKalendarzSzk::SetEditable(bool on)
{
    editable = on;
    if (source)
        for (SessionDatePicker* picker : pickers)
            picker->Enable(on);
}

// False means the query failed and nothing was changed. An owner of 0 means no calendar was found,
// which counts as success and also changes nothing. With groupId 40, owner 40 is the group's own
// calendar: its id and dates are kept for editing. Owner 12 is an inherited one, so just its path
// and dates are shown. A groupId of 0 never matches, so the calendar found is treated as
// inherited.
bool TPKalendarzSzk::LoadCalendar(long elementId, long groupId)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<KALENDARZ_SZK TYP_AKCJI=\"ZNAJDZ\" ID_KATEGORIA=\"%ld\" />", elementId), true))
        return false;
    const long owner = query.GetFieldLongOrZero("ID_KATEGORIA");
    if (owner == 0)
        return true;
    if (groupId != 0 && owner == groupId)
    {
        ownCalendarId = query.GetFieldLongOrZero("ID_KALENDARZ_SZK");
        keptSource = _(L"Bieżąca");
        for (int i = 0; i < 3; ++i)
        {
            keptOwn[i] = SZK_LOCAL::DateOf(query.GetField(SZK_LOCAL::kDates[i].field));
            if (source)
                pickers[i]->SetValue(keptOwn[i]);
        }
    }
    else
        keptSource = query.GetField("SCIEZKA");
    // Done for own and inherited calendars alike, with the engine's text shown unparsed.
    for (int i = 0; i < 3; ++i)
        keptShown[i] = query.GetField(SZK_LOCAL::kDates[i].field);
    if (source)
    {
        source->SetValue(keptSource);
        for (int i = 0; i < 3; ++i)
            shown[i]->SetValue(keptShown[i]);
    }
    return true;
}

void TPKalendarzSzk::ShowError(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

// Three empty dates pass, as that means no own calendar. Once one is set all must be, and they
// must rise strictly by day: 1 September, 1 February, 1 February is refused because the end equals
// the spring start. Only the first problem found is reported.
bool TPKalendarzSzk::ValidateCalendar()
{
    const wxDateTime autumn = OwnDate(0), spring = OwnDate(1), end = OwnDate(2);
    if (!autumn.IsValid() && !spring.IsValid() && !end.IsValid())
        return true;
    const wxString all = _(L"Wszystkie daty w kalendarzu muszą być określone.");
    if (!autumn.IsValid())
    {
        ShowError(all + "\n\n" + _(L"Nie została podana data rozpoczęcia semestru jesiennego."));
        return false;
    }
    if (!spring.IsValid())
    {
        ShowError(all + "\n\n" + _(L"Nie została podana data rozpoczęcia semestru wiosennego."));
        return false;
    }
    if (!end.IsValid())
    {
        ShowError(all + "\n\n" + _(L"Nie została podana data zakończenia roku szkolnego."));
        return false;
    }
    if (!spring.GetDateOnly().IsLaterThan(autumn.GetDateOnly()))
    {
        ShowError(_(L"Data rozpoczęcia semestru wiosennego musi być późniejsza niż data rozpoczęcia semestru "
                    L"jesiennego"));
        return false;
    }
    if (!end.GetDateOnly().IsLaterThan(spring.GetDateOnly()))
    {
        ShowError(_(L"Data końca roku szkolnego wiosennego musi być późniejsza niż data rozpoczęcia semestru "
                    L"wiosennego"));
        return false;
    }
    return true;
}

wxString TPKalendarzSzk::GetCalendarCommand() const
{
    // IsThisEnabled looks at the picker's own state and ignores a disabled parent, so a
    // temporarily disabled window does not suppress the command.
    if (source ? !pickers[0]->IsThisEnabled() : !editable)
        return wxEmptyString;
    // The first date stands for all three, which holds once ValidateCalendar has passed.
    const bool dated = OwnDate(0).IsValid();
    const wxString autumn = dated ? FormatDate(OwnDate(0)) : wxString();
    const wxString spring = dated ? FormatDate(OwnDate(1)) : wxString();
    const wxString end = dated ? FormatDate(OwnDate(2)) : wxString();
    // The stored id and the dates choose the action: id 7 with dates edits, id 7 without dates
    // deletes, id 0 with dates adds. Id 0 without dates gives an empty text, meaning there is
    // nothing to send.
    if (ownCalendarId != 0)
    {
        if (dated)
            return FormatCommand(
                "<KALENDARZ_SZK TYP_AKCJI=\"EDYTUJ\" ID_KALENDARZ_SZK=\"%ld\" SEM_JESIENNY=\"%s\" "
                "SEM_WIOSENNY=\"%s\" KONIEC_ROKU=\"%s\"/>",
                ownCalendarId, autumn, spring, end);
        return FormatCommand("<KALENDARZ_SZK TYP_AKCJI=\"USUN\" ID_KALENDARZ_SZK=\"%ld\" />", ownCalendarId);
    }
    if (dated)
        return FormatCommand("<KALENDARZ_SZK TYP_AKCJI=\"DODAJ\" SEM_JESIENNY=\"%s\" SEM_WIOSENNY=\"%s\" "
                             "KONIEC_ROKU=\"%s\"/>",
                             autumn, spring, end);
    return wxEmptyString;
}
} // namespace szk
