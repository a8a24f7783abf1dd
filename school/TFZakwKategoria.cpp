/*
 * Creates or edits one element of a tree, with elementId deciding which: 0 means the element is
 * not in the engine yet. Init or LoadById comes first and sets the element, its parent and the
 * change counter; Save then gathers the fields into an insert or an edit command. The controls
 * carry the engine's field names, and Save writes the same names by hand into its commands, so a
 * new field has to be added in both places. A successful save ends the dialog, a failed one leaves
 * it open.
 */
#include "school/TFZakwKategoria.h"
#include "controls/WindowHelpers.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
const char* const TFZakwKategoriaSpace = "ZAKWATER";

// Rights of single fields, checked while rights control is on.
const long TFZakwKategoriaRightInactive = 1879;
const long TFZakwKategoriaRightCapacity = 1880;
const long TFZakwKategoriaRightType = 1881;

// Shared by Init and LoadById. The answer stays in the caller's query, from which the fields are
// read next.
bool TFZakwKategoriaRead(TEngineQuery& query, long id)
{
    return query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), true, false);
}
} // namespace

// OnOk is bound to the menu event too, because an accelerator key sends its id as a menu command
// and should save just as the button does.
wxBEGIN_EVENT_TABLE(TFZakwKategoria, wxDialog)
    EVT_BUTTON(wxID_OK, TFZakwKategoria::OnOk)
    EVT_MENU(wxID_OK, TFZakwKategoria::OnOk)
wxEND_EVENT_TABLE()

TFZakwKategoria::TFZakwKategoria(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Dane elementu"));
    KeepValuesAsRead(this);
    // Must run before ApplyRights and SetFocus, which use the controls it creates.
    DoLayout();
    ApplyRights();
    SetSearchAccelerator(this);
    nameField->SetFocus();
}

