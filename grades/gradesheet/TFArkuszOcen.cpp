/*
 * Runs the dialog for one pupil's grade sheet: it lists the stored elements and prints,
 * regenerates, deletes or reprints them through engine commands. SetPupil must succeed first, as
 * it reads the periods and templates and loads the list. The page rules work on GetElements, which
 * rebuilds the elements from the list's recordset at each call, so a stored or deleted element
 * counts only after the list is requeried. templateId stays 0 until stored elements or the user's
 * choice settle it; LoadTemplate then fills templateAnswer and sections, which the print steps
 * rely on.
 */
#include "grades/gradesheet/TFArkuszOcen.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/HelpViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineRecordset.h"
#include "core/XmlTextHelpers.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "forms/templateprint/THelpText.h"
#include "grades/gradesheet/GradeSheetHelpIcon.h"
#include "grades/gradesheet/GradeSheetPrint.h"
#include "grades/gradesheet/GradeSheetRules.h"
#include "grades/gradesheet/GradeSheetTemplates.h"
#include "grades/gradesheet/TFArkuszOcenSekcja.h"
#include "lists/TListaToolBar.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void Error(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_ERROR, parent);
}

bool Ask(wxWindow* parent, const wxString& text)
{
    return wxMessageBox(text, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// The list of sheets as wide as its longest name, the dialog with it.
void WidenToNames(wxDialog* dialog, wxComboBox* names)
{
    WidenChoicesToItems(names);
    dialog->InvalidateBestSize();
    const wxSize wanted = dialog->GetBestSize();
    // The dialog only grows here and its height is kept: at 870 wide, a wanted width of 920 widens
    // it to 920, while a wanted width of 800 changes nothing.
    if (wanted.x > dialog->GetSize().x)
        dialog->SetSize(wanted.x, dialog->GetSize().y);
    // Raising the minimum width keeps the user from shrinking the dialog below the longest name; a
    // larger minimum set earlier stays.
    dialog->SetMinSize(wxSize(std::max(dialog->GetMinSize().x, wanted.x), dialog->GetMinSize().y));
    dialog->Layout();
}
} // namespace SZK_LOCAL
} // namespace

TFArkuszOcen::TFArkuszOcen(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Arkusz ocen"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* tools = new TListaToolBar(this, wxID_ANY);
    tools->ShowPreviewTool(true);
    tools->ShowTool(true, kReprintPageTool, "pics\\edit.png", _(L"Podgląd całej strony"));
    tools->AddTool(kHelpTool, _("Pomoc"), GradeSheetHelpIcon(), wxNullBitmap, wxITEM_NORMAL, _("Pomoc"),
                   wxEmptyString);
    tools->Realize();
    // Help stays off until UpdateHelpTool finds a text for the selected template.
    tools->EnableTool(kHelpTool, false);
    toolbar = tools;
    top->Add(toolbar, 0, wxEXPAND);

    auto* templateRow = new wxBoxSizer(wxHORIZONTAL);
    templateRow->Add(new wxStaticText(this, wxID_ANY, _("Typ arkusza ocen")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    templateCombo =
        new wxComboBoxId(this, kTemplateComboId, wxString(), wxDefaultPosition, wxSize(300, -1), 0, nullptr,
                         wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    templateRow->Add(templateCombo, 0, wxALL, 5);
    top->Add(templateRow, 0);

    list = new wxXmlListCtrl(this, kListId, wxDefaultPosition, wxSize(850, 400),
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // Row order matters in this dialog: OnDelete compares the selected element with the last row.
    list->noHeaderSort = true;
    top->Add(list, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxButton(this, kCloseId, _("Zamknij")), 0, wxALIGN_CENTER | wxALL, 5);
    // The fit measures the controls already in the sizer, so it has to follow the last Add.
    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(wxEVT_TOOL, &TFArkuszOcen::OnPrint, this, ListToolAdd);
    Bind(wxEVT_TOOL, &TFArkuszOcen::OnRegenerate, this, ListToolEdit);
    Bind(wxEVT_TOOL, &TFArkuszOcen::OnDelete, this, ListToolDelete);
    Bind(wxEVT_TOOL, &TFArkuszOcen::OnReprintElement, this, ListToolPreview);
    Bind(wxEVT_TOOL, &TFArkuszOcen::OnReprintPage, this, kReprintPageTool);
    Bind(wxEVT_TOOL, &TFArkuszOcen::OnHelp, this, kHelpTool);
    Bind(wxEVT_COMBOBOX, &TFArkuszOcen::OnTemplateSelected, this, kTemplateComboId);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFArkuszOcen::OnListKey, this);
    // OnReprintElement does not look at its event, so an empty command event is enough to share
    // the toolbar's handler.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent&)
               {
                   wxCommandEvent reprint;
                   OnReprintElement(reprint);
               });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialogWith(*this, kCloseId); }, kCloseId);
}

