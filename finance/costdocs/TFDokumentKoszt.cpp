/*
 * Enters, shows, approves and controls one cost document: its fields, organ and contractor on the
 * left, its scans as notebook pages on the right. The lists pages, pendingScans and scanCounters
 * run parallel by page index, so whatever adds or drops a page must change them all along with the
 * notebook. A loaded scan waits as text in pendingScans until its page is shown. The insert or
 * update command carries the fields and the scan changes together, while approval and control send
 * short commands of their own.
 */
#include "finance/costdocs/TFDokumentKoszt.h"

#include "controls/FormWalkers.h"
#include "controls/TPKontrahentWybor.h"
#include "controls/TPWyborOpisowy.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineExecute.h"
#include "core/TDesktopMail.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "finance/costdocs/TDokKosztToolbar.h"
#include "forms/ConflictReload.h"
#include "lists/TPImgPdf.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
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
constexpr int MaxNumber = 30;
constexpr int MaxDescription = 100;
constexpr const char* Underline = "_____________";

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

// Builds the whole window hidden parts included: the audit rows and the approve and control
// buttons exist from the start and are only shown later, by ShowAudit, ShowApproveButton and
// ShowControlButton.
TFDokumentKoszt::TFDokumentKoszt(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    toolbar = new TDokKosztToolbar(this);
    organPanel = new TPWyborOpisowy(this, TWyborRodzaj::Organ);
    organPanel->SetMinSize(wxSize(400, -1));

    fieldPanel = new wxPanel(this, wxID_ANY);
    cityField = new wxTextCtrl(fieldPanel, wxID_ANY);
    cityField->Disable();
    wxFont bold = cityField->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    cityField->SetFont(bold);
    cityField->SetMinSize(wxSize(300, -1));
    typeChoice = new wxXmlComboBox(fieldPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                   nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    typeChoice->Append(wxEmptyString);
    typeChoice->SetSelection(wxNOT_FOUND);
    dateField = new wxXmlMaskedTextCtrl(fieldPanel, wxID_ANY);
    amountField = new wxMoneyCtrl(fieldPanel, wxID_ANY);
    documentDateField = new wxXmlMaskedTextCtrl(fieldPanel, wxID_ANY);
    numberField = new wxXmlTextCtrl(fieldPanel, wxID_ANY);
    numberField->SetMinSize(wxSize(150, -1));
    descriptionField = new wxXmlTextCtrl(fieldPanel, wxID_ANY);
    descriptionField->SetMinSize(wxSize(300, -1));
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    const std::pair<wxString, wxWindow*> rows[] = {
        {_("Miasto"), cityField},
        {_("Typ operacji"), typeChoice},
        {_("Data operacji"), dateField},
        {_("Kwota"), amountField},
        {_("Data dokumentu"), documentDateField},
        {_("Numer dokumentu"), numberField},
        {_("Opis"), descriptionField},
    };
    for (const auto& [caption, control] : rows)
    {
        fields->Add(new wxStaticText(fieldPanel, wxID_ANY, caption), 0,
                    wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        fields->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }
    fieldPanel->SetSizer(fields);

    contractorPanel = new TPKontrahentWybor(this);
    auto* audit = new wxFlexGridSizer(2, 0, 0);
    const wxString auditCaptionTexts[] = {_(L"Wpisał:"), _(L"Zmienił:"), _(L"Zatwierdził:"),
                                          _(L"Skontrolował:")};
    for (int i = 0; i < 4; ++i)
    {
        auditCaptions[i] = new wxStaticText(this, wxID_ANY, auditCaptionTexts[i]);
        auditValues[i] = new wxStaticText(this, wxID_ANY, SZK_LOCAL::Underline);
        audit->Add(auditCaptions[i], 0, wxALL | wxALIGN_RIGHT, 5);
        audit->Add(auditValues[i], 0, wxALL, 5);
        auditCaptions[i]->Hide();
        auditValues[i]->Hide();
    }

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(toolbar, 0, wxEXPAND);
    left->Add(organPanel, 0, wxEXPAND | wxALL, 5);
    left->Add(fieldPanel, 0, wxEXPAND);
    left->Add(contractorPanel, 0, wxEXPAND | wxALL, 5);
    left->Add(20, 20);
    left->Add(audit, 1, wxEXPAND);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    notebook = new wxNotebook(box->GetStaticBox(), wxID_ANY);
    box->Add(notebook, 1, wxEXPAND);
    // From here on there is at least one page; Reload and RemoveImagePage keep it so, and
    // LoadImages relies on it.
    NewPage();

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(box, 1, wxEXPAND | wxALL, 5);

    approveButton = new wxButton(this, CostDocButtonApprove, _(L"Zatwierdź"));
    controlButton = new wxButton(this, CostDocButtonControl, _("Kontrola"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(approveButton, 0, wxALL, 5);
    buttons->Add(controlButton, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    approveButton->Hide();
    controlButton->Hide();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    SetTitle(_("Dokument kosztowy"));
    SetSize(wxSize(1000, 722));
    Centre(wxBOTH);

    // Selecting a page is what draws its waiting scan. The selection can be -1 when no page is
    // chosen, so it is tested before it becomes an unsigned index.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       if (event.GetSelection() >= 0)
                           ShowPendingScan(size_t(event.GetSelection()));
                   });
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddImagePage(); }, CostDocToolAddImage);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { RemoveImagePage(); }, CostDocToolRemoveImage);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { OnEmailAuthor(); }, CostDocToolEmail);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnApprove(); }, CostDocButtonApprove);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnControl(); }, CostDocButtonControl);
    // The lambdas fetch the values when they are called, not now, so a conflict is handled with
    // what the form holds at that moment.
    SetChangedByAnother(
        [this]
        {
            OfferReloadAfterConflict(
                this, [this] { return Reload(); }, [this] { return ShownValues(); });
        });
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

