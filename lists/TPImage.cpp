/*
 * Joins a toolbar and an image window in one panel and carries out their commands. Tool clicks and
 * context menu choices reach OnCommand as ids; it either changes the view in imageWindow or takes
 * an image from it (whole, visible part or frame) and gives it to Print or Save. Print scales the
 * image, writes it to a temporary PNG and shows an HTML page around it; Save asks for a path and,
 * for some formats, for options. The picture itself is held by imageWindow.
 */
#include "lists/TPImage.h"
#include "core/PrinterSettings.h"
#include "core/PrintoutViewerHook.h"
#include "core/ProgramTempFolder.h"
#include "core/TextHelpers.h"
#include "lists/TImageWindow.h"
#include "lists/TPIToolbar.h"
#include "lists/TPImgPdf.h"
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
// One range serves toolbar and menu, as both send menu events. It relies on the ids running from
// ImageCmdZoomIn (1) to ImageCmdSaveFrame (15); a command numbered outside it would not arrive.
wxBEGIN_EVENT_TABLE(TPImage, wxPanel)
    EVT_MENU_RANGE(ImageCmdZoomIn, ImageCmdSaveFrame, TPImage::OnCommand)
wxEND_EVENT_TABLE()

TPImage::TPImage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TPIToolbar(this, wxID_ANY);
    imageWindow = new TImageWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL,
                                   "scrolledWindow");
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    // Only the image row grows; the toolbar keeps its own height.
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 1, wxEXPAND);
    grid->Add(imageWindow, 1, wxEXPAND);
    SetSizer(grid);
    Layout();
    imageWindow->SetLoadWidth(1024);
    imageWindow->SetImageFormat(wxBITMAP_TYPE_PNG);
    // The event is caught on the image window but handled here, where the command handler is.
    imageWindow->Bind(wxEVT_CONTEXT_MENU, &TPImage::OnContextMenu, this);
}

// Gives an empty string when there is no image, so nothing is encoded.
wxString TPImage::GetImageBase64()
{
    if (!imageWindow->HasImage())
        return wxString();
    return Base64Encode(imageWindow->SaveToBytes());
}

void TPImage::SetImageBase64(const wxString& text)
{
    imageWindow->LoadFromBytes(Base64Decode(text));
}

void TPImage::ShowFile(const wxString& path)
{
    imageWindow->LoadFile(path);
}

void TPImage::ResetViewSize()
{
    imageWindow->ResetViewSize();
}

void TPImage::SetKeepProportions(bool keep)
{
    imageWindow->SetKeepProportions(keep);
}

bool TPImage::HasImage() const
{
    return imageWindow->HasImage();
}

// Builds pairs of description and pattern parted by bars. The entry covering all formats comes
// first, which makes it the one preselected; a new format has to be added there and as an entry of
// its own.
wxString TPImage::OpenFilter(bool withPdf)
{
    wxString filter = _(L"Obrazy i pliki PDF") + " (*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.pdf)|"
                                                 "*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.pdf|";
    if (!withPdf)
        filter = _(L"Obrazy") + " (*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp)|"
                                "*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp|";
    filter += "Plik JPEG (*.jpg)|*.jpg;*.jpeg|Plik PNG (*.png)|*.png|Plik GIF (*.gif)|*.gif|Plik TIFF "
              "(*.tif)|*.tif;*.tiff|Plik PCX (*.pcx)|*.pcx|Plik BMP (*.bmp)|*.bmp";
    // The list so far ends without a bar, so this entry brings its own.
    if (withPdf)
        filter += "|Plik PDF (*.pdf)|*.pdf";
    return filter;
}

wxString TPImage::SaveFilter()
{
    return "Plik JPEG (*.jpg)|*.jpg|Plik PNG (*.png)|*.png|Plik GIF (*.gif)|*.gif|Plik TIFF (*.tif)|*.tif|"
           "Plik PCX (*.pcx)|*.pcx|Plik BMP (*.bmp)|*.bmp";
}