// Each query needs the result of the one before: the pupil gives the category, the category the
// current period, and that period the previous one. The first failure ends the chain with false,
// and OpenPupilGradeSheet then does not show the dialog.
bool TFArkuszOcen::SetPupil(long id)
{
    pupil = id;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\" />", pupil)))
        return false;
    category = query.GetFieldLongOrZero("ID_KATEGORIA");
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", category)))
        return false;
    currentPeriod = query.GetFieldLongOrZero("ID_OKRES");
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"POPRZEDNI\" ID_OKRES=\"%ld\"/>", currentPeriod)))
        return false;
    previousPeriod = query.GetFieldLongOrZero("ID_OKRES");
    if (!LoadTemplates())
        return false;
    list->SetColumnAliases("ID_OKRES:OKRES");
    list->SetColumnCaptions(L"OPIS:Opis,STRONA:Strona,DATA_WYDRUKU:Data wydruku,OKRES:Okres");
    list->SetColumns("OPIS,STRONA,DATA_WYDRUKU,OKRES");
    list->SetColumnWidths("OPIS:400,DATA_WYDRUKU:100,OKRES:220");
    // Only the period column is reformatted. Text that does not convert to a number as a whole,
    // such as an empty cell, is shown unchanged.
    list->SetCellFormatter(
        [](const wxString& column, const wxString& value)
        {
            if (column != "OKRES" && column != "ID_OKRES")
                return value;
            long code = 0;
            return value.ToLong(&code) ? FormatSchoolPeriod(code) : value;
        });
    if (!LoadList())
        return false;
    // With no elements nothing has settled the template yet, so templateId stays 0 and OnPrint
    // takes it from the combo. This test also protects CheckElementTemplates, which reads the
    // first element without checking that there is one.
    if (GetElements().Empty())
        return true;
    return CheckElementTemplates();
}

bool TFArkuszOcen::LoadList()
{
    // The key column supplies the id that GetSelectedId returns, which SelectedElement matches
    // against the elements and OnReprintElement sends to the engine.
    return list->LoadWithKey(FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"LISTA\" ID_UCZEN=\"%ld\" />", pupil),
                             "ID_ARKUSZ_OCEN");
}

TGradeSheetPages TFArkuszOcen::GetElements() const
{
    // The result is a separate object, so callers keep their snapshot even when the list is
    // requeried while they work. A list without a recordset counts as having no elements.
    TEngineRecordset* rows = list->GetRecordset();
    return rows ? TGradeSheetPages::FromRecordset(*rows) : TGradeSheetPages();
}

bool TFArkuszOcen::LoadTemplates()
{
    if (!FillGradeSheetTemplates(this, category, templates))
        return false;
    templateCombo->Clear();
    // Each item carries its template id, so later code selects by id and does not depend on
    // positions in the combo.
    for (size_t i = 0; i < templates.GetCount(); ++i)
        templateCombo->AppendWithId(templates.Item(i).text, templates.Item(i).id);
    SZK_LOCAL::WidenToNames(this, templateCombo);
    // A single offered template is chosen for the user. Setting the selection from code raises no
    // combo event, so OnTemplateSelected does not run and the help tool has to be updated here.
    if (templates.GetCount() == 1)
    {
        templateCombo->SetSelection(0);
        UpdateHelpTool(templates.Item(0).id);
    }
    return true;
}

