/*
 * Shows a template's filter as a fixed number of rows and turns the rows back into filter entries.
 * The controls are built late, by MakeControls on the first GetRow or direct call; until then
 * loading and storing do nothing and the template's filter stays as read. SetTemplate supplies the
 * template, LoadFilter copies its filter into the rows and StoreFilter rebuilds it from them. The
 * rows show translated words and field descriptions, while the filter receives the untranslated
 * words and the field names, matched by position in the lists.
 */
#include "cutdata/TPTabRapFiltr.h"

#include "controls/wxMaskedTextCtrl.h"
#include "cutdata/TTabWzorzec.h"
#include "cutdata/TWzorzecData.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Stored condition words; shown through the translation lookup.
const char* const kConditions[] = {"=", ">", "<", ">=", "<=", "<>", "zgodne z", "niezgodne z"};
// The position in a row's joiner box is the index here, so both must keep the same order.
const char* const kJoiners[] = {"i", "lub"};

int IndexOf(const char* const* words, int count, const wxString& word)
{
    for (int i = 0; i < count; ++i)
        if (word == words[i])
            return i;
    return wxNOT_FOUND;
}

// Text that is not among the entries clears the selection, because FindString then returns
// wxNOT_FOUND.
void ChooseText(wxChoice* box, const wxString& text)
{
    box->SetSelection(box->FindString(text, true));
}
} // namespace SZK_LOCAL
} // namespace

TPTabRapFiltr::TPTabRapFiltr(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
}

// Creates the controls if needed, so the returned pointers can be used at once. The index is not
// checked and must lie between 0 and kRows - 1.
const TPTabRapFiltr::Row& TPTabRapFiltr::GetRow(int index)
{
    MakeControls();
    return rows[index];
}

