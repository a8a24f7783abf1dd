/*
 * Edits one mapping of a cost centre's name to a group and builds the TEKST_ID commands that
 * insert, change and read it. AfterLoad brings the answer into the controls and into groupId and
 * counter. Validate copies the tree's choice into groupId, and GetRecordAttributes writes groupId
 * rather than the tree's selection, so Validate has to succeed before an insert or update command
 * is built.
 */
#include "people/TFStanowiskoKosztowe.h"

#include "core/CommandText.h"
#include "lists/TPWyborGrupy.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sent as TYP with the record. The list of cost centres asks for the same value, so the two must
// stay equal or saved records would not be listed.
constexpr int CostCentre = 1;
} // namespace SZK_LOCAL
} // namespace

TFStanowiskoKosztowe::TFStanowiskoKosztowe(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Przypisanie stanowiska kosztowego do grupy"));
    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Stanowisko kosztowe"));
    nameField = new wxTextCtrl(nameBox->GetStaticBox(), wxID_ANY);
    nameField->SetMinSize(wxSize(400, -1));
    nameField->SetMaxLength(255);
    nameBox->Add(nameField, 0, wxALL | wxEXPAND, 5);
    groups = new TPWyborGrupy(this);
    groups->SetMinSize(wxSize(500, 400));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SaveIdGetId, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(nameBox, 0, wxALL | wxEXPAND, 5);
    top->Add(groups, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
}

void TFStanowiskoKosztowe::ReloadGroups()
{
    groups->ReloadTree();
}

// Call this after a Load(0), not before: AfterLoad clears the name of a new record. The field
// stays read-only afterwards.
void TFStanowiskoKosztowe::SetNewName(const wxString& name)
{
    nameField->SetValue(name);
    nameField->SetEditable(false);
    groupId = 0;
    recordId = 0;
}

void TFStanowiskoKosztowe::BuildInsertCommand()
{
    command = FormatCommand("<TEKST_ID TYP_AKCJI=\"DODAJ\" %s/>", XmlFragment{GetRecordAttributes()});
}

void TFStanowiskoKosztowe::BuildUpdateCommand()
{
    // The counter goes back as AfterLoad read it. The attributes are command text already, hence
    // XmlFragment.
    command = FormatCommand("<TEKST_ID TYP_AKCJI=\"EDYTUJ\" ID_TEKST_ID=\"%ld\" ZMIANA_NR=\"%s\" %s/>",
                            recordId, counter, XmlFragment{GetRecordAttributes()});
}

// Shared by insert and edit. With the name Biblioteka and group 42 it gives TEKST="Biblioteka"
// TYP="1" ID_ELEMENT="42".
wxString TFStanowiskoKosztowe::GetRecordAttributes()
{
    return FormatCommand("TEKST=\"%s\" TYP=\"%d\" ID_ELEMENT=\"%ld\"", nameField->GetValue(),
                         SZK_LOCAL::CostCentre, groupId);
}

bool TFStanowiskoKosztowe::Validate()
{
    if (nameField->GetValue().empty())
    {
        wxMessageBox(_(L"Wprowadź nazwę stanowiska kosztowego"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    const long chosen = groups->GetSelectedGroupId();
    // Id 0 stands for no choice; groupId keeps its former value when the check fails.
    if (chosen == 0)
    {
        wxMessageBox(_(L"Przypisana grupa nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    groupId = chosen;
    return true;
}

void TFStanowiskoKosztowe::BuildReadCommand(long id)
{
    // AfterLoad tells a new record by recordId 0, so an id left from an earlier edit must go.
    if (id == 0)
        recordId = 0;
    command = FormatCommand("<TEKST_ID TYP_AKCJI=\"DANE\" ID_TEKST_ID=\"%ld\"/>", id);
}

bool TFStanowiskoKosztowe::AfterLoad()
{
    if (recordId == 0)
    {
        nameField->Clear();
        return true;
    }
    groupId = query.GetFieldLongOrZero("ID_ELEMENT");
    counter = query.GetField("ZMIANA_NR");
    nameField->SetValue(query.GetField("TEKST"));
    // The selection is read back as well, so a group the tree could not really select counts as
    // removed. The load still succeeds, which lets the user choose another group and save.
    if (!groups->SelectGroup(groupId) || groups->GetSelectedGroupId() != groupId)
    {
        wxMessageBox(_(L"Podana wcześniej grupa została usunięta, należy wybrać inną"), _("Informacja"),
                     wxOK | wxICON_INFORMATION, this);
        groupId = 0;
    }
    return true;
}
} // namespace szk
