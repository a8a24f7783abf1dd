/*
 * Edits one deposited document of a person, stored as a link between the person and a document
 * type. The commands combine the attributes gathered from the named controls with values that have
 * no control here: the person, the record id and the change counter. For a new deposit the person
 * comes from SetPersonId, for an existing one from the record read in AfterLoad. Validate ends
 * with an engine query that keeps a person from having two documents of the same type held at
 * once.
 */
#include "forms/TFDepozyt.h"

#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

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
// Goes as TYP into each command built here, the check in Validate included, so that all of them
// address the same kind of link.
constexpr int DepositLink = 3;
constexpr int MaxDescription = 255;
} // namespace SZK_LOCAL
} // namespace

TFDepozyt::TFDepozyt(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Dokument "));
    auto* typeLabel = new wxStaticText(this, wxID_ANY, _("Typ dokumentu"));
    typeChoice = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                   nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    typeChoice->SetMinSize(wxSize(300, -1));
    auto* takenLabel = new wxStaticText(this, wxID_ANY, _(L"Data przyjęcia"));
    takenPicker = new wxXmlDatePickerCtrl(this, wxID_ANY, wxDateTime::Today());
    auto* returnedLabel = new wxStaticText(this, wxID_ANY, _("Data zwrotu"));
    // Starts without a date, which stands for a document not given back yet, while the day of
    // taking in starts as today.
    returnedPicker = new wxXmlDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime);
    auto* descriptionLabel = new wxStaticText(this, wxID_ANY, _("Opis"));
    descriptionField = new wxXmlTextCtrl(this, wxID_ANY);
    descriptionField->SetMinSize(wxSize(300, -1));
    auto* ok = new wxButton(this, SaveIdGetId, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* fields = new wxFlexGridSizer(4, 2, 5, 0);
    const std::pair<wxWindow*, wxWindow*> rows[] = {{typeLabel, typeChoice},
                                                    {takenLabel, takenPicker},
                                                    {returnedLabel, returnedPicker},
                                                    {descriptionLabel, descriptionField}};
    // Controls are added in pairs, label first, to fill the two columns; a fifth pair would also
    // need the sizer's row count raised from 4.
    for (const auto& [label, control] : rows)
    {
        fields->Add(label, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        fields->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->Add(fields, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // Has to follow the creation of the controls, because InitControls uses all four pointers.
    EnsureControlsInitialized();
    // The button has its own id in place of wxID_OK, so the dialog closes with OK only through
    // this handler, and stays open when Save fails.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndModal(wxID_OK);
        },
        SaveIdGetId);
}

bool TFDepozyt::Save()
{
    return SaveReturningId();
}

void TFDepozyt::InitControls()
{
    // The names are those of the link's attributes: ID_ELEMENT2 is the document type, as in the
    // query in Validate, CZAS1 the day taken in and CZAS2 the day given back. Changing a name here
    // breaks the match with the engine's fields.
    typeChoice->SetName("ID_ELEMENT2");
    takenPicker->SetName("CZAS1");
    returnedPicker->SetName("CZAS2");
    descriptionField->SetName("OPIS");
    typeItems = DictionaryChoices("DEPOZYT_TYP");
    // The blank entry has id 0, the value Validate refuses as no type chosen.
    AddChoiceItem(typeItems, 0, wxEmptyString);
    typeChoice->SetIdList(typeItems);
    typeChoice->SetSelection(wxNOT_FOUND);
    descriptionField->SetMaxLength(SZK_LOCAL::MaxDescription);
}

void TFDepozyt::BuildInsertCommand()
{
    // The person has no control on the form, so ID_ELEMENT1 is written explicitly. For person 12
    // the command starts with TYP_AKCJI="DODAJ" TYP="3" ID_ELEMENT1="12", followed by the
    // controls' attributes.
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"%d\" ID_ELEMENT1=\"%ld\" %s/>",
                            SZK_LOCAL::DepositLink, personId, XmlFragment{GetRecordAttributes()});
}

void TFDepozyt::BuildUpdateCommand()
{
    // Sends back the counter and the person that AfterLoad took from the record, so an edit relies
    // on the record having been read first.
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"%d\" ID_POLACZENIE=\"%ld\" "
                            "ZMIANA_NR=\"%s\" ID_ELEMENT1=\"%ld\" %s/>",
                            SZK_LOCAL::DepositLink, recordId, counterRead, personId,
                            XmlFragment{GetRecordAttributes()});
}

void TFDepozyt::BuildReadCommand(long id)
{
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"%d\" ID_POLACZENIE=\"%ld\"/>",
                            SZK_LOCAL::DepositLink, id);
}

bool TFDepozyt::AfterLoad()
{
    // With record id 0 there is nothing to take over, and the person given by SetPersonId must not
    // be overwritten.
    if (recordId != 0)
    {
        personId = query.GetFieldLongOrZero("ID_ELEMENT1");
        counterRead = query.GetField("ZMIANA_NR");
    }
    return true;
}

// The checks that need only the form come first, and the engine is asked last, once the type and
// dates are known to be usable.
bool TFDepozyt::Validate()
{
    const auto refuse = [this](const wxString& message)
    {
        wxMessageBox(message, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    const long type = typeChoice->GetSelectedId();
    if (type == 0)
        return refuse(_("Wybierz typ deponowanego dokumentu"));
    const wxDateTime taken = takenPicker->GetValue();
    const wxDateTime returned = returnedPicker->GetValue();
    if (!taken.IsValid())
        return refuse(_(L"Podaj datę przyjęcia"));
    // Only the days are compared and a missing return date is allowed. Taken in on 10 May and
    // given back on 10 May passes, given back on 9 May is refused.
    if (returned.IsValid() && returned.GetDateOnly() < taken.GetDateOnly())
        return refuse(_(L"Data wydania nie może być wcześniejsza niż data przyjęcia"));
    // Asks for this person's links of the chosen type. The scan below skips the record being
    // edited: with deposit 40 still held, editing 40 passes, while a new deposit, whose record id
    // is 0, is refused because of it. If the query fails, the deposit is not accepted either.
    TEngineQuery held;
    if (!held.Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%d\" ID_ELEMENT1=\"%ld\" "
                                    "ID_ELEMENT2=\"%ld\" STATUS=\"%d\"/>",
                                    SZK_LOCAL::DepositLink, personId, type, 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(held);
    // A document given back no longer stands in the way of a new deposit.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (StrToLongOrZero(rows.GetField("ID_POLACZENIE", TFieldNameKind::Original)) != recordId &&
            rows.GetField("DATA_WYDANIA", TFieldNameKind::Original).empty())
            return refuse(_(L"Jest już zdeponowany dokument tego typu"));
    return true;
}
} // namespace szk