bool TFArkuszOcen::CheckElementTemplates()
{
    // Needs at least one element. The first one sets templateId and the others must agree: with
    // template ids 12, 12 and 15 the loop stops at the third, shows the error, and SetPupil fails.
    const TGradeSheetPages elements = GetElements();
    templateId = elements.Elements().front().templateId;
    for (const TGradeSheetElement& e : elements.Elements())
        if (e.templateId != templateId)
        {
            SZK_LOCAL::Error(this,
                             _(L"Błąd w danych elementów wydruku arkusza ocen - różne id wzorca wydruku"));
            return false;
        }
    return LoadTemplate();
}

bool TFArkuszOcen::LoadTemplate()
{
    wxString error;
    // Works on the member templateId, so callers set it before the call. On success templateAnswer
    // and sections belong to that template.
    if (!ReadGradeSheetTemplate(templateAnswer, templateId, pupil, sections, true, error))
    {
        // A failure without text gets no message box here; the caller learns of it from the result
        // alone.
        if (!error.empty())
            SZK_LOCAL::Error(this, error);
        return false;
    }
    templateCombo->SelectId(templateId);
    // The sheet's template may be absent from those offered for the category. It is then added
    // under the name in its own answer, so that the combo can still show it.
    if (templateCombo->GetSelectedId() != templateId)
    {
        templateCombo->AppendWithId(templateAnswer.GetField("OPIS"), templateId);
        // The added item is the last one: with three templates offered, the count becomes 4 and
        // index 3 is selected.
        templateCombo->SetSelection(int(templateCombo->GetCount()) - 1);
        SZK_LOCAL::WidenToNames(this, templateCombo);
    }
    // The template of a pupil's grade sheet does not change once known.
    templateCombo->Disable();
    UpdateHelpTool(templateId);
    return true;
}

void TFArkuszOcen::UpdateHelpTool(long forTemplate)
{
    // Template 0 means nothing is selected and has no help text. A text id of 0 disables the tool,
    // and OnHelp tests the same value.
    helpTextId = forTemplate != 0 ? GradeSheetTemplateTextId(forTemplate) : 0;
    toolbar->EnableTool(kHelpTool, helpTextId != 0);
}

void TFArkuszOcen::OnTemplateSelected(wxCommandEvent&)
{
    UpdateHelpTool(templateCombo->GetSelectedId());
}

bool TFArkuszOcen::PrintNewElement(const TGradeSheetSection& entry, long period, const wxString& question)
{
    // Element id 0 marks a new element; any other id stores the printout over that element.
    return PrintElementAgain(entry, 0, period, question);
}

TGradeSheetPrintStep TFArkuszOcen::StepFor(const TGradeSheetSection& entry, long period)
{
    TGradeSheetPrintStep step;
    step.parent = this;
    // The step only points at templateAnswer, so it must not outlive the dialog. Each step is
    // built just before printing and therefore uses the template read last.
    step.templateAnswer = &templateAnswer;
    step.templateId = templateId;
    step.pupil = pupil;
    step.entry = entry;
    step.period = period;
    return step;
}

bool TFArkuszOcen::PrintElementAgain(const TGradeSheetSection& entry, long elementId, long period,
                                     const wxString& question, const wxString& counter)
{
    TGradeSheetPrintStep step = StepFor(entry, period);
    step.question = question;
    step.elementId = elementId;
    step.elementCounter = counter;
    // The list is read again only after success, since otherwise no row has changed.
    if (!PrintGradeSheetElement(step))
        return false;
    list->Requery();
    return true;
}

void TFArkuszOcen::PreviewNewElement(const TGradeSheetSection& entry, long period)
{
    TGradeSheetPrintStep step = StepFor(entry, period);
    step.previewOnly = true;
    // The result is not needed: a preview stores nothing, so the list stays as it is.
    PrintGradeSheetElement(step);
}

