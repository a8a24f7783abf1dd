/*
 * Edits one input field of a report template in a modal dialog. StartNew or Load binds the dialog
 * to the caller's template and picks the row, and has to run before Validate or Store, which work
 * through that pointer. The chosen type steers the rest: ApplyType enables the options or the mask
 * to suit it, and Store saves only what the type uses. "Ok" goes through Store, which calls
 * Validate first and changes the template only when that succeeds. TestFormula is a separate path
 * that sends the default's formula to the engine and leaves the template alone.
 */
#include "cutdata/TFTabWzorzecPole.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "core/XmlTextHelpers.h"
#include "cutdata/TTabWzorzec.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The order is tied to the type constants: Type() returns the position plus one and Load subtracts
// one again, so a name may not be moved or inserted without changing the constants.
const wchar_t* const kTypeNames[] = {L"Tekst", L"Wybór", L"Liczba całkowita", L"Liczba rzeczywista"};

// Caption and formula share an entry, so the position chosen in examplesChoice finds the formula
// directly. The formulas carry the "#:" prefix that TestFormula demands.
const struct
{
    const wchar_t* caption;
    const char* formula;
} kExamples[] = {
    {L"Bieżący dzień", "#:_DATE"},
    {L"Poprzedni dzień", "#:StampToDateStr(StrToStamp(_DATE)-1)"},
    {L"Bieżący czas", "#:_NOW"},
    {L"Pierwszy dzień bieżącego miesiąca", "#:Copy(_DATE,1,8)||\"01\""},
    {L"Ostatni dzień bieżącego miesiąca", "#:Copy(_DATE,1,8)||LastDay(StrToStamp(_DATE))"},
    {L"Pierwszy dzień poprzedniego miesiąca",
     "#:StampToDateStr(StrToStamp(Year(_DATE)||\"/\"||(month(_DATE)-1)||\"/1\"))"},
    {L"Ostatni dzień poprzedniego miesiąca",
     "#:StampToDateStr(StrToStamp(Year(_DATE)||\"/\"||month(_DATE)||\"/0\"))"},
    {L"Bieżący czas minus 1 godzina", "#:StampToStr(StrToStamp(_NOW)-StrToStamp(\"01:00:00\"))"},
    {L"Godzina 7:00 w bieżącym dniu", "#:_DATE||\" 07:00:00\""},
};
} // namespace SZK_LOCAL
} // namespace

TFTabWzorzecPole::TFTabWzorzecPole(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Pole wejściowe"))
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto add = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control);
    };
    nameCtrl =
        new wxMaskedTextCtrl(this, wxID_ANY, ">>>>>>>>>>", wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    nameCtrl->SetToolTip(_(L"Nazwa pola odpowiadająca tagowi we wzorcu"));
    add(_(L"Nazwa pola"), nameCtrl);
    descriptionCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    descriptionCtrl->SetToolTip(_(L"Opis wyświetlany na formatce do wprowadzania pól wejściowych"));
    add(_(L"Opis pola"), descriptionCtrl);
    typeChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    for (const wchar_t* n : SZK_LOCAL::kTypeNames)
        typeChoice->Append(_(n));
    typeChoice->SetSelection(0);
    add(_(L"Typ pola"), typeChoice);
    optionsCtrl =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 100), wxTE_MULTILINE);
    add(_(L"Opcje"), optionsCtrl);
    auto* maskRow = new wxBoxSizer(wxHORIZONTAL);
    maskCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    maskKinds = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    maskKinds->Append(_("Data"));
    maskKinds->Append(_("Czas"));
    maskRow->Add(maskCtrl);
    maskRow->Add(maskKinds, 0, wxLEFT, 5);
    // Added to the grid directly, because the add helper takes a single window and this cell holds
    // a sizer with two controls.
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Maska pola")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(maskRow);
    auto* requiredRow = new wxBoxSizer(wxHORIZONTAL);
    requiredCheck = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    requiredRow->Add(requiredCheck);
    requiredRow->AddSpacer(380);
    requiredRow->Add(new wxStaticText(this, wxID_ANY, _(L"Przykłady dla wartości domyślnej")));
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Wymagane")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(requiredRow);
    auto* defaultRow = new wxBoxSizer(wxHORIZONTAL);
    defaultCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1));
    examplesChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    for (const auto& e : SZK_LOCAL::kExamples)
        examplesChoice->Append(_(e.caption));
    auto* test = new wxButton(this, wxID_ANY, _(L"Test formuły"));
    defaultRow->Add(defaultCtrl);
    defaultRow->Add(examplesChoice, 0, wxLEFT, 5);
    defaultRow->Add(test, 0, wxLEFT, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Wartość domyślna")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(defaultRow);
    widthCtrl =
        new wxMaskedTextCtrl(this, wxID_ANY, "####", wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    add(_(L"Szerokość pola"), widthCtrl);
    lengthCtrl =
        new wxMaskedTextCtrl(this, wxID_ANY, "###", wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    add(_(L"Maksymalna ilość znaków"), lengthCtrl);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    SetSearchAccelerator(this);

    typeChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ApplyType(); });
    // The position decides the mask: 0 gives the date alone, the other entry the date with the
    // time. The former mask text is replaced.
    maskKinds->Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&)
        { maskCtrl->ChangeValue(maskKinds->GetSelection() == 0 ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss"); });
    examplesChoice->Bind(wxEVT_CHOICE,
                         [this](wxCommandEvent&)
                         {
                             const int i = examplesChoice->GetSelection();
                             if (i != wxNOT_FOUND)
                                 defaultCtrl->ChangeValue(
                                     wxString::FromUTF8(SZK_LOCAL::kExamples[i].formula));
                         });
    test->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TestFormula(); });
    nameCtrl->Bind(wxEVT_TEXT,
                   [this](wxCommandEvent& e)
                   {
                       // Lets the control's further handlers see the text event as well.
                       e.Skip();
                       wxString v = nameCtrl->GetValue();
                       // Trim cuts trailing blanks from v before the test, so blanks at the end
                       // alone cause no rewrite. "AB C" becomes "ABC", while "AB  " is left as it
                       // is. ChangeValue raises no new text event, so the handler does not call
                       // itself again.
                       if (v.Trim(true).Contains(" "))
                       {
                           v.Replace(" ", "");
                           nameCtrl->ChangeValue(v);
                       }
                   });
    // Replaces wxDialog's own handling of wxID_OK, since the event is not skipped. A refused Store
    // therefore keeps the dialog open with the user's input in place.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Store())
                EndModal(wxID_OK);
        },
        wxID_OK);
    // Brings the options and mask boxes in line with the first type, which was selected without
    // raising an event.
    ApplyType();
    Centre();
}