std::vector<TShownValue> TFDokumentKoszt::ShownValues()
{
    std::vector<TShownValue> values = FormShownValues(this);
    // The amount field gets no name in InitControls; its KWOTA is added by hand here, as it is in
    // GetRecordAttributes.
    values.push_back({"KWOTA", _("Kwota"), amountField->GetValue()});
    return values;
}

// The control names are the record's field names, and GetRecordAttributes adds by hand what is not
// named here. The operation date starts as today, which the check accepts, while the document date
// stays blank and has to be entered.
void TFDokumentKoszt::InitControls()
{
    dateField->SetName("DATA");
    documentDateField->SetName("DOKUMENT_DATA");
    numberField->SetName("DOKUMENT");
    descriptionField->SetName("OPIS");
    typeChoice->SetName("ID_PARAMETR");
    numberField->SetMaxLength(SZK_LOCAL::MaxNumber);
    descriptionField->SetMaxLength(SZK_LOCAL::MaxDescription);
    dateField->SetMask(SessionDateFormat);
    documentDateField->SetMask(SessionDateFormat);
    dateField->SetValue(FormatDate(wxDateTime::Today()));
}

// The text field is only for show and stays disabled; the id kept in city is what the check tests
// and the commands send as ID_KATEGORIA. The contractor panel gets the same category for its list.
void TFDokumentKoszt::SetCity(long category, const wxString& name)
{
    city = category;
    cityField->ChangeValue(name);
    contractorPanel->SetListCategory(category);
}

void TFDokumentKoszt::SetTypeList(const wxArrayString& items)
{
    typeItems = items;
    typeChoice->SetIdList(typeItems);
    // Nothing is preselected, so the user has to pick a type: CostDocumentCheck refuses an empty
    // type text.
    typeChoice->SetSelection(wxNOT_FOUND);
}

