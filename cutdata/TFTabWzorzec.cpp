/*
 * Edits a tabular report template: its columns, input fields, filter and page settings, with
 * saving to the engine and exchange through XML files. The notebook pages share the one template
 * object, data, while the description and page settings live in their controls until Save collects
 * them. The filter reaches data only through StoreFilter, so it is called before data is written
 * out or compared. Unsaved changes are found by comparing a text snapshot of the whole state with
 * the one kept at the last load or save. A template id of 0 means a new template, and SetKind must
 * be called before Save can succeed.
 */
#include "cutdata/TFTabWzorzec.h"

#include "controls/WindowFit.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/PrintTemplateKey.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "core/XmlTextHelpers.h"
#include "cutdata/TPTabRapFiltr.h"
#include "cutdata/TPTabWzorzecKolumny.h"
#include "cutdata/TPTabWzorzecPola.h"
#include "cutdata/TabularTemplateOpener.h"
#include "forms/ConflictReload.h"
#include "forms/templateprint/TTemplatePrint.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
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
// The order here is the order of the choices in the paper box, while preset is the number stored
// as PAPID. The two differ, so convert with PaperPreset and PaperPosition: the first choice,
// position 0, is stored as 3.
const struct
{
    const wchar_t* caption;
    int preset;
} kPapers[] = {
    {L"A4 Pionowo", 3},
    {L"A4 Poziomo", 7},
    {L"A5 Pionowo", 2},
    {L"A5 Poziomo", 8},
    {L"A6 Pionowo", 1},
    {L"A6 Poziomo", 4},
    {L"Koperta C6   (114mm x 161mm)", 5},
    {L"Koperta C65 (114mm x 224 mm)", 6},
    {L"A3 Pionowo", 9},
    {L"A3 Poziomo", 10},
};
// These are the attribute names Load reads as well as the names of the controls. The messages
// below, the captions and the arguments in Save follow the same order: left, right, top, bottom.
const char* const kMarginNames[] = {"ML", "MP", "MG", "MD"};
const wchar_t* const kMarginMessages[] = {
    L"Podaj wartość lewego marginesu strony", L"Podaj wartość prawego marginesu strony",
    L"Podaj wartość górnego marginesu strony", L"Podaj wartość dolnego marginesu strony"};
} // namespace SZK_LOCAL
} // namespace

// A position outside the list gives 0, and that includes the wxNOT_FOUND of a failed search.
int TFTabWzorzec::PaperPreset(int position)
{
    return position >= 0 && position < int(std::size(SZK_LOCAL::kPapers))
               ? SZK_LOCAL::kPapers[position].preset
               : 0;
}

// The way back from a stored number: preset 7 gives position 1, and a number not in the table
// gives wxNOT_FOUND.
int TFTabWzorzec::PaperPosition(int preset)
{
    for (int i = 0; i < int(std::size(SZK_LOCAL::kPapers)); ++i)
        if (SZK_LOCAL::kPapers[i].preset == preset)
            return i;
    return wxNOT_FOUND;
}

