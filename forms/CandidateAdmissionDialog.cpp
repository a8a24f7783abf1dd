/*
 * Builds a window that lists candidates, checks what was entered and hands the ticked rows over
 * for admission one at a time. The constructor only creates the controls; a derived window adds
 * its own children to the three boxes and then calls DoLayout, which places and sizes everything.
 * OnOk takes the run through Validate, one question and LockAfterSave to AdmitRow, which the
 * derived window supplies. The flag runDone is set by the first confirmed run and not cleared
 * here, so another run needs a new dialog object.
 */
#include "forms/CandidateAdmissionDialog.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
CandidateAdmissionDialog::CandidateAdmissionDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style,
                                                   const Texts& texts, long listStyle)
    : wxDialog(parent, id, title, pos, size, style)
{
    // OnOk and OnCancel do not skip their events, so the standard wxDialog handling of these
    // buttons does not run after them. That is why the window stays open after a run, with each
    // row's result still readable.
    Bind(wxEVT_BUTTON, &CandidateAdmissionDialog::OnOk, this, wxID_OK);
    Bind(wxEVT_MENU, &CandidateAdmissionDialog::OnOk, this, wxID_OK); // the person-search key
    Bind(wxEVT_BUTTON, &CandidateAdmissionDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &CandidateAdmissionDialog::CheckAll, this, ID_CHECK_ALL);
    Bind(wxEVT_BUTTON, &CandidateAdmissionDialog::UncheckAll, this, ID_UNCHECK_ALL);

    // The controls of a box are children of the box itself, so each box is created before them;
    // DoLayout later wraps these same boxes in sizers.
    listBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    prompt = new wxStaticText(listBox, wxID_ANY, texts.prompt);
    checkAllButton = new wxButton(listBox, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    uncheckAllButton = new wxButton(listBox, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    candidateList = new wxCheckedListCtrl(listBox, ID_LIST, wxDefaultPosition, wxSize(595, 316),
                                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES |
                                              wxSUNKEN_BORDER | listStyle);
    candidateList->SetMinSize(wxSize(595, 316));
    candidateList->InsertColumn(0, texts.numberColumn, wxLIST_FORMAT_LEFT, 100);
    candidateList->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 150);
    candidateList->InsertColumn(2, _(L"Nabór"), wxLIST_FORMAT_LEFT, 150);
    candidateList->InsertColumn(3, _("Wynik"), wxLIST_FORMAT_LEFT, 50);
    candidateList->InsertColumn(4, _("Opis"), wxLIST_FORMAT_LEFT, 500);

    frameBox = new wxStaticBox(this, wxID_ANY, texts.frame);
    groupButton = new wxButton(frameBox, ID_GROUP, _("Grupa"));
    // The underscores reserve width: DoLayout fits the window while these labels hold 45 and 105
    // characters, which leaves room for a name and a path set afterwards.
    groupText = new wxStaticText(frameBox, wxID_ANY, wxString('_', 45));
    pathLabel = new wxStaticText(frameBox, wxID_ANY, _(L"Ścieżka"));
    pathText = new wxStaticText(frameBox, wxID_ANY, wxString('_', 105));
    for (wxStaticText* text : {groupText, pathText})
        text->SetForegroundColour(wxColour(204, 50, 50));

    dateBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    dateLabel = new wxStaticText(dateBox, wxID_ANY, _(L"Data przyjęcia"));
    dateField = new wxMaskedTextCtrl(dateBox, wxID_ANY, SessionDateFormat);
    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    // The accelerator makes the search key arrive as a menu event with the id of OK, which is why
    // OnOk is bound to two event types.
    SetSearchAccelerator(this);
    // Escape only ends an edit in the list.
    SetEscapeId(wxID_NONE);
}

void CandidateAdmissionDialog::DoLayout(wxSizer* head, std::initializer_list<wxWindow*> tools,
                                        std::initializer_list<std::pair<wxWindow*, wxWindow*>> frameRows)
{
    auto* headRow = new wxBoxSizer(wxHORIZONTAL);
    headRow->Add(prompt, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    if (head)
        headRow->Add(head, 0, wxALL, 5);
    auto* toolRow = new wxBoxSizer(wxHORIZONTAL);
    toolRow->Add(checkAllButton, 0, wxALL, 5);
    toolRow->Add(uncheckAllButton, 0, wxALL, 5);
    // The gap sets the derived window's tools apart from the check buttons; with no tools it would
    // only widen the row.
    if (tools.size() > 0)
        toolRow->Add(50, 20);
    for (wxWindow* one : tools)
        toolRow->Add(one, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* listSizer = new wxStaticBoxSizer(listBox, wxVERTICAL);
    listSizer->Add(headRow);
    listSizer->Add(toolRow);
    listSizer->Add(candidateList, 1, wxALL | wxEXPAND, 5);

    // The grid has two columns and fills them in order of adding, so each row must add exactly two
    // cells or all later labels and values change places.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto addRow = [grid](wxWindow* label, wxWindow* value)
    {
        grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(value, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    };
    addRow(groupButton, groupText);
    addRow(pathLabel, pathText);
    for (const auto& [label, value] : frameRows)
        addRow(label, value);
    auto* frameSizer = new wxStaticBoxSizer(frameBox, wxVERTICAL);
    frameSizer->Add(grid);

    auto* dateSizer = new wxStaticBoxSizer(dateBox, wxHORIZONTAL);
    dateSizer->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateSizer->Add(dateField, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    // Only the list's box has a proportion, so extra height goes to the list while the frame, the
    // date and the buttons keep theirs.
    top->Add(listSizer, 1, wxALL | wxEXPAND, 5);
    top->Add(frameSizer, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(dateSizer, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Fitting also makes the fitted size the smallest allowed one. Centring comes after it because
    // it needs the final size.
    SetSizerAndFit(top);
    Centre();
}

int CandidateAdmissionDialog::CountChecked() const
{
    return candidateList->GetCheckedCount();
}

void CandidateAdmissionDialog::CheckAll(wxCommandEvent&)
{
    candidateList->CheckAll(true);
}

void CandidateAdmissionDialog::UncheckAll(wxCommandEvent&)
{
    candidateList->CheckAll(false);
}

bool CandidateAdmissionDialog::Refuse(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

// The first failing check ends the method, so one message is shown at a time. A derived window
// that disables the date field may leave it empty: the first check then lets it through and the
// date comparison is skipped.
bool CandidateAdmissionDialog::Validate()
{
    const wxString entered = dateField->GetEnteredText();
    if (entered.empty() && dateField->IsEnabled())
    {
        dateField->SetFocus();
        return Refuse(_(L"Nie określona data"));
    }
    // An unreadable date is never later; an unreadable booking date is
    // earlier than any date.
    const wxDateTime date = ParseDate(entered);
    const wxDateTime booking = ParseDate(BookingDate);
    // The validity tests stand first because invalid wxDateTime values must not be compared. Times
    // of day are cut off: with a booking date of 15 March, 15 March passes at any hour and 16
    // March is refused.
    if (date.IsValid() && (!booking.IsValid() || date.GetDateOnly() > booking.GetDateOnly()))
    {
        dateField->SetFocus();
        return Refuse(_(L"Data nie może być poźniejsza niż data operacji"));
    }
    if (CountChecked() == 0)
        return Refuse(_(L"Nie zaznaczono żadnej osoby na liście"));
    return true;
}

// The list stays enabled so that the results can be scrolled through; ticks changed after a run
// have no effect, since OnOk returns at runDone.
void CandidateAdmissionDialog::LockAfterSave()
{
    okButton->Disable();
    cancelButton->SetLabel(_("Zamknij"));
    dateField->Disable();
}

void CandidateAdmissionDialog::OnOk(wxCommandEvent&)
{
    // The search key sends OK too: one admission per opening.
    if (runDone || !Validate())
        return;
    if (wxMessageBox(_(L"Czy zapisać przyjęcie?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The text is read once, so each admitted row gets the same date that Validate has just
    // checked.
    const wxString date = dateField->GetEnteredText();
    // Locking and setting runDone come before the first row: if AdmitRow lets events through, for
    // instance by showing a message, a second OK cannot start the rows again.
    LockAfterSave();
    runDone = true;
    // AdmitRow returns nothing, so a row that fails does not stop those after it. It must not
    // remove rows: if row 2 went away, the old row 3 would become row 2 and be passed over.
    for (long row = 0; row < candidateList->GetItemCount(); ++row)
        if (candidateList->IsChecked(row))
            AdmitRow(row, date);
}

// EndModal may be called only on a modal dialog, so one shown without ShowModal is hidden instead.
// Neither way destroys the object, which remains its owner's to delete.
void CandidateAdmissionDialog::OnCancel(wxCommandEvent&)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
} // namespace szk
