/*
 * Holds one item of a report and serves two routes. When a report is written, WriteLayout gives
 * the item's geometry and font, and WriteValue turns its bound variable or stored value into a
 * record. When a report is shown, ReadLayout and ReadValue fill an object and Draw paints it.
 * Drawing uses the current position, which moves on by the step afterwards, so repeated draws run
 * down or across the page until ResetPosition returns to the start. Margins, page numbers and date
 * come from a shared page info that the object only points to.
 */
#include "reports/wxReportObj.h"
#include "reports/ReportFonts.h"
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace szk
{
namespace
{
// For example, 12.345 mm becomes 1234.
int32_t Hundredths(double mm)
{
    return int32_t(mm * 100); // truncated toward zero
}

// Builds the format first, since width and decimals are known only at run time: width 8 and 2
// decimals give "%8.2f", which turns 3.14159 into "3.14" behind four spaces. The width is a
// minimum, so a longer number is not cut.
wxString FormatDouble(double value, int32_t width, int32_t decimals)
{
    return wxString::Format(wxString::Format("%%%d.%df", int(width), int(decimals)), value);
}

// Works like FormatDouble: width 5 gives "%5ld", and 42 comes out behind three spaces.
wxString FormatLong(int32_t value, int32_t width)
{
    return wxString::Format(wxString::Format("%%%dld", int(width)), long(value));
}
} // namespace

std::string ReportTextToFile(const wxString& text)
{
    const wxCharBuffer buffer = text.mb_str(wxCSConv(wxFONTENCODING_CP1250));
    // A std::string must not be built from a null pointer, so a buffer without data becomes an
    // empty text.
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

wxString ReportTextFromFile(const std::string& bytes)
{
    // The bytes are taken as a C string, so the text ends at the first zero byte.
    return wxString(bytes.c_str(), wxCSConv(wxFONTENCODING_CP1250));
}

wxReportObj::wxReportObj()
{
    Init(0, 0, 1.0, 2.0);
}

wxReportObj::wxReportObj(double x, double y, double w, double h)
{
    Init(x, y, w, h);
}

wxReportObj::~wxReportObj() = default;

// Puts the object back to having no kind, font or picture. It also drops the page info, so
// SetPageInfo is needed again before margins count.
void wxReportObj::Init(double x, double y, double w, double h)
{
    text.clear();
    image.reset();
    font.reset();
    variable = nullptr;
    pageInfo = nullptr;
    kind = 0;
    numberValue = 0;
    wholeValue = 0;
    widthOrFrame = 0;
    decimals = 0;
    alignRight = alignCenter = false;
    zoom = 0;
    dotsPerMm = 3.78;
    startX = Hundredths(x);
    startY = Hundredths(y);
    width = Hundredths(w);
    height = Hundredths(h);
    currentX = startX;
    currentY = startY;
    stepX = 0;
    // By default one line follows directly under the other: a height of 5 mm gives a step of 500.
    stepY = height;
}

// Moves the start only; the current position, where Draw paints, follows at the next
// ResetPosition.
void wxReportObj::SetPosition(double x, double y)
{
    startX = Hundredths(x);
    startY = Hundredths(y);
}

void wxReportObj::SetWidth(double w)
{
    width = Hundredths(w);
}

// The vertical step was copied from the height in Init and does not follow a later change here.
void wxReportObj::SetHeight(double h)
{
    height = Hundredths(h);
}

void wxReportObj::SetStepX(double dx)
{
    stepX = Hundredths(dx);
}

void wxReportObj::SetStepY(double dy)
{
    stepY = Hundredths(dy);
}

void wxReportObj::SetStep(double dx, double dy)
{
    SetStepX(dx);
    SetStepY(dy);
}

void wxReportObj::SetCurrentPosition(double x, double y)
{
    currentX = Hundredths(x);
    currentY = Hundredths(y);
}

void wxReportObj::MoveTo(int32_t x, int32_t y)
{
    currentX = x;
    currentY = y;
}

void wxReportObj::ResetPosition()
{
    currentX = startX;
    currentY = startY;
}

// Draw calls this after painting, which is how the next line lands one step further on.
void wxReportObj::Advance()
{
    currentX += stepX;
    currentY += stepY;
}

// Undoes one Advance. The writer uses it to find where the last line stood when it draws a rule
// under it.
void wxReportObj::StepBack()
{
    currentX -= stepX;
    currentY -= stepY;
}

void wxReportObj::SetFont(const wxFont& value)
{
    font = std::make_unique<wxFont>(value);
}

// Keeps the pointer, not the text, so the variable must live until the last WriteValue. A kind
// outside the C string range is ignored, because WriteValue picks its cast by the kind and would
// read the pointer as another type.
void wxReportObj::SetCStringData(const char* v, uint16_t k)
{
    if (k >= kReportCString && k <= kReportCStringLong)
    {
        variable = v;
        kind = k;
    }
}

// The wxString counterpart of SetCStringData, with the same rules for the pointer's life and the
// kind.
void wxReportObj::SetStringData(const wxString* v, uint16_t k)
{
    if (k >= kReportString && k <= kReportStringLong)
    {
        variable = v;
        kind = k;
    }
}

void wxReportObj::SetDoubleData(const double* v, uint16_t w, uint16_t d)
{
    variable = v;
    kind = kReportDoubleData;
    widthOrFrame = w;
    decimals = d;
}

void wxReportObj::SetIntData(const int32_t* v, uint16_t w)
{
    variable = v;
    kind = kReportIntData;
    widthOrFrame = w;
}

void wxReportObj::SetLongData(const int32_t* v, uint16_t w)
{
    variable = v;
    kind = kReportLongData;
    widthOrFrame = w;
}

// A frame above 0 draws the square around the mark; with 0 only the mark itself appears.
void wxReportObj::SetCheckBox(const bool* v, int32_t frame)
{
    variable = v;
    kind = kReportCheckBox;
    widthOrFrame = frame;
}

void wxReportObj::SetCrossBox(const bool* v, int32_t frame)
{
    variable = v;
    kind = kReportCrossBox;
    widthOrFrame = frame;
}

void wxReportObj::SetDateData(const wxDateTime* v)
{
    variable = v;
    kind = kReportDateData;
}

void wxReportObj::SetText(const wxString& value)
{
    kind = kReportText;
    text = value;
}

// Stores the number as well as its text, because WriteValue formats it anew from the number, width
// and decimals.
void wxReportObj::SetDouble(double value, uint16_t w, uint16_t d)
{
    kind = kReportDouble;
    numberValue = value;
    widthOrFrame = w;
    decimals = d;
    text = FormatDouble(value, w, d);
}

void wxReportObj::SetLong(int32_t value, uint16_t w)
{
    kind = kReportLong;
    wholeValue = value;
    widthOrFrame = w;
    text = FormatLong(value, w);
}

// The label is only the first part of what is shown: "Page" on the third of seven pages is drawn
// as "Page 3/7".
void wxReportObj::SetPageNumber(const wxString& label)
{
    kind = kReportPageNumber;
    text = label;
}

// The arguments are steps to the next line, not the line's length, which comes from the width and
// height. A step of 0 or less keeps the one already set.
void wxReportObj::SetLine(double dx, double dy)
{
    kind = kReportLine;
    if (dx > 0)
        SetStepX(dx);
    if (dy > 0)
        SetStepY(dy);
}

void wxReportObj::SetReportDate()
{
    kind = kReportDate;
    // Only a placeholder; Draw shows the date text of the page info in its place.
    text = "->";
}

void wxReportObj::SetImage(const wxString& fileName)
{
    if (fileName.empty() || !wxFileExists(fileName))
        return;
    // Keeps wxWidgets from showing its own message when the file is no picture.
    wxLogNull quiet;
    // A missing PNG handler is taken as the sign that the image handlers were not registered yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxImage picture;
    if (!picture.LoadFile(fileName) || !picture.IsOk())
        return;
    image = std::make_unique<wxBitmap>(picture);
    kind = kReportImage;
    // The record carries this file name rather than the pixels, and Draw loads the picture again
    // from it.
    text = fileName;
}

void wxReportObj::MarkSectionStart(int32_t count)
{
    kind = kReportSectionStart;
    wholeValue = count;
}

void wxReportObj::MarkSectionEnd()
{
    kind = kReportSectionEnd;
    wholeValue = 0;
}

void wxReportObj::MarkPageBreak()
{
    kind = kReportPageBreak;
    wholeValue = 0;
}

// Paints from the stored text and values and never reads the bound variable, so WriteValue or
// ReadValue must have filled them before.
void wxReportObj::Draw(wxDC& dc)
{
    wxString shown = text;
    if (kind == kReportPageNumber)
        shown = pageInfo ? wxString::Format("%s %ld/%ld", text, long(pageInfo->currentPage + 1),
                                            long(pageInfo->pageCount))
                         : wxString("PGNUM?");
    else if (kind == kReportDate)
        shown = pageInfo && pageInfo->dateText ? *pageInfo->dateText : wxString("REPDATE?");

    // Device units for one hundredth of a millimetre. At 3.78 dots per mm, a current x of 1000
    // with a left margin of 10 mm gives 0.0378 * 2000 = 75.
    const double f = dotsPerMm / 100.0;
    int x = pageInfo ? int(f * (currentX + 100.0 * pageInfo->leftMargin)) : int(f * currentX);
    int y = pageInfo ? int(f * (currentY + 100.0 * pageInfo->topMargin)) : int(f * currentY);
    const int w = int(f * width);
    const int h = int(f * height);

    double ux = 1, uy = 1;
    dc.GetUserScale(&ux, &uy);
    // A zoom of 0 means none; the threshold also keeps the divisions below away from zero.
    const bool zoomed = zoom > 0.000001;
    if (zoomed)
    {
        dc.SetUserScale(ux * zoom, uy * zoom);
        // The position is divided by the zoom so that only the content grows while its place
        // stays: with zoom 2, x 75 becomes 37, which the doubled scale puts at 74.
        x = int(x / zoom);
        y = int(y / zoom);
    }

    switch (kind)
    {
    case kReportCheckBox:
    case kReportCrossBox:
    {
        const wxPen old = dc.GetPen();
        dc.SetPen(*wxBLACK_PEN);
        // The mark is lifted by a third of its height. With y 100 and h 18 the square reaches from
        // 94 up to 76.
        const int t = h / 3;
        if (widthOrFrame > 0)
        {
            dc.DrawLine(x, y - t, x + w, y - t);
            dc.DrawLine(x + w, y - t, x + w, y - t - h);
            dc.DrawLine(x + w, y - t - h, x, y - t - h);
            dc.DrawLine(x, y - t - h, x, y - t);
        }
        // The state comes from the last record or capture, where 0 means unchecked.
        if (wholeValue != 0)
        {
            if (kind == kReportCheckBox)
            {
                // The tick drops from half height on the left to a third of the width at the
                // bottom, then rises to the top right corner. With x 0, y 100 and w and h 18 it
                // runs (1, 86), (6, 94), (17, 77).
                dc.DrawLine(x + 1, (2 * y - h) / 2 - t + 1, (3 * x + w) / 3, y - t);
                dc.DrawLine((3 * x + w) / 3, y - t, x + w - 1, y - t - h + 1);
            }
            else
            {
                dc.DrawLine(x, y - t, x + w, y - t - h);
                dc.DrawLine(x, y - t - h, x + w, y - t);
            }
        }
        dc.SetPen(old);
        Advance();
        break;
    }
    case kReportLine:
    {
        const wxPen old = dc.GetPen();
        dc.SetPen(*wxBLACK_PEN);
        // Runs from corner to corner of the box, so a height of 0 gives a horizontal rule.
        dc.DrawLine(x, y, x + w, y + h);
        dc.SetPen(old);
        Advance();
        break;
    }
    case kReportImage:
    {
        // An object filled by ReadValue has only the file name so far, so the picture is loaded at
        // its first draw.
        if (!HasImage())
            SetImage(text);
        double sx0 = 1, sy0 = 1;
        dc.GetUserScale(&sx0, &sy0);
        // Under a zoom the picture is not fitted to its box but drawn at its own size times the
        // zoom.
        if (HasImage() && !zoomed && (w != 0 || h != 0))
        {
            const double sx = double(w) / image->GetWidth();
            const double sy = double(h) / image->GetHeight();
            // A box of no width keeps the picture's proportions by its height,
            // and the other way round.
            const double mx = w == 0 ? sy : sx;
            // For example, a picture of 200 x 100 with w 50 and h 0 gets 0.25 both ways and is
            // drawn 50 x 25.
            const double my = h == 0 ? sx : sy;
            if (mx > 0 && my > 0)
            {
                dc.SetUserScale(sx0 * mx, sy0 * my);
                // Dividing by the same factors keeps the corner in place under the new scale.
                x = int(x / mx);
                y = int(y / my);
            }
        }
        if (HasImage())
        {
            dc.DrawBitmap(*image, x, y, false);
            Advance();
        }
        dc.SetUserScale(sx0, sy0);
        break;
    }
    default:
        DrawText(dc, shown, x, y, w);
        Advance();
        break;
    }

    if (zoomed)
        dc.SetUserScale(ux, uy);
}

void wxReportObj::DrawText(wxDC& dc, const wxString& shown, int x, int y, int w)
{
    if (font)
        dc.SetFont(*font);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(shown, &tw, &th);
    // The y of a text is its bottom edge, so the text goes up by its own height. A picture, in
    // contrast, hangs down from y.
    y -= th;
    if (w <= 0)
        return;
    const int boxX = x;
    // With x 100, w 80 and a text 30 wide, right alignment starts at 150 and centring at 125.
    // Right wins when both flags are set.
    if (alignRight)
        x = x + w - tw;
    else if (alignCenter)
        x = x + w / 2 - tw / 2;
    // Clipped only when it overflows its box: the printer's context keeps
    // a destroyed clipping region, which hid every later field of the page.
    if (tw <= w)
    {
        dc.DrawText(shown, x, y);
        return;
    }
    // Clips to the box and not to the shifted x: a right-aligned text that is too wide starts left
    // of the box and shows only its end.
    dc.SetClippingRegion(boxX, y, w, th);
    dc.DrawText(shown, x, y);
    dc.DestroyClippingRegion();
}

ReportLayoutRecord wxReportObj::WriteLayout() const
{
    ReportLayoutRecord r;
    // The start position is stored, not the current one, so lines drawn before do not change the
    // layout.
    r.x = startX;
    r.y = startY;
    r.width = width;
    r.height = height;
    r.stepX = stepX;
    r.stepY = stepY;
    r.widthOrFrame = widthOrFrame;
    r.decimals = decimals;
    r.kind = kind;
    r.alignRight = alignRight ? 1 : 0;
    const wxFont& f = font ? *font : *wxSWISS_FONT;
    r.fontSize = f.GetPointSize();
    r.fontFamily = int32_t(f.GetFamily());
    r.fontStyle = int32_t(f.GetStyle());
    r.fontWeight = int32_t(f.GetWeight());
    r.fontUnderlined = f.GetUnderlined() ? 1 : 0;
    r.fontEncoding = int32_t(wxFont::GetDefaultEncoding());
    r.fontFace = ReportTextToFile(f.GetFaceName());
    return r;
}

// Besides giving the record it refreshes the object's own text and numbers for most bound kinds,
// so a Draw afterwards shows the same value.
ReportValueRecord wxReportObj::WriteValue()
{
    ReportValueRecord r;
    switch (kind)
    {
    case kReportCString:
    case kReportCStringDouble:
    case kReportCStringLong:
    case kReportString:
    case kReportStringDouble:
    case kReportStringLong:
    {
        // A null variable reads as an empty text.
        wxString value;
        if (variable)
            value = kind <= kReportCStringLong ? wxString(static_cast<const char*>(variable), wxConvUTF8)
                                               : *static_cast<const wxString*>(variable);
        text = value;
        double number = 0;
        long whole = 0;
        // ToCDouble wants a decimal point whatever the locale and accepts only a text that parses
        // whole: "12.5" is taken, while "12,5" leaves the number as it was.
        if ((kind == kReportCStringDouble || kind == kReportStringDouble) && value.ToCDouble(&number))
            numberValue = number;
        if ((kind == kReportCStringLong || kind == kReportStringLong) && value.ToLong(&whole, 10))
            wholeValue = int32_t(whole);
        r.text = ReportTextToFile(value);
        break;
    }
    case kReportDoubleData:
        numberValue = variable ? *static_cast<const double*>(variable) : 0.0;
        text = FormatDouble(numberValue, widthOrFrame, decimals);
        r.text = ReportTextToFile(text);
        break;
    case kReportIntData:
    case kReportLongData:
        wholeValue = variable ? *static_cast<const int32_t*>(variable) : 0;
        text = FormatLong(wholeValue, widthOrFrame);
        r.text = ReportTextToFile(text);
        break;
    case kReportCheckBox:
    case kReportCrossBox:
        // Read as a byte, so a checked box gives the text "1" and an unchecked one "0".
        wholeValue = variable ? *static_cast<const unsigned char*>(variable) : 0;
        text = wxString::Format("%lu", (unsigned long)wholeValue);
        r.text = ReportTextToFile(text);
        break;
    case kReportText:
    case kReportPageNumber:
    case kReportDate:
    case kReportImage:
        r.text = ReportTextToFile(text);
        break;
    case kReportDouble:
        text = FormatDouble(numberValue, widthOrFrame, decimals);
        r.text = ReportTextToFile(text);
        break;
    case kReportLong:
        text = FormatLong(wholeValue, widthOrFrame);
        r.text = ReportTextToFile(text);
        break;
    case kReportDateData:
        // The date format lives in the page info; without it or the variable the record's text
        // stays empty.
        if (pageInfo && variable && pageInfo->dateFormat)
            r.text =
                ReportTextToFile(static_cast<const wxDateTime*>(variable)->Format(*pageInfo->dateFormat));
        break;
    default:
        break;
    }
    r.kind = kind;
    r.number = numberValue;
    r.whole = wholeValue;
    return r;
}

// Leaves the current position alone, so ResetPosition has to follow before the object is drawn at
// its new start.
void wxReportObj::ReadLayout(const ReportLayoutRecord& r)
{
    startX = r.x;
    startY = r.y;
    width = r.width;
    height = r.height;
    stepX = r.stepX;
    stepY = r.stepY;
    widthOrFrame = r.widthOrFrame;
    decimals = r.decimals;
    kind = r.kind;
    alignRight = r.alignRight != 0;
    // Font values come from a file, so each is brought into range before wxFont sees it: a size of
    // 0 or 500 becomes 10, and an unknown family, style or weight becomes the default or normal
    // one.
    const int size = r.fontSize > 0 && r.fontSize < 500 ? r.fontSize : 10;
    wxFontInfo info(size);
    info.Family(wxFontFamily(r.fontFamily >= wxFONTFAMILY_DEFAULT && r.fontFamily < wxFONTFAMILY_MAX
                                 ? r.fontFamily
                                 : wxFONTFAMILY_DEFAULT));
    info.Style(r.fontStyle == wxFONTSTYLE_ITALIC || r.fontStyle == wxFONTSTYLE_SLANT
                   ? wxFontStyle(r.fontStyle)
                   : wxFONTSTYLE_NORMAL);
    info.Weight(r.fontWeight >= wxFONTWEIGHT_THIN && r.fontWeight <= wxFONTWEIGHT_MAX ? r.fontWeight
                                                                                      : wxFONTWEIGHT_NORMAL);
    info.Underlined(r.fontUnderlined != 0);
    const wxString face = InstalledFontFace(ReportTextFromFile(r.fontFace));
    // With no face name set, wxWidgets picks a font by the family.
    if (!face.empty())
        info.FaceName(face);
    font = std::make_unique<wxFont>(info);
}

void wxReportObj::ReadValue(const ReportValueRecord& r)
{
    // The record's kind replaces the one from the layout, so ReadValue must come after ReadLayout.
    kind = r.kind;
    numberValue = r.number;
    wholeValue = r.whole;
    const wxString value = ReportTextFromFile(r.text);
    // For an image the text is its file name, so a loaded picture is kept while the name repeats
    // and dropped when it changes.
    if (value != text)
        image.reset();
    text = value;
}
} // namespace szk
