/*
 * Shows a column table as check boxes grouped in frames and writes their state as one XML element.
 * The boxes are made late, by MakeBoxes or GetBox; until then the element is written from the
 * table alone, with every column "0". Both ways give the same attributes in the same order, so the
 * command's shape does not depend on whether the page was opened.
 */
#include "reports/definable/TPRapKolumny.h"

#include "controls/wxXmlCheckBox.h"

#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
// The page description is kept by reference, so it must outlive the panel.
TPRapKolumny::TPRapKolumny(wxWindow* parent, const ReportColumnPage& page)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), page(page)
{
}

bool TPRapKolumny::MakeBoxes()
{
    if (made)
        return false;
    // Set before the boxes are built, so a repeated call cannot add a second set.
    made = true;
    std::vector<wxStaticBoxSizer*> frames;
    std::vector<wxFlexGridSizer*> frameGrids;
    auto* grid = new wxFlexGridSizer(page.frameColumns, 0, 0);
    for (int c = 0; c < page.frameColumns; ++c)
        grid->AddGrowableCol(c, 1);
    for (const wchar_t* caption : page.frames)
    {
        auto* frame =
            new wxStaticBoxSizer(wxVERTICAL, this, wxString(caption).empty() ? wxString() : _(caption));
        frames.push_back(frame);
        auto* fields = new wxFlexGridSizer(page.fieldColumns, 0, 8);
        frame->Add(fields, 1, wxEXPAND);
        frameGrids.push_back(fields);
        grid->Add(frame, 1, wxEXPAND | wxALL, 2);
    }
    for (const ReportColumnField& field : page.fields)
    {
        // A frame index outside the table's frames makes at() throw.
        wxStaticBoxSizer* frame = frames.at(static_cast<std::size_t>(field.frame));
        auto* box = new wxXmlCheckBox(frame->GetStaticBox(), wxID_ANY, _(field.caption));
        box->SetName(field.field);
        // A hidden box still joins the list below, so its column is still written.
        if (field.hidden)
            box->Hide();
        frameGrids.at(static_cast<std::size_t>(field.frame))->Add(box, 0);
        boxes.push_back(box);
    }
    SetSizerAndFit(grid);
    // The page holding the panel makes room for the boxes.
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(GetParent()))
    {
        scrolled->SetScrollRate(0, kScrollStep);
        scrolled->FitInside();
    }
    GetParent()->Layout();
    return true;
}

wxString TPRapKolumny::GetDefinitionXml() const
{
    // One blank after the name and one more for each frame.
    wxString out = "<" + wxString(page.element) + " " + wxString(' ', page.frames.size());
    if (!made)
    {
        // Nothing ticked on a page never shown.
        for (const ReportColumnField& field : page.fields)
            out += wxString(field.field) + "=\"0\" ";
        return out + "/>";
    }
    for (const wxXmlCheckBox* box : boxes)
        out += box->GetName() + (box->GetValue() ? "=\"1\" " : "=\"0\" ");
    return out + "/>";
}

wxXmlCheckBox* TPRapKolumny::GetBox(const wxString& field)
{
    // Asking for a box builds the whole page first, even if the name then matches none.
    MakeBoxes();
    for (wxXmlCheckBox* box : boxes)
    {
        if (box->GetName() == field)
            return box;
    }
    return nullptr;
}
} // namespace szk
