/*
 * Builds the panel that edits one practical-training item and turns it into command attributes.
 * LoadFromAnswer fills the controls from a query row, Validate checks them and GetAttributes
 * writes them out again. Part of the state has no control of its own: periodCode is the value
 * behind the period label, sheetPosition travels unseen from the answer to the attributes, and
 * changeCounter is kept as read for the caller. The period starts at 0, so a new item needs
 * SetCurrentPeriod, SetPeriod or the user's own choice before Validate can pass.
 */
#include "training/TPPraktykaDane.h"
#include "controls/SessionDatePicker.h"

#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "forms/TFOkresSzkolny.h"
#include "training/TrainingCodes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
constexpr int ChoosePeriodId = 1;
// Runs of 44 and 15 underscores, which give the labels a width while the panel is first fitted and
// there is no text yet.
const wxString kPeriodBlank(wxT('_'), 44);
const wxString kPrintDateBlank(wxT('_'), 15);

namespace SZK_LOCAL
{
wxStaticText* BoldLabel(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    wxFont font = label->GetFont();
    font.SetPointSize(8);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    label->SetFont(font);
    return label;
}

// Returns false in every case, so a check can show its message and fail in one return statement.
bool Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}
} // namespace SZK_LOCAL
} // namespace

TPPraktykaDane::TPPraktykaDane(wxWindow* parent, wxWindowID winid, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, winid, pos, size, wxTAB_TRAVERSAL)
{
    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Dane"));
    // The controls are children of the static box, not of the panel. Button events still climb to
    // the panel, where OnChoosePeriod is bound.
    wxWindow* box = dataBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    kindChoice = new wxComboBoxId(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                  nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    // The TYP code is stored as the entry's id, so GetAttributes can write it back without looking
    // at the translated text.
    for (long kind : {1L, 2L, 3L})
        kindChoice->AppendWithId(TrainingKindText(kind, KindPlace::DataPanel), kind);
    // Selects by code, not by position: code 1 is the entry at position 0.
    kindChoice->SelectId(1);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Typ zajęć")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(kindChoice);
    periodText = SZK_LOCAL::BoldLabel(box, kPeriodBlank);
    grid->Add(new wxButton(box, ChoosePeriodId, _("Okres szkolny")));
    grid->Add(periodText, 0, wxALIGN_CENTER_VERTICAL);
    semester = new wxMaskedTextCtrl(box, wxID_ANY, "##");
    grid->Add(new wxStaticText(box, wxID_ANY, _("Semestr nauki")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(semester);
    startPicker = new SessionDatePicker(box, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    endPicker = new SessionDatePicker(box, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    auto* dates = new wxBoxSizer(wxHORIZONTAL);
    dates->Add(startPicker);
    dates->Add(new wxStaticText(box, wxID_ANY, wxString(' ', 15) + _(L"Data zakończenia")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    dates->Add(endPicker);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Data rozpoczęcia")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(dates);
    hours = new wxMaskedTextCtrl(box, wxID_ANY, "####");
    grid->Add(new wxStaticText(box, wxID_ANY, _("Liczba godzin")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(hours);
    const wxString grades[] = {"1", "2", "3", "4", "5", "6", "X", "NK", ""};
    // The 9 is the length of grades including the empty last entry, which stands for no grade; it
    // must change together with the array.
    grade = new wxComboBox(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 9, grades,
                           wxCB_DROPDOWN | wxCB_READONLY);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Ocena końcowa")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(grade);
    dataBox->Add(grid, 1, wxEXPAND | wxALL, 5);

    printSection = new wxPanel(this);
    auto* printBox = new wxStaticBoxSizer(wxVERTICAL, printSection, _("Wydruk na arkuszu ocen"));
    wxWindow* pbox = printBox->GetStaticBox();
    auto* printGrid = new wxFlexGridSizer(2, 5, 5);
    printed = new wxCheckBox(pbox, wxID_ANY, wxEmptyString);
    printDate = new wxStaticText(pbox, wxID_ANY, kPrintDateBlank);
    printOperator = SZK_LOCAL::BoldLabel(pbox, kPeriodBlank);
    printGrid->Add(new wxStaticText(pbox, wxID_ANY, _("Wydrukowane")));
    printGrid->Add(printed);
    printGrid->Add(new wxStaticText(pbox, wxID_ANY, _("Data wydruku")));
    printGrid->Add(printDate);
    printGrid->Add(new wxStaticText(pbox, wxID_ANY, _(L"Wydrukował")));
    printGrid->Add(printOperator);
    printBox->Add(printGrid, 1, wxEXPAND | wxALL, 5);
    printSection->SetSizer(printBox);
    // Hidden before the panel is fitted, so the first size leaves no room for it; ShowPrintSection
    // fits the panel again.
    printSection->Hide();

    auto* main = new wxFlexGridSizer(1, 0, 0);
    main->AddGrowableCol(0);
    main->Add(dataBox, 1, wxEXPAND);
    main->Add(printSection, 1, wxEXPAND);
    SetSizerAndFit(main);

    Bind(wxEVT_BUTTON, &TPPraktykaDane::OnChoosePeriod, this, ChoosePeriodId);
}

void TPPraktykaDane::LoadFromAnswer(const TEngineQuery& query)
{
    // An empty or zero TYP keeps the kind selected so far, which is 1 on a fresh panel.
    if (const long kind = StrToLongOrZero(query.GetField("TYP")); kind != 0)
        kindChoice->SelectId(kind);
    SetPeriod(StrToLongOrZero(query.GetField("ID_OKRES")));
    for (auto [picker, field] : {std::pair{startPicker, "DATA_OD"}, std::pair{endPicker, "DATA_DO"}})
    {
        // A date that does not parse leaves the picker on its former day, because these pickers
        // are made without the style that allows an empty date. On a fresh panel that day is
        // today.
        const wxDateTime day = ParseDate(query.GetField(field));
        if (day.IsValid())
            picker->SetValue(day);
    }
    hours->SetValue(query.GetField("LICZBA_GODZIN"));
    semester->SetValue(query.GetField("SEMESTR"));
    // The box is read-only, so the display text has to be one of the strings listed in the
    // constructor.
    grade->SetValue(GradeDisplayText(query.GetField("OCENA")));
    if (StrToLongOrZero(query.GetField("ARKUSZ_WYDRUKOWANA")) == 0)
        printed->SetValue(false);
    else
    {
        printed->SetValue(true);
        printDate->SetLabel(query.GetField("ARKUSZ_DATA_WYDRUKU"));
        printOperator->SetLabel(PrintOperatorText(
            query.GetField("USER_NAME"), query.GetField("OPER_NAZWISKO"), query.GetField("OPER_IMIE")));
    }
    // Has no control; it is kept so that GetAttributes sends the item's place on the sheet back
    // unchanged.
    sheetPosition = int(StrToLongOrZero(query.GetField("ARKUSZ_POZYCJA")));
    changeCounter = query.GetField("ZMIANA_NR");
}

wxString TPPraktykaDane::GetGradeCode() const
{
    return GradeCode(grade->GetValue());
}

wxString TPPraktykaDane::GetAttributes() const
{
    // Kind 2, period 17 and sheet position 3 give TYP="2" ID_OKRES="17" and, at the end,
    // ARKUSZ_POZYCJA="3". The order of the arguments must follow the order of the placeholders.
    return wxString::Format("TYP=\"%ld\" ID_OKRES=\"%ld\" DATA_OD=\"%s\" DATA_DO=\"%s\" LICZBA_GODZIN=\"%s\" "
                            "SEMESTR=\"%s\" OCENA=\"%s\" ARKUSZ_POZYCJA=\"%d\"",
                            kindChoice->GetSelectedId(), periodCode, FormatDate(startPicker->GetValue()),
                            FormatDate(endPicker->GetValue()), hours->GetEnteredText(),
                            semester->GetEnteredText(), GetGradeCode(), sheetPosition);
}

bool TPPraktykaDane::Validate()
{
    if (periodCode == 0)
        return SZK_LOCAL::Refuse(this, _(L"Okres szkolny nie jest określony"));
    // The time of day is cut off first, so a start and an end on the same day compare as equal and
    // pass, whatever times the pickers carry.
    if (startPicker->GetValue().GetDateOnly() > endPicker->GetValue().GetDateOnly())
        return SZK_LOCAL::Refuse(this,
                                 _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
    // An empty field and "0" both read as 0 and are refused, while "12" passes.
    if (StrToLongOrZero(hours->GetEnteredText()) <= 0)
        return SZK_LOCAL::Refuse(this, _(L"Liczba godzin nie jest określona"));
    return true;
}

bool TPPraktykaDane::SetCurrentPeriod()
{
    TEngineQuery query;
    if (!query.Execute("<OKRES TYP_AKCJI=\"Z_DATY\"/>", true, false))
        return false;
    // The label takes the description from the answer instead of FormatSchoolPeriod. Label and
    // code change only after the query succeeded, so a failure leaves the old pair.
    periodText->SetLabel(query.GetField("OPIS"));
    periodCode = StrToLongOrZero(query.GetField("ID_OKRES"));
    return true;
}

// Sets code and label together; changing one alone would show a period other than the one
// GetAttributes sends.
void TPPraktykaDane::SetPeriod(long code)
{
    periodCode = code;
    periodText->SetLabel(FormatSchoolPeriod(code));
}

void TPPraktykaDane::OnChoosePeriod(wxCommandEvent&)
{
    TFOkresSzkolny dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        SetPeriod(dialog.GetPeriod());
}

void TPPraktykaDane::ShowPrintSection()
{
    printSection->Show();
    // The newly shown section raises the minimal size, so the panel is fitted before its children
    // are laid out.
    GetSizer()->Fit(this);
    Layout();
}
} // namespace szk