// Fits an image into 693 x 980, keeping its proportions; a height of 0 means no fixed size is
// needed. 1386 x 1000 gives 693 x 500, 1000 x 2000 gives 490 x 980, and 600 x 400 gives 693 x 0.
wxSize TPImage::PrintSize(const wxSize& image)
{
    int width = 693;
    int height = 0;
    if (image.GetWidth() > 693)
        height = image.GetHeight() * 693 / image.GetWidth();
    // An image that is narrow enough but too tall takes its own height here, so that the next step
    // scales it: 490 x 1960 becomes 245 x 980.
    if (height == 0 && image.GetHeight() > 980)
        height = image.GetHeight();
    if (height > 980)
    {
        height = 980;
        // The width is worked out again from the original image, not from the 693 set before.
        width = image.GetHeight() > 0 ? image.GetWidth() * 980 / image.GetHeight() : width;
    }
    return wxSize(width, height);
}

// Fills the placeholders of a one-picture page that refers to the image by its file path.
wxString TPImage::PrintHtml(const wxString& file, const wxSize& printSize)
{
    wxString html = "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"><html><head>   <meta "
                    "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
                    "<title>_wydruk</title></head><body><table CELLSPACING=0 CELLPADDING=0  ><tr><td><img "
                    "SRC=\"#FILE\" border=0 width=#WIDTH #HEIGHT></td></tr></table></body></html>";
    html.Replace("#FILE", file);
    if (printSize.GetHeight() != 0)
    {
        html.Replace("#WIDTH", wxString::Format("%d", printSize.GetWidth()));
        html.Replace("#HEIGHT", wxString::Format("height=%d", printSize.GetHeight()));
    }
    else
    {
        // With no fixed height the picture takes the full page width, and the height attribute is
        // left out.
        html.Replace("#WIDTH", "\"100%\"");
        html.Replace("#HEIGHT", wxEmptyString);
    }
    return html;
}

void TPImage::OnCommand(wxCommandEvent& event)
{
    // Print and Save see only an invalid image, so the caller says whether the picture or the
    // frame is missing.
    const wxString noImage = _(L"Rysunek nie jest określony");
    const wxString noFrame = _(L"Kadr nie jest określony");
    switch (event.GetId())
    {
    case ImageCmdZoomIn:
        imageWindow->ZoomIn();
        break;
    case ImageCmdZoomOut:
        imageWindow->ZoomOut();
        break;
    case ImageCmdWider:
        imageWindow->StretchWidth();
        break;
    case ImageCmdNarrower:
        imageWindow->ShrinkWidth();
        break;
    case ImageCmdTaller:
        imageWindow->StretchHeight();
        break;
    case ImageCmdShorter:
        imageWindow->ShrinkHeight();
        break;
    case ImageCmdFit:
        imageWindow->FitWidth();
        break;
    case ImageCmdFullSize:
        imageWindow->ShowFullSize();
        break;
    case ImageCmdOpen:
        Open();
        break;
    case ImageCmdPrint:
        Print(imageWindow->GetImageCopy(), noImage);
        break;
    case ImageCmdPrintVisible:
        Print(imageWindow->GetVisiblePart(), noImage);
        break;
    case ImageCmdPrintFrame:
        Print(imageWindow->GetCropImage(), noFrame);
        break;
    case ImageCmdSave:
        Save(imageWindow->GetImageCopy(), noImage);
        break;
    case ImageCmdSaveVisible:
        Save(imageWindow->GetVisiblePart(), noImage);
        break;
    case ImageCmdSaveFrame:
        Save(imageWindow->GetCropImage(), noFrame);
        break;
    default:
        break;
    }
}

void TPImage::OnContextMenu(wxContextMenuEvent&)
{
    // PopupMenu returns once the menu is closed, so a local menu lives long enough. It is called
    // on this panel, which sends the choice to OnCommand.
    wxMenu menu;
    menu.Append(ImageCmdWider, _(L"Poszerz"));
    menu.Append(ImageCmdNarrower, _(L"Zwęź"));
    menu.Append(ImageCmdTaller, _(L"Wydłuż"));
    menu.Append(ImageCmdShorter, _(L"Skróć"));
    menu.AppendSeparator();
    menu.Append(ImageCmdPrintVisible, _(L"Drukuj widoczną część"));
    menu.Append(ImageCmdPrintFrame, _(L"Drukuj kadr"));
    menu.Append(ImageCmdSaveVisible, _(L"Zapisz widoczną część"));
    menu.Append(ImageCmdSaveFrame, _(L"Zapisz kadr"));
    PopupMenu(&menu);
}

