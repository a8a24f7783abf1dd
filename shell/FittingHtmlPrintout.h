// HTML printout that fits the page's width: a document wider than the
// printable area is printed smaller, as a whole, in place of being cut at
// the right edge (and no warning is shown).
#pragma once
#include <functional>
#include <vector>
#include <wx/html/htmprint.h>

namespace szk
{
class FittingHtmlPrintout : public wxHtmlPrintout
{
public:
    // The fonts (7 sizes, or none for the defaults) and the left and right
    // margins in millimetres, as the printout is given them.
    FittingHtmlPrintout(const wxString& title, const wxString& html, const wxString& normalFace,
                        const wxString& fixedFace, const std::vector<int>& fontSizes, int leftMargin,
                        int rightMargin);

    // When set, called once as the print begins (after the print dialog's
    // OK, before the layout) with the text: it may change it, and false
    // gives the print up (no page is drawn).
    std::function<bool(wxString&)> onPrintStart;

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    // Before the layout no page range is given: the print dialog then
    // offers all pages, not the first alone.
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The share of the natural size the document is printed at (1: as is).
    double GetScale() const { return scale; }

private:
    bool CheckFit(const wxSize& pageArea, const wxSize& docArea) const override;
    void ApplyScale();
    // Narrowest width the document takes on the printer, in its dots.
    int NaturalWidth() const;

    wxString html;
    wxString normalFace;
    wxString fixedFace;
    std::vector<int> fontSizes;
    int leftMargin;
    int rightMargin;
    double scale = 1.0;
    bool givenUp = false;
    // The page's size in the printer's dots, as the toolkit told it.
    int pageWidth = 0;
    int pageHeight = 0;
};
} // namespace szk
