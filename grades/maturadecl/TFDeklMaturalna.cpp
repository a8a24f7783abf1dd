/*
 * Runs the dialog that edits one pupil's matura declaration: Load reads it, the change handlers
 * keep dependent controls in step, and Save writes it back. The written part lives in two places.
 * Until its page is needed, its values sit in kept; MakeWrittenPart then builds the controls and
 * ShowWrittenPart copies kept into them. From then on the controls hold the current values and
 * only Load refreshes kept, so code reading that part tests writtenMade first. Selecting an item
 * in code raises no combo event, so Load calls the change handlers itself. Save closes the dialog
 * only after the write succeeds.
 */
#include "grades/maturadecl/TFDeklMaturalna.h"

#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxTextCtrl* Text(wxWindow* parent, wxWindowID id = wxID_ANY, int width = 130)
{
    auto* text = new wxTextCtrl(parent, id);
    // Sets a minimum width and leaves the height (-1) at the control's default, so the sizers
    // never squeeze the field below the given width.
    text->SetMinSize(wxSize(width, -1));
    return text;
}

// Makes a tick box the user cannot click. Being disabled does not stop SetValue, so the handlers
// and Load tick it to mirror the choice beside it.
wxCheckBox* AutoBox(wxWindow* parent, const wxString& label = wxEmptyString)
{
    auto* box = new wxCheckBox(parent, wxID_ANY, label);
    box->Disable();
    return box;
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

void Row(wxSizer* sizer, std::initializer_list<wxWindow*> windows)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : windows)
        row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    sizer->Add(row, 0, wxALL, 2);
}

// The text form of a yes/no column. Load turns it back into a bool by testing the number read
// against 0.
wxString Flag(bool on)
{
    return on ? "1" : "0";
}

// The dictionary's item of the id, as its list would select it: the
// first with the id; none for 0 or an id the dictionary has not.
const wxString* DictionaryItem(const char* group, long id)
{
    if (id == 0)
        return nullptr;
    // The result points at an element of the list DictionaryChoices gives, so that list has to
    // outlive this call for the callers to read the item.
    for (const wxString& item : DictionaryChoices(group))
        if (StrToLongOrZero(ChoiceItemIdText(item)) == id)
            return &item;
    return nullptr;
}

// Gives the text a combo of this group would show for the id, without needing the combo.
// ShownValues uses it for the written part while its page has no controls; 0 and unknown ids give
// empty text, like a combo with nothing selected.
wxString DictionaryText(const char* group, long id)
{
    const wxString* item = DictionaryItem(group, id);
    return item ? ChoiceItemText(*item) : wxString();
}

// Passes the id through if the dictionary still has it and otherwise gives 0. An id of 7 that is
// no longer in the group is thus saved as 0, whether or not the written page was opened, because
// SelectDictionary would find no item for it either.
long DictionaryShownId(const char* group, long id)
{
    return DictionaryItem(group, id) ? id : 0;
}

// A page whose controls were made after the dialog was laid out.
void FitMadePage(wxDialog* dialog, wxWindow* page)
{
    // The dialog was fitted while this page was still empty, so it may have to grow now. Layout is
    // then called directly, because a page whose size does not change gets no size event that
    // would place the new controls.
    GrowWindowForPage(dialog, page, page->GetSize());
    page->Layout();
}
} // namespace SZK_LOCAL
} // namespace

// Fills the combo from a dictionary group, with each item carrying its dictionary id. The empty
// item takes index 0, so the dictionary's own items start at index 1. The default style is
// read-only; a caller that passes 0 gets a combo whose text can also be typed.
wxComboBoxId* TFDeklMaturalna::DictionaryCombo(wxWindow* parent, wxWindowID id, const char* group, long style)
{
    auto* combo = new wxComboBoxId(parent, id, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                                   style | wxCB_DROPDOWN);
    // The empty item stands for "none".
    combo->AppendWithId(wxEmptyString, 0);
    for (const wxString& item : DictionaryChoices(group))
        combo->AppendWithId(ChoiceItemText(item), StrToLongOrZero(ChoiceItemIdText(item)));
    return combo;
}

// Selects the first item with the id, or nothing when no item has it. For id 0 it clears the
// selection instead of choosing the empty item, whose id is also 0, so "none" read from the
// database is index -1 and not index 0. It raises no event: a caller whose other controls depend
// on the combo must run the change handler afterwards.
void TFDeklMaturalna::SelectDictionary(wxComboBoxId* combo, long id)
{
    if (id == 0)
    {
        combo->SetSelection(wxNOT_FOUND);
        return;
    }
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        if (combo->IdAt(int(i)) == id)
        {
            combo->SetSelection(int(i));
            return;
        }
    combo->SetSelection(wxNOT_FOUND);
}