void TPTabRapFiltr::MakeControls()
{
    if (made)
        return;
    // Set before the controls are filled, because LoadFilter and InitRows, called at the end,
    // return at once while it is false.
    made = true;
    auto* inner = new wxPanel(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(7, 3, 0);
    const wchar_t* headers[] = {L"I / LUB", L"Nawias",        L"Pole bazy danych",
                                L"Warunek", L"Wartość stała", L"Pole wejściowe",
                                L"Nawias"};
    for (const wchar_t* h : headers)
        grid->Add(new wxStaticText(inner, wxID_ANY, _(h)), 0, wxALL, 5);
    for (int r = 0; r < kRows; ++r)
    {
        Row& row = rows[r];
        // The first row has nothing to be joined to: a spacer fills its cell to keep the seven
        // columns aligned, and its joiner stays null, which other methods must test for.
        if (r == 0)
            grid->Add(20, 20);
        else
        {
            row.joiner = new wxChoice(inner, wxID_ANY, wxDefaultPosition, wxSize(50, -1));
            for (const char* j : SZK_LOCAL::kJoiners)
                row.joiner->Append(_(j));
            grid->Add(row.joiner);
        }
        row.open = new wxChoice(inner, wxID_ANY, wxDefaultPosition, wxSize(50, -1));
        row.open->Append("(");
        row.open->Append(wxEmptyString);
        row.field = new wxChoice(inner, r + 1, wxDefaultPosition, wxSize(170, -1));
        row.op = new wxChoice(inner, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
        row.value = new wxMaskedTextCtrl(inner, wxID_ANY, wxEmptyString, wxEmptyString, wxDefaultPosition,
                                         wxSize(150, -1));
        // Row 0 has id 1 for its field box and 7 for this one. The two ranges stay apart only
        // while there are at most six rows.
        row.input = new wxChoice(inner, 6 + r + 1, wxDefaultPosition, wxSize(170, -1));
        row.close = new wxChoice(inner, wxID_ANY, wxDefaultPosition, wxSize(50, -1));
        row.close->Append(")");
        row.close->Append(wxEmptyString);
        for (wxWindow* w : {static_cast<wxWindow*>(row.open), static_cast<wxWindow*>(row.field),
                            static_cast<wxWindow*>(row.op), static_cast<wxWindow*>(row.value),
                            static_cast<wxWindow*>(row.input), static_cast<wxWindow*>(row.close)})
            grid->Add(w);
        row.field->Bind(wxEVT_CHOICE, [this, r](wxCommandEvent&) { OnFieldChosen(rows[r]); });
    }
    inner->SetSizer(grid);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 20);
    SetSizer(sizer);
    if (data)
        LoadFilter();
    else
        InitRows();
    Layout();
}

void TPTabRapFiltr::InitRow(Row& row, bool first)
{
    if (!first)
        row.joiner->SetSelection(0);
    row.open->SetSelection(wxNOT_FOUND);
    row.field->Clear();
    for (const TabField& f : FieldDictionary().Fields())
        row.field->Append(f.opis);
    // The empty entry comes after the dictionary fields, so its position equals their count and
    // ChosenField maps it to null. That is how a user empties a row.
    row.field->Append(wxEmptyString);
    row.field->SetSelection(wxNOT_FOUND);
    row.op->Clear();
    for (const char* c : SZK_LOCAL::kConditions)
        row.op->Append(_(c));
    row.op->SetSelection(0);
    row.value->SetMask(wxEmptyString);
    row.value->Clear();
    row.input->SetSelection(wxNOT_FOUND);
    row.close->SetSelection(wxNOT_FOUND);
}

void TPTabRapFiltr::InitRows()
{
    if (!made)
        return;
    for (int r = 0; r < kRows; ++r)
        InitRow(rows[r], r == 0);
}

// Updates only the input field lists. Rows already made keep their other contents until LoadFilter
// is called.
void TPTabRapFiltr::SetTemplate(TTabWzorzec& templateData)
{
    data = &templateData;
    RefreshInputFieldChoices();
}

namespace
{
// The dictionary field a row's field box shows, or null for the empty entry.
const TabField* ChosenField(const wxChoice* box)
{
    const int i = box->GetSelection();
    const auto& fields = FieldDictionary().Fields();
    return i >= 0 && size_t(i) < fields.size() ? &fields[size_t(i)] : nullptr;
}
} // namespace

void TPTabRapFiltr::OnFieldChosen(Row& row)
{
    // Whole numbers take their mask; dates, times and decimals are typed
    // freely and checked by the engine.
    const TabField* f = ChosenField(row.field);
    const wxString mask = f ? TWzorzecData::MaskOfType(f->type) : wxString();
    // A mask containing a dot, y or h is dropped: "######" would be kept, "yyyy-mm-dd" would not.
    row.value->SetMask(mask.find_first_of(".yh") == wxString::npos ? mask : wxString());
}

void TPTabRapFiltr::RefreshInputFieldChoices()
{
    if (!data || !made)
        return;
    const wxArrayString names = data->InputNames();
    for (Row& row : rows)
    {
        // The selection is restored by its text, since positions shift when input fields are added
        // or removed. A name that has gone leaves the box without a selection.
        const wxString kept = row.input->GetStringSelection();
        row.input->Clear();
        row.input->Append(names);
        row.input->Append(wxEmptyString);
        row.input->SetSelection(kept.empty() ? wxNOT_FOUND : row.input->FindString(kept, true));
    }
}

void TPTabRapFiltr::LoadFilter()
{
    // Rows not made yet show the template's filter when they are.
    if (!made || !data)
        return;
    InitRows();
    // The names must be in the boxes before the loop below looks up each row's stored input among
    // them.
    RefreshInputFieldChoices();
    const auto& stored = data->filter;
    for (size_t k = 0; k < stored.size() && k < size_t(kRows); ++k)
    {
        Row& row = rows[k];
        const TabFilterRow& s = stored[k];
        // Null in the first row. An unknown word keeps the first joiner, which InitRow selected.
        if (row.joiner)
        {
            const int j = SZK_LOCAL::IndexOf(SZK_LOCAL::kJoiners, 2, s.joiner);
            if (j != wxNOT_FOUND)
                row.joiner->SetSelection(j);
        }
        SZK_LOCAL::ChooseText(row.open, s.open);
        const auto& fields = FieldDictionary().Fields();
        row.field->SetSelection(wxNOT_FOUND);
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == s.field)
                row.field->SetSelection(int(i));
        // Called by hand because SetSelection raises no event, and before the constant is set so
        // that the value box already has the mask of this field.
        OnFieldChosen(row);
        const int c = SZK_LOCAL::IndexOf(SZK_LOCAL::kConditions, 8, s.op);
        if (c != wxNOT_FOUND)
            row.op->SetSelection(c);
        row.value->SetValue(s.constant);
        SZK_LOCAL::ChooseText(row.input, s.input);
        SZK_LOCAL::ChooseText(row.close, s.close);
    }
}

void TPTabRapFiltr::StoreFilter()
{
    // Rows never made leave the filter as it was read.
    if (!data || !made)
        return;
    data->filter.clear();
    for (const Row& row : rows)
    {
        const TabField* f = ChosenField(row.field);
        // A row counts only when it has a field, whatever its other boxes hold. Gaps close up:
        // with the first and third rows filled, a later LoadFilter shows them as the first and
        // second.
        if (!f)
            continue;
        TabFilterRow s;
        // The word is taken from the table by position, not from the box, whose text may be
        // translated; LoadFilter searches for the table's words.
        if (row.joiner && row.joiner->GetSelection() != wxNOT_FOUND)
            s.joiner = SZK_LOCAL::kJoiners[row.joiner->GetSelection()];
        s.open = row.open->GetStringSelection();
        s.field = f->name;
        if (row.op->GetSelection() != wxNOT_FOUND)
            s.op = wxString::FromUTF8(SZK_LOCAL::kConditions[row.op->GetSelection()]);
        s.constant = row.value->HasMask() ? row.value->GetEnteredText() : row.value->GetValue();
        s.input = row.input->GetStringSelection();
        s.close = row.close->GetStringSelection();
        data->filter.push_back(s);
    }
}
} // namespace szk