void TFZakwKategoria::DoLayout()
{
    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* page = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Dane"));
    // The fields are made as children of this box, so the sizer that holds them has to be built on
    // the same box further down.
    auto* frame = new wxStaticBox(page, wxID_ANY, _("Dane opisowe"));

    // Each caption is made before its field, which a refused save's list names by it.
    auto* nameLabel = new wxStaticText(frame, wxID_ANY, _("Nazwa"));
    nameField = new wxXmlTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "NAZWA");
    nameField->SetMaxLength(60);
    nameField->SetMinSize(wxSize(300, -1));
    idLabel = new wxStaticText(frame, wxID_ANY, wxString::Format(_("Id: %ld"), 0L));

    auto* capacityLabel = new wxStaticText(frame, wxID_ANY, _(L"Pojemność"));
    capacityField = new wxXmlMaskedTextCtrl(frame, wxID_ANY, "####");
    // The other fields get their name in the constructor, this one by a separate call. ILOSC is
    // also the attribute under which Save sends the capacity.
    capacityField->SetName("ILOSC");
    capacityField->SetNumberForm(true);
    capacityField->SetMinSize(wxSize(50, -1));
    auto* inactiveLabel = new wxStaticText(frame, wxID_ANY, _("Nieaktywny"));
    inactiveBox = new wxXmlCheckBox(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "STATUS1");

    auto* descriptionLabel = new wxStaticText(frame, wxID_ANY, _("Opis"));
    descriptionField = new wxXmlTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                         wxDefaultValidator, "OPIS");
    descriptionField->SetMaxLength(200);
    descriptionField->SetMinSize(wxSize(300, -1));

    auto* typeLabel = new wxStaticText(frame, wxID_ANY, _(L"Typ gałęzi"));
    typeBox = new wxXmlComboBox(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "TYP");
    typeBox->SetMinSize(wxSize(300, -1));
    // The choices carry ids, and Save sends the id of the selected one as TYP, not its text.
    typeBox->SetIdList(DictionaryChoices("GRUPA_TYP"));

    // Two columns, filled from left to right: each caption has to be followed by exactly one item,
    // or the later captions slide into the field column. That is why the name with its id, and the
    // capacity with the inactive box, are each wrapped in a row sizer.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const auto label = [&](wxStaticText* text) { grid->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5); };

    label(nameLabel);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(nameField, 0, wxALIGN_CENTER_VERTICAL, 0);
    nameRow->Add(idLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(nameRow, 0, wxALL, 5);

    label(capacityLabel);
    auto* capacityRow = new wxBoxSizer(wxHORIZONTAL);
    capacityRow->Add(capacityField, 0, wxALIGN_CENTER_VERTICAL, 0);
    capacityRow->Add(20, 20, 0, 0, 0);
    capacityRow->Add(inactiveLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    capacityRow->Add(inactiveBox, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(capacityRow, 0, wxALL, 5);

    label(descriptionLabel);
    grid->Add(descriptionField, 0, wxALL, 5);
    label(typeLabel);
    grid->Add(typeBox, 0, wxALL, 5);

    auto* frameSizer = new wxStaticBoxSizer(frame, wxVERTICAL);
    frameSizer->Add(grid, 1, wxEXPAND, 0);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(frameSizer, 1, wxALL | wxEXPAND, 5);
    page->SetSizer(pageSizer);

    okButton = new wxButton(this, wxID_OK, _("OK"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    // Centring needs the final size, so it follows the fit.
    CentreOnScreen();
}

void TFZakwKategoria::ApplyRights()
{
    // With the option off nothing is touched and the fields stay enabled; with it on, each of the
    // three follows its own right, while name and description stay open to everyone. A disabled
    // field is still read by Save, so a loaded element's value goes back unchanged.
    if (!ReadBoolField(SystemOptions, "BezpKontrolaPraw"))
        return;
    inactiveBox->Enable(SessionHoldsRight(TFZakwKategoriaRightInactive));
    capacityField->Enable(SessionHoldsRight(TFZakwKategoriaRightCapacity));
    typeBox->Enable(SessionHoldsRight(TFZakwKategoriaRightType));
}

bool TFZakwKategoria::Init(long id, long parentId)
{
    // The ids are set before the read and stay set when it fails, so callers have to look at the
    // result.
    elementId = id;
    this->parentId = parentId;
    // Cleared first so that a new element or a failed read cannot keep the counter of an element
    // loaded earlier.
    changeCounter.clear();
    idLabel->SetLabel(wxString::Format(_("Id: %ld"), id));
    // A new element has nothing to read; only its parent is remembered for the insert.
    if (id == 0)
        return true;
    TEngineQuery query;
    if (!TFZakwKategoriaRead(query, id))
        return false;
    // Taken from the same answer as the fields, so that it matches the values shown.
    changeCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    return true;
}

bool TFZakwKategoria::LoadById(long id)
{
    TEngineQuery query;
    if (!TFZakwKategoriaRead(query, id))
        return false;
    // The first read serves only to find the parent; Init then reads the element again for the
    // form. Element 7 whose WYZEJ is 3 ends in Init(7, 3). Save also comes here to reload after a
    // refused edit.
    return Init(id, query.GetFieldLongOrZero("WYZEJ"));
}

wxString TFZakwKategoria::GetElementName() const
{
    return nameField->GetValue();
}

bool TFZakwKategoria::IsInactive() const
{
    return inactiveBox->GetValue();
}

bool TFZakwKategoria::Validate()
{
    // The name is the only required field; the others are sent as they stand.
    if (!nameField->GetValue().empty())
        return true;
    nameField->SetFocus();
    wxMessageBox(_(L"Pole <Nazwa> jest wymagane i musi być wypełnione"), _(L"Błąd"),
                 wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFZakwKategoria::Save()
{
    if (!Validate())
        return false;
    const long capacity = StrToLong(capacityField->GetEnteredText());
    const int inactive = inactiveBox->GetValue() ? 1 : 0;
    const long type = typeBox->GetSelectedId();
    const wxString name = nameField->GetValue();
    const wxString description = descriptionField->GetValue();

    bool saved = false;
    if (elementId == 0)
    {
        // A separate variable, so that elementId changes only on success.
        long newId = 0;
        saved = EngineSetId(
            FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" PRZESTRZEN=\"%s\"  "
                          "OPIS=\"%s\" TYP=\"%ld\" ILOSC=\"%ld\" STATUS1=\"%d\" ></GRUPA>",
                          parentId, name, TFZakwKategoriaSpace, description, type, capacity, inactive),
            newId, true, false);
        // After an insert that gave id 52, GetElementId returns 52 and a further save would be an
        // edit. After a failed insert the id stays 0 and the next try is an insert again.
        if (saved)
            elementId = newId;
    }
    else
    {
        // The counter read with the element: a save over another
        // workstation's is refused and the reload offered.
        saved = SaveEditOrOfferReload(
            this,
            FormatCommand("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\" WYZEJ=\"%ld\" NAZWA=\"%s\" "
                          "PRZESTRZEN=\"%s\" OPIS=\"%s\" TYP=\"%ld\" ILOSC=\"%ld\"  STATUS1=\"%d\" "
                          "ZMIANA_NR=\"%s\"></GRUPA>",
                          elementId, parentId, name, TFZakwKategoriaSpace, description, type, capacity,
                          inactive, changeCounter),
            nullptr, [this] { return LoadById(elementId); });
    }
    // Holds for a failed insert and a refused edit alike. If the element was reloaded, LoadById
    // has also replaced the change counter, so the next save is checked against the values now
    // shown.
    if (!saved)
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

void TFZakwKategoria::OnOk(wxCommandEvent&)
{
    // The event is not skipped, so wxDialog's own OK handling does not close the dialog; it ends
    // only when Save succeeds. The result can be dropped because the dialog simply stays open on
    // false.
    Save();
}
} // namespace szk