// Builds the oral and additional pages in full but leaves the written page an empty panel. The
// event handlers are bound after the controls they use exist, and an empty title is replaced by
// the default one.
TFDeklMaturalna::TFDeklMaturalna(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? _("Deklaracja maturalna") : title, pos, size, style)
{
    pages = new wxNotebook(this, wxID_ANY);

    // "Część ustna"
    auto* oral = new wxPanel(pages);
    auto* oralSizer = new wxBoxSizer(wxVERTICAL);
    auto* compulsory = new wxStaticBoxSizer(wxVERTICAL, oral, _(L"Przedmioty obowiązkowe"));
    wxWindow* cb = compulsory->GetStaticBox();
    oralPolish = new wxCheckBox(cb, wxID_ANY, _(L"język polski"));
    // Oral Polish is fixed: ticked and disabled here and changed nowhere else, so Save sends
    // UO_POLSKI as 1.
    oralPolish->SetValue(true);
    oralPolish->Disable();
    compulsory->Add(oralPolish, 0, wxALL, 5);
    minorityBox = SZK_LOCAL::AutoBox(cb);
    minorityLanguage = SZK_LOCAL::Text(cb, MinorityLanguageId);
    SZK_LOCAL::Row(compulsory,
                   {minorityBox, SZK_LOCAL::Label(cb, _(L"język \nmn.narodowej\n")), minorityLanguage});
    oralLanguageBox = SZK_LOCAL::AutoBox(cb);
    oralLanguage = DictionaryCombo(cb, OralLanguageId, "J_OBCY_MAT");
    oralLevel = DictionaryCombo(cb, wxID_ANY, "J_MAT_POZ");
    // The level makes sense only with a language, so it starts disabled and OralLanguageChanged
    // opens it.
    oralLevel->Disable();
    SZK_LOCAL::Row(compulsory, {oralLanguageBox, SZK_LOCAL::Label(cb, _(L"język")), oralLanguage,
                                SZK_LOCAL::Label(cb, _(L"na poziomie")), oralLevel});
    oralSizer->Add(compulsory, 0, wxEXPAND | wxALL, 5);
    auto* extras = new wxStaticBoxSizer(wxVERTICAL, oral, _(L"Przedmioty dodatkowe"));
    wxWindow* eb = extras->GetStaticBox();
    for (int i = 0; i < 3; ++i)
    {
        extraBox[i] = SZK_LOCAL::AutoBox(eb);
        // The ids are consecutive, so rows 0, 1 and 2 get ids 3, 4 and 5. The same index i links
        // the row to its additional subject in kMaturaLanguageSubjects.
        extraLanguage[i] = DictionaryCombo(eb, ExtraLanguage1Id + i, "J_OBCY_MAT");
        SZK_LOCAL::Row(extras, {extraBox[i], SZK_LOCAL::Label(eb, _(L"język")), extraLanguage[i],
                                SZK_LOCAL::Label(eb, _(L"na poziomie rozszerzonym"))});
    }
    ethnicBox = SZK_LOCAL::AutoBox(eb);
    ethnicLanguage = SZK_LOCAL::Text(eb, EthnicLanguageId);
    SZK_LOCAL::Row(extras, {ethnicBox, SZK_LOCAL::Label(eb, _(L"język")), ethnicLanguage,
                            SZK_LOCAL::Label(eb, _(L"( grupy etnicznej)"))});
    oralSizer->Add(extras, 0, wxEXPAND | wxALL, 5);
    oral->SetSizer(oralSizer);
    pages->AddPage(oral, _(L"Część ustna"), true);

    // "Część pisemna": its controls wait until it is turned to.
    writtenPage = new wxPanel(pages);
    pages->AddPage(writtenPage, _(L"Część pisemna"));
    pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                [this](wxBookCtrlEvent& event)
                {
                    // Skip lets the notebook go on with its own handling of the page change.
                    event.Skip();
                    // Page events travel up through parent windows, so the source is checked to
                    // ignore one coming from another book control inside a page.
                    if (event.GetEventObject() == pages && pages->GetCurrentPage() == writtenPage)
                        MakeWrittenPart();
                });

    // "Zov.dodatkowe"
    auto* more = new wxPanel(pages);
    auto* moreSizer = new wxBoxSizer(wxVERTICAL);
    moreSizer->Add(SZK_LOCAL::Label(more, _(L"Deklaracja do egzaminu z informatyki")), 0, wxALL, 5);
    const wchar_t* informaticsLabels[] = {L"Środowisko komputerowe", L"Programy użytkowe",
                                          L"Język programowania"};
    for (int i = 0; i < 3; ++i)
    {
        informatics[i] = SZK_LOCAL::Text(more, wxID_ANY, 400);
        // The informatics fields open only when informatics is among the ticked additional
        // subjects; see SetInformaticsEnabled.
        informatics[i]->Disable();
        SZK_LOCAL::Row(moreSizer,
                       {SZK_LOCAL::Label(more, wxGetTranslation(informaticsLabels[i])), informatics[i]});
    }
    polishTopic =
        new wxTextCtrl(more, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 40), wxTE_MULTILINE);
    ethnicTopic =
        new wxTextCtrl(more, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 40), wxTE_MULTILINE);
    moreSizer->Add(SZK_LOCAL::Label(more, _(L"Temat wybrany do części ustnej egzaminu z języka polskiego")),
                   0, wxLEFT | wxTOP, 5);
    moreSizer->Add(polishTopic, 0, wxEXPAND | wxALL, 5);
    moreSizer->Add(SZK_LOCAL::Label(more, _(L"Temat wybrany do części ustnej egzaminu z języka mniejszości "
                                            L"narodowej (grupy etnicznej)")),
                   0, wxLEFT | wxTOP, 5);
    moreSizer->Add(ethnicTopic, 0, wxEXPAND | wxALL, 5);
    filledDate = new wxMaskedTextCtrl(more, wxID_ANY, SessionDateFormat);
    handedDate = new wxMaskedTextCtrl(more, wxID_ANY, SessionDateFormat);
    SZK_LOCAL::Row(moreSizer, {SZK_LOCAL::Label(more, _(L"Data wypełnienia deklaracji")), filledDate});
    SZK_LOCAL::Row(moreSizer, {SZK_LOCAL::Label(more, _(L"Data złożenia deklaracji")), handedDate});
    more->SetSizer(moreSizer);
    pages->AddPage(more, _(L"Zov.dodatkowe"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(pages, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    // Fits the dialog to the pages as they are now. The written page adds nothing to this size,
    // and FitMadePage makes up for that later.
    SetSizerAndFit(main);
    Centre(wxBOTH);

    oralLanguage->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OralLanguageChanged(); });
    for (int i = 0; i < 3; ++i)
        extraLanguage[i]->Bind(wxEVT_COMBOBOX, [this, i](wxCommandEvent&) { ExtraLanguageChanged(i); });
    // SetValue on a text control raises wxEVT_TEXT too, so this handler also sets the tick when
    // Load fills the field. That is why Load sets minorityBox itself but not ethnicBox.
    ethnicLanguage->Bind(wxEVT_TEXT, [this](wxCommandEvent&)
                         { ethnicBox->SetValue(!ethnicLanguage->GetValue().empty()); });
    // The event is not skipped, so the dialog's standard OK handling does not run. Closing is left
    // to Save, and a refused check or a failed write leaves the dialog open with the user's
    // entries.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    // ShownValues reads the controls of the other two pages, so this has to come after they are
    // made. The written part is taken from the defaults in kept at this point.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// Builds the written page once; later calls return at once, so any code that needs its controls
// can call this first. The pointers to those controls get their values here and nowhere else.
void TFDeklMaturalna::MakeWrittenPart()
{
    if (writtenMade)
        return;
    // From here on Ticked, State and ShownValues read the controls instead of kept. Nothing
    // between this line and ShowWrittenPart may call them, since the controls are still being made
    // or do not show the kept values yet.
    writtenMade = true;
    wxPanel* written = writtenPage;
    auto* writtenSizer = new wxBoxSizer(wxVERTICAL);
    auto* wCompulsory = new wxStaticBoxSizer(wxVERTICAL, written, _(L"Przedmioty obowiązkowe"));
    wxWindow* wb = wCompulsory->GetStaticBox();
    writtenPolishBox = SZK_LOCAL::AutoBox(wb);
    writtenPolishLevel = DictionaryCombo(wb, WrittenPolishLevelId, "MAT_POZIOM");
    SZK_LOCAL::Row(wCompulsory, {writtenPolishBox, SZK_LOCAL::Label(wb, _(L"język polski na poziomie")),
                                 writtenPolishLevel});
    writtenMinorityLevel = DictionaryCombo(wb, WrittenMinorityLevelId, "MAT_POZIOM");
    SZK_LOCAL::Row(wCompulsory, {SZK_LOCAL::Label(wb, _(L"język \nmn.narodowej")), writtenMinorityLevel});
    writtenForeignBox = SZK_LOCAL::AutoBox(wb);
    writtenForeignText = SZK_LOCAL::Text(wb);
    // Repeats the language chosen in the oral part and is never typed into; OralLanguageChanged
    // and ShowWrittenPart fill it.
    writtenForeignText->Disable();
    writtenForeignLevel = DictionaryCombo(wb, WrittenForeignLevelId, "J_MAT_POZ");
    writtenForeignLevel->Disable();
    SZK_LOCAL::Row(wCompulsory, {writtenForeignBox, SZK_LOCAL::Label(wb, _(L"język")), writtenForeignText,
                                 SZK_LOCAL::Label(wb, _(L"na poziomie")), writtenForeignLevel});
    chosenSubject = new wxRadioBox(wb, ChosenSubjectId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   MaturaCompulsorySubjectNames(), 5, wxRA_SPECIFY_COLS);
    chosenSubject->SetSelection(0);
    wCompulsory->Add(chosenSubject, 0, wxALL, 3);
    // Style 0 leaves out wxCB_READONLY, so this combo accepts typed text, unlike the other level
    // combos. Save sends the id of the selected item, not the text.
    chosenLevel = DictionaryCombo(wb, wxID_ANY, "MAT_POZIOM", 0);
    SZK_LOCAL::Row(wCompulsory,
                   {SZK_LOCAL::Label(wb, _(L"Wybrany przedmiot będzie zdawany na poziomie")), chosenLevel});
    chosenLanguage = SZK_LOCAL::Text(wb);
    SZK_LOCAL::Row(wCompulsory, {SZK_LOCAL::Label(wb, _(L"Język, w którym będzie zdawany wybrany przdmiot")),
                                 chosenLanguage});
    writtenSizer->Add(wCompulsory, 0, wxEXPAND | wxALL, 5);
    auto* wExtras = new wxStaticBoxSizer(wxVERTICAL, written, _(L"Przedmioty dodatkowe"));
    wxWindow* xb = wExtras->GetStaticBox();
    auto* subjects = new wxFlexGridSizer(3, 2, 5);
    const wxArrayString names = MaturaAdditionalSubjectNames();
    int language = 0;
    for (int s = 1; s <= kMaturaAdditionalSubjects; ++s)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // Subjects are numbered from 1 while the array and the names start at 0. Subject 1 gets
        // control id 10 and index 0; ids up to 26 are free before ChosenSubjectId, which is 27.
        additional[s - 1] = new wxCheckBox(xb, FirstAdditionalId + s - 1, names[s - 1]);
        row->Add(additional[s - 1], 0, wxALIGN_CENTER_VERTICAL);
        // Walks the language subjects alongside the loop, so kMaturaLanguageSubjects must be in
        // ascending order; otherwise a later one is passed over and its text field is never made.
        // The bound is tested first because language reaches 3 after the last match.
        if (language < 3 && s == kMaturaLanguageSubjects[language])
        {
            additionalLanguageText[language] = SZK_LOCAL::Text(xb);
            additionalLanguageText[language]->Disable();
            // A language subject cannot be ticked until a language is chosen in the matching oral
            // row, which enables the box.
            additional[s - 1]->Disable();
            row->Add(additionalLanguageText[language], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
            ++language;
        }
        else if (s == kMaturaEthnicLanguageSubject)
        {
            additionalEthnic = SZK_LOCAL::Text(xb);
            row->Add(additionalEthnic, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        }
        subjects->Add(row, 0, wxALL, 2);
    }
    wExtras->Add(subjects, 0, wxALL, 3);
    writtenSizer->Add(wExtras, 0, wxEXPAND | wxALL, 5);
    written->SetSizer(writtenSizer);
    writtenPolishLevel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&)
                             { writtenPolishBox->SetValue(writtenPolishLevel->GetSelectedId() != 0); });
    writtenForeignLevel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&)
                              { writtenForeignBox->SetValue(writtenForeignLevel->GetSelectedId() != 0); });
    // The handlers get the subject number s, not the index. Setting a tick in code raises no
    // wxEVT_CHECKBOX, so ShowWrittenPart below does not set off the warning about too many
    // subjects.
    for (int s = 1; s <= kMaturaAdditionalSubjects; ++s)
        additional[s - 1]->Bind(wxEVT_CHECKBOX, [this, s](wxCommandEvent&) { AdditionalClicked(s); });
    ShowWrittenPart();
    SZK_LOCAL::FitMadePage(this, written);
}

