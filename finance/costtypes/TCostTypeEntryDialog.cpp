/*
 * Shows, checks and saves one parameter entry, with CostTypeEntryKind supplying the parameter
 * group, the texts and whether a group is chosen. The record id decides the path: 0 adds an entry,
 * anything else edits one. AfterLoad keeps the place and change counter of the entry read, and the
 * update command sends both back. Both OK routes run Save, which validates, builds the command,
 * writes it and shows the message; the dialog ends only when all of that succeeded.
 */
#include "finance/costtypes/TCostTypeEntryDialog.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "lists/TPanelOkCancel.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Longest text, in characters, that the name and the description accept.
constexpr int MaxText = 100;
constexpr int GroupChoiceId = 1000;
} // namespace SZK_LOCAL
} // namespace

// The entry kind is kept by reference, so the object passed in must outlive the dialog. The
// derived dialogs pass constants of namespace scope.
TCostTypeEntryDialog::TCostTypeEntryDialog(wxWindow* parent, wxWindowID id,
                                           const CostTypeEntryKind& entryKind, const wxPoint& pos,
                                           const wxSize& size, long style)
    : IDialog(parent, id, wxEmptyString, pos, size, style), kind(entryKind)
{
    SetTitle(wxGetTranslation(kind.title));
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const auto row = [&](const wxString& caption, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, caption), 0,
                  wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(control, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    };
    nameField = new wxXmlTextCtrl(this, wxID_ANY);
    nameField->SetMinSize(wxSize(300, -1));
    row(wxGetTranslation(kind.nameCaption), nameField);
    descriptionField = new wxXmlTextCtrl(this, wxID_ANY);
    descriptionField->SetMinSize(wxSize(300, -1));
    row(_("Dodatkowy opis"), descriptionField);
    if (kind.withGroup)
    {
        // The combo starts with one blank entry and nothing selected; the real groups are set
        // later by the dialog of a type.
        const wxString empty[] = {wxEmptyString};
        groupChoice = new wxXmlComboBox(this, SZK_LOCAL::GroupChoiceId, wxEmptyString, wxDefaultPosition,
                                        wxSize(300, -1), 1, empty, wxCB_READONLY | wxCB_DROPDOWN,
                                        wxDefaultValidator, "comboBox");
        groupChoice->SetSelection(wxNOT_FOUND);
        row(_("Grupa"), groupChoice);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(new TPanelOkCancel(this), 0, wxEXPAND);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // A refused save lists only what was typed since the read.
    KeepValuesAsRead(this);
    EnsureControlsInitialized();
    const auto save = [this](wxCommandEvent&)
    {
        if (Save())
            EndDialogWith(*this, wxID_OK);
    };
    Bind(wxEVT_BUTTON, save, wxID_OK);
    // The search key comes as a menu command.
    Bind(wxEVT_MENU, save, wxID_OK);
}

bool TCostTypeEntryDialog::Save()
{
    if (!Validate())
        return false;
    if (recordId != 0)
        BuildUpdateCommand();
    else
        BuildInsertCommand();
    // The builders above set these texts, so the message can be picked only after one of them has
    // run.
    const wxString message = recordId != 0 ? updateMessage : insertMessage;
    if (recordId != 0)
    {
        // An edit can meet a record changed meanwhile, so it gets a callback that reads the same
        // id again. A new entry has nothing to reload, and its failure just shows the engine's
        // message.
        if (!SaveEditOrOfferReload(this, command, nullptr, [this] { return Load(recordId); }))
            return false;
    }
    else if (!EngineExecuteWrite(command, false, false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    wxMessageBox(message, _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void TCostTypeEntryDialog::InitControls()
{
    // The control names are the engine's field names; WARTOSC_TEKST is also the field Validate
    // compares names with.
    nameField->SetName("WARTOSC_TEKST");
    nameField->SetMaxLength(SZK_LOCAL::MaxText);
    descriptionField->SetName("OPIS");
    descriptionField->SetMaxLength(SZK_LOCAL::MaxText);
    if (groupChoice)
        groupChoice->SetName("WARTOSC_INT");
}

void TCostTypeEntryDialog::BuildReadCommand(long id)
{
    command = FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id);
}

// Both values are reset to 0 for a new entry, so nothing from an earlier read can remain.
bool TCostTypeEntryDialog::AfterLoad()
{
    ownPlace = recordId != 0 ? query.GetFieldLongOrZero("ID_WLASNE") : 0;
    changeCounter = recordId != 0 ? query.GetFieldLongOrZero("ZMIANA_NR") : 0;
    return true;
}

void TCostTypeEntryDialog::BuildInsertCommand()
{
    // The record attributes are finished markup rather than a value for a quoted attribute, hence
    // the XmlFragment.
    command = FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" NAZWA=\"el_listy\" %s/>", kind.parameterGroup,
                            XmlFragment{GetRecordAttributes()});
    SetInsertMessage(wxGetTranslation(kind.added));
}

void TCostTypeEntryDialog::BuildUpdateCommand()
{
    // ID_WLASNE repeats the place as read, so that editing the texts does not move the entry in
    // the order. ZMIANA_NR is the counter from the same read, which tells the engine the version
    // being edited.
    command = FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"%s\" "
                            "NAZWA=\"el_listy\" ID_WLASNE=\"%ld\" %s/>",
                            recordId, changeCounter, kind.parameterGroup, ownPlace,
                            XmlFragment{GetRecordAttributes()});
    SetUpdateMessage(wxGetTranslation(kind.changed));
}

// The result is always false, so a check can show its reason and fail in one return statement.
bool TCostTypeEntryDialog::Refuse(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

// The checks run from cheapest to dearest for the name: an empty one is refused before the engine
// is asked for the entries. The group is checked last, and the first failure ends the validation.
bool TCostTypeEntryDialog::Validate()
{
    const wxString name = nameField->GetValue();
    if (name.empty())
    {
        nameField->SetFocus();
        return Refuse(wxGetTranslation(kind.emptyName));
    }
    // The entries are queried anew on each save, so names added since the dialog opened count too.
    // Status 1 limits the comparison to active entries.
    TEngineQuery entries;
    if (!entries.Execute(FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\"/>",
                                       1, kind.parameterGroup)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(entries);
    // Names are compared exactly, letter case and blanks counted.
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (rows.GetField("WARTOSC_TEKST", TFieldNameKind::Original) != name)
            continue;
        // An entry may keep its own name: editing id 12 without renaming finds row 12 and passes,
        // while the same name on row 15 is refused. A new entry has id 0, so an existing row with
        // its name refuses it.
        if (StrToLongOrZero(rows.GetField("ID_PARAMETR", TFieldNameKind::Original)) != recordId)
            return Refuse(wxGetTranslation(kind.duplicate));
        break;
    }
    // A selected id of 0 counts as no group chosen. The combo exists only for kinds with a group,
    // so the pointer is tested first.
    if (groupChoice && groupChoice->GetSelectedId() == 0)
        return Refuse(_(L"Wybierz grupę"));
    return true;
}
} // namespace szk
