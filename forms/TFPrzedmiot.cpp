/*
 * Edits one subject entry of a subject list: its hours, class type, grade types and flags. The
 * form is filled by LoadSubject from the engine or by LoadFromRow from a table row, and both mark
 * the entry as existing. OK either just closes in local-edit mode, leaving the values for
 * StoreFields, or sends the command from BuildSaveCommand. Control names double as record field
 * names, which ties loading and saving together. subjectId is the current choice and
 * loadedSubjectId the stored one; their difference tells the save that the subject was swapped.
 */
#include "forms/TFPrzedmiot.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "forms/ConflictReload.h"
#include "forms/SubjectPickerHook.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Needs at least one item, because the first text is the initial value. The position of an item
// decides its stored number, so items must not be reordered or inserted in the middle.
wxComboBox* MakeList(wxWindow* parent, std::initializer_list<const wchar_t*> items)
{
    wxArrayString texts;
    for (const wchar_t* item : items)
        texts.Add(wxGetTranslation(item));
    auto* list = new wxComboBox(parent, wxID_ANY, texts[0], wxDefaultPosition, wxDefaultSize, texts,
                                wxCB_READONLY | wxCB_DROPDOWN);
    list->SetSelection(0);
    return list;
}

// The name a subject table shows an oral-exam column under; empty for others.
wxString OralExamDisplayName(const wxString& field)
{
    if (field == wxT("EGZAMIN"))
        return wxT("EGZAMIN_USTNY");
    if (field == wxT("EGZAMIN_OCENA"))
        return wxT("EGZ_USTNY_OCENA");
    if (field == wxT("EGZAMIN_PROMOCJA"))
        return wxT("EGZ_USTNY_PROMOCJA");
    return wxString();
}

// Takes its text by value, so trimming does not touch the caller's string. " 12 " gives 12, while
// an empty text or "3a" gives 0.
long NumberOrZero(wxString text)
{
    long value = 0;
    return text.Trim(true).Trim(false).ToLong(&value) ? value : 0;
}
} // namespace SZK_LOCAL
} // namespace

// The order must match the ChoiceList indexes: loading and StoreFields pair ChoiceFields[i] with
// choices[i], while BuildSaveCommand names the attributes by hand.
const char* const TFPrzedmiot::ChoiceFields[ChoiceListCount] = {
    "TYP_ZAJEC", "TYP_OCENY", "ZAL_OCENA", "EGZAMIN_OCENA", "EGZ_PISEMNY_OCENA", "EGZ_LACZNA_OCENA"};

