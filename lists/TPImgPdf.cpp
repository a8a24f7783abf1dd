/*
 * Joins an image panel and a PDF viewer into one document panel, with the mode deciding which is
 * shown. Getters and setters go to the child of the current mode, so the mode has to be set before
 * text or a record id is passed in. OpenFile picks the mode itself from the file's content.
 * MarkStored remembers the present document, and IsModified compares against it.
 */
#include "lists/TPImgPdf.h"
#include "lists/TImageWindow.h"
#include "lists/TPImage.h"
#include "lists/TPPdf.h"
#include <string_view>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

namespace szk
{
TPImgPdf::TPImgPdf(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    imagePanel = new TPImage(this, wxID_ANY);
    pdfViewer = new TPPdf(this, wxID_ANY);
    pdfViewer->Hide();
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    grid->Add(imagePanel, 1, wxEXPAND);
    grid->Add(pdfViewer, 1, wxEXPAND);
    SetSizer(grid);
    Layout();
    SetMode(ModeImage);
}

void TPImgPdf::SetMode(int newMode)
{
    mode = newMode;
    pdfViewer->Show(mode == ModePdf);
    imagePanel->Show(mode != ModePdf);
    // Hidden children take no room in the sizer, so a new layout is needed to give the full width
    // to the one now shown.
    Layout();
}

void TPImgPdf::FitToWindow()
{
    if (mode != ModePdf)
        imagePanel->ResetViewSize();
}

void TPImgPdf::SetKeepProportions(bool keep)
{
    if (mode != ModePdf)
        imagePanel->SetKeepProportions(keep);
}

bool TPImgPdf::HasDocument() const
{
    return mode == ModePdf ? pdfViewer->HasDocument() : imagePanel->HasImage();
}

wxString TPImgPdf::GetDocumentBase64()
{
    return mode == ModePdf ? pdfViewer->GetBase64() : imagePanel->GetImageBase64();
}

void TPImgPdf::SetDocumentBase64(const wxString& text)
{
    if (mode == ModePdf)
        pdfViewer->LoadFromBase64(text);
    else
        imagePanel->SetImageBase64(text);
    NudgeParent();
}

void TPImgPdf::SetRecordId(long id)
{
    // Only the current child gets the id; after a change of mode GetRecordId reads the other
    // child's own value.
    if (mode == ModePdf)
        pdfViewer->SetRecordId(id);
    else
        imagePanel->SetRecordId(id);
}

long TPImgPdf::GetRecordId() const
{
    return mode == ModePdf ? pdfViewer->GetRecordId() : imagePanel->GetRecordId();
}

void TPImgPdf::Open()
{
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający skan dokumentu"), wxEmptyString, wxEmptyString,
                        TPImage::OpenFilter(true), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        OpenFile(dialog.GetPath());
}

bool TPImgPdf::OpenFile(const wxString& path)
{
    char head[5] = {};
    wxFile file;
    // Content decides, not the extension: a PNG named "scan.pdf" is read as a picture, and so is a
    // file shorter than five bytes. The length is passed explicitly because head has no
    // terminating zero.
    const bool pdf = file.Open(path) && file.Read(head, sizeof head) == sizeof head &&
                     std::string_view(head, sizeof head) == "%PDF-";
    file.Close();
    if (pdf)
    {
        if (!pdfViewer->LoadFile(path))
            return false;
        SetMode(ModePdf);
        NudgeParent();
        return true;
    }
    // A failed read keeps the image shown before.
    const wxImage before = imagePanel->GetImageWindow()->GetSourceImage();
    imagePanel->ShowFile(path);
    const wxImage& after = imagePanel->GetImageWindow()->GetSourceImage();
    // ShowFile returns nothing, so success is seen from the image data. IsSameAs compares shared
    // data, not pixels, and holding "before" keeps the old data alive for the comparison.
    if (!after.IsOk() || after.IsSameAs(before))
        return false;
    SetMode(ModeImage);
    NudgeParent();
    return true;
}

void TPImgPdf::MarkStored()
{
    storedMode = mode;
    storedImage = imagePanel->GetImageWindow()->GetSourceImage();
    storedPdfFile = pdfViewer->GetFileName();
}

bool TPImgPdf::IsModified() const
{
    // storedMode starts at -1, so the document counts as modified until MarkStored has been
    // called.
    if (mode != storedMode)
        return true;
    if (mode == ModePdf)
        return pdfViewer->GetFileName() != storedPdfFile;
    return !imagePanel->GetImageWindow()->GetSourceImage().IsSameAs(storedImage);
}

void TPImgPdf::NudgeParent()
{
    if (wxWindow* parent = GetParent())
    {
        const wxSize size = parent->GetSize();
        // A real change of size makes the parent lay out its children again; 800 by 600 becomes
        // 801 by 601.
        parent->SetSize(size.GetWidth() + 1, size.GetHeight() + 1);
    }
}
} // namespace szk
