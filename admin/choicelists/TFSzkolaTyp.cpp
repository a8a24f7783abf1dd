/*
 * Edits one school type in a dialog and sends it to the engine as a new or a changed list
 * parameter. Load must come before Save, also for a new value, because it sets the group that both
 * commands name; the base dialog's LoadRecord and SendRecord do the reading and writing. Save runs
 * SaveRecord and closes the dialog on success.
 */
#include "admin/choicelists/TFSzkolaTyp.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The numbers are stored with the record, so changing one changes the meaning of saved school
// types. Zero stays free: SaveRecord takes it as no choice made.
enum SchoolKind : long
{
    ForAdults = 1,
    ForYoung = 2,
};
} // namespace SZK_LOCAL
} // namespace

TFSzkolaTyp::TFSzkolaTyp(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                         const wxSize& size, long style)
    : ListParameterDialog(parent, id, _(L"Typ szkoły"), pos, size, style)
{
    AddChoiceItem(kinds, SZK_LOCAL::ForAdults, _(L"Dla dorosłych"));
    AddChoiceItem(kinds, SZK_LOCAL::ForYoung, _(L"Dla dzieci i młodzieży"));

    auto* descriptionLabel = new wxStaticText(this, wxID_ANY, _("Opis"));
    description = new wxXmlTextCtrl(this, wxID_ANY);
    // The command texts do not spell out this column; its value arrives through FormToXml, so the
    // control has to keep the column's name.
    description->SetName("WARTOSC_TEKST");
    description->SetMaxLength(MaxDescription);
    description->SetMinSize(wxSize(400, -1));
    auto* kindLabel = new wxStaticText(this, wxID_ANY, _(L"Rodzaj szkoły"));
    kind = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_READONLY | wxCB_DROPDOWN);
    kind->SetName("WARTOSC_INT");
    kind->SetIdList(kinds);
    kind->SetMinSize(wxSize(400, -1));
    kind->SetSelection(wxNOT_FOUND);
    auto* ok = new wxButton(this, ID_SAVE, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* fields = new wxFlexGridSizer(2, 2, 5, 5);
    fields->Add(descriptionLabel, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(description, 0, wxEXPAND);
    fields->Add(kindLabel, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(kind, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL | wxEXPAND, 10);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    Finish(column);
    // The button's id is not wxID_OK, so the toolkit's own closing on OK stays out of the way and
    // a refused save leaves the dialog open.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); });
}

bool TFSzkolaTyp::Load(long id, const wxString& code)
{
    group = code;
    return LoadRecord(id);
}

bool TFSzkolaTyp::Save()
{
    if (!SaveRecord())
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

bool TFSzkolaTyp::SaveRecord()
{
    const auto refuse = [this](const wxString& message)
    {
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    };
    // A description of blanks only would be an empty entry of the list.
    wxString text = description->GetValue();
    // Trim works on the copy, so blanks around the text are ignored by the check but stay in the
    // control.
    if (text.Trim(true).Trim(false).empty())
        return refuse(_(L"Podaj opis typu szkoły"));
    if (kind->GetSelectedId() == 0)
        return refuse(_(L"Podaj rodzaj szkoły"));
    const XmlFragment fields{FormToXml(this, false)};
    // A record id of 0 means a new value, which has no id, change counter or own id to send back.
    const wxString command =
        recordId != 0 ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"%s\" "
                                      "NAZWA=\"EL_LISTY\" ID_WLASNE=\"%s\" %s/>",
                                      recordId, changeCounter, group, ownId, fields)
                      : FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" NAZWA=\"EL_LISTY\" %s/>", group, fields);
    if (!SendRecord(command, _(L"Dane zostały zmienione"), _(L"Nowy typ szkoły został utworzony")))
        return false;
    // Set after the engine took the record, so a failed save leaves the former text for
    // GetSavedText.
    savedText = description->GetValue();
    return true;
}
} // namespace szk