// Copies kept into the controls, both when the page is first made and when Load runs again with
// the page already there. It only opens the fields that depend on a language; closing them is done
// by the change handlers, which Load runs before this.
void TFDeklMaturalna::ShowWrittenPart()
{
    // What the oral part's choices open here.
    if (oralLanguage->GetSelectedId() != 0)
    {
        writtenForeignText->SetValue(oralLanguage->GetStringSelection());
        writtenForeignLevel->Enable();
    }
    for (int i = 0; i < 3; ++i)
        if (extraLanguage[i]->GetSelectedId() != 0)
        {
            additionalLanguageText[i]->SetValue(extraLanguage[i]->GetStringSelection());
            additional[kMaturaLanguageSubjects[i] - 1]->Enable();
        }
    SelectDictionary(writtenPolishLevel, kept.polishLevel);
    writtenPolishBox->SetValue(kept.polish);
    SelectDictionary(writtenMinorityLevel, kept.minorityLevel);
    SelectDictionary(writtenForeignLevel, kept.foreignLevel);
    writtenForeignBox->SetValue(kept.foreign);
    // kept.chosen counts from 1 as the database column does, and the radio box from 0: subject 1
    // is button 0.
    chosenSubject->SetSelection(int(kept.chosen - 1));
    SelectDictionary(chosenLevel, kept.chosenLevel);
    chosenLanguage->SetValue(kept.chosenLanguage);
    for (int s = 0; s < kMaturaAdditionalSubjects; ++s)
        additional[s]->SetValue(kept.ticked[s]);
    additionalEthnic->SetValue(kept.ethnic);
}

