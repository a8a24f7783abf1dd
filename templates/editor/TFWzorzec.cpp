/*
 * Edits one print template: its text, input fields, page setup, groups, subject lists, school
 * types and help. SetKind has to come before loading, since it decides which pages exist and which
 * parts are read and saved. Some pages get their controls only when first needed; until then the
 * page setup and the groups wait in plain members, and CurrentPageSetup and CurrentGroups hide the
 * difference. Save checks the input, sends one nested XML command and reads back the ids and the
 * change counter for the next save. A template id of zero stands for a template not stored yet.
 */
#include "templates/editor/TFWzorzec.h"
#include "controls/ChoiceFirstPopup.h"
#include "controls/LongChoice.h"
#include "controls/TFXmlWybor.h"
#include "controls/TRichEditField.h"
#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/HelpViewerHook.h"
#include "core/PrintDocumentHook.h"
#include "core/PrintTemplateKey.h"
#include "core/ProgramIcons.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TemplatesChangedHook.h"
#include "core/XmlTextHelpers.h"
#include "forms/ConflictReload.h"
#include "lists/AuiWindow.h"
#include "lists/TWyborGrupy.h"
#include "lists/TWyborZakwStruktura.h"
#include "templates/editor/TPTemplateFieldList.h"
#include "templates/editor/TPTemplateSchoolTypes.h"
#include "templates/editor/TPWzorzecLstPrzedm.h"
#include "templates/editor/TemplateFiles.h"
#include "templates/editor/TemplateSyntaxHelp.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The two list kinds are sent to the engine as TYP, both when a list is looked up and when a new
// one is created, so the two uses must agree.
constexpr int kGroupListKind = 2;
constexpr int kSubjectListKind = 6;
constexpr int kFormatHtml = 1;
constexpr int kFormatForm = 4;
constexpr int kFormatText = 5;
// A place in this array is a position of the format choice, so the order must match the entries
// BuildControls appends.
constexpr int kFormats[] = {kFormatHtml, kFormatForm, kFormatText};
// Paper codes of the choice's positions.
constexpr int kPaperCodes[] = {3, 7, 2, 8, 1, 4, 5, 6, 9, 10};
// Runs parallel to kPaperCodes: position 0, "A4 Pionowo", is stored as code 3 and position 1 as
// code 7. The loops and range checks on the codes use a fixed 10, so a new paper size has to be
// added in all these places.
constexpr const char* kPaperNames[] = {"A4 Pionowo",
                                       "A4 Poziomo",
                                       "A5 Pionowo",
                                       "A5 Poziomo",
                                       "A6 Pionowo",
                                       "A6 Poziomo",
                                       "Koperta C6   (114mm x 161mm)",
                                       "Koperta C65 (114mm x 224 mm)",
                                       "A3 Pionowo",
                                       "A3 Poziomo"};
// Attribute names of the margins, in the order left, right, top, bottom. The captions, the
// messages of Validate and the save command rely on the same order.
constexpr const char* kMarginNames[] = {"ML", "MP", "MG", "MD"};
constexpr int kKindResident = 39;
// Kinds below this number get no history box and, apart from old certificates under a system
// option, no page setup and no input fields.
constexpr int kFirstUserKind = 29;

bool IsCertificateKind(int kind)
{
    return kind == 37 || kind == 38;
}

bool IsSerialKind(int kind)
{
    return kind == 40 || kind == 41;
}

// Certificate kinds get this page as well as the subject lists, so one kind can have every
// optional page.
bool HasGroupsPage(int kind)
{
    return kind == 2 || kind == 3 || kind == 4 || kind == 29 || kind == 30 || IsCertificateKind(kind) ||
           kind == kKindResident;
}

bool IsOldCertificateKind(int kind)
{
    return kind == 2 || kind == 3 || kind == 4;
}

void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _("Błąd"), wxOK | wxICON_ERROR, owner);
}

wxStaticText* Bold(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    wxFont font = label->GetFont();
    font.SetPointSize(8);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    label->SetFont(font);
    return label;
}

// Takes the text by value because Trim changes it in place. Text that is not wholly a number gives
// 0, just as empty text does: " 12 " gives 12 and "12a" gives 0. Callers treat 0 as "no id".
long Number(wxString text)
{
    long v = 0;
    return text.Trim().Trim(false).ToLong(&v) ? v : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFWzorzec::TFWzorzec(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title.empty() ? _("Dane wzorca wydruku") : title, pos, size, style)
{
    // Read before BuildControls, which uses it to decide on the test print tool and on showing the
    // section fields.
    serviceOperator = SessionOperator.IsServiceOperator();
    BuildControls();
    SetSearchAccelerator(this);

    Bind(wxEVT_BUTTON, &TFWzorzec::OnSaveAndClose, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFWzorzec::OnSave, this, IdSave);
    Bind(wxEVT_BUTTON, &TFWzorzec::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_TOOL, &TFWzorzec::OnSaveToFile, this, IdSaveToFile);
    Bind(wxEVT_TOOL, &TFWzorzec::OnLoadFromFile, this, IdLoadFromFile);
    Bind(wxEVT_TOOL, &TFWzorzec::OnSaveCopy, this, IdSaveCopy);
    Bind(wxEVT_TOOL, &TFWzorzec::OnTestPrint, this, IdTestPrint);
    Bind(wxEVT_BUTTON, &TFWzorzec::OnPickOperator, this, IdPickOperator);
    Bind(wxEVT_BUTTON, &TFWzorzec::OnAllOperators, this, IdAllOperators);
    Bind(wxEVT_CHECKBOX, &TFWzorzec::OnUserTemplateToggled, this, IdUserTemplate);
    Bind(wxEVT_BUTTON, &TFWzorzec::OnAddGroup, this, IdAddGroup);
    Bind(wxEVT_BUTTON, &TFWzorzec::OnDeleteGroup, this, IdDeleteGroup);
    // A format picked by hand drops the loaded code that the choice could not show, so FormatCode
    // goes by the choice again. Selecting a position from code sends no such event and leaves
    // keptFormat alone.
    formatChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { keptFormat = 0; });
}

TFWzorzec::~TFWzorzec() = default;

