#include "forms/TPStudent.h"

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
TPStudent::TPStudent(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPUczen(parent, id, pos, size)
{
    const wxString types[] = {_(L"Słuchacz"),
                              _(L"Uczeń"),
                              _(L"Kursant"),
                              _(L"Słuchacz KKZ"),
                              _(L"Słuchacz szkoły jednorocznej"),
                              _(L"Uczeń szkoły branżowej")};
    const wxString books[] = {"-",       "LO",      "LP",      "PSZ",        "TECH",
                              "ZSZ",     "PSZ-d",   "TECH-d",  "TECH(g,sp)", "LO(sp,g), ",
                              L"LP-d-ś", L"TZ-d-ś", "ZSZ-d-s", "GIM-d-s",    "GIM-z-s"};
    const wxString noItems[] = {wxString()};
    const auto caption = [this](const wxString& text) { return NewMeasuredCaption(this, text); };
    frame = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    groupButton = new wxButton(this, GroupButtonId, _(L"Grupa"));
    groupName = new wxStaticText(this, wxID_ANY, wxString('_', 28));
    typeCaption = caption(_(L"     Typ"));
    typeList = new wxComboBox(this, TypeListId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 6, types,
                              wxCB_READONLY | wxCB_DROPDOWN);
    intakeLabel = caption(_(L"    Nabór"));
    intakeList = new wxComboBox(this, IntakeListId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1,
                                noItems, wxCB_READONLY | wxCB_DROPDOWN);
    candidateBox = new wxCheckBox(this, CandidateBoxId, _(L"Kandydat"));
    directionCaption = caption(_(L"Kierunek"));
    direction = new wxStaticText(this, wxID_ANY, wxString('_', 96));
    pathCaption = caption(_(L"Ścieżka"));
    pathText = new wxStaticText(this, wxID_ANY, wxString('_', 96));
    bookCaption = caption(_(L"Księga uczniów"));
    bookLabel = new wxStaticText(this, wxID_ANY, wxString('_', 38));
    plannedEndLabel = caption(_(L"Planowany termin zakończenia nauki"));
    plannedEnd = new wxXmlMaskedTextCtrl(this, wxID_ANY);
    numberCaption = caption(_(L"Numer "));
    bookList = new wxComboBox(this, BookListId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 15, books,
                              wxCB_READONLY | wxCB_DROPDOWN);
    number = new wxTextCtrl(this, wxID_ANY);
    albumCaption = caption(_(L"Numer albumu"));
    albumNumber = new wxTextCtrl(this, wxID_ANY);
    cardCaption = caption(_(L"Numer legitymacji"));
    cardNumber = new wxTextCtrl(this, wxID_ANY);
    admissionCaption = caption(_(L"Data przyjęcia"));
    admissionDate = new wxMaskedTextCtrl(this, wxID_ANY);

    PaintGroupTexts(*this);
    typeList->SetMinSize(wxSize(170, -1));
    typeList->SetSelection(wxNOT_FOUND);
    intakeList->SetMinSize(wxSize(170, -1));
    intakeList->SetSelection(wxNOT_FOUND);
    bookList->SetMinSize(wxSize(60, -1));
    bookList->SetSelection(0);
    DoLayout();
    InitControls();
}

void TPStudent::DoLayout()
{
    auto* boxSizer = new wxStaticBoxSizer(frame, wxHORIZONTAL);
    auto* column = new wxFlexGridSizer(2, 1, 0, 0);
    column->AddGrowableCol(0);
    column->Add(EnrolmentHeaderBlock(*this, typeCaption, directionCaption, pathCaption, bookCaption), 1,
                wxEXPAND);
    auto* row = new wxFlexGridSizer(1, 11, 0, 0);
    AddRowCaption(row, numberCaption);
    row->Add(bookList);
    row->Add(number);
    AddRowCaption(row, albumCaption);
    row->Add(albumNumber);
    AddRowCaption(row, cardCaption);
    row->Add(cardNumber);
    AddRowCaption(row, admissionCaption);
    row->Add(admissionDate);
    column->Add(row, 1, wxEXPAND);
    boxSizer->Add(column, 1, wxEXPAND);
    SetSizerAndFit(boxSizer);
}
} // namespace szk