TFTabWzorzec::TFTabWzorzec(wxWindow* parent, TabularTemplateOpener* templateOpener)
    : wxFrame(parent, wxID_ANY, _("Definicja raportu"), wxDefaultPosition, wxSize(900, 601)),
      opener(templateOpener)
{
    toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(ToolExport, _("Zapisz"), LoadProgramIcon("pics\\zapisz.png"), _("Zapisz do pliku"));
    toolbar->AddTool(ToolImport, _(L"Otwórz"), LoadProgramIcon("pics\\fileopen.png"), _("Odczytaj z pliku"));
    toolbar->AddSeparator();
    toolbar->AddTool(ToolCopy, _(L"Zapisz kopię"), LoadProgramIcon("pics\\kopiuj.png"), _(L"Zapisz kopię"));
    toolbar->AddTool(ToolPreview, _(L"Podgląd raportu"), LoadProgramIcon("pics\\viewmag.png"),
                     _(L"Podgląd raportu"));
    toolbar->Realize();

    auto* body = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* descBox = new wxStaticBoxSizer(wxHORIZONTAL, body);
    descBox->Add(new wxStaticText(descBox->GetStaticBox(), wxID_ANY, _("Opis")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    description =
        new wxTextCtrl(descBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(500, -1));
    description->SetMaxLength(100);
    descBox->Add(description, 0, wxALL, 5);
    top->Add(descBox, 0, wxALL, 5);

    notebook = new wxNotebook(body, 109);
    columnsList = new TPTabWzorzecKolumny(notebook);
    fieldsList = new TPTabWzorzecPola(notebook);
    filterPanel = new TPTabRapFiltr(notebook);
    auto* sheet = new wxPanel(notebook);
    notebook->AddPage(columnsList, _("Kolumny raportu"));
    notebook->AddPage(fieldsList, _(L"Pola wejściowe"));
    notebook->AddPage(filterPanel, _("Filtr"));
    notebook->AddPage(sheet, _("Strona"));
    top->Add(notebook, 1, wxEXPAND | wxALL, 5);

    auto* sheetSizer = new wxBoxSizer(wxVERTICAL);
    lockSettings = new wxCheckBox(sheet, wxID_ANY, _(L"Brak możliwości zmiany ustawień w chwili wydruku"));
    sheetSizer->Add(lockSettings, 0, wxALL, 5);
    auto* marginBox = new wxStaticBoxSizer(wxHORIZONTAL, sheet, _("Marginesy (milimetry)"));
    const wchar_t* marginCaptions[] = {L"Lewy", L"Prawy", L"Górny", L"Dolny"};
    for (int i = 0; i < 4; ++i)
    {
        marginBox->Add(new wxStaticText(marginBox->GetStaticBox(), wxID_ANY, _(marginCaptions[i])), 0,
                       wxALIGN_CENTER_VERTICAL | wxALL, 5);
        margins[i] = new wxMaskedTextCtrl(marginBox->GetStaticBox(), wxID_ANY, "###", wxEmptyString,
                                          wxDefaultPosition, wxSize(70, -1));
        margins[i]->SetName(SZK_LOCAL::kMarginNames[i]);
        marginBox->Add(margins[i], 0, wxALL, 5);
    }
    sheetSizer->Add(marginBox, 0, wxALL, 5);
    auto* paperBox = new wxStaticBoxSizer(wxHORIZONTAL, sheet, _("Papier"));
    paperBox->Add(new wxStaticText(paperBox->GetStaticBox(), wxID_ANY, _("Typ papieru")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    paper =
        new wxComboBox(paperBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    for (const auto& p : SZK_LOCAL::kPapers)
        paper->Append(p.caption);
    paper->SetSelection(0);
    paperBox->Add(paper, 0, wxALL, 5);
    paperBox->Add(new wxStaticText(paperBox->GetStaticBox(), wxID_ANY, _(L"Ilość kopii")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    copies = new wxMaskedTextCtrl(paperBox->GetStaticBox(), wxID_ANY, "###", wxEmptyString, wxDefaultPosition,
                                  wxSize(70, -1));
    copies->SetName("ILOSCKOP");
    paperBox->Add(copies, 0, wxALL, 5);
    sheetSizer->Add(paperBox, 0, wxALL, 5);
    sheet->SetSizer(sheetSizer);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(body, ButtonSaveClose, _("Zapisz i zamknij")), 0, wxALL, 5);
    buttons->Add(new wxButton(body, ButtonSave, _("Zapisz")), 0, wxALL, 5);
    buttons->Add(new wxButton(body, ButtonCancel, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    body->SetSizer(top);
    Centre();
    SetSearchAccelerator(this);

    // The defaults are set and the pages get their template before the first snapshot, so a new
    // window left untouched does not count as modified.
    FillPageDefaults();
    columnsList->AttachTemplate(data);
    fieldsList->AttachTemplate(data);
    // Lets the input fields page have the filter stored into data at the moment it needs it,
    // without knowing the filter panel.
    fieldsList->SetFilterSource([this] { filterPanel->StoreFilter(); });
    filterPanel->SetTemplate(data);
    saved = Snapshot();

    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TFTabWzorzec::OnPageChanged, this);
    Bind(wxEVT_CLOSE_WINDOW, &TFTabWzorzec::OnClose, this);
    // Events of the buttons rise through the panel they sit on, whereas the tool events below
    // reach the frame that owns the toolbar.
    body->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // A refused save keeps the window open. Destroy on a frame defers the deletion, so
            // calling it from its own button's handler is fine.
            if (Save())
                Destroy();
        },
        ButtonSaveClose);
    body->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, ButtonSave);
    body->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseAsking(); }, ButtonCancel);
    Bind(
        wxEVT_TOOL,
        [this](wxCommandEvent&)
        {
            wxFileDialog dialog(this, _("Wybierz plik dla zapisu"), wxEmptyString, wxEmptyString,
                                _("Pliki XML (*xml)|*.xml"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            if (dialog.ShowModal() == wxID_OK)
                ExportToFile(dialog.GetPath());
        },
        ToolExport);
    Bind(
        wxEVT_TOOL,
        [this](wxCommandEvent&)
        {
            wxFileDialog dialog(this, _(L"Wybierz plik zawierający wzorzec wydruku"), wxEmptyString,
                                wxEmptyString, _("Pliki XML (*xml)|*.xml"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() == wxID_OK)
                ImportFromFile(dialog.GetPath());
        },
        ToolImport);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { SaveCopy(); }, ToolCopy);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { PreviewTemplate(); }, ToolPreview);
}

void TFTabWzorzec::SetKind(int kind)
{
    kindKey = PrintTemplateKey(kind);
}

// Fills only what is empty, so values that were loaded or typed stay as they are.
void TFTabWzorzec::FillPageDefaults()
{
    for (wxMaskedTextCtrl* m : margins)
        if (m->GetEnteredText().empty())
            m->SetValue("20");
    if (copies->GetEnteredText().empty())
        copies->SetValue("1");
}

// Shows a stored template and makes it the one being edited. The pages, the counter and the
// snapshot are all renewed, so the window counts as unmodified afterwards.
bool TFTabWzorzec::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", id)))
        return false;
    // Read into a separate object first, so a record that cannot be read leaves the open template
    // as it was.
    TTabWzorzec read;
    if (!read.ReadRecord(query))
    {
        if (!read.lastError.empty())
            Refuse(nullptr, read.lastError);
        return false;
    }
    read.id = id;
    data.columns = read.columns;
    data.fields = read.fields;
    data.filter = read.filter;
    data.tableName = read.tableName;
    data.opis = read.opis;
    data.id = id;
    // Sent with the next edit, so that the engine can tell whether the template was saved
    // elsewhere in the meantime.
    changeCounter = query.GetField("ZMIANA_NR");
    const long papId = query.GetFieldLongOrZero("PAPID");
    // With PAPID 0 or absent, the lock, margins, copies and paper keep what the controls already
    // hold.
    if (papId != 0)
    {
        lockSettings->SetValue(query.GetFieldLongOrZero("UST_UZYT_BLOKUJ") != 0);
        for (int i = 0; i < 4; ++i)
            margins[i]->SetValue(query.GetField(SZK_LOCAL::kMarginNames[i]));
        copies->SetValue(query.GetField("ILOSCKOP"));
        if (PaperPosition(int(papId)) != wxNOT_FOUND)
            paper->SetSelection(PaperPosition(int(papId)));
    }
    // A margin or copy count that came back empty gets its default, as Save would refuse it.
    FillPageDefaults();
    ShowData();
    // Has to follow ShowData: the snapshot reads the description box and stores the filter from
    // its panel, so both must already show the loaded template.
    saved = Snapshot();
    TakeControlValuesAsRead(this);
    return true;
}

bool TFTabWzorzec::LoadAsNew(long id)
{
    if (!Load(id))
        return false;
    // With the id at 0 the next Save creates a template instead of editing the one that was read.
    // The snapshot does not contain the id, so this alone is no modification.
    data.id = 0;
    return true;
}

void TFTabWzorzec::ShowData()
{
    columnsList->Reload();
    fieldsList->Reload();
    filterPanel->LoadFilter();
    description->ChangeValue(data.opis);
}

// Returns false in every case, so that a check can report and leave in one statement; focus may be
// null when no control is to blame.
bool TFTabWzorzec::Refuse(wxWindow* focus, const wxString& message)
{
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

// Runs the checks in order and stops at the first refusal, before anything is sent. After a
// successful write it renews the id, counter and snapshot, so the window can go on editing and
// save again.
bool TFTabWzorzec::Save()
{
    if (kindKey.empty())
        return Refuse(nullptr, _(L"Nie określony typ wydruku"));
    if (description->GetValue().empty())
        return Refuse(description, _("Podaj opis wzorca"));
    if (data.columns.empty())
        return Refuse(nullptr, _(L"Lista kolumn raportu jest pusta - wprowadź dane"));
    for (int i = 0; i < 4; ++i)
        if (margins[i]->GetEnteredText().empty())
            return Refuse(margins[i], _(SZK_LOCAL::kMarginMessages[i]));
    // An entry such as "000" is not empty but still means no copies, so the number is tested too.
    if (copies->GetEnteredText().empty() || StrToLongOrZero(copies->GetEnteredText()) == 0)
        return Refuse(copies, _(L"Podaj ilość kopii wydruku"));

    // Edits on an open filter page are not in data until it is left or stored, so they are fetched
    // before the command is built.
    filterPanel->StoreFilter();
    // The box accepts typed text, so the paper is looked up by its text and not by the selection.
    // "A4 Poziomo" is found at position 1 and sent as 7; text not in the list is sent as 0.
    const int papId = PaperPreset(paper->FindString(paper->GetValue(), true));
    const wxString page = FormatCommand(" UST_UZYT_BLOKUJ=\"%d\" ML=\"%s\" MP=\"%s\" MG=\"%s\" MD=\"%s\" "
                                        "ILOSCKOP=\"%s\" PAPID=\"%d\" ",
                                        lockSettings->GetValue() ? 1 : 0, margins[0]->GetEnteredText(),
                                        margins[1]->GetEnteredText(), margins[2]->GetEnteredText(),
                                        margins[3]->GetEnteredText(), copies->GetEnteredText(), papId);
    // Remembered here because data.id is replaced after the write, while the opener still has to
    // learn which case it was.
    const bool isNew = data.id == 0;
    const wxString head =
        isNew ? FormatCommand("<WZORZEC_NOWY NAZWA=\"%s\" OPIS=\"%s\" FORMAT=\"%d\" %s/>", kindKey,
                              description->GetValue(), int(TTemplatePrint::kFormatTabular), XmlFragment{page})
              : FormatCommand("<WZORZEC_EDYTUJ ID_WZORZEC=\"%ld\" ZMIANA_NR=\"%s\" NAZWA=\"%s\" OPIS=\"%s\" "
                              "FORMAT=\"%d\" %s/>",
                              data.id, changeCounter, kindKey, description->GetValue(),
                              int(TTemplatePrint::kFormatTabular), XmlFragment{page});
    // The three parts travel as CDATA, where a "]]>" in their own text would end the section
    // early; EscapeCdataEnd deals with that sequence.
    const wxString command = FormatCommand(
        "<WZORZEC TYP_AKCJI=\"ZAPIS\">%s<TEKST><![CDATA[%s]]></TEKST><POLA><![CDATA[%s]]></POLA>"
        "<FILTR><![CDATA[%s]]></FILTR></WZORZEC>",
        XmlFragment{head}, XmlFragment{EscapeCdataEnd(data.GetColumnsXml())},
        XmlFragment{EscapeCdataEnd(data.GetFieldsXml())}, XmlFragment{EscapeCdataEnd(data.GetFilterXml())});
    long id = data.id;
    if (!SaveOrOfferReload(
            this, command, [this] { return Load(data.id); }, &id))
        return false;
    // For a new template the id comes back through the pointer given to SaveOrOfferReload; later
    // saves then edit that template.
    if (isNew)
        data.id = id;
    // The write has changed the stored counter, and a second save with the old one would be taken
    // for a conflict.
    ReadChangeCounter();
    data.opis = description->GetValue();
    saved = Snapshot();
    TakeControlValuesAsRead(this);
    if (opener)
        opener->TemplateSaved(data.id, isNew);
    return true;
}

void TFTabWzorzec::ReadChangeCounter()
{
    TEngineQuery query;
    // If the read fails the previous counter is kept.
    if (query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", data.id)))
        changeCounter = query.GetField("ZMIANA_NR");
}

// Stores the present state as a new template by letting Save run with id 0, then returns to the
// one being edited. If template 15 is copied and the copy becomes 16, the window is back on 15
// afterwards.
bool TFTabWzorzec::SaveCopy()
{
    const long kept = data.id;
    const wxString keptSnapshot = saved, keptCounter = changeCounter;
    data.id = 0;
    const bool ok = Save();
    // Put back whether or not Save succeeded. With the old snapshot restored, changes that went
    // only into the copy still count as unsaved in this template.
    data.id = kept;
    saved = keptSnapshot;
    changeCounter = keptCounter;
    return ok;
}

// Checks the conversion by turning the bytes back into text: only an identical result proves that
// no character was lost. On failure bytes is left empty and refusal holds the message.
bool TFTabWzorzec::ExchangeBytes(const wxString& text, std::string& bytes, wxString& refusal)
{
    bytes = ToWindows1250(text);
    const wxString back = FromWindows1250(bytes);
    if (back == text)
        return true;
    // Stops at the first position where the two texts differ, which gives the character to name.
    // The index can reach the end of the text, hence the empty string in the message.
    size_t i = 0;
    while (i < back.length() && i < text.length() && back[i] == text[i])
        ++i;
    refusal = wxString::Format(_(L"Znaku \"%s\" nie można zapisać w pliku wymiany (windows-1250)"),
                               i < text.length() ? wxString(text[i]) : wxString());
    bytes.clear();
    return false;
}

// Writes the state as edited, saved or not, with the description taken from its box. A refused
// conversion leaves the file untouched.
bool TFTabWzorzec::ExportToFile(const wxString& path)
{
    filterPanel->StoreFilter();
    std::string bytes;
    wxString refusal;
    if (!ExchangeBytes(data.ExchangeText(description->GetValue()), bytes, refusal))
        return Refuse(nullptr, refusal);
    return WriteStringToFile(path, bytes);
}

// Replaces the open template's content with a file's. Each check comes before the first change to
// data, so a file that is refused changes nothing.
bool TFTabWzorzec::ImportFromFile(const wxString& path)
{
    const std::string bytes = ReadFileToString(path);
    TEngineQuery query;
    if (bytes.empty() || !query.LoadFromText(FromWindows1250(bytes)))
        return false;
    TTabWzorzec read;
    if (!read.ReadRecord(query))
    {
        if (!read.lastError.empty())
            Refuse(nullptr, read.lastError);
        return false;
    }
    if (read.tableName != "CUT_DATA")
        return Refuse(nullptr, _(L"Plik opisuje raport innej tabeli niż CUT_DATA: ") + read.tableName);
    // The id, the counter and the page settings are not taken from the file. The import therefore
    // counts as an unsaved change, and the next Save writes it to the template already open, or
    // creates one when the id is 0.
    data.columns = read.columns;
    data.fields = read.fields;
    data.filter = read.filter;
    data.opis = read.opis.Strip(wxString::both);
    ShowData();
    return true;
}

void TFTabWzorzec::PreviewTemplate()
{
    // The print job is started by the stored id, and a template not saved yet has none.
    if (data.id == 0)
    {
        Refuse(nullptr, _(L"Podgląd jest możliwy po zapisie wzorca raportu"));
        return;
    }
    TTemplatePrint job(data.id, this);
    if (!job.IsLoaded())
        return;
    job.SetElementId(0);
    job.Print();
}

// Joins everything the user can change into one text that is only ever compared, never parsed. It
// also stores the filter into data, so even asking whether the window is modified updates the
// template object.
wxString TFTabWzorzec::Snapshot()
{
    filterPanel->StoreFilter();
    wxString page = lockSettings->GetValue() ? "1" : "0";
    for (wxMaskedTextCtrl* m : margins)
        page += "|" + m->GetValue();
    return description->GetValue() + "|" + page + "|" + copies->GetValue() + "|" + paper->GetValue() + "|" +
           data.GetColumnsXml() + data.GetFieldsXml() + data.GetFilterXml();
}

bool TFTabWzorzec::IsModified()
{
    return Snapshot() != saved;
}

// Returns false when the user chooses to stay. Destroy sends no close event, so OnClose does not
// ask a second time.
bool TFTabWzorzec::CloseAsking()
{
    if (IsModified() &&
        wxMessageBox(_(L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?"),
                     _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    Destroy();
    return true;
}

void TFTabWzorzec::OnClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed goes through without the question, since the answer could not
    // be honoured.
    if (event.CanVeto() && IsModified() &&
        wxMessageBox(_(L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?"),
                     _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
    {
        event.Veto();
        return;
    }
    // Handling the event replaces the default one, so the frame has to be destroyed here.
    Destroy();
}

// Builds the filter controls the first time the page is opened; later calls return at once and
// keep what was entered.
void TFTabWzorzec::MakeFilterPage()
{
    if (filterPanel->HasControls())
        return;
    filterPanel->MakeControls();
    // The window was sized without the rows: a shown window grows when they
    // ask for more (one not shown yet is fitted when shown).
    const wxSize room = filterPanel->GetSize();
    const wxSize wanted = filterPanel->GetBestSize();
    if (IsShown() && (wanted.x > room.x || wanted.y > room.y))
        FitWindowToContent(this);
    // Needed even when the window did not grow, as the new controls have not been placed yet.
    filterPanel->Layout();
}

void TFTabWzorzec::OnPageChanged(wxBookCtrlEvent& event)
{
    // Lets the notebook's own handling of the page change go on.
    event.Skip();
    if (event.GetSelection() == PageFilter)
        MakeFilterPage();
    const int left = event.GetOldSelection();
    // The filter can refer to input fields, so its choices are renewed once the page where they
    // are edited is left.
    if (left == PageFields)
        filterPanel->RefreshInputFieldChoices();
    else if (left == PageFilter)
        filterPanel->StoreFilter();
}
} // namespace szk