void TPImage::Open()
{
    // Inside a TPImgPdf the parent does the opening; otherwise the panel loads the file itself and
    // offers no PDF, since only wxImage reads it.
    if (auto* owner = dynamic_cast<TPImgPdf*>(GetParent()))
    {
        owner->Open();
        return;
    }
    wxFileDialog dialog(this, _(L"Wybierz plik zawierający skan dokumentu"), wxEmptyString, wxEmptyString,
                        OpenFilter(false), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxImage image;
    // The type is found from the file's content. If loading fails, the picture shown before stays.
    if (image.LoadFile(dialog.GetPath(), wxBITMAP_TYPE_ANY))
        imageWindow->SetImage(image);
}

// Writes the image to a temporary PNG, shows the printout page that points to it and then deletes
// the file. An invalid image ends in the given message.
void TPImage::Print(const wxImage& image, const wxString& emptyMessage)
{
    if (!image.IsOk())
    {
        wxMessageBox(emptyMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const wxSize size = PrintSize(image.GetSize());
    printWidth = size.GetWidth();
    printHeight = size.GetHeight();
    // Without a temporary file name there is nothing for the page to point to, so printing stops
    // here.
    printFile = ProgramTempFile("img", "png");
    if (printFile.empty())
        return;
    // The image arrives const, so the options are set on a copy.
    wxImage out = image.Copy();
    out.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_COLOUR);
    out.SaveFile(printFile, wxBITMAP_TYPE_PNG);
    {
        PrinterSettings settings;
        settings.ML = 10;
        settings.MG = 10;
        settings.MP = 10;
        settings.MD = 20;
        settings.PAPID = 3;
        settings.ILOSCKOP = 1;
        settings.UST_UZYT_BLOKUJ = 0;
        ShowPrintout(this, PrintHtml(printFile, size), settings);
    }
    // The page loads the picture by path, so the file is deleted only after ShowPrintout has
    // returned.
    if (!printFile.empty())
    {
        wxRemoveFile(printFile);
        printFile.clear();
    }
}

// The ending of the chosen path decides which options are asked for and, in the last call, the
// format written.
void TPImage::Save(const wxImage& image, const wxString& emptyMessage)
{
    if (!image.IsOk())
    {
        wxMessageBox(emptyMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const wxString path = wxFileSelector(_("Zapisz obraz"), wxEmptyString, wxEmptyString, wxEmptyString,
                                         SaveFilter(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, this);
    if (path.empty())
        return;
    wxImage out = image.Copy();
    const wxString extension = path.AfterLast('.');
    if (extension == "bmp")
    {
        const wxString choices[] = {"1 bpp color", "1 bpp B&W"};
        wxSingleChoiceDialog dialog(this, "Ustaw BMP BPP", "Zapisywanie obrazu", 2, choices);
        dialog.SetSize(200, 150);
        dialog.Centre();
        // Cancelling this dialog only leaves the option unset; the file is still written.
        if (dialog.ShowModal() == wxID_OK)
            out.SetOption(wxIMAGE_OPTION_BMP_FORMAT, dialog.GetSelection() == 0 ? wxBMP_1BPP : wxBMP_1BPP_BW);
    }
    else if (extension == "png")
    {
        const wxString choices[] = {"Kolor 8bpp", "Kolor 16bpp", _(L"Skala szarości 8bpp")};
        wxSingleChoiceDialog dialog(this, "Ustaw PNG format", "Zapisywanie obrazu", 3, choices);
        dialog.SetSize(200, 150);
        dialog.Centre();
        if (dialog.ShowModal() == wxID_OK)
        {
            const int choice = dialog.GetSelection();
            // Choice 0 is colour with 8 bits, 1 colour with 16 and 2 grey with 8; the order must
            // match the texts in choices.
            out.SetOption(wxIMAGE_OPTION_PNG_FORMAT, choice == 2 ? wxPNG_TYPE_GREY_RED : wxPNG_TYPE_COLOUR);
            out.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, choice == 1 ? 16 : 8);
        }
    }
    else if (extension == "cur")
    {
        // SaveFilter has no entry for this ending, so it comes from a typed name. The image is
        // forced to 32 x 32 whatever its proportions, with the hotspot in the top left corner.
        out.Rescale(32, 32);
        out.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
        out.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
        out.SaveFile(path, wxBITMAP_TYPE_CUR);
        return;
    }
    out.SaveFile(path);
}
} // namespace szk