void TFArkuszOcen::OnPrint(wxCommandEvent&)
{
    // Once elements exist, their template is loaded and the choice of the next section takes over.
    // The rest of the method deals with a sheet that has no elements yet.
    const TGradeSheetPages elements = GetElements();
    if (!elements.Empty())
    {
        TFArkuszOcenSekcja choice(this);
        choice.SetData(this, sections, elements);
        choice.ShowModal();
        return;
    }
    const long chosen = templateCombo->GetSelectedId();
    if (templateCombo->GetSelection() == wxNOT_FOUND || chosen == 0)
    {
        SZK_LOCAL::Error(this, _("Wybierz rodzaj wzorca arkusza ocen"));
        return;
    }
    // The template is read once per choice. When the user declines the title page and prints
    // again, templateId already equals the combo's id and the loaded sections are reused.
    if (templateId == 0 || templateId != chosen)
    {
        // LoadTemplate reads the member, so it is set first and put back on failure. If 12 were
        // kept after a failed read, the next attempt would find the ids equal, skip the load and
        // go on without that template's sections. With 0 restored, the read is tried again.
        const long before = templateId;
        templateId = chosen;
        if (!LoadTemplate())
        {
            templateId = before;
            return;
        }
    }
    if (!sections.Defines(kSectionTitlePage))
    {
        SZK_LOCAL::Error(this, _(L"Błąd definicji wzorca wydruku -  brak strony tytułowej"));
        return;
    }
    if (SZK_LOCAL::Ask(this, _(L"Czy wydrukować stronę tytułową arkusza ocen?")))
    {
        PrintNewElement(sections[kSectionTitlePage], 0, wxString());
        return;
    }
    // Without the title page the next sections can still be looked at.
    TFArkuszOcenSekcja choice(this);
    choice.SetPreviewData(this, sections, templateId);
    choice.ShowModal();
}

bool TFArkuszOcen::SelectedElement(TGradeSheetElement& element, int& section)
{
    // The id is asked for only when a row is selected; 0 stands for no selection.
    const long id = list->GetSelectedIndex() < 0 ? 0 : list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return false;
    }
    const TGradeSheetPages elements = GetElements();
    const auto& rows = elements.Elements();
    // The search goes by id, so it does not depend on the row's position.
    const auto found =
        std::find_if(rows.begin(), rows.end(), [id](const TGradeSheetElement& e) { return e.id == id; });
    if (found == rows.end())
    {
        SZK_LOCAL::Error(this, _(L"Błąd wyszukania pozycji arkusza ocen według ID"));
        return false;
    }
    element = *found;
    // The index tells the callers which rules apply to the element. A negative index means the
    // loaded template has no section of that name. Both output values are meaningful only when the
    // method returns true.
    section = sections.Find(element.name);
    if (section < 0)
    {
        SZK_LOCAL::Error(this, _(L"Błąd wyszukania definicji pozycji arkusza ocen według nazwy"));
        return false;
    }
    return true;
}

void TFArkuszOcen::OnRegenerate(wxCommandEvent&)
{
    TGradeSheetElement element;
    int section = -1;
    if (!SelectedElement(element, section))
        return;
    // These two sections are refused before the question is asked, so the user is not asked to
    // confirm something that cannot be done.
    if (section == kSectionPracticePositions || section == kSectionPracticeFull)
    {
        SZK_LOCAL::Error(
            this, _(L"Listy pozycji zajęć praktycznych nie można edytować.\nZamiast tego możesz usunąć "
                    L"wszystkie elementy dotyczące zajęć praktycznych i utworzyć je od nowa."));
        return;
    }
    if (!SZK_LOCAL::Ask(this, _(L"Czy wygenerować ponownie element arkusza ocen?")))
        return;
    // This copy of the template's section takes over the stored name, label and page, so the new
    // printout keeps the element's place in the sheet. The table itself stays unchanged for later
    // prints.
    TGradeSheetSection entry = sections[section];
    entry.name = element.name;
    entry.label = element.label;
    entry.page = element.page;
    entry.extraFields = GradeSheetPageField(element.page);
    // The element's own period is used, not the current one, so regenerating in a later semester
    // does not move it. The change counter is the one its list row was read with.
    PrintElementAgain(entry, element.id, element.period, wxString(), element.changeCounter);
}

