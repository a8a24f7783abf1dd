/*
 * Creates the ward's enrolment controls and stores them in the pointers inherited from TPUczen,
 * whose code then works on them. The constructor first creates and sizes the controls, then
 * DoLayout arranges them, and InitControls hands over to the base. Captions that the base has no
 * pointer for are kept here, because DoLayout needs them after the constructor's local names are
 * out of reach.
 */
#include "forms/TPWychowanek.h"

#include "controls/MeasuredCaption.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "forms/EnrolmentPanelLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TPWychowanek::TPWychowanek(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPUczen(parent, id, pos, size)
{
    const wxString types[] = {_(L"Wychowanek")};
    const wxString books[] = {"-"};
    const wxString noItems[] = {wxString()};
    const auto caption = [this](const wxString& text) { return NewMeasuredCaption(this, text); };
    frame = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    groupButton = new wxButton(this, GroupButtonId, _(L"Grupa"));
    // The underscores stand in for a group name: 28 of them give the label a width when DoLayout
    // fits the panel, where an empty label would take almost none.
    groupName = new wxStaticText(this, wxID_ANY, wxString('_', 28));
    typeCaption = caption(_(L"     Typ"));
    typeList = new wxComboBox(this, TypeListId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1, types,
                              wxCB_READONLY | wxCB_DROPDOWN);
    intakeLabel = caption(_(L"    Nabór"));
    // Choosing an intake here starts no head count.
    intakeList = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1, noItems,
                                wxCB_READONLY | wxCB_DROPDOWN);
    // The window ids of this box, the group button, the type list and the book list are the base's
    // constants, because its event table binds handlers by id.
    candidateBox = new wxCheckBox(this, CandidateBoxId, _(L"Kandydat"));
    directionCaption = caption(_(L"Kierunek"));
    direction = new wxStaticText(this, wxID_ANY, wxString('_', 96));
    pathCaption = caption(_(L"Ścieżka"));
    pathText = new wxStaticText(this, wxID_ANY, wxString('_', 96));
    bookCaption = caption(_(L"Symbol księgi"));
    bookLabel = new wxStaticText(this, wxID_ANY, wxString('_', 38));
    plannedEndLabel = caption(_(L"Planowany termin zakończenia nauki"));
    plannedEnd = new wxXmlMaskedTextCtrl(this, wxID_ANY);
    numberCaption = caption(_(L"Numer "));
    bookList = new wxComboBox(this, BookListId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1, books,
                              wxCB_READONLY | wxCB_DROPDOWN);
    number = new wxTextCtrl(this, wxID_ANY);
    admissionCaption = caption(_(L"Data przyjęcia"));
    admissionDate = new wxMaskedTextCtrl(this, wxID_ANY);

    PaintGroupTexts(*this);
    typeList->SetMinSize(wxSize(100, -1));
    typeList->SetSelection(wxNOT_FOUND);
    intakeList->SetMinSize(wxSize(170, -1));
    intakeList->SetSelection(wxNOT_FOUND);
    bookList->SetMinSize(wxSize(60, -1));
    bookList->SetSelection(0);
    DoLayout();
    // This call comes last because the base expects its required controls to be set by then.
    // albumNumber and cardNumber stay null, which the base allows.
    InitControls();
}

void TPWychowanek::DoLayout()
{
    auto* boxSizer = new wxStaticBoxSizer(frame, wxHORIZONTAL);
    auto* column = new wxFlexGridSizer(2, 1, 0, 0);
    column->AddGrowableCol(0);
    // The header block gets the panel itself, which exposes the base's public controls, and the
    // four captions separately, since those are private to this class.
    column->Add(EnrolmentHeaderBlock(*this, typeCaption, directionCaption, pathCaption, bookCaption), 1,
                wxEXPAND);
    // One row of five cells: the number caption, the book list, the number, the admission caption
    // and the date. Another control here needs a higher column count as well.
    auto* row = new wxFlexGridSizer(1, 5, 0, 0);
    AddRowCaption(row, numberCaption);
    row->Add(bookList);
    row->Add(number);
    AddRowCaption(row, admissionCaption);
    row->Add(admissionDate);
    column->Add(row, 1, wxEXPAND);
    boxSizer->Add(column, 1, wxEXPAND);
    SetSizerAndFit(boxSizer);
}
} // namespace szk