// Const for the caller, yet the first call builds the whole written page, which may also enlarge
// the dialog. Use IsWrittenPartMade to ask without that effect.
wxComboBoxId* TFDeklMaturalna::GetWrittenPolishLevel() const
{
    const_cast<TFDeklMaturalna*>(this)->MakeWrittenPart();
    return writtenPolishLevel;
}

wxComboBoxId* TFDeklMaturalna::GetWrittenForeignLevel() const
{
    const_cast<TFDeklMaturalna*>(this)->MakeWrittenPart();
    return writtenForeignLevel;
}

// The subject is counted from 1 and is not checked, so it must lie between 1 and
// kMaturaAdditionalSubjects.
wxCheckBox* TFDeklMaturalna::GetAdditional(int subject) const
{
    const_cast<TFDeklMaturalna*>(this)->MakeWrittenPart();
    return additional[subject - 1];
}

wxCheckBox* TFDeklMaturalna::GetWrittenForeignBox() const
{
    const_cast<TFDeklMaturalna*>(this)->MakeWrittenPart();
    return writtenForeignBox;
}

wxRadioBox* TFDeklMaturalna::GetChosenSubject() const
{
    const_cast<TFDeklMaturalna*>(this)->MakeWrittenPart();
    return chosenSubject;
}

// Lists what the form shows as text under database column names. The written part is first
// gathered into one local struct, from the controls or from kept, in the same wording, so merely
// opening the page does not make the values differ. The three PD_PRZEDMIOT columns become a single
// entry.
std::vector<TShownValue> TFDeklMaturalna::ShownValues() const
{
    auto flag = [](const wxCheckBox* box) { return box->GetValue() ? _("Tak") : _("Nie"); };
    // The written part as its controls show it, or would show what was kept.
    struct
    {
        wxString polish, polishLevel, minorityLevel, foreign, foreignLevel, chosen, chosenLevel,
            chosenLanguage, ethnic;
    } part;
    const wxArrayString names = MaturaAdditionalSubjectNames();
    const std::array<bool, kMaturaAdditionalSubjects> tickedSubjects = Ticked();
    wxString ticked;
    for (int s = 0; s < kMaturaAdditionalSubjects; ++s)
        if (tickedSubjects[s])
            ticked += (ticked.empty() ? "" : ", ") + (writtenMade ? additional[s]->GetLabel() : names[s]);
    if (writtenMade)
        part = {flag(writtenPolishBox),  writtenPolishLevel->GetValue(),  writtenMinorityLevel->GetValue(),
                flag(writtenForeignBox), writtenForeignLevel->GetValue(), chosenSubject->GetStringSelection(),
                chosenLevel->GetValue(), chosenLanguage->GetValue(),      additionalEthnic->GetValue()};
    else
        part = {kept.polish ? _("Tak") : _("Nie"),
                SZK_LOCAL::DictionaryText("MAT_POZIOM", kept.polishLevel),
                SZK_LOCAL::DictionaryText("MAT_POZIOM", kept.minorityLevel),
                kept.foreign ? _("Tak") : _("Nie"),
                SZK_LOCAL::DictionaryText("J_MAT_POZ", kept.foreignLevel),
                MaturaCompulsorySubjectNames()[size_t(kept.chosen - 1)],
                SZK_LOCAL::DictionaryText("MAT_POZIOM", kept.chosenLevel),
                kept.chosenLanguage,
                kept.ethnic};
    return {
        {"UO_POLSKI", _(L"Część ustna - język polski"), flag(oralPolish)},
        {"UO_J_MN_NAROD", _(L"Część ustna - język mniejszości narodowej"), minorityLanguage->GetValue()},
        {"UO_J_OBCY", _(L"Część ustna - język obcy"), oralLanguage->GetValue()},
        {"UO_J_OBCY_POZIOM", _(L"Część ustna - poziom języka obcego"), oralLevel->GetValue()},
        {"UD_JEZYK1", _(L"Część ustna - przedmiot dodatkowy 1"), extraLanguage[0]->GetValue()},
        {"UD_JEZYK2", _(L"Część ustna - przedmiot dodatkowy 2"), extraLanguage[1]->GetValue()},
        {"UD_JEZYK3", _(L"Część ustna - przedmiot dodatkowy 3"), extraLanguage[2]->GetValue()},
        {"UD_JEZYK_ETN", _(L"Część ustna - język mniejszości etnicznej"), ethnicLanguage->GetValue()},
        {"PO_POLSKI", _(L"Część pisemna - język polski"), part.polish},
        {"PO_POLSKI_POZIOM", _(L"Część pisemna - poziom języka polskiego"), part.polishLevel},
        {"PO_JEZYK_ETN_POZIOM", _(L"Część pisemna - język mniejszości narodowej"), part.minorityLevel},
        {"PO_OBCY", _(L"Część pisemna - język obcy"), part.foreign},
        {"PO_OBCY_POZIOM", _(L"Część pisemna - poziom języka obcego"), part.foreignLevel},
        {"PO_PRZEDMIOT", _(L"Część pisemna - przedmiot wybrany"), part.chosen},
        {"PO_PRZEDMIOT_POZIOM", _(L"Część pisemna - poziom przedmiotu wybranego"), part.chosenLevel},
        {"PO_J_PRZEDMIOT", _(L"Część pisemna - język przedmiotu wybranego"), part.chosenLanguage},
        {"PD_PRZEDMIOT", _(L"Część pisemna - przedmioty dodatkowe"), ticked},
        {"PD_J_ETN", _(L"Część pisemna - język mniejszości etnicznej"), part.ethnic},
        {"PD_ZOV_SRODOWISKO", _(L"Informatyka - środowisko"), informatics[0]->GetValue()},
        {"PD_ZOV_PROGRAMY", _(L"Informatyka - programy"), informatics[1]->GetValue()},
        {"PD_ZOV_JEZYK", _(L"Informatyka - język"), informatics[2]->GetValue()},
        {"TEMAT_POLSKI", _(L"Temat - język polski"), polishTopic->GetValue()},
        {"TEMAT_ETN", _(L"Temat - język mniejszości narodowej"), ethnicTopic->GetValue()},
        {"DATA_WYPELNIENIA", _(L"Data wypełnienia deklaracji"), filledDate->GetValue()},
        {"DATA_ZLOZENIA", _(L"Data złożenia deklaracji"), handedDate->GetValue()},
    };
}