TPImgPdf* TFDokumentKoszt::NewPage()
{
    auto* page = new TPImgPdf(notebook, wxID_ANY);
    page->FitToWindow();
    page->SetKeepProportions(true);
    pages.push_back(page);
    // The parallel lists grow before AddPage, because adding the page as the selected one can fire
    // the page-changed handler, which looks into pendingScans at the new index. Its entry is still
    // empty then, so nothing is drawn.
    pendingScans.emplace_back();
    scanCounters.emplace_back();
    notebook->AddPage(page, wxString::Format("%zu", pages.size()), true);
    return page;
}

// Drops unsaved scan removals and all pages but the first, then reads the record again. The first
// page stays because LoadImages puts the first scan into it and fills the last entries of the
// lists, which are the first page's only when one page is left.
bool TFDokumentKoszt::Reload()
{
    removedScans.clear();
    while (pages.size() > 1)
    {
        notebook->DeletePage(pages.size() - 1);
        pages.pop_back();
        pendingScans.pop_back();
        scanCounters.pop_back();
    }
    pendingScans.front().clear();
    scanCounters.front().clear();
    return Load(recordId);
}

void TFDokumentKoszt::AddImagePage()
{
    // The first page without a scan is reused before a new one is made, so empty pages do not pile
    // up. ChangeSelection sends no event, and none is needed, as such a page has nothing waiting
    // to be drawn.
    for (size_t i = 0; i < pages.size(); ++i)
    {
        if (!PageHasDocument(i))
        {
            notebook->ChangeSelection(i);
            return;
        }
    }
    NewPage();
}

