/*
 * Puts the group's grade sheet into a modal dialog and adds saving, leaving and a read-only
 * preview. The sheet holds the data and the mode, and most methods here only pass calls on to it.
 * The dialog is reused, so each list goes through Reset, then the settings, then a load, then
 * ShowModal, and last Release. It ends with wxID_OK only after a successful save, which tells the
 * caller to refresh its list.
 */
#include "grades/gradelists/TFOcenyGrupa1.h"

#include "controls/WindowHelpers.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"
#include "grades/grid/TPOcenyGrupa.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The sheet's read-only mode.
constexpr int kSheetPreviewMode = 2;
} // namespace SZK_LOCAL
} // namespace

TFOcenyGrupa1::TFOcenyGrupa1(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                             const wxSize&, long style)
    : wxDialog(parent, id, _("Lista ocen"), pos, wxSize(800, 600), style)
{
    sheet = new TPOcenyGrupa(this);
    saveButton = new wxButton(this, wxID_OK, _("Zapisz"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(saveButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(sheet, 1, wxEXPAND);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(sizer);
    SetSize(wxSize(800, 600));
    Layout();
    centring.Centre(*this, true);
    Bind(wxEVT_BUTTON, &TFOcenyGrupa1::OnSave, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFOcenyGrupa1::OnCancel, this, wxID_CANCEL);
    // The close box presses the Cancel-id button.
    SetEscapeId(wxID_CANCEL);
}

void TFOcenyGrupa1::Reset()
{
    sheet->Reset();
    SetReturnCode(0);
    // Restored before the size is compared, because a maximized window would report its maximized
    // size.
    if (IsMaximized())
        Maximize(false);
    bool relayout = GetSize() != wxSize(800, 600);
    if (relayout)
        SetSize(wxSize(800, 600));
    // Left in preview mode.
    if (!saveButton->IsShown())
    {
        // Undoes what SetPreviewMode did to the two buttons; without it the next edited list would
        // have no Save button.
        saveButton->Show();
        cancelButton->SetLabel(_("Anuluj"));
        relayout = true;
    }
    if (relayout)
        Layout();
    centring.Centre(*this, relayout);
}

void TFOcenyGrupa1::Release()
{
    sheet->Reset();
}

bool TFOcenyGrupa1::NewFromRegisterList(long registerListId, long groupId, long periodId, int type,
                                        long subjectListId)
{
    return sheet->InitNewList(registerListId, groupId, periodId, type, subjectListId);
}

bool TFOcenyGrupa1::LoadGradeList(long classListId)
{
    return sheet->OpenList(classListId);
}

void TFOcenyGrupa1::SetPostSecondary(int flag)
{
    sheet->SetPostSecondary(flag);
}

void TFOcenyGrupa1::SetProfession(long professionId)
{
    sheet->SetVocation(professionId);
}

void TFOcenyGrupa1::SetPreviewMode()
{
    saveButton->Hide();
    cancelButton->SetLabel(_("Zamknij"));
    sheet->SetPreviewMode();
    Layout();
}

bool TFOcenyGrupa1::IsPreview() const
{
    // The mode is asked of the sheet, so the dialog keeps no flag of its own that could differ
    // from it.
    return sheet->GetMode() == SZK_LOCAL::kSheetPreviewMode;
}

void TFOcenyGrupa1::OnSave(wxCommandEvent&)
{
    // In a preview or with no pupils nothing is sent and the dialog stays open.
    if (IsPreview() || !sheet->HasPupils())
        return;
    // The helper gets two callbacks, one to reload the list and one to read the values typed so
    // far. When it returns false the dialog stays open and no success message appears.
    if (!SaveEditOrOfferReload(
            this, sheet->BuildSaveCommand(), nullptr, [this] { return sheet->ReloadList(); },
            [this] { return sheet->TypedValues(); }))
        return;
    wxMessageBox(_(L"Dane zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
}

void TFOcenyGrupa1::OnCancel(wxCommandEvent&)
{
    // A preview closes without a question; while editing, any answer but Yes returns to the sheet.
    if (!IsPreview() && wxMessageBox(_(L"Czy chcesz zakończyć edycję?"), _("Pytanie"),
                                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    EndDialogWith(*this, wxID_CANCEL);
}
} // namespace szk