// Brings everything that depends on the oral foreign language into line with it. Without a
// language, the oral level and the written foreign language are cleared and closed, in the
// controls or in kept. With one, they are opened and the levels already chosen stay as they are.
void TFDeklMaturalna::OralLanguageChanged()
{
    if (oralLanguage->GetSelectedId() == 0)
    {
        // The user may have picked the empty item, which is index 0. Dropping the selection makes
        // that the same as "nothing chosen", index -1, which State() passes on directly.
        oralLanguage->SetSelection(wxNOT_FOUND);
        oralLevel->SetSelection(wxNOT_FOUND);
        oralLanguageBox->SetValue(false);
        oralLevel->Disable();
        if (!writtenMade)
        {
            kept.foreignLevel = 0;
            kept.foreign = false;
            return;
        }
        writtenForeignText->Clear();
        writtenForeignLevel->SetSelection(wxNOT_FOUND);
        writtenForeignBox->SetValue(false);
        writtenForeignLevel->Disable();
        return;
    }
    oralLanguageBox->SetValue(true);
    oralLevel->Enable();
    // Nothing needs to go into kept here: ShowWrittenPart reads the language from the oral combo
    // when the page is made.
    if (!writtenMade)
        return;
    writtenForeignText->SetValue(oralLanguage->GetStringSelection());
    writtenForeignLevel->Enable();
}

