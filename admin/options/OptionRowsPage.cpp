/*
 * Turns a table of rows into named controls and moves their values between the form and the
 * engine's text. AddRow gives each control its option key as window name, and FormatGiven later
 * finds controls by that same name. Load and GetAttributes hand the whole page to the form
 * walkers, so a new option needs only a new row.
 */
#include "admin/options/OptionRowsPage.h"

#include "admin/options/OptionPageLayout.h"
#include "controls/FormWalkers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"

#include <wx/sizer.h>

namespace szk
{
OptionRowsPage::OptionRowsPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}

void OptionRowsPage::AddRow(wxFlexGridSizer* grid, const Row& row)
{
    // The table holds the untranslated caption; it is looked up here, when the control is made,
    // and not when the table is set up.
    const wxString caption = wxGetTranslation(row.caption);
    switch (row.kind)
    {
    case Kind::Empty:
        AddOptionEmptyRow(grid);
        break;
    case Kind::Check:
        AddOptionCheckRow(grid,
                          new wxXmlCheckBox(this, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0,
                                            wxDefaultValidator, row.key),
                          row.topMargin);
        break;
    case Kind::Text:
        AddOptionEntryRow(grid, this, caption,
                          new wxXmlTextCtrl(this, wxID_ANY, row.initial ? row.initial : "", wxDefaultPosition,
                                            wxSize(200, -1), 0, wxDefaultValidator, row.key));
        break;
    case Kind::Masked:
    {
        auto* entry = new wxXmlMaskedTextCtrl(this, wxID_ANY, row.mask);
        // This constructor call passes no key, so the name is set separately; without it
        // FindWindow could not find the entry by its key.
        entry->SetName(row.key);
        entry->SetMinSize(wxSize(70, -1));
        AddOptionEntryRow(grid, this, caption, entry);
        if (row.initial)
            entry->SetValue(row.initial);
        break;
    }
    }
}

wxString OptionRowsPage::GetAttributes()
{
    // The leading blank lets the attributes be joined straight onto an element's name or onto the
    // attributes of another page.
    return " " + FormToXml(this, false);
}

void OptionRowsPage::Load(const TEngineQuery& answer)
{
    LoadFormFromAnswer(this, answer);
}

bool OptionRowsPage::FormatGiven(const char* autoKey, const char* formatKey, const wxString& message)
{
    // The keys must belong to a Check row and a Text row already added to this page, as both
    // controls are used without a test.
    auto* numbering = wxDynamicCast(FindWindow(autoKey), wxXmlCheckBox);
    auto* format = wxDynamicCast(FindWindow(formatKey), wxXmlTextCtrl);
    // A ticked box with an empty format gives the message and false; with the box clear the format
    // is not looked at.
    if (numbering->GetValue() && format->GetValue().empty())
        return RejectOptionField(format, message);
    return true;
}
} // namespace szk
