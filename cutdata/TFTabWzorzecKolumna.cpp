/*
 * Edits one column of a report template in a modal dialog: either a field picked from the field
 * dictionary or a value computed by a formula. StartNew or Load must come before Store, because
 * they set the pointer to the caller's template that Store writes through. SetKind switches the
 * visible controls between the two kinds. Store runs its checks first and touches the template's
 * columns only after they pass, so a refused entry leaves the columns as they were.
 */
#include "cutdata/TFTabWzorzecKolumna.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/Dictionaries.h"
#include "cutdata/TTabWzorzec.h"
#include "cutdata/TWzorzecData.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Result types of a formula: the input-field types without the choice.
const long kResultTypes[] = {kFieldText, kFieldInteger, kFieldAmount};
// Runs parallel to kResultTypes: the position in the choice indexes both arrays, so an entry added
// to one needs its partner at the same place in the other.
const wchar_t* const kResultNames[] = {L"Tekst", L"Liczba całkowita", L"Liczba rzeczywista"};
} // namespace SZK_LOCAL
} // namespace

TFTabWzorzecKolumna::TFTabWzorzecKolumna(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Kolumna raportu"))
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    // The number passed with each label matters: SetKind shows and hides by it, 1 being the
    // database field and 2 to 5 the computed rows.
    auto add = [&](int i, const wxString& label, wxWindow* control)
    {
        labels[i] = new wxStaticText(this, wxID_ANY, label);
        grid->Add(labels[i], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control);
    };
    kindChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    kindChoice->Append(_(L"Pole bazy danych"));
    kindChoice->Append(_(L"Pole wyliczane"));
    kindChoice->SetSelection(0);
    add(0, _(L"Typ pola"), kindChoice);
    fieldChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    // Entries keep the order of Fields(), since Load and Store use the selected position directly
    // as an index into it.
    for (const TabField& f : FieldDictionary().Fields())
        fieldChoice->Append(f.opis);
    add(1, _(L"Nazwa pola bazy danych"), fieldChoice);
    nameCtrl =
        new wxMaskedTextCtrl(this, wxID_ANY, ">>>>>>>>>>", wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    nameCtrl->SetToolTip(_(L"Nazwa pola odpowiadająca tagowi we wzorcu"));
    add(2, _(L"Nazwa pola wyliczanego"), nameCtrl);
    descriptionCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    add(3, _(L"Opis pola"), descriptionCtrl);
    formulaCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    add(4, _(L"Formuła"), formulaCtrl);
    resultChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    for (const wchar_t* n : SZK_LOCAL::kResultNames)
        resultChoice->Append(_(n));
    resultChoice->SetSelection(0);
    add(5, _(L"Typ wyniku formuły"), resultChoice);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(top);
    SetSearchAccelerator(this);

    kindChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SetKind(kindChoice->GetSelection()); });
    fieldChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&)
                      { descriptionCtrl->ChangeValue(fieldChoice->GetStringSelection()); });
    Bind(wxEVT_BUTTON, &TFTabWzorzecKolumna::OnOk, this, wxID_OK);
    // Has to wait until the labels, the controls and the sizer exist, because SetKind uses them
    // all.
    SetKind(KindDatabase);
    Centre();
}

// A row of -1 makes Store append a column. The template is held by pointer, so it must outlive the
// use of the dialog.
void TFTabWzorzecKolumna::StartNew(TTabWzorzec& templateData)
{
    data = &templateData;
    row = -1;
    kindChoice->SetFocus();
}

bool TFTabWzorzecKolumna::Load(TTabWzorzec& templateData, int index)
{
    data = &templateData;
    row = index;
    const TabColumn& c = data->columns.at(size_t(index));
    kindChoice->SetSelection(c.kind != 0 ? KindComputed : KindDatabase);
    // Selecting an entry from code raises no wxEVT_CHOICE, so the matching controls are switched
    // by hand.
    SetKind(kindChoice->GetSelection());
    descriptionCtrl->ChangeValue(c.opis);
    if (kind == KindComputed)
    {
        nameCtrl->SetValue(c.name);
        formulaCtrl->ChangeValue(c.script);
        for (int i = 0; i < int(std::size(SZK_LOCAL::kResultTypes)); ++i)
            if (SZK_LOCAL::kResultTypes[i] == c.resultType)
                resultChoice->SetSelection(i);
    }
    else
    {
        const auto& fields = FieldDictionary().Fields();
        // A column whose name is no longer in the dictionary stays without a selection, and Store
        // then asks for a field.
        fieldChoice->SetSelection(wxNOT_FOUND);
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == c.name)
                fieldChoice->SetSelection(int(i));
    }
    return true;
}