// Ties oral row i (0 to 2) to its written subject, number kMaturaLanguageSubjects[i]. Removing the
// language also removes the subject's tick, so no language subject stays ticked without a
// language; choosing one only makes the box available and leaves ticking it to the user.
void TFDeklMaturalna::ExtraLanguageChanged(int i)
{
    const int s = kMaturaLanguageSubjects[i];
    if (extraLanguage[i]->GetSelectedId() == 0)
    {
        extraLanguage[i]->SetSelection(wxNOT_FOUND);
        extraBox[i]->SetValue(false);
        if (!writtenMade)
        {
            kept.ticked[s - 1] = false;
            return;
        }
        additionalLanguageText[i]->Clear();
        additional[s - 1]->SetValue(false);
        additional[s - 1]->Disable();
        return;
    }
    extraBox[i]->SetValue(true);
    if (!writtenMade)
        return;
    additionalLanguageText[i]->SetValue(extraLanguage[i]->GetStringSelection());
    additional[s - 1]->Enable();
}

// Opens or closes the three informatics fields together. Closing also empties them, so the text
// entered is lost when the subject is unticked, and Load has to fill them after its calls to this.
void TFDeklMaturalna::SetInformaticsEnabled(bool on)
{
    for (wxTextCtrl* field : informatics)
    {
        field->Enable(on);
        if (!on)
            field->Clear();
    }
}