void TFWzorzec::BuildControls()
{
    auto* body = new wxPanel(this);
    toolbar = new wxToolBar(body, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_TEXT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(IdSaveToFile, _("Zapisz"), LoadProgramIcon("pics\\zapisz.png"), _("Zapisz do pliku"));
    toolbar->AddTool(IdLoadFromFile, _("Otwórz"), LoadProgramIcon("pics\\fileopen.png"),
                     _("Odczytaj z pliku"));
    toolbar->AddSeparator();
    toolbar->AddTool(IdSaveCopy, _("Zapisz kopię"), LoadProgramIcon("pics\\kopiuj.png"), _("Zapisz kopię"));
    if (serviceOperator)
    {
        toolbar->AddSeparator();
        toolbar->AddTool(IdTestPrint, _("Podgląd wydruku"), LoadProgramIcon("pics\\viewmag.png"),
                         _("Podgląd wydruku"));
    }
    toolbar->Realize();

    auto* general = new wxFlexGridSizer(3, 5, 5);
    general->AddGrowableCol(1);
    const int label = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT;
    general->Add(new wxStaticText(body, wxID_ANY, _("Format")), 0, label);
    auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
    formatChoice = new wxChoice(body, wxID_ANY);
    formatChoice->Append(_("HTML"));
    formatChoice->Append(_("FORMULARZ"));
    formatChoice->Append(_("TEKST"));
    formatChoice->SetSelection(0);
    formatChoice->SetMinSize(wxSize(150, -1));
    formatRow->Add(formatChoice, 0);
    sectionLabel = new wxStaticText(body, wxID_ANY, _("             Sekcja/Zapytanie"));
    sectionText = new wxTextCtrl(body, wxID_ANY);
    sectionText->SetMinSize(wxSize(300, -1));
    queryCheck = new wxCheckBox(body, wxID_ANY, _("Zapytanie"));
    formatRow->Add(sectionLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    formatRow->Add(sectionText, 0, wxLEFT, 5);
    formatRow->Add(queryCheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    sectionLabel->Show(serviceOperator);
    sectionText->Show(serviceOperator);
    queryCheck->Show(serviceOperator);
    general->Add(formatRow, 0);
    general->AddSpacer(0);

    general->Add(new wxStaticText(body, wxID_ANY, _("Typ")), 0, label);
    kindLabel = SZK_LOCAL::Bold(body, wxString('_', 69));
    general->Add(kindLabel, 0, wxALIGN_CENTER_VERTICAL);
    general->AddSpacer(0);

    general->Add(new wxStaticText(body, wxID_ANY, _("Grupa")), 0, label);
    groupLabel = SZK_LOCAL::Bold(body, _("Wszystkie"));
    general->Add(groupLabel, 0, wxALIGN_CENTER_VERTICAL);
    general->AddSpacer(0);

    general->Add(new wxButton(body, IdPickOperator, _("Operator")), 0, wxALIGN_RIGHT);
    operatorLabel = SZK_LOCAL::Bold(body, wxString('_', 46));
    general->Add(operatorLabel, 0, wxALIGN_CENTER_VERTICAL);
    general->Add(new wxButton(body, IdAllOperators, _("Wszyscy")), 0);

    general->Add(new wxStaticText(body, wxID_ANY, _("Opis")), 0, label);
    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    descriptionText = new wxTextCtrl(body, wxID_ANY);
    descriptionText->SetMinSize(wxSize(300, -1));
    descriptionText->SetMaxLength(100);
    envelopeCheck = new wxCheckBox(body, wxID_ANY, _("Drukuj kopertę"));
    finalCheck = new wxCheckBox(body, wxID_ANY, _("Końcowe"));
    descriptionRow->Add(descriptionText, 1, wxEXPAND);
    descriptionRow->Add(envelopeCheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    descriptionRow->Add(finalCheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    envelopeCheck->Hide();
    general->Add(descriptionRow, 1, wxEXPAND);
    historyCheck = new wxCheckBox(body, wxID_ANY, _("Zapisuj historię"));
    general->Add(historyCheck, 0, wxALIGN_CENTER_VERTICAL);

    professionPanel = new wxPanel(body);
    auto* professionRow = new wxBoxSizer(wxHORIZONTAL);
    professionRow->Add(new wxStaticText(professionPanel, wxID_ANY, _("               Zawód")), 0,
                       wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The items stay in a member because they turn a stored profession id into a position and back
    // again.
    professionItems = DictionaryChoices("ZAWOD");
    wxArrayString professions;
    professions.reserve(professionItems.size() + 1);
    // The empty first entry means no profession, which puts each item one position further on in
    // the list: professionItems[0] is at position 1. Code that reads or sets the selection has to
    // shift by one.
    professions.Add(wxString());
    for (const wxString& item : professionItems)
        professions.Add(ChoiceItemText(item));
    // Hundreds of professions: put in when the list is first opened.
    professionChoice = NewLongChoice(professionPanel, wxID_ANY, 400, professions, true);
    professionRow->Add(professionChoice, 0);
    professionPanel->SetSizer(professionRow);

    notebook = new wxNotebook(body, wxID_ANY);
    notebook->SetMinSize(wxSize(700, 450));
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       // The fields and help pages bind handlers of their own to this event, so
                       // each handler has to skip it or the others would not run.
                       event.Skip();
                       // The subjects page holds a notebook of its own whose events travel up to
                       // this one; they must not be taken for a page change here.
                       if (event.GetEventObject() == notebook)
                           MakePageOnFirstTurn(notebook->GetCurrentPage());
                   });
    textPage = BuildTextPage();
    notebook->AddPage(textPage, _("Tekst wzorca"));
    fieldsPage = BuildFieldsPage();
    notebook->AddPage(fieldsPage, _("Pola"));
    schoolTypesPage = BuildSchoolTypesPage();
    notebook->AddPage(schoolTypesPage, _("Ograniczenia typów"));
    notebook->AddPage(BuildHelpPage(), _("Pomoc"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(body, wxID_OK, _("Zapisz i zamknij")), 0, wxALL, 5);
    buttons->Add(new wxButton(body, IdSave, _("Zapisz")), 0, wxALL, 5);
    buttons->Add(new wxButton(body, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(general, 0, wxEXPAND | wxALL, 5);
    top->Add(professionPanel, 0, wxEXPAND | wxALL, 5);
    top->Add(notebook, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    body->SetSizer(top);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(body, 1, wxEXPAND);
    // Fitted by SetKind, which adds the kind's pages.
    SetSizer(frameSizer);
}

wxWindow* TFWzorzec::BuildTextPage()
{
    // The panel is made with the notebook as parent but becomes a page only when the caller adds
    // it.
    auto* page = new wxPanel(notebook);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    userTemplateCheck =
        new wxCheckBox(page, IdUserTemplate, _("Tekst wzorca ze zdefiniowanych wzorców użytkownika "));
    userTemplateChoice = new wxChoice(page, wxID_ANY);
    userTemplateChoice->SetMinSize(wxSize(300, -1));
    // Stands in the list until LoadUserTemplates clears it and puts in the templates read for the
    // serial kinds.
    userTemplateChoice->Append(_("Wpisany"));
    userTemplateChoice->Disable();
    row->Add(userTemplateCheck, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(userTemplateChoice, 0, wxLEFT, 5);
    templateText = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(640, 400),
                                  wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
    sizer->Add(row, 0, wxALL, 5);
    sizer->Add(templateText, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}

wxWindow* TFWzorzec::BuildFieldsPage()
{
    auto* page = new wxPanel(notebook);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    conditionLabel = new wxStaticText(page, wxID_ANY, _("Warunek"));
    conditionText = new wxTextCtrl(page, wxID_ANY);
    conditionText->SetMinSize(wxSize(600, -1));
    row->Add(conditionLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(conditionText, 1);
    fieldsText = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    sizer->Add(fieldsText, 1, wxEXPAND);
    fieldList = new TPTemplateFieldList(page);
    fieldList->SetInserter([this](const wxString& text) { InsertIntoTemplate(text); });
    // The kind's fields are read when the page is first turned to.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, page](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       // fieldsListed makes this run once. The list is read by kindKey as it is at
                       // that moment, so the kind must be set before the page is first turned to.
                       if (event.GetEventObject() != notebook || notebook->GetCurrentPage() != page ||
                           fieldsListed)
                           return;
                       fieldsListed = true;
                       fieldList->Load(kindKey);
                       FitColumnsToCaptions(fieldList);
                   });
    columns->Add(sizer, 1, wxEXPAND);
    columns->Add(fieldList, 1, wxEXPAND | wxLEFT, 5);
    // Covers the left column alone, the condition and the fields text, so that SetKind can hide
    // the two without touching the field list beside them.
    definitionsSizer = sizer;
    page->SetSizer(columns);
    return page;
}

wxWindow* TFWzorzec::BuildHelpPage()
{
    auto* page = new wxPanel(notebook);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The help's editor is made, and the syntax written out, when the page
    // is first turned to (or the help is first read).
    helpPanel = new TRichEditField(page, TRichEditField::OnFirstNeed{});
    sizer->Add(helpPanel, 3, wxEXPAND);
    syntaxView = new wxHtmlWindow(page, wxID_ANY, wxDefaultPosition, wxSize(-1, 160));
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, page](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       if (event.GetEventObject() != notebook || notebook->GetCurrentPage() != page ||
                           syntaxWritten)
                           return;
                       syntaxWritten = true;
                       // Made before the sizes are asked for, as the point of the measuring below
                       // is to find out how much room the new editor wants.
                       helpPanel->MakeEditor();
                       // The page was sized without the editor: the window
                       // grows when the editor asks for more.
                       const wxSize room = page->GetSize();
                       // The size remembered from before the editor was made is dropped first;
                       // otherwise wanted would be the old size and the window would not grow.
                       page->InvalidateBestSize();
                       const wxSize wanted = page->GetBestSize();
                       if (wanted.x > room.x || wanted.y > room.y)
                       {
                           notebook->InvalidateBestSize();
                           FitWindowToContent(this);
                       }
                       page->Layout();
                       syntaxView->SetPage(TemplateSyntaxHtml());
                   });
    sizer->Add(syntaxView, 2, wxEXPAND | wxTOP, 5);
    page->SetSizer(sizer);
    return page;
}

// Called by the field list to put its text at the cursor of the template text. It does nothing
// while that text is disabled, which is the case when the template takes its text from a user
// template. The text page is brought to the front before the focus is moved to it.
void TFWzorzec::InsertIntoTemplate(const wxString& text)
{
    if (!templateText->IsEnabled())
        return;
    templateText->WriteText(text);
    const int at = notebook->FindPage(textPage);
    if (at != wxNOT_FOUND)
        notebook->SetSelection(size_t(at));
    templateText->SetFocus();
}

// Makes the controls on the panel SetKind has added and moves the waiting values into them. In the
// whole class a set margins[0] means that all of these controls exist, so none of them may be made
// anywhere else.
void TFWzorzec::MakePageSetup()
{
    if (margins[0])
        return;
    wxWindow* page = pageSetupPage;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    lockCheck = new wxCheckBox(page, wxID_ANY, _("Brak możliwości zmiany ustawień w chwili wydruku"));
    sizer->Add(lockCheck, 0, wxALL, 5);
    auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Marginesy (milimetry)"));
    auto* marginGrid = new wxFlexGridSizer(2, 5, 5);
    const wxString marginCaptions[] = {_("Lewy"), _("Prawy"), _("Górny"), _("Dolny")};
    for (int i = 0; i < 4; ++i)
    {
        marginGrid->Add(new wxStaticText(marginBox->GetStaticBox(), wxID_ANY, marginCaptions[i]), 0,
                        wxALIGN_CENTER_VERTICAL);
        margins[i] = new wxMaskedTextCtrl(marginBox->GetStaticBox(), wxID_ANY, "###");
        margins[i]->SetMinSize(wxSize(70, -1));
        // The name is the margin's attribute name in the engine's record, so the four fields can
        // be told apart by it.
        margins[i]->SetName(SZK_LOCAL::kMarginNames[i]);
        marginGrid->Add(margins[i], 0);
    }
    marginBox->Add(marginGrid, 0, wxALL, 5);
    // The toolkit measures the box narrower than its caption, which is wider
    // than the margins' grid.
    wxStaticBox* marginFrame = marginBox->GetStaticBox();
    marginBox->SetMinSize(wxSize(marginFrame->GetTextExtent(marginFrame->GetLabel()).x + 20, -1));
    sizer->Add(marginBox, 0, wxALL, 5);
    auto* paperBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Papier"));
    auto* paperGrid = new wxFlexGridSizer(2, 5, 5);
    paperGrid->Add(new wxStaticText(paperBox->GetStaticBox(), wxID_ANY, _("Typ papieru")), 0,
                   wxALIGN_CENTER_VERTICAL);
    paperChoice = new wxChoice(paperBox->GetStaticBox(), wxID_ANY);
    for (const char* name : SZK_LOCAL::kPaperNames)
        paperChoice->Append(wxGetTranslation(wxString::FromUTF8(name)));
    paperChoice->SetSelection(0);
    paperChoice->SetMinSize(wxSize(200, -1));
    paperGrid->Add(paperChoice, 0);
    paperGrid->Add(new wxStaticText(paperBox->GetStaticBox(), wxID_ANY, _("Ilość kopii")), 0,
                   wxALIGN_CENTER_VERTICAL);
    copiesText = new wxMaskedTextCtrl(paperBox->GetStaticBox(), wxID_ANY, "###");
    copiesText->SetMinSize(wxSize(70, -1));
    paperGrid->Add(copiesText, 0);
    paperBox->Add(paperGrid, 0, wxALL, 5);
    sizer->Add(paperBox, 0, wxALL, 5);
    page->SetSizer(sizer);
    // Has to come last: margins[0] is set by now, so the values go into the controls, and the
    // copies, lock and paper controls must exist as well.
    SetPageSetup(pageSetupAsRead);
}

// Gives the page setup whether or not its controls have been made, so reading, checking and saving
// a template need not build the page.
TFWzorzec::PageSetup TFWzorzec::CurrentPageSetup() const
{
    if (!margins[0])
        return pageSetupAsRead;
    PageSetup now;
    for (int i = 0; i < 4; ++i)
        now.margins[i] = margins[i]->GetEnteredText();
    now.copies = copiesText->GetEnteredText();
    now.locked = lockCheck->GetValue();
    now.paper = paperChoice->GetSelection();
    return now;
}

// The counterpart of CurrentPageSetup: values are kept aside until the controls exist and are
// written straight into them afterwards. They are not checked here; Validate does that before a
// save.
void TFWzorzec::SetPageSetup(const PageSetup& values)
{
    if (!margins[0])
    {
        pageSetupAsRead = values;
        return;
    }
    for (int i = 0; i < 4; ++i)
        margins[i]->SetValue(values.margins[i]);
    copiesText->SetValue(values.copies);
    lockCheck->SetValue(values.locked);
    paperChoice->SetSelection(values.paper);
}

// Fills a page's panel when it is first turned to, or earlier when Validate or AddGroup needs its
// controls. Each branch also tests that the controls are missing, so a later call returns without
// another layout and leaves what the user has typed.
void TFWzorzec::MakePageOnFirstTurn(wxWindow* page)
{
    if (page == pageSetupPage && !margins[0])
        MakePageSetup();
    else if (page == groupsPage && !groupList)
        MakeGroupsPage();
    else if (page == subjectsPage && compulsory && !compulsory->GetList())
    {
        // Both lists get their views together, so the compulsory list's view tells for the two of
        // them whether this has been done.
        compulsory->MakeView();
        supplementary->MakeView();
    }
    else if (page == schoolTypesPage && !schoolTypes->GetList())
        schoolTypes->MakeView();
    else
        return;
    // The book was laid out without the page's controls: the window grows
    // when they ask for more.
    GrowWindowForPage(this, page, textPage->GetSize());
    SizeBookPagesAlike(notebook);
    page->Layout();
}

void TFWzorzec::MakeGroupsPage()
{
    if (groupList)
        return;
    wxWindow* page = groupsPage;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Lista kierunków/grup"));
    auto* note = new wxStaticText(box->GetStaticBox(), wxID_ANY,
                                  _("Jeżeli lista grup jest pusta, to oznacza że wydruk będzie dostępny dla "
                                    "wszystkich kierunków i grup"));
    note->SetForegroundColour(wxColour(165, 42, 42));
    box->Add(note, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(box->GetStaticBox(), IdAddGroup, _("Dodaj"));
    add->SetBitmap(LoadProgramIcon("pics\\add22.png", 22));
    auto* remove = new wxButton(box->GetStaticBox(), IdDeleteGroup, _("Usuń"));
    remove->SetBitmap(LoadProgramIcon("pics\\delete22.png", 22));
    row->Add(add, 0, wxRIGHT, 5);
    row->Add(remove, 0);
    box->Add(row, 0, wxALL, 5);
    groupList = new wxListBox(box->GetStaticBox(), wxID_ANY);
    box->Add(groupList, 1, wxEXPAND | wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    // The list box takes over the waiting rows and owns the client data, which it deletes with the
    // row. From here on it is the only source of the groups, so the waiting copy is emptied.
    for (const auto& [path, id] : groupsAsRead)
        groupList->Append(path, new wxStringClientData(id));
    groupsAsRead.clear();
}

// Gives pairs of path and category id, from the waiting rows or from the list box, in the order
// shown. Only the id is saved; the path is for display. A row without client data gives an empty
// id.
std::vector<std::pair<wxString, wxString>> TFWzorzec::CurrentGroups() const
{
    if (!groupList)
        return groupsAsRead;
    std::vector<std::pair<wxString, wxString>> groups;
    for (unsigned i = 0; i < groupList->GetCount(); ++i)
    {
        const auto* data = static_cast<wxStringClientData*>(groupList->GetClientObject(i));
        groups.emplace_back(groupList->GetString(i), data ? data->GetData() : wxString());
    }
    return groups;
}

wxWindow* TFWzorzec::BuildSubjectsPage()
{
    auto* page = new wxPanel(notebook);
    auto* inner = new wxNotebook(page, wxID_ANY);
    compulsory = new TPWzorzecLstPrzedm(inner);
    supplementary = new TPWzorzecLstPrzedm(inner);
    // The two lists are parts of one stored subject list and differ in this class type.
    compulsory->SetClassType(1);
    supplementary->SetClassType(2);
    // Each list is told of the other, which is why both are made before either is linked.
    compulsory->SetOtherList(supplementary);
    supplementary->SetOtherList(compulsory);
    inner->AddPage(compulsory, _("Obowiązkowe"));
    inner->AddPage(supplementary, _("Uzupełniające"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}

wxWindow* TFWzorzec::BuildSchoolTypesPage()
{
    auto* page = new wxPanel(notebook);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Typ szkoły"));
    auto* note =
        new wxStaticText(box->GetStaticBox(), wxID_ANY,
                         _("Brak oznaczeń ma liście oznacza, że wydruk jest dostępny dla wszystkich typów"));
    note->SetForegroundColour(wxColour(165, 42, 42));
    box->Add(note, 0, wxALL, 5);
    // Made without its view, which MakePageOnFirstTurn adds; Fill and BuildSaveCommand are called
    // on it even if the page is never opened.
    schoolTypes = new TPTemplateSchoolTypes(box->GetStaticBox(), TPCheckLista::ViewMadeLater{});
    box->Add(schoolTypes, 1, wxEXPAND | wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    return page;
}

// Fills in only what is empty, so entered values stay: margins of 15, empty, empty and 10 become
// 15, 20, 20 and 10. It works through CurrentPageSetup and SetPageSetup and so can run before the
// controls exist.
void TFWzorzec::SetPageDefaults()
{
    PageSetup values = CurrentPageSetup();
    for (wxString& margin : values.margins)
        if (margin.empty())
            margin = "20";
    if (values.copies.empty())
        values.copies = "1";
    SetPageSetup(values);
}

// Fits the window to a kind of printout and sets the flags hasPageSetup, hasGroups, hasSubjects
// and hasFields, by which loading, checking and saving go. Pages are added and controls hidden,
// but pages are not taken away again, so it is to be called once for a window, before the template
// is loaded.
void TFWzorzec::SetKind(int code, const wxString& caption)
{
    kind = code;
    // This key, not the number, is what goes into the save command as the template's name;
    // Validate refuses to save while it is empty.
    kindKey = PrintTemplateKey(code);
    kindLabel->SetLabel(caption);
    // The page setup, the groups, then the subject lists, stand before the
    // school types.
    const bool newCertificates = ReadBoolField(SystemOptions, "NoweZaswiadczenia");
    // Kind 10 is plain whatever the option says, and kind 29 is not. Kind 3 depends on it: with
    // "NoweZaswiadczenia" on it gets the page setup and keeps its input fields, with it off it is
    // plain.
    const bool plain =
        kind < SZK_LOCAL::kFirstUserKind && !(SZK_LOCAL::IsOldCertificateKind(kind) && newCertificates);
    hasPageSetup = !plain;
    if (hasPageSetup && !pageSetupPage)
    {
        pageSetupPage = new wxPanel(notebook);
        // The school types page is looked for anew at each insertion, because every page put
        // before it moves it on by one. With all three added the order is page setup, groups,
        // subjects, school types.
        notebook->InsertPage(size_t(notebook->FindPage(schoolTypesPage)), pageSetupPage, _("Strona"));
        // Gives a new template usable margins and copies; a loaded one replaces them in
        // LoadPageSettings.
        SetPageDefaults();
    }
    hasGroups = SZK_LOCAL::HasGroupsPage(kind);
    if (hasGroups && !groupsPage)
    {
        groupsPage = new wxPanel(notebook);
        notebook->InsertPage(size_t(notebook->FindPage(schoolTypesPage)), groupsPage, _("Grupy"));
    }
    hasSubjects = SZK_LOCAL::IsCertificateKind(kind);
    if (hasSubjects && !subjectsPage)
    {
        subjectsPage = BuildSubjectsPage();
        notebook->InsertPage(size_t(notebook->FindPage(schoolTypesPage)), subjectsPage,
                             _("Lista przedmiotów"));
    }
    // The final mark and the profession go with the subject lists, so only kinds 37 and 38 keep
    // them.
    if (!hasSubjects)
    {
        finalCheck->Hide();
        professionPanel->Hide();
    }
    if (plain)
    {
        // The page keeps the kind's field list; the input fields go.
        definitionsSizer->ShowItems(false);
        hasFields = false;
    }
    // Tests the number and not plain, so an old certificate kind that did get a page setup still
    // has no history box.
    if (kind < SZK_LOCAL::kFirstUserKind)
        historyCheck->Hide();
    if (!SZK_LOCAL::IsSerialKind(kind))
    {
        userTemplateCheck->Hide();
        userTemplateChoice->Hide();
        if (hasFields)
        {
            conditionLabel->Hide();
            conditionText->Hide();
        }
    }
    else
    {
        // Has to be done before a template is read, since ReadTemplate finds the template's source
        // by its id among these items.
        LoadUserTemplates();
        envelopeCheck->Show();
    }
    // The book at least as big as the pages the kind keeps, as they show
    // now (the fields page holds the condition and the field list side by
    // side); a fixed least size squeezed the field list to a strip.
    for (size_t n = 0; n < notebook->GetPageCount(); ++n)
        notebook->GetPage(n)->InvalidateBestSize();
    notebook->SetMinSize(wxDefaultSize);
    wxSize least = notebook->GetBestSize();
    // Each dimension is raised on its own: a best size of 620 by 500 becomes 700 by 500.
    least.IncTo(wxSize(700, 450));
    notebook->SetMinSize(least);
    // Grown to the pages before the toolkit first places them, each page
    // laid out whole before it is first shown.
    FitWindowToContent(this);
    SizeBookPagesAlike(notebook);
}

// Fills userTemplateItems and the choice row by row, so that a position means the same template in
// both; reading and saving the source rely on it. If the query fails, both stay as they were.
void TFWzorzec::LoadUserTemplates()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"%s\" STATUS=\"%d\"/>",
                                     PrintTemplateKey(29), 1)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    userTemplateItems.Clear();
    userTemplateChoice->Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        AddChoiceItem(userTemplateItems, SZK_LOCAL::Number(rows.GetField("ID_WZORZEC")),
                      rows.GetField("OPIS"));
        userTemplateChoice->Append(rows.GetField("OPIS"));
    }
}

// While the text is taken from a user template, neither the text nor the history box can be
// changed here. Code that ticks the box has to call this itself, because SetValue sends no event.
void TFWzorzec::UpdateUserTemplateChoice()
{
    const bool borrowed = userTemplateCheck->GetValue();
    userTemplateChoice->Enable(borrowed);
    templateText->Enable(!borrowed);
    historyCheck->Enable(!borrowed);
}

// The id and its label change together, and only once the engine has answered; after a failed
// query the former group stays.
void TFWzorzec::SetGroup(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)))
        return;
    groupId = id;
    groupLabel->SetLabel(query.GetField("SCIEZKA"));
}

void TFWzorzec::SetOperator(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
        return;
    // Set only after the query has succeeded, so the id to be saved and the name on the label
    // belong to the same operator.
    operatorId = id;
    operatorLabel->SetLabel(query.GetField("NAZWISKO") + " " + query.GetField("IMIE"));
}

bool TFWzorzec::Load(long id)
{
    if (!ReadTemplate(id))
        return false;
    // What was read, so that a refused save lists only what was typed since.
    TakeValuesAsRead(this, ShownValues());
    return true;
}

// Reads a template into the controls; Save also uses it to read the record again after a refused
// save. It stops at the first part that cannot be read, so after false the window may be filled
// only in part. The parts present are decided by the flags from SetKind.
bool TFWzorzec::ReadTemplate(long id)
{
    // A template not stored yet has no record; only the subject lists and the school types are
    // filled, so that they have rows to choose from.
    if (id == 0)
    {
        if (hasSubjects && !LoadSubjectLists())
            return false;
        return schoolTypes->Fill(0);
    }
    TEngineQuery record;
    if (!record.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", id)))
        return false;
    // Set before the other parts are read, since the groups, subject lists, help and school types
    // are looked up by this member and not by the parameter.
    templateId = id;
    changeCounter = record.GetField("ZMIANA_NR");
    // Zero means the template is not tied to a group, so the label keeps its text for all groups.
    if (const long group = SZK_LOCAL::Number(record.GetField("ID_KATEGORIA")); group != 0)
        SetGroup(group);
    if (const long op = SZK_LOCAL::Number(record.GetField("ID_OPERATOR")); op != 0)
        SetOperator(op);
    subjectListId = SZK_LOCAL::Number(record.GetField("ID_PRZEDM_LISTA"));
    const long format = SZK_LOCAL::Number(record.GetField("FORMAT"));
    // Begins as the stored code and is cleared when the choice can show it. Code 4 selects
    // position 1 and clears it; a code of 3 matches nothing, stays here, and FormatCode writes it
    // back unchanged on saving.
    keptFormat = int(format);
    for (int i = 0; i < 3; ++i)
        if (SZK_LOCAL::kFormats[i] == format)
        {
            formatChoice->SetSelection(i);
            keptFormat = 0;
        }
    if (hasPageSetup && !LoadPageSettings(record))
        return false;
    if (hasGroups && !LoadGroups())
        return false;
    if (hasSubjects && !LoadSubjectLists())
        return false;
    if (!LoadHelp())
        return false;
    if (!schoolTypes->Fill(templateId))
        return false;
    historyCheck->SetValue(SZK_LOCAL::Number(record.GetField("HISTORIA")) != 0);
    envelopeCheck->SetValue(SZK_LOCAL::Number(record.GetField("KOPERTA")) != 0);
    finalCheck->SetValue(SZK_LOCAL::Number(record.GetField("PARINT1")) != 0);
    // A non-zero id means the text comes from that user template. The choice is enabled first and
    // then set to the position its id has among the items.
    if (const long source = SZK_LOCAL::Number(record.GetField("ID_WZORZEC_SER")); source != 0)
    {
        userTemplateCheck->SetValue(true);
        UpdateUserTemplateChoice();
        userTemplateChoice->SetSelection(FindChoiceIndex(userTemplateItems, source));
    }
    templateText->SetValue(record.GetField("TEKST"));
    // For a kind without input fields, stored fields are not shown, and BuildSaveCommand leaves
    // them out. The message tells the user that the record has them.
    if (hasFields)
    {
        fieldsText->SetValue(record.GetField("POLA"));
        conditionText->SetValue(record.GetField("WARUNEK"));
    }
    else if (!record.GetField("POLA").empty())
        wxMessageBox(_("Wydruk posiada zdefiniowane pola a według ustawień systemu nie powinien ich mieć.\n"
                       "Prawdopodobnie definicja tego wydruku jest błędna."),
                     _("Informacja"), wxOK | wxICON_INFORMATION, this);
    descriptionText->SetValue(record.GetField("OPIS"));
    return true;
}

bool TFWzorzec::LoadPageSettings(const TEngineQuery& record)
{
    const long paper = SZK_LOCAL::Number(record.GetField("PAPID"));
    // Code 0 is taken as "no page setup stored": the defaults fill in what is empty and the load
    // goes on.
    if (paper == 0)
    {
        SetPageDefaults();
        return true;
    }
    // Begins with the current values, so a paper code that is not in the table leaves the paper
    // position alone. Code 8 is found at position 3, "A5 Poziomo".
    PageSetup values = CurrentPageSetup();
    for (int i = 0; i < 4; ++i)
        values.margins[i] = record.GetField(SZK_LOCAL::kMarginNames[i]);
    values.copies = record.GetField("ILOSCKOP");
    values.locked = SZK_LOCAL::Number(record.GetField("UST_UZYT_BLOKUJ")) != 0;
    for (int i = 0; i < 10; ++i)
        if (SZK_LOCAL::kPaperCodes[i] == paper)
            values.paper = i;
    SetPageSetup(values);
    return true;
}

// Finds the template's group list, then its categories. A template without a list is not an error:
// it has no groups chosen. The label says "Wybrane" only when at least one category was read.
bool TFWzorzec::LoadGroups()
{
    TEngineQuery query;
    // A separate variable, so that groupListId changes only when the lookup succeeds.
    long id = groupListId;
    if (query.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", templateId,
                                  SZK_LOCAL::kGroupListKind),
                    id))
        groupListId = id;
    if (groupListId == 0)
        return true;
    if (!query.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          templateId, SZK_LOCAL::kGroupListKind)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // Both stores are emptied, and the rows then go to the one in use: the list box once it is
    // made, else the waiting rows.
    if (groupList)
        groupList->Clear();
    groupsAsRead.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (groupList)
            groupList->Append(rows.GetField("SCIEZKA"),
                              new wxStringClientData(rows.GetField("ID_KATEGORIA")));
        else
            groupsAsRead.emplace_back(rows.GetField("SCIEZKA"), rows.GetField("ID_KATEGORIA"));
    if (!CurrentGroups().empty())
        groupLabel->SetLabel(_("Wybrane"));
    return true;
}

// Loads both parts by the current template id. The list id and the profession belong to the stored
// list as a whole, so they are read from the compulsory part alone.
bool TFWzorzec::LoadSubjectLists()
{
    if (!compulsory->Load(templateId) || !supplementary->Load(templateId))
        return false;
    subjectListId = compulsory->GetListId();
    if (const long profession = SZK_LOCAL::Number(compulsory->GetListField("ID_ZAWOD")); profession != 0)
    {
        const int at = FindChoiceIndex(professionItems, profession);
        // A profession missing from the dictionary is passed over and the selection stays as it
        // was.
        if (at >= 0)
        {
            // The choice gets its entries only when first opened, so they are put in now; before
            // that there is no position at + 1 to select.
            RunFirstPopupFill(professionChoice);
            professionChoice->SetSelection(at + 1);
        }
    }
    return true;
}

// The help text is found by the template it belongs to, so element has to be set before the
// lookup.
bool TFWzorzec::LoadHelp()
{
    help.element = templateId;
    if (!help.LoadByElement())
        return false;
    helpPanel->SetContentXml(help.GetText());
    return true;
}

// Loads the template in the usual way and then forgets its ids and change counter. What is shown
// stays, and the next Save creates a new template with new lists instead of changing the one it
// was read from.
bool TFWzorzec::LoadAsCopy(long id)
{
    const bool loaded = Load(id);
    if (loaded)
    {
        templateId = groupListId = subjectListId = help.textId = help.element = 0;
        changeCounter.clear();
        // The school types keep their own owner and list ids, which have to be cleared apart from
        // the window's.
        schoolTypes->SetOwner(0, 0);
    }
    return loaded;
}

// Checks run from the general to the kind's own and stop at the first failure with one message.
// Parts the kind does not have are not checked, so a hidden control cannot hold up a save.
bool TFWzorzec::Validate()
{
    if (kindKey.empty())
    {
        SZK_LOCAL::Error(this, _("Nie określony typ wydruku"));
        return false;
    }
    if (userTemplateCheck->GetValue() && userTemplateChoice->GetStringSelection().empty())
    {
        SZK_LOCAL::Error(this, _("Wybierz wzorzec użytkownika z którego ma być pobrany tekst"));
        return false;
    }
    if (descriptionText->GetValue().empty())
    {
        descriptionText->SetFocus();
        SZK_LOCAL::Error(this, _("Podaj opis wzorca"));
        return false;
    }
    // Only the compulsory part counts: supplementary subjects alone do not satisfy a final
    // certificate.
    if (hasSubjects && finalCheck->GetValue() && compulsory->GetLineCount() == 0)
    {
        SZK_LOCAL::Error(
            this,
            _("Jeśli świadectwo jest oznaczone jako końcowe, to musi być zdefiniowana lista przedmiotów"));
        return false;
    }
    if (hasPageSetup)
    {
        const wxString marginMessages[] = {
            _("Podaj wartość lewego marginesu strony"), _("Podaj wartość prawego marginesu strony"),
            _("Podaj wartość górnego marginesu strony"), _("Podaj wartość dolnego marginesu strony")};
        // The values are read without making the page; its controls are made only when one of them
        // has to take the focus.
        const PageSetup values = CurrentPageSetup();
        for (int i = 0; i < 4; ++i)
            if (values.margins[i].empty())
            {
                MakePageOnFirstTurn(pageSetupPage);
                margins[i]->SetFocus();
                SZK_LOCAL::Error(this, marginMessages[i]);
                return false;
            }
        // A count of "0" is refused like an empty one, since Number gives 0 for both.
        if (values.copies.empty() || SZK_LOCAL::Number(values.copies) == 0)
        {
            MakePageOnFirstTurn(pageSetupPage);
            copiesText->SetFocus();
            SZK_LOCAL::Error(this, _("Podaj ilość kopii wydruku"));
            return false;
        }
    }
    return true;
}

// A loaded code that the choice cannot show goes first. Otherwise positions 0, 1 and 2 give 1, 4
// and 5, and no selection gives HTML.
int TFWzorzec::FormatCode() const
{
    if (keptFormat > 0)
        return keptFormat;
    const int at = formatChoice->GetSelection();
    return at >= 0 && at < 3 ? SZK_LOCAL::kFormats[at] : SZK_LOCAL::kFormatHtml;
}

wxString TFWzorzec::HelpSaveCommand()
{
    // Set again at each save, because the template id may have changed since the help was loaded:
    // it is zero while a copy is saved.
    help.element = templateId;
    return help.BuildSaveCommand(helpPanel->GetContentXml());
}

// Builds one command for the template and all the parts its kind has. The ids decide between new
// and edited: a zero templateId gives WZORZEC_NOWY, and a zero list id gives a new list. Clearing
// the ids is therefore all that LoadAsCopy and SaveCopy need to turn the same values into a new
// template.
wxString TFWzorzec::BuildSaveCommand()
{
    long source = 0;
    int history = historyCheck->GetValue() ? 1 : 0;
    if (userTemplateCheck->GetValue())
    {
        // With a borrowed text the source's id is saved and the history is switched off, whatever
        // its disabled box shows. For a template with its own text the source stays 0.
        source = ChoiceIdAt(userTemplateItems, userTemplateChoice->GetSelection());
        history = 0;
    }
    wxString page;
    if (hasPageSetup)
    {
        const PageSetup values = CurrentPageSetup();
        const int paper = values.paper;
        long profession = 0;
        // Position 0 is the empty entry, and a missing selection is negative; both leave the
        // profession at 0. Position 3 means professionItems[2].
        if (hasSubjects && professionChoice->GetSelection() > 0)
            profession = ChoiceIdAt(professionItems, professionChoice->GetSelection() - 1);
        // A paper position outside the ten entries is sent as code 0, which LoadPageSettings reads
        // back as no page setup stored.
        page = FormatCommand(
            " ML=\"%s\" MP=\"%s\" MG=\"%s\" MD=\"%s\" ILOSCKOP=\"%s\" UST_UZYT_BLOKUJ=\"%d\" "
            "ID_ZAWOD=\"%ld\" PAPID=\"%d\" ",
            values.margins[0], values.margins[1], values.margins[2], values.margins[3], values.copies,
            values.locked ? 1 : 0, profession, paper >= 0 && paper < 10 ? SZK_LOCAL::kPaperCodes[paper] : 0);
    }
    wxString command = "<WZORZEC TYP_AKCJI=\"ZAPIS\">";
    const wxString record = FormatCommand(
        "NAZWA=\"%s\" ID_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\"         OPIS=\"%s\" FORMAT=\"%d\" "
        "HISTORIA=\"%d\" KOPERTA=\"%d\" PARINT1=\"%d\" ID_WZORZEC_SER=\"%ld\" ",
        kindKey, groupId, operatorId, descriptionText->GetValue(), FormatCode(), history,
        envelopeCheck->GetValue() ? 1 : 0, finalCheck->GetValue() ? 1 : 0, source);
    // An edit also carries the change counter as last read, which is why ReadBackIds fetches it
    // again after each save.
    if (templateId == 0)
        command += "<WZORZEC_NOWY " + record + page + "/>";
    else
        command +=
            FormatCommand("<WZORZEC_EDYTUJ ID_WZORZEC=\"%ld\" ZMIANA_NR=\"%s\" ", templateId, changeCounter) +
            record + page + "/>";
    command += CdataElement("TEKST", templateText->GetValue());
    if (hasFields)
        command +=
            CdataElement("POLA", fieldsText->GetValue()) + CdataElement("WARUNEK", conditionText->GetValue());
    if (hasGroups)
    {
        command += "<KTG_LISTA TYP_AKCJI=\"ZAPIS\">";
        command += groupListId != 0
                       ? FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>", groupListId)
                       : FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\"/>", SZK_LOCAL::kGroupListKind);
        // The whole list is sent each time, not the changes. The ids kept as text become numbers
        // here.
        for (const auto& group : CurrentGroups())
            command += FormatCommand("<KATEGORIA ID=\"%ld\"/>", SZK_LOCAL::Number(group.second));
        command += "</KTG_LISTA>";
    }
    if (hasSubjects)
    {
        long profession = 0;
        if (professionChoice->GetSelection() > 0)
            profession = ChoiceIdAt(professionItems, professionChoice->GetSelection() - 1);
        command += "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">";
        command += subjectListId != 0
                       ? FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" ID_ZAWOD=\"%ld\"/>",
                                       subjectListId, profession)
                       : FormatCommand("<PRZEDM_LISTA_NOWA TYP=\"%d\" ID_ZAWOD=\"%ld\"/>",
                                       SZK_LOCAL::kSubjectListKind, profession);
        // Both parts go into one element under one list id.
        command += compulsory->GetSubjectsXml() + supplementary->GetSubjectsXml() + "</PRZEDM_LISTA>";
    }
    command += schoolTypes->BuildSaveCommand();
    // Help made up of blanks counts as empty. For a stored template that asks for the help to be
    // deleted; for a new one nothing is sent, as there is nothing to delete.
    if (!helpPanel->GetPlainText().Trim().Trim(false).empty())
        command += "<POMOC_TEKST>" + HelpSaveCommand() + "</POMOC_TEKST>";
    else if (templateId != 0)
        command += "<POMOC_TEKST_USUN/>";
    return command + "</WZORZEC>";
}

// Fetches the ids of the lists that the save may have created, so that the next save edits them
// instead of adding new ones. It goes by templateId, which must already be the stored one. An id
// whose lookup fails keeps its former value.
void TFWzorzec::ReadBackIds()
{
    TEngineQuery query;
    long id = 0;
    if (hasGroups && query.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                                               templateId, SZK_LOCAL::kGroupListKind),
                                 id))
        groupListId = id;
    if (hasSubjects &&
        query.GetId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", templateId,
                                  SZK_LOCAL::kSubjectListKind),
                    id))
        subjectListId = id;
    if (query.GetId(
            FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", templateId, 9), id))
        schoolTypes->SetOwner(templateId, id);
    // The counters of the template and its help text as now stored, for the
    // next save from the window.
    if (query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId)))
        changeCounter = query.GetField("ZMIANA_NR");
    help.element = templateId;
    help.LoadByElement();
}