TFPrzedmiot::TFPrzedmiot(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Przedmiot lekcyjny"));
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* mainBox = new wxStaticBoxSizer(wxVERTICAL, this);
    wxWindow* box = mainBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    subjectButton = new wxButton(box, SubjectButtonId, _(L"Przedmiot"));
    grid->Add(subjectButton, 0, wxALL, 5);
    // The underscores stand in until a subject is shown and reserve width when the window is
    // fitted.
    subjectText = new wxStaticText(box, wxID_ANY, wxString(44, '_'));
    subjectText->SetForegroundColour(wxColour(204, 50, 50));
    grid->Add(subjectText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    auto* hoursLabel = new wxStaticText(box, wxID_ANY, _(L"Liczba godzin lekcyjnych"), wxDefaultPosition,
                                        wxDefaultSize, wxALIGN_RIGHT);
    hoursLabel->SetMinSize(wxSize(200, -1));
    grid->Add(hoursLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
    hoursField = new wxXmlMaskedTextCtrl(box, wxID_ANY, wxT("###"));
    // The name is the record field: LoadFromRow looks the value up by it, and BoundAttributes
    // writes the same field as LICZBA.
    hoursField->SetName(wxT("LICZBA"));
    grid->Add(hoursField, 0, wxALL, 5);

    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Typ zajęć")), 0,
              wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
    // Stored as 1 to 4 in this order, so "Opcjonalne" is 3.
    choices[ClassTypeList] =
        SZK_LOCAL::MakeList(box, {L"Obowiązkowe", L"Dodatkowe", L"Opcjonalne", L"Dla arkusza ocen"});
    grid->Add(choices[ClassTypeList], 0, wxALL, 5);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Typ oceny")), 0,
              wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
    choices[GradeTypeList] = SZK_LOCAL::MakeList(box, {L"Skala ocen", L"Zaliczenie", L"Brak oceny"});
    grid->Add(choices[GradeTypeList], 0, wxALL, 5);

    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Ocena wpływa na promocję")), 0,
              wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
    auto* promotionRow = new wxBoxSizer(wxHORIZONTAL);
    promotionRow->Add(AddCheckBox(box, wxT("OCENA_PROMOCJA")), 0, wxALIGN_CENTER_VERTICAL);
    promotionRow->Add(
        new wxStaticText(box, wxID_ANY, wxString(28, ' ') + _(L"Do analizy egzaminów zawodowych")), 0,
        wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    promotionRow->Add(AddCheckBox(box, wxT("ANALIZA_EGZ_ZAWOD")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(promotionRow, 0, wxALL, 5);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Ewidencja frekwencji")), 0,
              wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
    grid->Add(AddCheckBox(box, wxT("FREKWENCJA")), 0, wxALL, 5);
    mainBox->Add(grid, 0, wxALL, 5);
    top->Add(mainBox, 0, wxALL | wxEXPAND, 5);

    auto* partsBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane przedmiotu"));
    wxWindow* parts = partsBox->GetStaticBox();
    auto* partsGrid = new wxFlexGridSizer(4, 0, 0);
    // Fills the corner cell, so the three headings stand over the control columns and not over the
    // captions.
    partsGrid->Add(1, 1);
    for (const wchar_t* heading : {L"Czy jest ocena", L"Czy ocena wpływa na promocję", L"Typ oceny"})
        partsGrid->Add(new wxStaticText(parts, wxID_ANY, wxGetTranslation(heading)), 0, wxALL, 5);
    // Each row ties a caption to its two flag fields and its grade list. A new part needs its own
    // ChoiceList index and a matching ChoiceFields entry.
    const struct
    {
        const wchar_t* caption;
        const wchar_t* exists;
        const wchar_t* promotion;
        ChoiceList list;
    } rows[] = {
        {L"Praca zaliczeniowa", L"ZALICZENIE", L"ZAL_PROMOCJA", CreditGradeList},
        {L"Egzamin ustny", L"EGZAMIN", L"EGZAMIN_PROMOCJA", OralExamGradeList},
        {L"Egzamin pisemny / zadanie praktyczne", L"EGZAMIN_PISEMNY", L"EGZ_PISEMNY_PROMOCJA",
         WrittenExamGradeList},
        {L"Egzamin - ocena łączna", L"EGZAMIN_LACZNA", L"EGZ_LACZNA_PROMOCJA", CombinedExamGradeList},
    };
    for (const auto& row : rows)
    {
        partsGrid->Add(new wxStaticText(parts, wxID_ANY, wxGetTranslation(row.caption)), 0,
                       wxALL | wxALIGN_CENTER_VERTICAL, 5);
        partsGrid->Add(AddCheckBox(parts, row.exists), 0, wxALL | wxALIGN_CENTER, 5);
        partsGrid->Add(AddCheckBox(parts, row.promotion), 0, wxALL | wxALIGN_CENTER, 5);
        choices[row.list] = SZK_LOCAL::MakeList(parts, {L"Skala ocen", L"Zaliczenie"});
        partsGrid->Add(choices[row.list], 0, wxALL, 5);
    }
    partsBox->Add(partsGrid, 0, wxALL, 5);
    top->Add(partsBox, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    // Without the right a new entry gets no subject; a stored one keeps its own.
    subjectButton->Enable(OperatorMayUse(kRightSubjectOutsideCurriculum) && SubjectPickerHook().IsSet());
    subjectButton->Bind(wxEVT_BUTTON, &TFPrzedmiot::OnChooseSubject, this);
    Bind(wxEVT_BUTTON, &TFPrzedmiot::OnOk, this, wxID_OK);
}

// Registers the box under its field name. Only boxes made here are found by GetCheckBox, filled by
// LoadFromRow and written by BoundAttributes, whose attributes follow the order of creation.
wxXmlCheckBox* TFPrzedmiot::AddCheckBox(wxWindow* parent, const wxString& field)
{
    auto* check = new wxXmlCheckBox(parent, wxID_ANY, wxEmptyString);
    check->SetName(field);
    checkBoxes.push_back(check);
    return check;
}

// Gives null for a field that has no check box.
wxXmlCheckBox* TFPrzedmiot::GetCheckBox(const wxString& field) const
{
    for (wxXmlCheckBox* check : checkBoxes)
        if (check->GetName() == field)
            return check;
    return nullptr;
}

// Stored values count from 1 and list rows from 0: in a four-item list 3 selects row 2, while 0 or
// 5 clears the selection.
void TFPrzedmiot::SelectValue(wxComboBox* list, long value)
{
    list->SetSelection(value >= 1 && value <= long(list->GetCount()) ? int(value - 1) : wxNOT_FOUND);
}

void TFPrzedmiot::SelectStored(int index, long value)
{
    // A grade type never set is the scale, as the engine stores a row that
    // leaves it out: the list shows what Ok stores.
    wxComboBox* list = choices[index];
    // The class type is exempt, so an unknown one shows as no selection. For a two-item grade list
    // a stored 0 or 3 becomes 1.
    if (index != ClassTypeList && (value < 1 || value > long(list->GetCount())))
        value = 1;
    SelectValue(list, value);
}

// The inverse of SelectValue: row 2 gives 3, and no selection gives 0.
int TFPrzedmiot::SelectedValue(const wxComboBox* list)
{
    const int index = list->GetSelection();
    return index == wxNOT_FOUND ? 0 : index + 1;
}

void TFPrzedmiot::ShowSubjectText(const wxString& text)
{
    // SetLabelText shows an ampersand in a subject name as it is instead of taking it as a
    // mnemonic mark; StoreFields reads the name back with GetLabelText.
    subjectText->SetLabelText(text);
    // The new text may differ in width, so the sizers are run again.
    Layout();
}

// Reads a stored entry from the engine, also as the reload step of OnOk. It returns false only
// when the entry itself cannot be read; a failed category query merely leaves the subject text as
// it was.
bool TFPrzedmiot::LoadSubject(long list, long subject)
{
    listId = list;
    subjectId = subject;
    TEngineQuery query;
    if (!query.Execute(FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"PRZEDMIOT_DANE\" ID_PRZEDM_LISTA=\"%ld\" "
                                     L"ID_PRZEDMIOT=\"%ld\"/>",
                                     list, subject),
                       true, false))
        return false;
    for (int i = 0; i < ChoiceListCount; ++i)
        SelectStored(i, SZK_LOCAL::NumberOrZero(query.GetField(ChoiceFields[i])));
    LoadFormFromAnswer(this, query);
    // Sent back with the save, so the engine can compare it with its own counter and refuse a
    // stale edit.
    changeCounter = query.GetField("ZMIANA_NR");
    TEngineQuery category;
    if (category.Execute(FormatCommand(L"<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", subject), true, false))
        ShowSubjectText(category.GetField("SCIEZKA"));
    // Marks this subject as the stored one, so a later pick shows up as a change against it.
    loadedSubjectId = subject;
    existingEntry = true;
    return true;
}

// Fills the form from a table row without asking the engine. Unlike LoadSubject it leaves
// changeCounter alone.
void TFPrzedmiot::LoadFromRow(TEngineRecordset& row)
{
    // A field the row lacks counts as empty; tables may show the oral-exam
    // columns under their display names.
    auto field = [&row](const wxString& name)
    {
        if (row.GetColumnIndex(name) > 0)
            return row.GetField(name);
        // For example, a table without EGZAMIN_OCENA is searched for EGZ_USTNY_OCENA before the
        // field counts as empty.
        const wxString shown = SZK_LOCAL::OralExamDisplayName(name);
        return !shown.empty() && row.GetColumnIndex(shown) > 0 ? row.GetField(shown) : wxString();
    };
    listId = SZK_LOCAL::NumberOrZero(field("ID_PRZEDM_LISTA"));
    subjectId = SZK_LOCAL::NumberOrZero(field("ID_PRZEDMIOT"));
    for (int i = 0; i < ChoiceListCount; ++i)
        SelectStored(i, SZK_LOCAL::NumberOrZero(field(ChoiceFields[i])));
    hoursField->SetValue(field(hoursField->GetName()));
    for (wxXmlCheckBox* check : checkBoxes)
        check->SetValue(SZK_LOCAL::NumberOrZero(field(check->GetName())) != 0);
    ShowSubjectText(field("NAZWA"));
    loadedSubjectId = subjectId;
    existingEntry = true;
}

// Writes the form into a field map, using the field names LoadFromRow reads. The subject and the
// choice lists are written here by hand; the remaining fields are left to FormToRecord.
void TFPrzedmiot::StoreFields(TFieldMap& fields) const
{
    fields["ID_PRZEDMIOT"] = wxString::Format(L"%ld", subjectId);
    fields["NAZWA"] = subjectText->GetLabelText();
    for (int i = 0; i < ChoiceListCount; ++i)
        fields[ChoiceFields[i]] = wxString::Format(L"%d", SelectedValue(choices[i]));
    FormToRecord(const_cast<TFPrzedmiot*>(this), fields);
}

// Builds the attributes for the hours and the flags. Each flag brings its own leading space, as in
// LICZBA="30" OCENA_PROMOCJA="1", and an unticked one is written as 0, not left out.
wxString TFPrzedmiot::BoundAttributes() const
{
    wxString attributes = FormatCommand(L"LICZBA=\"%s\"", hoursField->GetEnteredText());
    for (const wxXmlCheckBox* check : checkBoxes)
        attributes += FormatCommand(L" %s=\"%s\"", check->GetName(), check->GetValue() ? L"1" : L"0");
    return attributes;
}

// Wraps one entry in the save command of its list; existingEntry decides between the editing
// element and the adding one. If stored subject 7 was swapped for 9, the entry carries
// ID_PRZEDMIOT="9" and ID_PRZEDMIOT_POPRZ="7", so the engine can tell which row is meant. With the
// subject unchanged, or for a new entry, the second attribute is absent.
wxString TFPrzedmiot::BuildSaveCommand() const
{
    const wxString entry = FormatCommand(
        wxString(existingEntry ? L"<PRZEDMIOT_EDYTUJ" : L"<PRZEDMIOT") +
            L" ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"%d\" TYP_OCENY=\"%d\" ZAL_OCENA=\"%d\" EGZAMIN_OCENA=\"%d\" "
            L"EGZ_PISEMNY_OCENA=\"%d\" EGZ_LACZNA_OCENA=\"%d\" %s/>",
        subjectId, SelectedValue(choices[ClassTypeList]), SelectedValue(choices[GradeTypeList]),
        SelectedValue(choices[CreditGradeList]), SelectedValue(choices[OralExamGradeList]),
        SelectedValue(choices[WrittenExamGradeList]), SelectedValue(choices[CombinedExamGradeList]),
        XmlFragment{existingEntry && loadedSubjectId != subjectId
                        ? BoundAttributes() + FormatCommand(L" ID_PRZEDMIOT_POPRZ=\"%ld\"", loadedSubjectId)
                        : BoundAttributes()});
    // Without a known counter the whole attribute is dropped instead of being sent empty.
    const wxString counter =
        changeCounter.empty() ? wxString() : FormatCommand(L" ZMIANA_NR=\"%s\"", changeCounter);
    // The counter and the entry are already markup, so they go in as XmlFragment and not as plain
    // values.
    return FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\"%s>%s</PRZEDM_LISTA>",
                         listId, XmlFragment{counter}, XmlFragment{entry});
}

// Only subjectId changes here. loadedSubjectId keeps the stored subject, which is how
// BuildSaveCommand notices the swap.
void TFPrzedmiot::OnChooseSubject(wxCommandEvent&)
{
    if (!SubjectPickerHook().IsSet())
        return;
    const long chosen = SubjectPickerHook()(this);
    // Zero means nothing was picked, and the current subject stays.
    if (chosen == 0)
        return;
    subjectId = chosen;
    TEngineQuery category;
    if (category.Execute(FormatCommand(L"<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", subjectId), true, false))
        ShowSubjectText(category.GetField("NAZWA"));
}

void TFPrzedmiot::OnOk(wxCommandEvent&)
{
    if (subjectId == 0)
    {
        wxMessageBox(_(L"Przedmiot nie został wybrany"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // In local-edit mode nothing is sent; the dialog just closes with OK and its controls still
    // hold the values.
    if (!localEdit)
    {
        // Refused as stale: the list's counter and the row are read again.
        const auto reload = [this]
        {
            TEngineQuery header;
            if (!header.Execute(
                    FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", listId),
                    true, false))
                return false;
            changeCounter = header.GetField("ZMIANA_NR");
            // A new entry needs only the fresh counter and keeps what was typed. An existing one
            // is loaded again by its stored subject, so the stored values replace the edits,
            // including a newly picked subject.
            return !existingEntry || LoadSubject(listId, loadedSubjectId);
        };
        // A save that does not go through keeps the dialog open, so the operator can check the
        // form and press OK again.
        if (!SaveEditOrOfferReload(this, BuildSaveCommand(), nullptr, reload))
            return;
    }
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
