/*
 * Creates the controls of the enrolment panel and lays them out inside one static box. The
 * captions belong to this class, while the input controls and value labels are kept in pointers of
 * the base, whose code loads, checks and saves them. The constructor therefore has a fixed order:
 * create the controls, build the sizers in DoLayout, then call InitControls, which fills the
 * lists, sets the masks and fits the window.
 */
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
    // The base finds the kind of a person by comparing the chosen text with its own table, so
    // "Kursant" gives 9. A text that table does not hold would give kind 0.
    const wxString types[] = {_(L"Słuchacz"),
                              _(L"Uczeń"),
                              _(L"Kursant"),
                              _(L"Słuchacz KKZ"),
                              _(L"Słuchacz szkoły jednorocznej"),
                              _(L"Uczeń szkoły branżowej")};
    const wxString books[] = {"-",       "LO",      "LP",      "PSZ",        "TECH",
                              "ZSZ",     "PSZ-d",   "TECH-d",  "TECH(g,sp)", "LO(sp,g), ",
                              L"LP-d-ś", L"TZ-d-ś", "ZSZ-d-s", "GIM-d-s",    "GIM-z-s"};
    // A single empty item stands in until ConfigureControls fills the list with the active
    // recruitment periods.
    const wxString noItems[] = {wxString()};
    const auto caption = [this](const wxString& text) { return NewMeasuredCaption(this, text); };
    // The controls of a kind are made at the size measured once a session.
    const auto combo = [this](const char* kind, wxWindowID id, int count, const wxString* items, int width)
    {
        // The factory captures the parameters by reference, so it must run before this lambda
        // returns; it does, since the finished control is the result. Height -1 leaves the height
        // to the control.
        return MakeAtMeasuredSize<wxComboBox>(
            this, kind,
            [&](const wxSize& known)
            {
                return new wxComboBox(this, id, wxEmptyString, wxDefaultPosition, known, count, items,
                                      wxCB_READONLY | wxCB_DROPDOWN);
            },
            wxSize(width, -1));
    };
    const auto text = [this](const char* kind)
    {
        return MakeAtMeasuredSize<wxTextCtrl>(
            this, kind,
            [this](const wxSize& known)
            { return new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, known); });
    };
    // The box is a sibling of the controls it surrounds, so wxWidgets needs it created before them
    // to keep it behind them.
    frame = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    // The base binds its handlers by window id on the panel itself. A control made with another id
    // would show up but its events would not reach OnGroupButton or the other handlers.
    groupButton = MakeAtMeasuredSize<wxButton>(
        this, "enrolment group button",
        [this](const wxSize& known)
        { return new wxButton(this, GroupButtonId, _(L"Grupa"), wxDefaultPosition, known); });
    // The underscores give the label a width before any group is known; the base replaces them
    // when a group is loaded or chosen.
    groupName = NewMeasuredLabel(this, wxString('_', 28));
    typeCaption = caption(_(L"     Typ"));
    typeList = combo("enrolment type list", TypeListId, 6, types, 170);
    intakeLabel = caption(_(L"    Nabór"));
    intakeList = combo("enrolment intake list", IntakeListId, 1, noItems, 170);
    candidateBox = MakeAtMeasuredSize<wxCheckBox>(
        this, "enrolment candidate box",
        [this](const wxSize& known)
        { return new wxCheckBox(this, CandidateBoxId, _(L"Kandydat"), wxDefaultPosition, known); });
    directionCaption = caption(_(L"Kierunek"));
    direction = NewMeasuredLabel(this, wxString('_', 96));
    pathCaption = caption(_(L"Ścieżka"));
    pathText = NewMeasuredLabel(this, wxString('_', 96));
    bookCaption = caption(_(L"Księga uczniów"));
    bookLabel = NewMeasuredLabel(this, wxString('_', 38));
    // Caption and field are created here but hidden by ConfigureControls, and they appear once
    // EnablePlannedEnd is called.
    plannedEndLabel = caption(_(L"Planowany termin zakończenia nauki"));
    plannedEnd = MakeAtMeasuredSize<wxXmlMaskedTextCtrl>(this, "enrolment planned end",
                                                         [this](const wxSize& known) {
                                                             return new wxXmlMaskedTextCtrl(
                                                                 this, wxID_ANY, wxEmptyString, wxEmptyString,
                                                                 wxDefaultPosition, known);
                                                         });
    numberCaption = caption(_(L"Numer "));
    bookList = combo("enrolment book list", BookListId, 15, books, 60);
    number = text("enrolment number");
    albumCaption = caption(_(L"Numer albumu"));
    albumNumber = text("enrolment album number");
    cardCaption = caption(_(L"Numer legitymacji"));
    cardNumber = text("enrolment card number");
    admissionCaption = caption(_(L"Data przyjęcia"));
    // Created without a mask; ConfigureControls sets the session's date format.
    admissionDate = MakeAtMeasuredSize<wxMaskedTextCtrl>(this, "enrolment admission date",
                                                         [this](const wxSize& known) {
                                                             return new wxMaskedTextCtrl(
                                                                 this, wxID_ANY, wxEmptyString, wxEmptyString,
                                                                 wxDefaultPosition, known);
                                                         });

    PaintGroupTexts(*this);
    // Cleared only for the moment: ConfigureControls then selects the first type, or for a new
    // person the type the school takes, and the current recruitment period if it is listed.
    typeList->SetSelection(wxNOT_FOUND);
    intakeList->SetSelection(wxNOT_FOUND);
    bookList->SetSelection(0);
    // The layout has to come first, because InitControls adjusts the window through GetSizer and
    // would skip that step without a sizer.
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
    // One line for the register number, album number, card number and admission date. A book list
    // hidden by the automatic register option takes up no room here.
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