// Changes only visibility and the kind member, not kindChoice. Store reads the kind from
// kindChoice again, so a caller that wants another kind stored must move the choice too, as Load
// does.
void TFTabWzorzecKolumna::SetKind(int id)
{
    kind = id == KindComputed ? KindComputed : KindDatabase;
    const bool computed = kind == KindComputed;
    labels[1]->Show(!computed);
    fieldChoice->Show(!computed);
    wxWindow* computedRows[] = {nameCtrl, descriptionCtrl, formulaCtrl, resultChoice};
    for (int i = 0; i < 4; ++i)
    {
        labels[i + 2]->Show(computed);
        computedRows[i]->Show(computed);
    }
    Layout();
    Fit();
}

bool TFTabWzorzecKolumna::Refuse(wxWindow* focus, const wxString& message)
{
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

bool TFTabWzorzecKolumna::Store()
{
    kind = kindChoice->GetSelection() == KindComputed ? KindComputed : KindDatabase;
    const bool computed = kind == KindComputed;
    const TabField* field = nullptr;
    const int chosen = fieldChoice->GetSelection();
    if (!computed && chosen != wxNOT_FOUND)
        field = &FieldDictionary().Fields().at(size_t(chosen));
    // A database column's description is the chosen field's.
    const wxString name = computed ? nameCtrl->GetEnteredText() : field ? field->name : wxString();
    const wxString description = computed ? descriptionCtrl->GetValue() : field ? field->opis : wxString();
    if (!computed && !field)
        return Refuse(fieldChoice, _(L"Wybierz pole bazy danych"));
    if (computed && name.empty())
        return Refuse(nameCtrl, _(L"Podaj nazwę pola"));
    if (description.empty())
        return Refuse(descriptionCtrl, _(L"Podaj opis pola"));
    if (computed && formulaCtrl->GetValue().empty())
        return Refuse(formulaCtrl, _(L"Wprowadź formułę wyliczenia"));
    if (computed && FieldDictionary().ByName(name))
        return Refuse(nameCtrl, _(L"Podaj inną nazwę pola, istnieje pole bazy danych o nazwie: ") + name);
    // The edited column is skipped so that it does not clash with itself; for a new one row is -1
    // and nothing is skipped. Names are compared for computed columns only: a database field
    // picked twice is caught by its description, which Store takes from the field.
    for (size_t i = 0; i < data->columns.size(); ++i)
    {
        if (int(i) == row)
            continue;
        if (computed && data->columns[i].name == name)
            return Refuse(nameCtrl, _(L"Istnieje już pole o nazwie: ") + name);
        if (data->columns[i].opis == description)
            return Refuse(descriptionCtrl, _(L"Istnieje już pole o opisie: ") + description);
    }
    // Setting row to the new index makes a second Store overwrite this column instead of adding
    // another. poz counts from 1: with three columns present, the new one gets index 3 and poz 4.
    if (row < 0)
    {
        data->columns.emplace_back();
        row = int(data->columns.size()) - 1;
        data->columns.back().poz = long(data->columns.size());
    }
    TabColumn& c = data->columns[size_t(row)];
    c.kind = kind;
    c.name = name;
    c.opis = description;
    c.dataType = computed ? 0 : field->type;
    c.script = computed ? formulaCtrl->GetValue() : wxString();
    // With nothing selected GetSelection gives -1, which max turns into 0, the text type.
    c.resultType = computed ? SZK_LOCAL::kResultTypes[std::max(0, resultChoice->GetSelection())] : 0;
    return true;
}

// The event is not skipped, so wxDialog's own handling of wxID_OK does not run and the dialog
// stays open when Store refuses.
void TFTabWzorzecKolumna::OnOk(wxCommandEvent&)
{
    if (Store())
        EndModal(wxID_OK);
}
} // namespace szk