// No selection is -1 and counts as the first type: max gives 0 and the result is 1. "Wybór", at
// position 1, gives 2.
int TFTabWzorzecPole::Type() const
{
    return std::max(0, typeChoice->GetSelection()) + 1;
}

// Choice and amount lose their mask and a whole number gets a fixed one, whatever was typed
// before; for text the mask stays as it stands. The options text is only disabled, not erased, so
// it is still there when the user switches back to a choice.
void TFTabWzorzecPole::ApplyType()
{
    const int type = Type();
    optionsCtrl->Enable(type == kFieldChoice);
    maskCtrl->Enable(type == kFieldText);
    if (type == kFieldChoice || type == kFieldAmount)
        maskCtrl->ChangeValue(wxEmptyString);
    else if (type == kFieldInteger)
        maskCtrl->ChangeValue("######");
}

// A row of -1 makes Store append a field. Only a pointer to the template is kept, so the template
// must stay alive while the dialog is used.
void TFTabWzorzecPole::StartNew(TTabWzorzec& templateData)
{
    data = &templateData;
    row = -1;
    nameCtrl->SetFocus();
}

bool TFTabWzorzecPole::Load(TTabWzorzec& templateData, int index)
{
    data = &templateData;
    row = index;
    // at() throws std::out_of_range for an index outside the fields, so the caller has to pass an
    // existing one.
    const TTemplateField& f = data->fields.at(size_t(index));
    nameCtrl->SetValue(f.name);
    descriptionCtrl->ChangeValue(f.opis);
    // A stored type outside the known range is shown as text instead of giving the choice an
    // invalid position.
    typeChoice->SetSelection(f.type >= kFieldText && f.type <= kFieldAmount ? f.type - 1 : 0);
    maskCtrl->ChangeValue(f.mask);
    requiredCheck->SetValue(f.required);
    defaultCtrl->ChangeValue(f.defaultValue);
    widthCtrl->SetValue(f.width ? wxString::Format("%ld", f.width) : wxString());
    lengthCtrl->SetValue(f.maxChars ? wxString::Format("%ld", f.maxChars) : wxString());
    wxString options;
    for (const wxString& o : f.options)
        options += o + "\n";
    optionsCtrl->ChangeValue(options);
    // Runs after the stored mask is shown and may replace it: a whole number ends up with
    // "######", choice and amount with none.
    ApplyType();
    maskCtrl->ChangeValue(f.type == kFieldText ? f.mask : maskCtrl->GetValue());
    // A field a filter row compares with keeps its name and type.
    const bool used = data->FilterUses(f.name);
    // Filter rows refer to an input field by its name, so a rename here would leave such a row
    // without its field. The focus then goes to the description, as a disabled control cannot take
    // it.
    nameCtrl->Enable(!used);
    typeChoice->Enable(!used);
    (used ? static_cast<wxWindow*>(descriptionCtrl) : nameCtrl)->SetFocus();
    return true;
}