void TFDeklMaturalna::AdditionalClicked(int subject)
{
    MakeWrittenPart();
    if (subject == kMaturaInformaticsSubject)
        SetInformaticsEnabled(additional[subject - 1]->GetValue());
    // This only warns: the box stays ticked and the excess goes to State() through
    // additionalTicked. The message says three, and there are three PD_PRZEDMIOT columns, so the
    // limit cannot be changed on its own.
    if (additional[subject - 1]->GetValue() && TickedAdditionalCount() > kMaturaMostAdditional)
        wxMessageBox(_(L"Maksymalnie można wybrać trzy przedmioty dodatkowe zdawane w cześci pisemnej"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

// The one place that decides where the ticks come from. The count, the n-th subject and the shown
// names all go through it, so they agree whether or not the page has been made. Index 0 is subject
// 1.
std::array<bool, kMaturaAdditionalSubjects> TFDeklMaturalna::Ticked() const
{
    if (!writtenMade)
        return kept.ticked;
    std::array<bool, kMaturaAdditionalSubjects> ticked{};
    for (int i = 0; i < kMaturaAdditionalSubjects; ++i)
        ticked[i] = additional[i]->GetValue();
    return ticked;
}

int TFDeklMaturalna::TickedAdditionalCount() const
{
    int count = 0;
    for (bool ticked : Ticked())
        count += ticked ? 1 : 0;
    return count;
}

int TFDeklMaturalna::GetAdditionalSubject(int n) const
{
    return NthTickedSubject(Ticked(), n);
}

// Reads the declaration into the form, and is also run again as the reload after a refused save,
// so it must overwrite values already shown. The members take both ids before the read; the
// controls are touched only once it has succeeded.
bool TFDeklMaturalna::Load(long declaration, long pupil)
{
    declarationId = declaration;
    pupilId = pupil;
    TEngineQuery query;
    if (!query.Execute(MaturaDeclarationReadCommand(declarationId, pupilId), true, false))
        return false;
    // With id 0 the pupil's declaration was asked for. If the read supplies an id, the next Save
    // is an edit of it; if it stays 0, Save creates a new one.
    if (declarationId == 0)
        declarationId = query.GetFieldLongOrZero("ID_DEKL_MATURA");
    if (pupilId == 0)
        pupilId = query.GetFieldLongOrZero("ID_KLIENT");
    status = query.GetFieldLongOrZero("STATUS");
    changeCounter = query.GetField("ZMIANA_NR");
    auto number = [&](const char* name) { return query.GetFieldLongOrZero(name); };
    minorityLanguage->SetValue(query.GetField("UO_J_MN_NAROD"));
    minorityBox->SetValue(!minorityLanguage->GetValue().empty());
    SelectDictionary(oralLanguage, number("UO_J_OBCY"));
    // Has to run before the level is selected, since with no language it clears the level.
    OralLanguageChanged();
    SelectDictionary(oralLevel, number("UO_J_OBCY_POZIOM"));
    const char* extras[] = {"UD_JEZYK1", "UD_JEZYK2", "UD_JEZYK3"};
    for (int i = 0; i < 3; ++i)
    {
        SelectDictionary(extraLanguage[i], number(extras[i]));
        ExtraLanguageChanged(i);
    }
    ethnicLanguage->SetValue(query.GetField("UD_JEZYK_ETN"));
    // Filled after the language handlers above, because without a language they reset the foreign
    // level, its tick and the language subjects in kept. In the other order, values just read
    // would be lost.
    kept.polishLevel = number("PO_POLSKI_POZIOM");
    kept.polish = number("PO_POLSKI") != 0;
    kept.minorityLevel = number("PO_JEZYK_ETN_POZIOM");
    kept.foreignLevel = number("PO_OBCY_POZIOM");
    kept.foreign = number("PO_OBCY") != 0;
    // A subject out of the list leaves the one shown.
    if (writtenMade)
        kept.chosen = chosenSubject->GetSelection() + 1;
    if (const long chosen = number("PO_PRZEDMIOT"); chosen >= 1 && chosen <= kMaturaCompulsorySubjects)
        kept.chosen = chosen;
    kept.chosenLevel = number("PO_PRZEDMIOT_POZIOM");
    kept.chosenLanguage = query.GetField("PO_J_PRZEDMIOT");
    kept.ticked = {};
    // Starts from closed, empty fields, so a reload does not keep informatics open from the
    // earlier state; the loop below opens them again if one of the three subjects is informatics.
    SetInformaticsEnabled(false);
    for (const char* name : {"PD_PRZEDMIOT1", "PD_PRZEDMIOT2", "PD_PRZEDMIOT3"})
        if (const long s = number(name); s >= 1 && s <= kMaturaAdditionalSubjects)
        {
            // The columns become ticks, so their order and repeats are lost: 5, 2 and 5 tick
            // subjects 2 and 5. The range test skips 0, an empty slot, and keeps the index inside
            // the array.
            kept.ticked[size_t(s - 1)] = true;
            if (s == kMaturaInformaticsSubject)
                SetInformaticsEnabled(true);
        }
    kept.ethnic = query.GetField("PD_J_ETN");
    if (writtenMade)
        ShowWrittenPart();
    // Must stay below SetInformaticsEnabled(false), which would empty these fields again.
    informatics[0]->SetValue(query.GetField("PD_ZOV_SRODOWISKO"));
    informatics[1]->SetValue(query.GetField("PD_ZOV_PROGRAMY"));
    informatics[2]->SetValue(query.GetField("PD_ZOV_JEZYK"));
    polishTopic->SetValue(query.GetField("TEMAT_POLSKI"));
    ethnicTopic->SetValue(query.GetField("TEMAT_ETN"));
    filledDate->SetValue(query.GetField("DATA_WYPELNIENIA"));
    handedDate->SetValue(query.GetField("DATA_ZLOZENIA"));
    return true;
}

// Gathers what the rules check, without any window, so that they need no knowledge of the controls
// or of whether the written page exists.
MaturaDeclarationState TFDeklMaturalna::State() const
{
    MaturaDeclarationState s;
    s.oralLanguageTicked = oralLanguageBox->GetValue();
    s.oralLanguage = oralLanguage->GetSelection();
    // The empty item is index 0 but counts as no choice, so the index is used only when the id is
    // not 0; otherwise -1 is given. The first dictionary item is thus 1, and 0 does not occur. The
    // extra languages below follow the same rule.
    s.oralLevel = oralLevel->GetSelectedId() != 0 ? oralLevel->GetSelection() : -1;
    s.writtenPolishTicked = writtenMade ? writtenPolishBox->GetValue() : kept.polish;
    s.writtenForeignTicked = writtenMade ? writtenForeignBox->GetValue() : kept.foreign;
    s.additionalTicked = TickedAdditionalCount();
    for (int i = 0; i < 3; ++i)
    {
        s.extra[i] = extraLanguage[i]->GetSelectedId() != 0 ? extraLanguage[i]->GetSelection() : -1;
        s.extraText[i] = s.extra[i] >= 0 ? extraLanguage[i]->GetStringSelection() : wxString();
    }
    return s;
}

// An empty problem text means the declaration may be saved. Otherwise the message is shown here,
// so Save just returns.
bool TFDeklMaturalna::Validate()
{
    const wxString problem = MaturaDeclarationProblem(State());
    if (problem.empty())
        return true;
    wxMessageBox(problem, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

// Checks the form, builds the save command from the complete list of fields and closes the dialog
// with wxID_OK if it went through. False means that nothing was closed: either the check failed or
// the save was not completed, and the user can go on editing.
bool TFDeklMaturalna::Save()
{
    if (!Validate())
        return false;
    // An edit sends back the status that was read; a new declaration gets 1.
    const long savedStatus = declarationId != 0 ? status : 1;
    auto id = [](const wxComboBoxId* combo) { return wxString::Format("%ld", combo->GetSelectedId()); };
    // The written part's page not made: what was read, as its lists would send it.
    auto written = [this, &id](const wxComboBoxId* combo, const char* group, long keptId) {
        return writtenMade ? id(combo) : wxString::Format("%ld", SZK_LOCAL::DictionaryShownId(group, keptId));
    };
    auto writtenFlag = [this](const wxCheckBox* box, bool keptOn)
    { return SZK_LOCAL::Flag(writtenMade ? box->GetValue() : keptOn); };
    auto writtenText = [this](const wxTextCtrl* field, const wxString& keptText)
    { return writtenMade ? field->GetValue() : keptText; };
    // A date left blank is sent as empty text instead of whatever the masked field returns for an
    // empty mask.
    auto day = [](const wxMaskedTextCtrl* field)
    { return field->IsMaskEmpty() ? wxString() : field->GetValue(); };
    const std::vector<std::pair<const char*, wxString>> fields = {
        {"ID_KLIENT", wxString::Format("%ld", pupilId)},
        {"STATUS", wxString::Format("%ld", savedStatus)},
        {"UO_POLSKI", SZK_LOCAL::Flag(oralPolish->GetValue())},
        {"UO_J_MN_NAROD", minorityLanguage->GetValue()},
        {"UO_J_OBCY", id(oralLanguage)},
        {"UO_J_OBCY_POZIOM", id(oralLevel)},
        {"UD_JEZYK1", id(extraLanguage[0])},
        {"UD_JEZYK2", id(extraLanguage[1])},
        {"UD_JEZYK3", id(extraLanguage[2])},
        {"UD_JEZYK_ETN", ethnicLanguage->GetValue()},
        {"PO_POLSKI", writtenFlag(writtenPolishBox, kept.polish)},
        {"PO_POLSKI_POZIOM", written(writtenPolishLevel, "MAT_POZIOM", kept.polishLevel)},
        {"PO_JEZYK_ETN_POZIOM", written(writtenMinorityLevel, "MAT_POZIOM", kept.minorityLevel)},
        {"PO_OBCY", writtenFlag(writtenForeignBox, kept.foreign)},
        {"PO_OBCY_POZIOM", written(writtenForeignLevel, "J_MAT_POZ", kept.foreignLevel)},
        {"PO_PRZEDMIOT",
         wxString::Format("%ld", writtenMade ? chosenSubject->GetSelection() + 1 : kept.chosen)},
        {"PO_PRZEDMIOT_POZIOM", written(chosenLevel, "MAT_POZIOM", kept.chosenLevel)},
        {"PO_J_PRZEDMIOT", writtenText(chosenLanguage, kept.chosenLanguage)},
        {"PD_PRZEDMIOT1", wxString::Format("%d", GetAdditionalSubject(1))},
        {"PD_PRZEDMIOT2", wxString::Format("%d", GetAdditionalSubject(2))},
        {"PD_PRZEDMIOT3", wxString::Format("%d", GetAdditionalSubject(3))},
        {"PD_J_ETN", writtenText(additionalEthnic, kept.ethnic)},
        {"PD_ZOV_SRODOWISKO", informatics[0]->GetValue()},
        {"PD_ZOV_PROGRAMY", informatics[1]->GetValue()},
        {"PD_ZOV_JEZYK", informatics[2]->GetValue()},
        {"TEMAT_POLSKI", polishTopic->GetValue()},
        {"TEMAT_ETN", ethnicTopic->GetValue()},
        {"DATA_WYPELNIENIA", day(filledDate)},
        {"DATA_ZLOZENIA", day(handedDate)},
    };
    const wxString command = MaturaDeclarationSaveCommand(declarationId, changeCounter, fields);
    // A new declaration where another workstation wrote one since is
    // refused as an edit is: the reload reads the pupil's.
    const long reloadId = declarationId;
    long created = 0;
    // The address of created is passed only for a new declaration, to receive its id; an edit
    // passes null.
    if (!SaveEditOrOfferReload(
            this, command, declarationId != 0 ? nullptr : &created,
            [this, reloadId] { return Load(reloadId, pupilId); }, [this] { return ShownValues(); }))
        return false;
    if (declarationId == 0)
    {
        // Takes the new id and status before closing, so GetDeclarationId gives the caller the
        // saved declaration after the dialog ends.
        declarationId = created;
        status = 1;
    }
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
