/*
 * Replaces the text, the field definitions or both in many stored templates at once, from files
 * the user loads. SetTemplates fills the checkable list and LoadGroups the choice of groups with
 * identical text; the list must be filled first, because selecting a group checks rows through the
 * id-to-row map made there. Loading a file puts its content into an editable area and remembers
 * its path, and a remembered path decides whether that part is sent. RunUpdate then validates,
 * asks for confirmation and writes a single command for the checked rows.
 */
#include "templates/editor/TFWzorzecWczytaj.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlTextHelpers.h"
#include "templates/editor/TemplateFiles.h"
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Format codes in the order of the entries in formatChoice: HTML is 1, FORMULARZ 4 and TEKST 5.
// GetFormat uses the selection as an index here, so a new entry needs a code at the same position
// and a higher bound there.
constexpr int kFormats[] = {1, 4, 5};
// One template to update inside the update command.
constexpr const char* kMemberElement = "WZORZEC";

void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _("Błąd"), wxOK | wxICON_EXCLAMATION, owner);
}

// Takes the text by value because Trim changes the string in place. " 17 " gives 17, while an
// empty text or "12a" gives 0, which SelectGroup treats as no id.
long Number(wxString text)
{
    long v = 0;
    return text.Trim().Trim(false).ToLong(&v) ? v : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFWzorzecWczytaj::TFWzorzecWczytaj(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, _("Wzorce wydruku - aktualizacja"), pos, size, style),
      groupQuery(std::make_unique<TEngineQuery>())
{
    auto* notebook = new wxNotebook(this, wxID_ANY);

    auto* textPage = new wxPanel(notebook);
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    textRow->Add(new wxStaticText(textPage, wxID_ANY, _("Format")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    formatChoice = new wxChoice(textPage, wxID_ANY);
    formatChoice->Append(_("HTML"));
    formatChoice->Append(_("FORMULARZ"));
    formatChoice->Append(_("TEKST"));
    // A selection from the start keeps the shown format equal to the one GetFormat answers.
    formatChoice->SetSelection(0);
    formatChoice->SetMinSize(wxSize(150, -1));
    textRow->Add(formatChoice, 0, wxRIGHT, 5);
    auto* loadText = new wxButton(textPage, IdLoadText, _("Wczytaj plik"));
    loadText->SetMinSize(wxSize(120, -1));
    textRow->Add(loadText, 0);
    textArea = new wxTextCtrl(textPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(800, 450),
                              wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
    auto* textSizer = new wxBoxSizer(wxVERTICAL);
    textSizer->Add(textRow, 0, wxALL, 5);
    textSizer->Add(textArea, 1, wxEXPAND);
    textPage->SetSizer(textSizer);
    notebook->AddPage(textPage, _("Wzorzec wydruku"));

    auto* fieldsPage = new wxPanel(notebook);
    auto* loadFields = new wxButton(fieldsPage, IdLoadFields, _("Wczytaj plik"));
    loadFields->SetMinSize(wxSize(120, -1));
    fieldsArea = new wxTextCtrl(fieldsPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
    auto* fieldsSizer = new wxBoxSizer(wxVERTICAL);
    fieldsSizer->Add(loadFields, 0, wxALL, 5);
    fieldsSizer->Add(fieldsArea, 1, wxEXPAND);
    fieldsPage->SetSizer(fieldsSizer);
    notebook->AddPage(fieldsPage, _("Wzorzec pól"));

    auto* listPage = new wxPanel(notebook);
    auto* tools =
        new wxToolBar(listPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    tools->SetMinSize(wxSize(-1, 25));
    tools->SetToolBitmapSize(wxSize(22, 22));
    const wxString checkAll = _("Zaznacz wszystkie pozycje"), uncheckAll = _("Odznacz wszystkie pozycje");
    tools->AddTool(IdCheckAll, checkAll, LoadProgramIcon("pics\\size22\\select_all.png", 22), wxNullBitmap,
                   wxITEM_NORMAL, checkAll);
    tools->AddTool(IdUncheckAll, uncheckAll, LoadProgramIcon("pics\\size22\\edit_cancel.png", 22),
                   wxNullBitmap, wxITEM_NORMAL, uncheckAll);
    tools->Realize();
    auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
    groupRow->Add(new wxStaticText(listPage, wxID_ANY, _("Grupy wzorców z identycznym tekstem")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    groupCombo = new wxComboBoxId(listPage, IdGroups, wxEmptyString, wxDefaultPosition, wxSize(500, -1), 0,
                                  nullptr, wxCB_READONLY);
    groupCombo->SetName("comboBox");
    // Id -1 is outside the range of groups, so picking this blank entry just clears the checks. It
    // is removed once LoadGroups has groups to offer.
    groupCombo->AppendWithId(wxEmptyString, -1);
    groupRow->Add(groupCombo, 0);
    list = new wxCheckedListCtrl(listPage, IdList, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxSUNKEN_BORDER);
    list->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(1, _("Opis"), wxLIST_FORMAT_LEFT, 300);
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(tools, 0, wxEXPAND);
    listSizer->Add(groupRow, 0, wxALL, 5);
    listSizer->Add(list, 1, wxEXPAND);
    listPage->SetSizer(listSizer);
    notebook->AddPage(listPage, _("Lista wzorców"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();

    // The event is not skipped, so the standard OK handling does not close the dialog. It stays
    // open with its texts and checks when RunUpdate refuses or fails.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunUpdate(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // The filter follows the format selected at the moment of the click, so the format is
            // best chosen before the file.
            const wxString path = AskOpenPath(_("Wybierz plik zawierający wzorzec wydruku"),
                                              TemplateTextFileFilter(GetFormat()));
            if (!path.empty())
                LoadTextFile(path);
        },
        IdLoadText);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            const wxString path =
                AskOpenPath(_("Wybierz plik zawierający wzorzec pól"), TemplateFieldsFileFilter());
            if (!path.empty())
                LoadFieldsFile(path);
        },
        IdLoadFields);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { list->CheckAll(true); }, IdCheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { list->CheckAll(false); }, IdUncheckAll);
    Bind(
        wxEVT_LIST_ITEM_ACTIVATED,
        [this](wxListEvent&)
        {
            // Activation flips the check of the first selected row: a checked row becomes
            // unchecked and the other way round.
            const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
            if (row >= 0)
                list->Check(row, !list->IsChecked(row));
        },
        IdList);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { SelectGroup(int(groupCombo->GetSelectedId())); }, IdGroups);
}

// Defined here, where TEngineQuery is a complete type, as the unique_ptr needs that to delete the
// query.
TFWzorzecWczytaj::~TFWzorzecWczytaj() = default;

// Appends the rows in the recordset's sorted order, after those already in the list. The template
// id is kept twice: as item data, from which BuildCommand reads it, and in rowOfTemplate, through
// which CheckTemplate finds the row. The map stores row numbers, so sorting or deleting rows later
// would make it point to the wrong templates.
void TFWzorzecWczytaj::SetTemplates(TEngineRecordset& rows)
{
    for (rows.FirstSorted(); !rows.EofSorted(); rows.NextSorted())
    {
        const long id = SZK_LOCAL::Number(rows.GetField("ID_WZORZEC"));
        const long row = list->InsertItem(list->GetItemCount(), " ");
        list->SetItemData(row, id);
        list->SetItem(row, 1, rows.GetField("OPIS"));
        rowOfTemplate[id] = row;
    }
}

// False means that the query failed. An answer without groups is still a success and leaves the
// combo box with what it had.
bool TFWzorzecWczytaj::LoadGroups(const wxString& kindKey)
{
    if (!groupQuery->Execute(
            FormatCommand("<WZORZEC TYP_AKCJI=\"GRUPY_DLA_TEKSTU\" NAZWA=\"%s\" STATUS=\"%d\" "
                          "KOLEJNOSC=\"upper(w.opis)\"/>",
                          kindKey, 1)))
        return false;
    groups.clear();
    wxXmlNode* answer = groupQuery->GetAnswer();
    // DATA may be the root of the answer or lie deeper in it. Its first element child holds the
    // groups; text and comment nodes before that element are skipped.
    wxXmlNode* data = answer && answer->GetName() == "DATA" ? answer : groupQuery->FindNode("DATA");
    wxXmlNode* first = data ? data->GetChildren() : nullptr;
    while (first && first->GetType() != wxXML_ELEMENT_NODE)
        first = first->GetNext();
    if (!first || !first->GetChildren())
        return true;
    groupCombo->Clear();
    for (wxXmlNode* group = first->GetChildren(); group; group = group->GetNext())
    {
        if (group->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // The id is the size before the push, so it equals the group's index in the vector. With
        // three groups the ids are 0, 1 and 2, and skipped text nodes leave no gaps.
        groupCombo->AppendWithId(GetXmlAttribute(group, "OPIS"), long(groups.size()));
        // The vector keeps pointers into groupQuery's answer, which is why the query is a member
        // and not a local: the nodes are read again whenever a group is selected.
        groups.push_back(group);
    }
    return true;
}

int TFWzorzecWczytaj::GetFormat() const
{
    const int at = formatChoice->GetSelection();
    // With nothing selected GetSelection gives -1, and the HTML code is used.
    return at >= 0 && at < 3 ? SZK_LOCAL::kFormats[at] : SZK_LOCAL::kFormats[0];
}

// The area and the path change only after the file was read and found not empty, so a failed
// attempt keeps what was loaded before. A path that is set marks this part as one to validate and
// send.
bool TFWzorzecWczytaj::LoadFile(const wxString& path, wxTextCtrl* area, wxString& loadedPath)
{
    wxString text, error;
    if (!ReadTemplateFile(path, text, error))
    {
        SZK_LOCAL::Error(this, error);
        return false;
    }
    if (text.empty())
    {
        SZK_LOCAL::Error(this, wxString::Format(_("Plik %s jest pusty"), path));
        return false;
    }
    area->SetValue(text);
    loadedPath = path;
    return true;
}

bool TFWzorzecWczytaj::LoadTextFile(const wxString& path)
{
    return LoadFile(path, textArea, textFile);
}

bool TFWzorzecWczytaj::LoadFieldsFile(const wxString& path)
{
    return LoadFile(path, fieldsArea, fieldsFile);
}

void TFWzorzecWczytaj::CheckTemplate(long id, bool checked)
{
    // Ids that are not in the list are ignored, so a group may name templates the dialog does not
    // show.
    if (const auto it = rowOfTemplate.find(id); it != rowOfTemplate.end())
        list->Check(it->second, checked);
}

void TFWzorzecWczytaj::SelectGroup(int index)
{
    // A group replaces the current checks, including those made by hand, instead of adding to
    // them. An index outside the vector therefore ends with nothing checked.
    list->CheckAll(false);
    if (index < 0 || index >= int(groups.size()))
        return;
    for (wxXmlNode* member = groups[index]->GetChildren(); member; member = member->GetNext())
    {
        if (member->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Each member element carries a template id as its text; one that is not a number reads as
        // 0 and is skipped.
        if (const long id = SZK_LOCAL::Number(GetXmlNodeText(member, true)); id != 0)
            CheckTemplate(id);
    }
}

int TFWzorzecWczytaj::CountChecked() const
{
    return list->GetCheckedCount();
}

// Shows the first failure and stops: no checked template, then no loaded file, then a loaded part
// whose text was emptied.
bool TFWzorzecWczytaj::Validate()
{
    if (CountChecked() == 0)
    {
        SZK_LOCAL::Error(this, _("Nie wybrano żadnego wzorca wydruku do aktualizacji"));
        return false;
    }
    if (textFile.empty() && fieldsFile.empty())
    {
        SZK_LOCAL::Error(this, _("Nie wczytano pliku z treścią ani pliku z polami wzorca wydruku"));
        return false;
    }
    // A part is tested only if its file was loaded. With just a text file loaded, an empty fields
    // area is no obstacle, but clearing the text area is refused, as it would send an empty text.
    if ((!textFile.empty() && textArea->GetValue().empty()) ||
        (!fieldsFile.empty() && fieldsArea->GetValue().empty()))
    {
        SZK_LOCAL::Error(this, _("Wczytany tekst wzorca jest pusty"));
        return false;
    }
    return true;
}

// Sends the present content of the areas, so edits made after loading are included, while text
// typed into an area with no file loaded is left out. With FORMULARZ chosen, only a text file
// loaded and templates 12 and 15 checked, the command has FORMAT 4, one TEKST element and two
// member elements with ids 12 and 15. The format is sent even when only the fields were loaded.
wxString TFWzorzecWczytaj::BuildCommand() const
{
    wxString command = FormatCommand("<WZORZEC TYP_AKCJI=\"AKTUALIZUJ\" FORMAT=\"%d\">", GetFormat());
    if (!textFile.empty())
        command += CdataElement("TEKST", textArea->GetValue());
    if (!fieldsFile.empty())
        command += CdataElement("POLA", fieldsArea->GetValue());
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->IsChecked(row))
            command += FormatCommand("<%s ID_WZORZEC=\"%ld\"/>", SZK_LOCAL::kMemberElement,
                                     long(list->GetItemData(row)));
    return command + "</WZORZEC>";
}

bool TFWzorzecWczytaj::RunUpdate()
{
    // Validation comes before the question, so the user is not asked to confirm an update that
    // cannot run.
    if (!Validate())
        return false;
    if (wxMessageBox(_("Czy na pewno uruchomić operację?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return false;
    TEngineQuery query;
    if (!query.ExecuteWrite(BuildCommand(), true, false))
        return false;
    // EndModal is valid only for a dialog shown with ShowModal; otherwise the window stays open
    // and the caller learns of the success from the result.
    if (IsModal())
        EndModal(wxID_OK);
    return true;
}

// An empty path stands for a cancelled dialog, and the button handlers then load nothing.
wxString TFWzorzecWczytaj::AskOpenPath(const wxString& title, const wxString& filter)
{
    wxFileDialog dialog(this, title, wxEmptyString, wxEmptyString, filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}
} // namespace szk