// The values compared when a save is refused: name, caption and current text. Load and Save record
// the same set as the starting point, so a value added here takes part in both.
std::vector<TShownValue> TFWzorzec::ShownValues() const
{
    std::vector<TShownValue> out = {{"OPIS", _("Opis"), descriptionText->GetValue()},
                                    {"TEKST", _("Tekst wzorca"), templateText->GetValue()}};
    if (hasFields)
    {
        out.push_back({"POLA", _("Pola"), fieldsText->GetValue()});
        out.push_back({"WARUNEK", _("Warunek"), conditionText->GetValue()});
    }
    out.push_back({"POMOC", _("Pomoc"), helpPanel->GetPlainText()});
    return out;
}

// Checks, saves and then brings the window into step with what is stored. On false the window
// stays open with its values, and templateId is unchanged.
bool TFWzorzec::Save()
{
    if (!Validate())
        return false;
    long id = 0;
    if (!SaveEditOrOfferReload(
            this, BuildSaveCommand(), &id,
            [this]
            {
                // The school types' rows are dropped first because ReadTemplate fills that list
                // again.
                schoolTypes->DropRows();
                return ReadTemplate(templateId);
            },
            [this] { return ShownValues(); }))
        return false;
    // The id comes first, as ReadBackIds looks everything up by it; a new template gets its id
    // here. The values are recorded after that, so only later typing counts as changed.
    templateId = id;
    ReadBackIds();
    TakeValuesAsRead(this, ShownValues());
    if (AuiWindow* page = GetAuiWindow(GetParent()))
        page->RefreshPage();
    ShowSavedInSession();
    return true;
}

