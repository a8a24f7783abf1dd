/*
 * Links one group of a scheme to one item and writes the result into a vector owned by the caller.
 * A derived dialog builds its buttons on ItemBoxParent, then calls FinishLayout. SetRecordset or
 * LoadFromRow picks the add or edit mode, the choosers fill in the group and the item, and OnOk
 * validates before it touches the vector. The vector is held by pointer, so it must outlive the
 * dialog's use.
 */
#include "finance/schemes/TSchKsLinkDialog.h"

#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "lists/TPWybGrupy.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
TSchKsLinkDialog::TSchKsLinkDialog(wxWindow* parent, const wxString& title, const Messages& messages)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize), messages(messages)
{
    groupChooser = new TPWybGrupy(this);
    itemBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    description = new wxTextCtrl(itemBox->GetStaticBox(), wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    // Read by the user only; its text changes through SetChosen or LoadFromRow and is copied into
    // the link by OnOk.
    description->Disable();

    // The handler does not skip the event, so the standard Ok handling does not run and OnOk alone
    // decides whether the dialog closes.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

wxWindow* TSchKsLinkDialog::ItemBoxParent() const
{
    return itemBox->GetStaticBox();
}

void TSchKsLinkDialog::FinishLayout(wxSizer* itemRow)
{
    // Clear of the box's frame.
    itemBox->Add(itemRow, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->Add(groupChooser, 1, wxEXPAND | wxALL, 5);
    grid->Add(itemBox, 0, wxEXPAND | wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(grid);
    Centre(wxBOTH);
}

void TSchKsLinkDialog::SetRecordset(std::vector<TSchemeLink>* list)
{
    links = list;
    editIndex = -1;
}

void TSchKsLinkDialog::LoadFromRow(std::vector<TSchemeLink>* list, long index)
{
    links = list;
    // The index is not checked here, so the caller must pass a valid line, never -1.
    const TSchemeLink& link = (*list)[size_t(index)];
    groupChooser->SetGroup(link.group, true);
    description->ChangeValue(link.description);
    chosenId = link.target;
    ShowKindText(CounterKindName(link.kind));
    editIndex = index;
}

void TSchKsLinkDialog::SetChosen(long id, const wxString& text)
{
    chosenId = id;
    description->ChangeValue(text);
}

bool TSchKsLinkDialog::ChooseItem(const wxString& command, const wxString& keyField, const wxString& columns,
                                  const wxString& widths)
{
    TFXmlWybor chooser(this, wxID_ANY, wxEmptyString);
    chooser.SetColumns(columns);
    chooser.SetColumnWidths(widths);
    chooser.LoadList(command, keyField);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    SetChosen(chooser.GetSelectedRow(), chooser.GetSelectedField("OPIS"));
    return true;
}

bool TSchKsLinkDialog::Validate()
{
    // The first failed check wins, so one message is shown at a time. The edited index goes into
    // the group check, -1 when adding.
    const wchar_t* message = nullptr;
    if (groupChooser->GetGroupId() == 0)
        message = messages.noGroup;
    else if (chosenId == 0)
        message = messages.noItem;
    else if (links != nullptr && GroupAlreadyLinked(*links, groupChooser->GetGroupId(), editIndex))
        message = messages.groupTaken;
    if (message == nullptr)
        return true;
    // The messages are kept as plain literals and translated only when shown.
    wxMessageBox(wxGetTranslation(message), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TSchKsLinkDialog::OnOk()
{
    if (links == nullptr || !Validate())
        return;
    // The new link is appended before the reference is taken, since growing the vector may move
    // its elements. With three links and editIndex -1 the values go to index 3; with editIndex 1
    // the second link is overwritten.
    if (editIndex < 0)
        links->emplace_back();
    TSchemeLink& link = editIndex < 0 ? links->back() : (*links)[size_t(editIndex)];
    link.group = groupChooser->GetGroupId();
    link.groupPath = groupChooser->GetGroupPath();
    link.target = chosenId;
    link.description = description->GetValue();
    link.kind = GetKindText();
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
