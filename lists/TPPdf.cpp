/*
 * Shows a PDF file and treats its path as the document. Text given as Base64 is first written to a
 * temporary file and loaded from there, and GetBase64 reads the current file again, so that file
 * must still exist when the text is wanted.
 */
#include "lists/TPPdf.h"
#include "core/ProgramTempFolder.h"
#include "core/TextHelpers.h"
#include "lists/TPImgPdf.h"
#include "lists/TPdfToolbar.h"
#include "lists/wxPdfCtrl.h"
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/sizer.h>

namespace szk
{
// Toolbar clicks arrive here because wxWidgets uses one event type for tools and menu items.
// PdfToolNone ends in the default branch and does nothing.
wxBEGIN_EVENT_TABLE(TPPdf, wxPanel)
    EVT_MENU(PdfToolZoomIn, TPPdf::OnCommand)
    EVT_MENU(PdfToolZoomOut, TPPdf::OnCommand)
    EVT_MENU(PdfToolFit, TPPdf::OnCommand)
    EVT_MENU(PdfToolOpen, TPPdf::OnCommand)
    EVT_MENU(PdfToolPrint, TPPdf::OnCommand)
    EVT_MENU(PdfToolNone, TPPdf::OnCommand)
wxEND_EVENT_TABLE()

TPPdf::TPPdf(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TPdfToolbar(this, wxID_ANY);
    pdfCtrl = new wxPdfCtrl(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 1, wxEXPAND);
    grid->Add(pdfCtrl, 1, wxEXPAND);
    SetSizer(grid);
    Layout();
}

TPPdf::~TPPdf()
{
    // Only the panel's own temporary file is deleted, never one opened through LoadFile by its
    // path.
    if (!tempFile.empty())
    {
        if (wxFileExists(tempFile))
            wxRemoveFile(tempFile);
    }
}

bool TPPdf::LoadFile(const wxString& path)
{
    if (!pdfCtrl->LoadFile(path))
        return false;
    fileName = path;
    return true;
}

bool TPPdf::LoadFromBase64(const wxString& text)
{
    // The temporary file is made once and overwritten by later calls, so its name stays the same.
    if (tempFile.empty())
    {
        tempFile = ProgramTempFile("dok", "pdf");
        if (tempFile.empty())
            return false;
    }
    if (!WriteStringToFile(tempFile, Base64Decode(text)))
        return false;
    return LoadFile(tempFile);
}

wxString TPPdf::GetBase64() const
{
    if (fileName.empty())
        return wxString();
    return Base64Encode(ReadFileToString(fileName));
}

void TPPdf::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case PdfToolZoomIn:
        // Zero means no percentage has been set yet. Zooming in then gives 100, 110, 120; zooming
        // out first gives 50, then 40. Fitting leaves this value alone, so the next step counts
        // from the last percentage.
        zoom = zoom == 0 ? 100 : zoom + 10;
        pdfCtrl->SetZoom(zoom);
        break;
    case PdfToolZoomOut:
        zoom = zoom == 0 ? 50 : zoom - 10;
        pdfCtrl->SetZoom(zoom);
        break;
    case PdfToolFit:
        pdfCtrl->FitView();
        break;
    case PdfToolOpen:
        Open();
        break;
    case PdfToolPrint:
        pdfCtrl->Print();
        break;
    default:
        break;
    }
}

void TPPdf::Open()
{
    // Inside TPImgPdf the owner asks instead, since its dialog also offers pictures and it can
    // switch the mode. Under another parent only PDF files are offered.
    if (auto* owner = dynamic_cast<TPImgPdf*>(GetParent()))
    {
        owner->Open();
        return;
    }
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający skan dokumentu"), wxEmptyString, wxEmptyString,
                        "Plik PDF (*.pdf)|*.pdf", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        LoadFile(dialog.GetPath());
}
} // namespace szk
