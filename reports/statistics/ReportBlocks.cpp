/*
 * Builds framed boxes for the report dialogs. Each function creates a box, puts its controls
 * inside, adds the box to the caller's sizer and returns pointers through which the dialog later
 * reads the values. The windows own the controls, so callers must not delete them.
 */
#include "reports/statistics/ReportBlocks.h"
#include "controls/SessionDatePicker.h"
#include "lists/TPWybGrupy.h"

#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
wxSpinCtrl* AddDepthBox(wxWindow* parent, wxSizer* sizer)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, _(L"Poziom rozwinięcia listy kierunków i grup"));
    // The controls are made children of the frame itself, as wxWidgets advises for static box
    // sizers, rather than its siblings.
    wxWindow* b = box->GetStaticBox();
    box->Add(new wxStaticText(b, wxID_ANY, _(L"Wprowadź liczbę (0 - ilość razem)")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* depth = new wxSpinCtrl(b, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 0, 100, 0);
    box->Add(depth, 0, wxALL, 5);
    sizer->Add(box, 0, wxEXPAND | wxALL, 5);
    return depth;
}

DateRangePickers AddDateRangeBox(wxWindow* parent, wxSizer* sizer, const wxString& title, long style)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    wxWindow* b = box->GetStaticBox();
    // Two columns with gaps of 5 pixels. Cells fill row by row, so each label must be added just
    // before its picker.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    // The style bit for optional dates decides the first value: with style 0 both pickers show
    // today, with wxDP_ALLOWNONE they get an invalid date, meaning none.
    const wxDateTime shown = (style & wxDP_ALLOWNONE) ? wxDefaultDateTime : wxDateTime::Today();
    DateRangePickers pickers;
    pickers.start =
        new SessionDatePicker(b, wxID_ANY, shown, wxDefaultPosition, wxDefaultSize,
                              wxDP_DROPDOWN | wxDP_SHOWCENTURY | style, wxDefaultValidator, "datectrl");
    pickers.end =
        new SessionDatePicker(b, wxID_ANY, shown, wxDefaultPosition, wxDefaultSize,
                              wxDP_DROPDOWN | wxDP_SHOWCENTURY | style, wxDefaultValidator, "datectrl");
    if (style & wxDP_ALLOWNONE)
    {
        // Optional dates start without one.
        pickers.start->SetValue(wxDefaultDateTime);
        pickers.end->SetValue(wxDefaultDateTime);
    }
    grid->Add(new wxStaticText(b, wxID_ANY, _(L"Data początkowa")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(pickers.start, 0);
    grid->Add(new wxStaticText(b, wxID_ANY, _(L"Data końcowa")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(pickers.end, 0);
    box->Add(grid, 0, wxALL, 5);
    sizer->Add(box, 0, wxEXPAND | wxALL, 5);
    return pickers;
}

TPWybGrupy* AddGroupBox(wxWindow* parent, wxSizer* sizer)
{
    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, parent, wxEmptyString);
    auto* group = new TPWybGrupy(groupBox->GetStaticBox());
    group->SetSelectionMode(TGroupSelectionMode::Any);
    groupBox->Add(group, 0, wxEXPAND | wxALL, 5);
    sizer->Add(groupBox, 0, wxEXPAND | wxALL, 5);
    return group;
}
} // namespace szk