void TFWzorzec::ShowSavedInSession()
{
    // The side tree offers the templates of the session's list.
    if (LoadTemplateList(TemplateTable, SessionOperator.id) && TemplatesChangedHook().IsSet())
        TemplatesChangedHook()();
}

// Stores the shown values as a new template while the window goes on with the one it has. The ids
// are set to zero for BuildSaveCommand and put back afterwards, whether the copy was saved, failed
// or did not pass Validate; a return between the two steps would leave the window detached from
// its template.
bool TFWzorzec::SaveCopy()
{
    const long keptTemplate = templateId, keptGroups = groupListId, keptSubjects = subjectListId,
               keptHelp = help.textId;
    const long keptTypesOwner = schoolTypes->GetOwner(), keptTypesList = schoolTypes->GetListId();
    templateId = groupListId = subjectListId = help.textId = 0;
    schoolTypes->SetOwner(0, 0);
    bool saved = false;
    if (Validate())
    {
        TEngineQuery query;
        long id = 0;
        // Sent as a plain new record: with templateId at zero the command has no change counter
        // that could be out of date.
        saved = query.SetId(BuildSaveCommand(), id);
        if (saved)
        {
            if (AuiWindow* page = GetAuiWindow(GetParent()))
                page->RefreshPage();
            ShowSavedInSession();
        }
    }
    templateId = keptTemplate;
    groupListId = keptGroups;
    subjectListId = keptSubjects;
    help.textId = keptHelp;
    // HelpSaveCommand has set this to the zero id while building the command, so it is put back
    // along with the others.
    help.element = keptTemplate;
    schoolTypes->SetOwner(keptTypesOwner, keptTypesList);
    return saved;
}

