/*
 * Lets the operator go through a statement's decoded transfers in a list and change the mark of
 * one row at a time. The two toolbar tools and the list's Delete and Space keys end in
 * SkipTransfer or RestoreTransfer, and both hand a status to Mark. Mark writes it straight into
 * the attached table, so the marks stand as written whichever button closes the dialog.
 * SetTransfers has to run before the dialog is of use, since it supplies both the table and the
 * columns.
 */
#include "finance/import/TFPlatPrzegladPrzelewow.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/ProgramIcons.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
// The tool ids tie each toolbar button to its handler: AddTool and the matching Bind must name the
// same constant.
enum
{
    RestoreTool = 1,
    SkipTool = 3,
    TransferList = 7,
};
} // namespace

TFPlatPrzegladPrzelewow::TFPlatPrzegladPrzelewow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Przegląd przelewów"))
{
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(SkipTool, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32),
                     _("Oznacz przelew jako pomijany"));
    toolbar->AddTool(RestoreTool, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), _(L"Przywróć przelew"));
    toolbar->Realize();

    list = new wxXmlVirtListCtrl(this, TransferList, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetMinSize(wxSize(1100, 480));
    list->SetStrikeOutRule("Status", "1");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(list, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { SkipTransfer(); }, SkipTool);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { RestoreTransfer(); }, RestoreTool);
    // Key events go to the window that has the focus and do not travel up to the dialog, so the
    // handler sits on the list itself.
    list->Bind(wxEVT_KEY_DOWN, &TFPlatPrzegladPrzelewow::OnListKey, this);
}

// Keeps the caller's pointer without taking ownership: the table must outlive the dialog's use of
// it, as Mark writes through it later.
void TFPlatPrzegladPrzelewow::SetTransfers(TEngineRecordset* transfers)
{
    table = transfers;
    list->SetColumns("DataKsiegowania,Kwota,TytulOperacji,NazwaKontrahenta,AdresKontrahenta");
    list->SetColumnCaption("DataKsiegowania", _(L"Data księgowania"));
    list->SetColumnCaption("Kwota", _("Kwota"));
    list->SetColumnCaption("TytulOperacji", _(L"Tytuł operacji"));
    list->SetColumnCaption("NazwaKontrahenta", _("Nadawca"));
    list->SetColumnCaption("AdresKontrahenta", _("Adres nadawcy"));
    list->SetColumnWidths("TytulOperacji:500,NazwaKontrahenta:200,AdresKontrahenta:140");
    list->AttachTable(transfers);
}

void TFPlatPrzegladPrzelewow::SkipTransfer()
{
    Mark("0");
}

void TFPlatPrzegladPrzelewow::RestoreTransfer()
{
    Mark("1");
}

void TFPlatPrzegladPrzelewow::Mark(const wxString& status)
{
    const long row = list->GetSelectedIndex();
    // With no row selected the index is negative and the model is not asked for a node. The
    // message below then covers both a missing selection and a dialog that was given no table.
    wxXmlNode* node = row >= 0 ? list->GetModel().RowNode(row) : nullptr;
    if (!table || !node)
    {
        wxMessageBox(_(L"Żadna linie nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // A row that already has this status is left alone, with neither a write nor a redraw.
    if (table->GetFieldOfRow(node, "Status") == status)
        return;
    table->SetField(node, "Status", status);
    list->RefreshRows(false);
}

void TFPlatPrzegladPrzelewow::OnListKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_SPACE:
        RestoreTransfer();
        break;
    case WXK_DELETE:
        SkipTransfer();
        break;
    default:
        // Other keys are passed on, otherwise the arrows and paging of the list would stop
        // working.
        event.Skip();
    }
}
} // namespace szk
