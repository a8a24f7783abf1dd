/*
 * Shows one entry of an operations history, read from the engine, and sends its edited comment
 * back. The constructor lays out placeholder labels and ties the OK button to Save. Load has to
 * succeed before the dialog is shown, because it sets the entry's number and change counter that
 * Save puts into its command. The dialog ends with wxID_OK only after a successful write, so a
 * refused one leaves the typed comment on screen.
 */
#include "people/TFHistoria.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFHistoria::TFHistoria(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Zapis historii operacji"));
    auto* entryBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* box = entryBox->GetStaticBox();
    const auto value = [box](int underscores)
    {
        // The underscores reserve the label's width: SetSizerAndFit measures the dialog before
        // Load has put any text in.
        auto* label = new wxStaticText(box, wxID_ANY, wxString('_', underscores));
        wxFont font = label->GetFont();
        font.SetPointSize(8);
        font.SetWeight(wxFONTWEIGHT_BOLD);
        label->SetFont(font);
        return label;
    };
    auto* grid = new wxFlexGridSizer(2, 4, 5, 5);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Wpisał")), 0, wxALIGN_CENTER_VERTICAL);
    authorLabel = value(43);
    grid->Add(authorLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, wxID_ANY, _("    Data")), 0, wxALIGN_CENTER_VERTICAL);
    dateLabel = value(24);
    grid->Add(dateLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Opis")), 0, wxALIGN_CENTER_VERTICAL);
    descriptionLabel = value(43);
    grid->Add(descriptionLabel, 0, wxALIGN_CENTER_VERTICAL);
    // Two empty cells complete the grid: six controls and two spacers make 2 rows of 4.
    grid->AddSpacer(0);
    grid->AddSpacer(0);
    entryBox->Add(grid, 0, wxALL | wxEXPAND, 5);

    auto* commentBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Komentarz"));
    commentField = new wxTextCtrl(commentBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_MULTILINE);
    commentField->SetMinSize(wxSize(400, 150));
    commentBox->Add(commentField, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Zatwierdź")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(entryBox, 0, wxALL | wxEXPAND, 5);
    top->Add(commentBox, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // The event is not skipped, so the toolkit's own OK handling does not close the dialog
            // when Save fails.
            if (Save())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

// A failed read returns before any member or control is changed.
bool TFHistoria::Load(long id)
{
    TEngineQuery entry;
    if (!entry.Execute(FormatCommand("<HISTORIA_DANE ID_HISTORIA=\"%ld\"/>", id)))
        return false;
    entryId = id;
    dateLabel->SetLabel(entry.GetField("DATA_WPISU"));
    descriptionLabel->SetLabel(entry.GetField("OPIS"));
    commentField->SetValue(entry.GetField("OPIS_D1"));
    counter = entry.GetField("ZMIANA_NR");
    TEngineQuery author;
    // The entry names its author by operator number only, so the name needs a second query. If
    // that fails, the underscores stay and the entry still counts as loaded.
    if (author.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%s\"/>", entry.GetField("WPISAL"))))
        authorLabel->SetLabel(author.GetField("IMIE") + " " + author.GetField("NAZWISKO"));
    Layout();
    return true;
}

bool TFHistoria::Save()
{
    TEngineQuery write;
    return write.ExecuteWrite(
        FormatCommand("<HISTORIA_EDYTUJ ID_HISTORIA=\"%ld\" OPIS_D1=\"%s\" ZMIANA_NR=\"%s\"/>", entryId,
                      commentField->GetValue(), counter));
}
} // namespace szk