// Adds a category to the list in the window; it is stored with the next save. The controls are
// made first, as the row goes straight into the list box.
bool TFWzorzec::AddGroup(long id)
{
    if (id <= 0 || !groupsPage)
        return false;
    MakePageOnFirstTurn(groupsPage);
    for (unsigned i = 0; i < groupList->GetCount(); ++i)
    {
        const auto* data = static_cast<wxStringClientData*>(groupList->GetClientObject(i));
        // Duplicates are recognised by id, not by the path shown.
        if (data && SZK_LOCAL::Number(data->GetData()) == id)
        {
            SZK_LOCAL::Error(this, _("Wybrany kierunek/grupa jest już na liście"));
            return false;
        }
    }
    TEngineQuery query;
    // If the path cannot be read the row is added with an empty one; saving needs only the id.
    const wxString path = query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id))
                              ? query.GetField("SCIEZKA")
                              : wxString();
    groupList->Append(path, new wxStringClientData(wxString::Format("%ld", id)));
    return true;
}

bool TFWzorzec::IsTextPageShown() const
{
    // A kind without input fields has only its text to read or write.
    return notebook->GetCurrentPage() == textPage || !hasFields;
}

wxString TFWzorzec::CurrentFileFilter() const
{
    return IsTextPageShown() ? TemplateTextFileFilter(FormatCode()) : TemplateFieldsFileFilter();
}