void TFArkuszOcen::OnDelete(wxCommandEvent&)
{
    TGradeSheetElement element;
    int section = -1;
    if (!SelectedElement(element, section))
        return;
    // Note sections form one continuous index range, both ends included, and may be deleted from
    // any position.
    const bool note = section >= kSectionFirstNote && section <= kSectionLastNote;
    const TGradeSheetPages pages = GetElements();
    const auto& rows = pages.Elements();
    // With rows 10, 11 and 12, element 12 can be deleted whatever its section, but 10 and 11 only
    // if they are notes. The emptiness test must come first because back() needs a row.
    if (!note && (rows.empty() || rows.back().id != element.id))
    {
        SZK_LOCAL::Error(this,
                         _(L"Usunięcie elementu wybranego typu możliwe jest tylko pod warunkiem gdy jest on "
                           L"ostatni na liście"));
        return;
    }
    if (!SZK_LOCAL::Ask(this,
                        _(L"Po usunięciu pozycji arkusza ocen należy sprawdzić poprawność wydruku.\nCzy na "
                          L"pewno usunąć wybraną pozycję arkusza ocen?")))
        return;
    TEngineQuery query;
    if (!query.ExecuteWrite(
            FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\" ><ELEMENT_USUN ID_ARKUSZ_OCEN=\"%ld\"/>"
                          "</ARKUSZ_OCEN>",
                          element.id),
            false))
    {
        // Writes switched off have been reported already.
        if (!query.GetDescription().empty())
            SZK_LOCAL::Error(this, query.GetDescription());
        return;
    }
    wxMessageBox(_(L"Dane zostały usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    // Deleting the last remaining element does not release the template: templateId and the
    // disabled combo stay, so the next print starts again with the title page of the same
    // template.
    list->Requery();
}

void TFArkuszOcen::Reprint(const wxString& command)
{
    TEngineQuery query;
    if (!query.Execute(command))
        return;
    // The dialog receives only a pointer to this node. Declared before the dialog, the node is
    // destroyed after it and stays valid during ShowModal.
    wxXmlNode document(wxXML_ELEMENT_NODE, "DATA");
    // The answer is wrapped in a DATA root because XML allows just one top element.
    if (!ParseXmlString("<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" +
                            UnescapeCdataEnd(query.GetText()) + "</DATA>",
                        document))
        return;
    TFUstWydrukForm dialog(this);
    dialog.SetDocument(&document);
    dialog.SetQuestion(wxString());
    dialog.ShowModal();
}

void TFArkuszOcen::OnReprintElement(wxCommandEvent&)
{
    if (list->GetSelectedIndex() < 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    Reprint(
        FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"TEKST\" ID_ARKUSZ_OCEN=\"%ld\"/>", list->GetSelectedId()));
}

void TFArkuszOcen::OnReprintPage(wxCommandEvent&)
{
    if (list->GetSelectedIndex() < 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    // The page is found by pupil and page number, so any row of the same page gives the same
    // command.
    Reprint(FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"TEKST_STRONY\" ID_UCZEN=\"%ld\" STRONA=\"%s\"/>", pupil,
                          list->GetSelectedValue("STRONA")));
}

void TFArkuszOcen::OnHelp(wxCommandEvent&)
{
    if (helpTextId == 0)
        return;
    // The viewer showing this text is only shown again.
    if (shownHelpTextId != helpTextId)
    {
        THelpText help;
        help.textId = helpTextId;
        if (!help.LoadById())
            return;
        helpHtml = help.GetHtml();
        shownHelpTextId = helpTextId;
    }
    ShowHelpViewer(this, kGradeSheetHelpWindowId, _("Pomoc"), helpHtml);
}

void TFArkuszOcen::OnListKey(wxListEvent& event)
{
    // The handlers ignore the event's contents, so one empty event serves all the keys.
    wxCommandEvent command;
    switch (event.GetKeyCode())
    {
    case WXK_INSERT:
        OnPrint(command);
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        OnRegenerate(command);
        break;
    case WXK_DELETE:
        OnDelete(command);
        break;
    default:
        // Skipping hands other keys back to the list; without it, arrow keys and the like would
        // stop moving the selection.
        event.Skip();
    }
}

void OpenPupilGradeSheet(wxWindow* parent, long pupil)
{
    // The dialog lives on the stack, so it is destroyed on return whether or not it was shown.
    TFArkuszOcen dialog(parent);
    if (dialog.SetPupil(pupil))
        dialog.ShowModal();
}
} // namespace szk
