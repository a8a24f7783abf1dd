/*
 * Arranges the existing controls of a pupil panel into its header block and colours the texts the
 * group fills in. The controls are read from the panel's members, so they must have been made
 * before the block is built; the captions come from the caller. The returned sizer is attached to
 * no window here, which leaves that to the caller.
 */
#include "forms/EnrolmentPanelLayout.h"

#include "controls/wxXmlMaskedTextCtrl.h"
#include "forms/TPUczen.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
void PaintGroupTexts(TPUczen& panel)
{
    const wxColour brown(165, 42, 42);
    for (wxStaticText* text : {panel.groupName, panel.direction, panel.pathText, panel.bookLabel})
        text->SetForegroundColour(brown);
}

void AddRowCaption(wxSizer* row, wxStaticText* caption)
{
    row->Add(caption, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_RIGHT, 5);
}

wxSizer* EnrolmentHeaderBlock(TPUczen& panel, wxStaticText* typeCaption, wxStaticText* directionCaption,
                              wxStaticText* pathCaption, wxStaticText* bookCaption)
{
    // Four rows of two cells, filled row by row, so the order of the Add calls alone decides where
    // an item lands. A call added or left out shifts all that follow it.
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    // Column 1 takes the spare width; column 0 stays as wide as its widest item.
    grid->AddGrowableCol(1);
    grid->Add(panel.groupButton, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(panel.groupName, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    first->Add(typeCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    first->Add(panel.typeList, 0, wxALIGN_CENTER_VERTICAL);
    first->Add(panel.intakeLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    first->Add(panel.intakeList, 0, wxALIGN_CENTER_VERTICAL);
    first->Add(panel.candidateBox, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(first, 1, wxEXPAND);
    grid->Add(directionCaption, 0, wxALL | wxALIGN_RIGHT, 5);
    grid->Add(panel.direction, 0, wxALL, 5);
    grid->Add(pathCaption, 0, wxALL | wxALIGN_RIGHT, 5);
    grid->Add(panel.pathText, 0, wxALL, 5);
    grid->Add(bookCaption, 0, wxALL | wxALIGN_RIGHT, 5);
    auto* book = new wxBoxSizer(wxHORIZONTAL);
    book->Add(panel.bookLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // A fixed gap that keeps the planned end apart from the book text.
    book->Add(93, 20);
    book->Add(panel.plannedEndLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    book->Add(panel.plannedEnd, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(book, 1, wxEXPAND);
    return grid;
}
} // namespace szk