// The file goes into the template text when the text page is shown or the kind has no input
// fields, and into the fields text from any other page, the help included. On a read error the
// control keeps its text.
bool TFWzorzec::LoadTextFromFile(const wxString& path)
{
    wxString text, error;
    if (!ReadTemplateFile(path, text, error))
    {
        SZK_LOCAL::Error(this, error);
        return false;
    }
    (IsTextPageShown() ? templateText : fieldsText)->SetValue(text);
    return true;
}

// Writes the same control that LoadTextFromFile would fill, so loading and saving from one page
// always concern the same text.
bool TFWzorzec::SaveTextToFile(const wxString& path)
{
    wxString error;
    if (!WriteTemplateFile(path, (IsTextPageShown() ? templateText : fieldsText)->GetValue(), error))
    {
        SZK_LOCAL::Error(this, error);
        return false;
    }
    return true;
}

// An empty path means that the dialog was cancelled; the callers then do nothing.
wxString TFWzorzec::AskOpenPath(const wxString& title, const wxString& filter)
{
    wxFileDialog dialog(this, title, wxEmptyString, wxEmptyString, filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString TFWzorzec::AskSavePath(const wxString& filter)
{
    wxFileDialog dialog(this, _("Wybierz plik"), wxEmptyString, wxEmptyString, filter, wxFD_SAVE);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void TFWzorzec::OnSaveAndClose(wxCommandEvent&)
{
    // The window closes only after a successful save, so refused input is not lost.
    if (Save())
        Close();
}

void TFWzorzec::OnSave(wxCommandEvent&)
{
    Save();
}

void TFWzorzec::OnCancel(wxCommandEvent&)
{
    Close();
}

void TFWzorzec::OnSaveToFile(wxCommandEvent&)
{
    const wxString path = AskSavePath(CurrentFileFilter());
    if (!path.empty())
        SaveTextToFile(path);
}

void TFWzorzec::OnLoadFromFile(wxCommandEvent&)
{
    // The title and the filter follow the same test as LoadTextFromFile, so the user is asked for
    // the kind of file that will be read.
    const wxString title = IsTextPageShown() ? _("Wybierz plik zawierający wzorzec wydruku")
                                             : _("Wybierz plik zawierający wzorzec pól");
    const wxString path = AskOpenPath(title, CurrentFileFilter());
    if (!path.empty())
        LoadTextFromFile(path);
}

void TFWzorzec::OnSaveCopy(wxCommandEvent&)
{
    SaveCopy();
}

// The service operator's test printout of the text as typed, for the pupil
// now shown in the main window (the engine takes the current period and
// today's date).
void TFWzorzec::OnTestPrint(wxCommandEvent&)
{
    if (!serviceOperator)
        return;
    // Only HTML and form templates can be tried out; the text format and codes the choice does not
    // know end here without a message.
    const int format = FormatCode();
    if (format != SZK_LOCAL::kFormatHtml && format != SZK_LOCAL::kFormatForm)
        return;
    // With no callback set the pupil is 0, the same as when no pupil is shown, and the user is
    // asked to open one.
    const long pupil = testRecord ? testRecord() : 0;
    if (pupil == 0)
    {
        SZK_LOCAL::Error(this,
                         _("Otwórz w oknie głównym dane ucznia, dla którego ma być wykonany wydruk testowy"));
        return;
    }
    wxString command;
    // Taken from the control and not from the stored template, so unsaved changes are printed too.
    const wxString text = CdataElement("TEKST", templateText->GetValue());
    if (format == SZK_LOCAL::kFormatHtml)
        command = FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK_TEST\" FORMAT=\"%d\" ID_ELEMENT=\"%ld\">",
                                format, pupil) +
                  text + "</WZORZEC>";
    else
        command = FormatCommand(
                      "<WZORZEC TYP_AKCJI=\"WYDRUK_TEST\" FORMAT=\"%d\" ID_ELEMENT=\"%ld\" SEKCJA=\"%s\">",
                      format, pupil, sectionText->GetValue()) +
                  "<POLA><POLE NAZWA=\"STRONA\" WARTOSC=\"3\"/></POLA>" + text + "</WZORZEC>";
    TEngineQuery query;
    if (!query.Execute(command))
        return;
    if (format == SZK_LOCAL::kFormatForm)
    {
        // The engine's answer is put inside a DATA element with an XML declaration, which makes it
        // one whole document for the print window.
        ShowPrintDocument(this, "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" + query.GetText() +
                                    "</DATA>");
        return;
    }
    // One preview beside the editor, found again by its name.
    ShowHelpViewer(this, kTemplatePreviewWindowId, _(L"Podgląd"), query.GetText());
}

void TFWzorzec::OnPickOperator(wxCommandEvent&)
{
    TFXmlWybor dialog(this);
    dialog.SetColumns("NAZWISKO,IMIE,USER_NAME");
    dialog.SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
    // If the list cannot be read the dialog is not shown at all, and the operator stays as it was.
    if (!dialog.LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID") || dialog.ShowModal() != wxID_OK)
        return;
    if (const long id = dialog.GetSelectedRow(); id != 0)
        SetOperator(id);
}

void TFWzorzec::OnAllOperators(wxCommandEvent&)
{
    // Zero stands for all operators, and the label goes back to the blank line it had when the
    // window was built.
    operatorId = 0;
    operatorLabel->SetLabel(wxString('_', 46));
}

void TFWzorzec::OnUserTemplateToggled(wxCommandEvent&)
{
    UpdateUserTemplateChoice();
}

void TFWzorzec::OnAddGroup(wxCommandEvent&)
{
    // Kind 39 picks from the accommodation picker, the other kinds from the group picker. The
    // selection mode is set before each showing, as the picker is not made here and may have been
    // left in another mode.
    TWyborGrupy* picker =
        kind == SZK_LOCAL::kKindResident ? AccommodationPickerInstance() : GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    AddGroup(picker->GetSelectedId());
}

void TFWzorzec::OnDeleteGroup(wxCommandEvent&)
{
    // The button that leads here is made together with the list box in MakeGroupsPage, so
    // groupList exists by now.
    const int at = groupList->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Error(this, _("Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    // The row and the id it owns go from the window only; the stored list changes with the next
    // save.
    if (wxMessageBox(_("Czy usunąć z listy wybrany kierunek?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) == wxYES)
        groupList->Delete(at);
}

// Fills the window and shows it, with the template's own ids or as a copy without them. If loading
// fails the window is destroyed and null is returned, so the caller must go on with the returned
// pointer and not with the one it called through. The kind has to be set before this.
TFWzorzec* TFWzorzec::LoadAndShow(long templateId, bool asCopy)
{
    if (!(asCopy ? LoadAsCopy(templateId) : Load(templateId)))
    {
        Destroy();
        return nullptr;
    }
    Show();
    return this;
}
} // namespace szk