void TFDokumentKoszt::RemoveImagePage()
{
    const int selected = notebook->GetSelection();
    if (selected < 0 || size_t(selected) >= pages.size())
        return;
    const size_t index = size_t(selected);
    if (!PageHasDocument(index))
    {
        wxMessageBox(_(L"Strona nie zawiera obrazu dokumentu"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (wxMessageBox(wxString::Format(_(L"Czy usunąć obraz dokumentu ze strony %zu?"), index + 1),
                     _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // A stored scan is only noted here and is deleted by the command that saves the document. A
    // page with record id 0 was never stored, so dropping the page is enough.
    if (const long textId = pages[index]->GetRecordId(); textId != 0)
        removedScans.push_back(textId);
    notebook->DeletePage(index);
    pages.erase(pages.begin() + long(index));
    pendingScans.erase(pendingScans.begin() + long(index));
    scanCounters.erase(scanCounters.begin() + long(index));
    // The captions are positions, so with page 2 of 3 gone the old page 3 becomes "2".
    for (size_t i = 0; i < pages.size(); ++i)
        notebook->SetPageText(i, wxString::Format("%zu", i + 1));
    // A fresh page replaces the last one removed; without it pages.size() - 1 below would wrap
    // round to a huge index.
    if (pages.empty())
        NewPage();
    // The page that moved into the gap is selected, or the new last one: removing index 2 of three
    // pages gives min(2, 1) = 1.
    notebook->SetSelection(std::min(index, pages.size() - 1));
}

// Expects a single page, as the constructor and Reload leave it, and gives false only when the
// list of scans cannot be read. With no stored scans that one page simply stays empty.
bool TFDokumentKoszt::LoadImages(long operation)
{
    TEngineQuery images;
    if (!images.Execute(
            FormatCommand("<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", operation, 5), true,
            false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(images);
    // Each stored scan on a page of its own, even one that cannot be shown.
    bool first = true;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        TPImgPdf* page = first ? pages.front() : NewPage();
        // TYP_INT 1 is a PDF and anything else an image; BuildImageCommand writes the same coding
        // back.
        page->SetMode(StrToLongOrZero(rows.GetField("TYP_INT")) == 1 ? TPImgPdf::ModePdf
                                                                     : TPImgPdf::ModeImage);
        page->SetRecordId(StrToLongOrZero(rows.GetField("ID_TEKST")));
        // Later pages are drawn when they are first shown.
        pendingScans.back() = rows.GetField("TEKST");
        scanCounters.back() = rows.GetField("ZMIANA_NR");
        if (first)
            ShowPendingScan(0);
        first = false;
    }
    // ChangeSelection sends no page event, which is why the first scan was drawn explicitly in the
    // loop.
    notebook->ChangeSelection(0);
    return true;
}

void TFDokumentKoszt::ShowPendingScan(size_t index)
{
    if (index >= pages.size() || pendingScans[index].empty())
        return;
    const wxString text = std::move(pendingScans[index]);
    // A moved-from string has no guaranteed content, so it is cleared: an empty entry is what
    // tells the other methods that nothing is waiting. MarkStored follows the setting of the scan,
    // so that BuildImageCommand can tell a stored scan from a changed one.
    pendingScans[index].clear();
    pages[index]->SetDocumentBase64(text);
    pages[index]->MarkStored();
}

// A scan still waiting counts as a document although its page has not drawn it. Otherwise
// AddImagePage would take a loaded but unseen page for a free one.
bool TFDokumentKoszt::PageHasDocument(size_t index) const
{
    return !pendingScans[index].empty() || pages[index]->HasDocument();
}

// Gives an empty text when there is nothing to send, TEKST_EDYTUJ with the scan's own change
// counter for a stored scan that was changed, and TEKST_NOWY for a page with record id 0.
wxString TFDokumentKoszt::BuildImageCommand(size_t index) const
{
    TPImgPdf* page = pages[index];
    // A scan still waiting was never shown, so it cannot have been changed and needs no command.
    if (!pendingScans[index].empty() || !page->HasDocument())
        return wxString();
    const long textId = page->GetRecordId();
    // A stored scan shown as it was stored is kept as it is.
    if (textId != 0 && !page->IsModified())
        return wxString();
    const int kind = page->GetMode() == TPImgPdf::ModePdf ? 1 : 0;
    // Base64 has no square brackets, so the body cannot end the CDATA section early.
    const XmlFragment body{page->GetDocumentBase64()};
    if (textId != 0)
        return FormatCommand(
            "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"%ld\" ZMIANA_NR=\"%s\" "
            "TYP=\"%d\" ID_ELEMENT=\"%ld\" STATUS=\"%d\" TYP_INT=\"%d\"><TEKST><![CDATA[%s]]>"
            "</TEKST></TEKST_EDYTUJ></TEKST>",
            textId, scanCounters[index], 5, recordId, 1, kind, body);
    return FormatCommand(
        "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"%d\" TYP_INT=\"%d\"><TEKST><![CDATA[%s]]>"
        "</TEKST></TEKST_NOWY></TEKST>",
        5, kind, body);
}

// With stored scan 41 removed, page 1 untouched and page 2 newly filled, the result is one
// TEKST_USUN for 41 followed by one TEKST_NOWY.
wxString TFDokumentKoszt::ImageCommands() const
{
    wxString text;
    for (long textId : removedScans)
        text += FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_USUN ID_TEKST=\"%ld\" TYP=\"%d\"/></TEKST>",
                              textId, 5);
    for (size_t i = 0; i < pages.size(); ++i)
        text += BuildImageCommand(i);
    return text;
}

wxString TFDokumentKoszt::GetRecordAttributes()
{
    Grosze amount = 0;
    // The result is not tested here; that the amount must parse and be above zero is the rule
    // Validate applies.
    ParseGrosze(amountField->GetValue(), amount);
    wxString text = FormToXml(fieldPanel, false);
    text += FormatCommand(
        " TYP=\"%s\" ID_KATEGORIA=\"%ld\" KWOTA=\"%s\" ID_KLIENT_WN=\"%ld\" ID_KLIENT_MA=\"%ld\"",
        "DOK_KOSZT", city, GroszeForCommand(amount), organPanel->GetValue(), contractorPanel->GetValue());
    // A stored document with no contractor chosen sends its loaded ZLECENIODAWCA text back, the
    // same case that CostDocumentCheck lets through.
    if (recordId != 0 && contractorPanel->GetValue() == 0)
        text += FormatCommand(" ZLECENIODAWCA=\"%s\"", storedOrderer);
    return text;
}

void TFDokumentKoszt::BuildInsertCommand()
{
    // The scan commands sit inside the operation's element, so a new document and its scans travel
    // as one command.
    command = FormatCommand("<OPERACJA_NOWA %s>", XmlFragment{GetRecordAttributes()}) + ImageCommands() +
              "</OPERACJA_NOWA>";
}

void TFDokumentKoszt::BuildUpdateCommand()
{
    // ZMIANA_NR is the counter AfterLoad read, so the command says which state of the record was
    // edited; each scan carries its own counter besides.
    command = FormatCommand("<OPERACJA_EDYTUJ ID_OPERACJA=\"%ld\" ZMIANA_NR=\"%s\" %s>", recordId,
                            changeCounter, XmlFragment{GetRecordAttributes()}) +
              ImageCommands() + "</OPERACJA_EDYTUJ>";
}

void TFDokumentKoszt::BuildReadCommand(long id)
{
    command = FormatCommand("<OPERACJA_DANE ID_OPERACJA=\"%ld\"/>", id);
}

// Gathers the form into the plain struct the rules work on. Dates are taken as entered text, so an
// untouched date field comes out empty, and only the first page counts towards the demand for a
// scan.
CostDocumentEntry TFDokumentKoszt::Entry() const
{
    CostDocumentEntry e;
    e.city = city;
    e.organ = organPanel->GetValue();
    e.day = dateField->GetEnteredText();
    e.amountText = amountField->GetValue();
    e.description = descriptionField->GetValue();
    e.typeText = typeChoice->GetValue();
    e.documentDay = documentDateField->GetEnteredText();
    e.number = numberField->GetValue();
    e.stored = recordId != 0;
    e.storedOrderer = storedOrderer;
    e.contractor = contractorPanel->GetValue();
    e.firstPageHasDocument = !pages.empty() && PageHasDocument(0);
    return e;
}

bool TFDokumentKoszt::Validate()
{
    const wxString message = CostDocumentCheck(Entry(), wxDateTime::Today());
    if (message.empty())
        return true;
    SZK_LOCAL::Refuse(this, message);
    return false;
}

// The index picks the row: 0 entered, 1 changed, 2 approved, 3 controlled. Operator id 0 means the
// step has no operator, which is a success that shows nothing; false means the operator could not
// be read. The e-mail is handed out only where the caller passes a place for it.
bool TFDokumentKoszt::ShowAudit(int index, long operatorId, const wxString& time, wxString* email)
{
    if (operatorId == 0)
        return true;
    TEngineQuery person;
    if (!person.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId), true, false))
        return false;
    auditValues[index]->SetLabelText(
        wxString::Format("%s, %s", person.GetField("NAZWISKO") + " " + person.GetField("IMIE"), time));
    auditCaptions[index]->Show();
    auditValues[index]->Show();
    if (email)
        *email = person.GetField("E_MAIL");
    return true;
}

// Fills what lies outside the plain fields from the record in query; a new document, with id 0,
// needs none of it. Any failed read ends it with false, leaving the later parts unfilled.
bool TFDokumentKoszt::AfterLoad()
{
    if (recordId == 0)
        return true;
    const long category = query.GetFieldLongOrZero("ID_KATEGORIA");
    TEngineQuery cityQuery;
    if (!cityQuery.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", category), true, false))
        return false;
    // The city comes before the contractor, so the contractor panel already has its list category
    // when a client is set.
    SetCity(category, cityQuery.GetField("NAZWA"));
    changeCounter = query.GetField("ZMIANA_NR");
    if (const long organ = query.GetFieldLongOrZero("ID_KLIENT_WN"); organ != 0)
        organPanel->SetValue(organ);
    storedOrderer = query.GetField("ZLECENIODAWCA");
    // With no contractor id, the stored ZLECENIODAWCA text is shown instead; the panel's value
    // then still counts as 0.
    if (const long contractor = query.GetFieldLongOrZero("ID_KLIENT_MA"); contractor != 0)
        contractorPanel->SetClient(contractor);
    else if (!storedOrderer.empty())
        contractorPanel->SetLabelText(storedOrderer);
    amountField->SetGrosze(GroszeOrZero(query.GetField("KWOTA")));
    if (!LoadImages(recordId))
        return false;
    const wxString entered = query.GetField("CZAS_WPISU");
    const wxString changed = query.GetField("DATA_ZMIANY");
    if (!ShowAudit(0, query.GetFieldLongOrZero("ID_OPERATOR"), entered, &authorEmail))
        return false;
    // The e-mail tool appears only after the first audit row has been read, since that row
    // supplies authorEmail.
    toolbar->ShowEmailTool(true);
    if (!ShowAudit(1, query.GetFieldLongOrZero("ZMIENIL"), changed, nullptr) ||
        !ShowAudit(2, query.GetFieldLongOrZero("ZATWIERDZIL"), query.GetField("CZAS_ZATWIERDZENIA"),
                   nullptr) ||
        !ShowAudit(3, query.GetFieldLongOrZero("SKONTROLOWAL"), query.GetField("CZAS_KONTROLI"), nullptr))
        return false;
    // The audit labels have just been shown with new texts, so the sizers must place them again.
    Layout();
    return true;
}

// Makes a disabled dialog usable for reading: the pages can be browsed and the author written to,
// but scans can be neither added nor removed. The notebook's parent is enabled first, because a
// child of a disabled window takes no input.
void TFDokumentKoszt::EnableViewing()
{
    // The box around the pages was disabled with the other controls.
    notebook->GetParent()->Enable();
    notebook->Enable();
    MakeWindowEditable(notebook);
    toolbar->Enable();
    toolbar->EnableTool(CostDocToolAddImage, false);
    toolbar->EnableTool(CostDocToolRemoveImage, false);
    toolbar->EnableTool(CostDocToolEmail, true);
}

void TFDokumentKoszt::ShowApproveButton()
{
    approveButton->Show();
    // Showing is not enough, as the button may have been disabled together with the other
    // controls.
    approveButton->Enable();
    Layout();
}

void TFDokumentKoszt::ShowControlButton()
{
    controlButton->Show();
    controlButton->Enable();
    Layout();
}

// Nothing is sent without a Yes, and the dialog closes only when the command succeeds; otherwise
// it stays open.
void TFDokumentKoszt::ConfirmAndSend(const wxString& question, const wxString& text)
{
    if (wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    command = text;
    if (EngineExecuteWrite(command, true, false))
        EndDialogWith(*this, wxID_OK);
}

// A failed save leaves the dialog open with everything entered, and false tells the caller so.
bool TFDokumentKoszt::Save()
{
    if (!SaveReturningId())
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

// The command names only the record id, so edits on the form that were not saved are not part of
// what is approved; OnControl works the same way.
void TFDokumentKoszt::OnApprove()
{
    ConfirmAndSend(_(L"Czy zatwierdzić operację?"),
                   FormatCommand("<OPERACJA_ZATWIERDZ ID_OPERACJA=\"%ld\"/>", recordId));
}

void TFDokumentKoszt::OnControl()
{
    ConfirmAndSend(_(L"Czy zapisać kontrolę wybranej operacji?"),
                   FormatCommand("<OPERACJA_KONTROLA ID_OPERACJA=\"%ld\"/>", recordId));
}

void TFDokumentKoszt::OnEmailAuthor()
{
    // A missing address and a malformed one get separate messages, the second quoting the address
    // so that the user can see what is wrong with it.
    if (authorEmail.empty())
    {
        SZK_LOCAL::Refuse(this, _(L"Adres e-mail operatora, który wpisał dokument, nie jest określony"));
        return;
    }
    if (!IsValidEmail(authorEmail))
    {
        SZK_LOCAL::Refuse(this, wxString::Format(_(L"Błędny adres e-mail: %s"), authorEmail));
        return;
    }
    TDesktopMail mail;
    mail.SetRecipients(wxArrayString(1, &authorEmail));
    mail.Send(this);
}
} // namespace szk