// wxTOKEN_STRTOK treats a run of delimiters as one, so "A\r\n\r\nB\n" yields A and B. Lines are
// not trimmed: one made of blanks still counts as an option.
wxArrayString TFTabWzorzecPole::OptionLines() const
{
    // Empty lines are no options.
    return wxStringTokenize(optionsCtrl->GetValue(), "\r\n", wxTOKEN_STRTOK);
}

// The result is false on each call, so a check can show its message and fail in one return
// statement. A null focus leaves the focus where it is.
bool TFTabWzorzecPole::Refuse(wxWindow* focus, const wxString& message)
{
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

bool TFTabWzorzecPole::Validate()
{
    const wxString name = nameCtrl->GetEnteredText();
    const wxString description = descriptionCtrl->GetValue();
    if (name.empty())
        return Refuse(nameCtrl, _(L"Podaj nazwę pola wejściowego"));
    if (description.empty())
        return Refuse(descriptionCtrl, _(L"Podaj opis pola wejściowego"));
    // Names and descriptions must be unique within the template. The edited row is passed over so
    // that it may keep its own.
    for (size_t i = 0; i < data->fields.size(); ++i)
    {
        if (int(i) == row)
            continue;
        if (data->fields[i].name == name)
            return Refuse(nameCtrl, _(L"Istnieje już pole o nazwie: ") + name);
        if (data->fields[i].opis == description)
            return Refuse(descriptionCtrl, _(L"Istnieje już pole o opisie: ") + description);
    }
    const wxArrayString options = OptionLines();
    if (Type() == kFieldChoice && options.empty())
        return Refuse(optionsCtrl, _(L"Podaj opcje wyboru"));
    // The comparison is exact and case-sensitive: with the option "Tak", the default "tak" is
    // refused. A "#:" formula is refused too unless the same text is one of the options.
    if (Type() == kFieldChoice && !defaultCtrl->GetValue().empty() &&
        options.Index(defaultCtrl->GetValue()) == wxNOT_FOUND)
        return Refuse(defaultCtrl,
                      _(L"Popraw wartość domyślną. Dla wyboru wartość domyślna musi być jedną z opcji."));
    return true;
}

bool TFTabWzorzecPole::Store()
{
    if (!Validate())
        return false;
    // After the append row points at the new field, so another Store updates it instead of adding
    // a second one. poz counts from 1: the first field gets index 0 and poz 1.
    if (row < 0)
    {
        data->fields.emplace_back();
        row = int(data->fields.size()) - 1;
        data->fields.back().poz = long(data->fields.size());
    }
    // Taken only after the append, because growing the vector may move its elements and leave an
    // earlier reference dangling.
    TTemplateField& f = data->fields[size_t(row)];
    f.name = nameCtrl->GetEnteredText();
    f.opis = descriptionCtrl->GetValue();
    f.type = Type();
    f.mask = f.type == kFieldAmount ? wxString() : maskCtrl->GetValue();
    f.required = requiredCheck->GetValue();
    f.defaultValue = defaultCtrl->GetValue();
    f.width = StrToLongOrZero(widthCtrl->GetEnteredText());
    f.maxChars = StrToLongOrZero(lengthCtrl->GetEnteredText());
    // Options left over in the disabled box from an earlier choice type are dropped here.
    f.options = f.type == kFieldChoice ? OptionLines() : wxArrayString();
    return true;
}

wxString TFTabWzorzecPole::TestFormula()
{
    const wxString value = defaultCtrl->GetValue();
    if (value.empty())
    {
        Refuse(nullptr, _(L"Podaj wartość formuły"));
        return wxString();
    }
    if (!value.StartsWith("#:"))
    {
        Refuse(nullptr, _(L"Formuła musi zaczynać się od znaków \"#:\""));
        return wxString();
    }
    TEngineQuery query;
    // Mid(2) cuts the "#:" prefix, so "#:_DATE" is sent as _DATE. Inside CDATA the characters <
    // and & of a formula need no escaping; only "]]>" would end the section early, hence
    // EscapeCdataEnd.
    if (!query.Execute("<SKRYPT><TRESC><![CDATA[" + EscapeCdataEnd(value.Mid(2)) + "]]></TRESC></SKRYPT>"))
        return wxString();
    const wxString result = query.GetText();
    if (!result.empty())
        wxMessageBox(result, _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return result;
}

// Matching is case-sensitive and keeps the order of the characters: "##-##a" becomes "####". The
// control is written only when something was dropped.
void TFTabWzorzecPole::FilterMaskText()
{
    const wxString allowed = "#&,./:<>?A";
    wxString kept;
    for (const wxUniChar c : maskCtrl->GetValue())
        if (allowed.Find(c) != wxNOT_FOUND)
            kept += c;
    if (kept != maskCtrl->GetValue())
        maskCtrl->ChangeValue(kept);
}
} // namespace szk
