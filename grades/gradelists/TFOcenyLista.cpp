/*
 * Shows the grade lists of one group, type and period, and starts the windows that create, edit,
 * preview, delete and print them. The group, period and list type are shared state from which the
 * listing command is built, so a change of type or period rebuilds the command and reloads the
 * rows. Adding a list first gathers the register list, source subject list and profession into
 * members, which RunEditor then hands to the sheet dialog. A kept window must go through Reset and
 * then one of the two Open methods before it is shown again.
 */
#include "grades/gradelists/TFOcenyLista.h"

#include "controls/TFXmlWybor.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/SerialPrintHook.h"
#include "core/TEngineQuery.h"
#include "forms/TFOkresSzkolny.h"
#include "grades/exams/ExamOpeners.h"
#include "grades/gradelists/GradeListCommands.h"
#include "grades/gradelists/TFOcenyGrupa1.h"
#include "grades/gradelists/TFOcenySwiadectwo.h"
#include "grades/gradelists/TFOcenySwiadectwoUst.h"
#include "grades/gradelists/TOcenyListaTB.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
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
void Error(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// The grade-list types the grade-list dialog edits; the exam lists (3, 4)
// have their own result grids.
bool EditedBySheet(int type)
{
    return type == kGradeListSemesterGrades || type == kGradeListCertificate ||
           type == kGradeListSemesterClassification || type == kGradeListFinalClassification;
}

// The exam lists, edited in their result grids.
bool EditedByExamGrid(int type)
{
    return type == kGradeListMatura || type == kGradeListVocationalExams;
}
} // namespace SZK_LOCAL
} // namespace

TFOcenyLista::TFOcenyLista(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, _("Wyniki nauczania"), pos, size, style)
{
    BuildControls();
    listType = kGradeListSemesterGrades;
    typeChooser->SelectId(listType);
    UpdateTools();
    // The size after fitting, kept so that Reset can undo the user's resizing.
    cleanSize = GetSize();
}

void TFOcenyLista::Reset()
{
    group = period = 0;
    registerList = sourceSubjectList = profession = 0;
    postSecondary = 0;
    listType = kGradeListSemesterGrades;
    typeChooser->SelectId(listType);
    // OpenForCurrentPeriod disables this button; a later historical opening of the same window
    // needs it back.
    periodButton->Enable();
    periodText->Clear();
    list->DropRows();
    list->ResetHeaderSort();
    UpdateTools();
    SetReturnCode(0);
    const bool resized = GetSize() != cleanSize;
    if (resized)
        SetSize(cleanSize);
    centring.Centre(*this, resized);
}

void TFOcenyLista::BuildControls()
{
    toolbar = new TOcenyListaTB(this, wxID_ANY);
    periodButton = new wxButton(this, PeriodButtonId, _("Okres szkolny"));
    periodText = new wxTextCtrl(this, wxID_ANY);
    periodText->SetMinSize(wxSize(300, -1));
    // Display only: the period changes through the button, which sets the id and this text
    // together.
    periodText->Disable();
    typeChooser = new wxComboBoxId(this, TypeChooserId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                   nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    // Each caption carries its type as id, so the chosen type does not depend on the position:
    // Matura is the second entry but gives 3.
    for (int type : {kGradeListSemesterGrades, kGradeListMatura, kGradeListVocationalExams,
                     kGradeListCertificate, kGradeListSemesterClassification, kGradeListFinalClassification})
        typeChooser->AppendWithId(ClassGradeListTypeName(type), type);
    // Wide enough for the longest type's name.
    typeChooser->SetMinSize(wxSize(std::max(200, typeChooser->GetBestSize().GetWidth()), -1));
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(562, 365));
    list->SetColumnCaptions(L"OKRES:Okres,OPIS:Opis,ZAWOD:Zawód");
    list->SetColumns("OKRES,OPIS,ZAWOD");
    list->SetColumnWidths("OKRES:230,OPIS:200,ZAWOD:200");
    list->KeepColumnsWideAsCells(FromDIP(kPeriodColumnMost));
    list->SetCellFormatter(&FormatPeriodCell);
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* row = new wxStaticBoxSizer(wxHORIZONTAL, this);
    row->Add(periodButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(periodText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(new wxStaticText(this, wxID_ANY, _("Typ")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(typeChooser, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    sizer->Add(list, 1, wxEXPAND | wxALL, 5);
    sizer->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(sizer);
    centring.Centre(*this, true);

    toolbar->Bind(wxEVT_TOOL, &TFOcenyLista::OnTool, this);
    periodButton->Bind(wxEVT_BUTTON, &TFOcenyLista::OnPeriodButton, this);
    typeChooser->Bind(wxEVT_COMBOBOX, &TFOcenyLista::OnTypeChosen, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFOcenyLista::OnActivated, this);
    list->Bind(wxEVT_KEY_DOWN, &TFOcenyLista::OnListKey, this);
}

void TFOcenyLista::UpdateTools()
{
    // The six types of the chooser each belong to one of the two groups, so these tools are on for
    // all of them. A new type must be added to one of the groups, or its tools stay off and
    // RunEditor refuses it.
    const bool sheet = SZK_LOCAL::EditedBySheet(listType) || SZK_LOCAL::EditedByExamGrid(listType);
    toolbar->EnableTool(TOcenyListaTB::Preview, sheet);
    toolbar->EnableTool(TOcenyListaTB::Add, sheet);
    toolbar->EnableTool(TOcenyListaTB::Edit, sheet);
    // Certificates are printed through the serial template printout, when
    // the templates folder has set it.
    toolbar->EnableTool(TOcenyListaTB::Print, SerialPrintHook().IsSet());
}

bool TFOcenyLista::LoadList(long groupForCommand)
{
    return list->LoadWithKey(GradeListsCommand(groupForCommand, listType, period), "ID_KL_LISTA");
}

void TFOcenyLista::Refresh()
{
    // Sets a new command before running it, as the type or period has changed. After an edit or a
    // deletion a plain Rerun is enough, because the command is still the same.
    list->SetCommand(GradeListsCommand(group, listType, period));
    list->Rerun();
}

bool TFOcenyLista::OpenForCurrentPeriod(long groupId)
{
    periodButton->Disable();
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId)))
        return false;
    // The period's fields must be read here, before the same query object is used for the group's
    // data.
    periodText->SetValue(query.GetField("OPIS"));
    period = query.GetFieldLongOrZero("ID_OKRES");
    group = groupId;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", groupId)))
        return false;
    // Compared in upper case, so the case of the path does not matter. The flag makes AddList look
    // for a source subject list for final classifications and is passed on to the sheet; Reset
    // clears it again.
    if (query.GetField("SCIEZKA").Upper().Contains("POLICEALN"))
        postSecondary = 1;
    return LoadList(group);
}

void TFOcenyLista::OpenHistorical(long groupId)
{
    group = groupId;
    // The first listing is asked with -1 in place of the group. The real id waits in the member,
    // and Refresh uses it once a period or type is chosen.
    LoadList(-1);
}

void TFOcenyLista::OnPeriodButton(wxCommandEvent&)
{
    TFOkresSzkolny dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    period = dialog.GetPeriod();
    periodText->SetValue(FormatSchoolPeriod(period));
    Refresh();
}

void TFOcenyLista::OnTypeChosen(wxCommandEvent&)
{
    listType = int(typeChooser->GetSelectedId());
    UpdateTools();
    Refresh();
}

void TFOcenyLista::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case TOcenyListaTB::Preview:
        PreviewList();
        break;
    case TOcenyListaTB::Add:
        AddList();
        break;
    case TOcenyListaTB::Edit:
        EditList();
        break;
    case TOcenyListaTB::Delete:
        DeleteList();
        break;
    case TOcenyListaTB::Print:
        PrintCertificates();
        break;
    default:
        break;
    }
}

void TFOcenyLista::OnActivated(wxListEvent&)
{
    if (toolbar->GetToolEnabled(TOcenyListaTB::Preview))
        PreviewList();
}

void TFOcenyLista::OnListKey(wxKeyEvent& event)
{
    // Maps Enter, Insert and Delete to the tool ids; 0 means that the key belongs to no tool.
    const int tool = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER
                         ? TOcenyListaTB::Preview
                     : event.GetKeyCode() == WXK_INSERT ? TOcenyListaTB::Add
                     : event.GetKeyCode() == WXK_DELETE ? TOcenyListaTB::Delete
                                                        : 0;
    if (tool == 0)
    {
        // Without Skip the list would lose its own keys, such as the arrows.
        event.Skip();
        return;
    }
    // Keys reach only the tools the toolbar offers now.
    if (!toolbar->GetToolEnabled(tool))
        return;
    // A made-up tool event sends the key through OnTool, so keys and buttons share one path.
    wxCommandEvent press(wxEVT_TOOL, tool);
    OnTool(press);
}

bool TFOcenyLista::HasSelection()
{
    // Asks for a row and also for a non-zero id, since callers put the id straight into commands.
    // The message is shown here, so callers simply return.
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return true;
    SZK_LOCAL::Error(this, _(L"Linia nie została wybrana"));
    return false;
}

// Gives 0 both when the query fails and when the group has no curriculum; AddList treats the two
// alike.
long TFOcenyLista::FindCurriculum()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group)))
        return 0;
    return query.GetFieldLongOrZero("PLAN_NAUCZANIA");
}

bool TFOcenyLista::ChooseRegisterList()
{
    TFXmlWybor chooser(this);
    chooser.SetDialogTitle(_(L"Wybór listy dziennikowej"));
    chooser.SetHeaderCaptions(L"OKRES:Okres,OPIS:Lista dziennikowa");
    chooser.SetColumns("OKRES,OPIS");
    chooser.SetColumnWidths("OKRES:230,OPIS:200");
    chooser.GetList()->KeepColumnsWideAsCells(chooser.FromDIP(kPeriodColumnMost));
    chooser.SetValueFormatter(&FormatPeriodCell);
    chooser.LoadList(RegisterListsCommand(group, period), "ID_KL_LISTA");
    // The result travels through the member. AddList sets it to 0 beforehand, so a cancelled
    // chooser leaves 0 and the method returns false.
    if (chooser.ShowModal() == wxID_OK)
        registerList = chooser.GetSelectedRow();
    return registerList != 0;
}

bool TFOcenyLista::ChooseCertificateSettings()
{
    TFOcenySwiadectwoUst settings(this);
    // The dialog is shown only if its data loaded. On OK it also replaces the zeros that AddList
    // put into the source subject list and the profession.
    if (settings.Load(group, period) && settings.ShowModal() == wxID_OK)
    {
        registerList = settings.GetRegisterList();
        sourceSubjectList = settings.GetTemplateSubjectList();
        profession = settings.GetProfession();
    }
    return registerList != 0;
}

// Works in a fixed order: check the period, find the source subject list if one is needed, let the
// user choose a register list, make sure no such grade list exists, then open the editor. Each
// step that fails or is cancelled ends the method before anything is created.
void TFOcenyLista::AddList()
{
    if (period == 0)
    {
        SZK_LOCAL::Error(this, _(L"Okres szkolny nie jest określony"));
        return;
    }
    // Cleared on each call, so that values from an earlier certificate do not reach a list of
    // another type.
    sourceSubjectList = 0;
    profession = 0;
    // A post-secondary final classification needs a source of subjects. The group's own subject
    // list comes first, then its curriculum: if the first lookup gives 0 and PLAN_NAUCZANIA is 12,
    // the source becomes 12. With neither, the message is shown and no list is made.
    if (listType == kGradeListFinalClassification && postSecondary != 0)
    {
        TEngineQuery query;
        long id = 0;
        if (query.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" "
                                      "TYP_LISTY=\"%d\"/>",
                                      group, kFinalClassificationSubjectList),
                        id, false))
            sourceSubjectList = id;
        if (sourceSubjectList == 0)
            sourceSubjectList = FindCurriculum();
        if (sourceSubjectList == 0)
        {
            SZK_LOCAL::Error(this,
                             _(L"Lista przedmiotów klasyfikacji końcowej dla grupy nie jest zdefiniowana. "
                               L"Brak również przypisanego planu nauczania"));
            return;
        }
    }
    // Must be 0 before the choosers run, because they report success by this member being
    // non-zero.
    registerList = 0;
    const bool chosen =
        listType == kGradeListCertificate ? ChooseCertificateSettings() : ChooseRegisterList();
    if (!chosen)
        return;
    TEngineQuery query;
    long existing = 0;
    // A failed check stops here as well, so a list is never started without knowing whether it is
    // a duplicate. The profession is part of the check and is 0 unless the certificate settings
    // supplied one.
    if (!query.GetId(GradeListUniquenessCommand(registerList, listType, profession), existing))
        return;
    if (existing != 0)
    {
        SZK_LOCAL::Error(this, _(L"Lista ocen dla wybranej listy dziennikowej jest już utworzona"));
        return;
    }
    // For a new list the id passed is that of the register list, as the grade list has no id yet.
    if (RunEditor(registerList, true, false))
        list->Rerun();
}

void TFOcenyLista::EditList()
{
    if (!HasSelection())
        return;
    profession = 0;
    if (RunEditor(list->GetSelectedId(), false, false))
        list->Rerun();
}

void TFOcenyLista::PreviewList()
{
    if (!HasSelection())
        return;
    RunEditor(list->GetSelectedId(), false, true);
}

// Opens the window that fits the list type and returns true when the caller should rerun its
// listing. The meaning of id depends on newList: the register list to start from when true, the
// stored class grade list when false. Exam types leave for their grids at once; the rest share one
// sheet dialog.
bool TFOcenyLista::RunEditor(long id, bool newList, bool preview)
{
    // An exam list's preview is its grid's printout.
    if (SZK_LOCAL::EditedByExamGrid(listType))
        return newList ? RunExamGridNew(this, listType, id, group, period)
                       : RunExamGridStored(this, listType, id, preview);
    if (!SZK_LOCAL::EditedBySheet(listType))
        return false;
    // The dialog is made at first use as a child of this window and reused afterwards. Reset must
    // come before SetPreviewMode, because it brings the Save button back.
    if (editor == nullptr)
        editor = new TFOcenyGrupa1(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    else
        editor->Reset();
    if (preview)
        editor->SetPreviewMode();
    bool started = false;
    // A new semester list takes no source subject list, flag or profession; the other types get
    // the flag and profession before the list is built.
    if (newList && listType == kGradeListSemesterGrades)
        started = editor->NewFromRegisterList(id, group, period, kGradeListSemesterGrades, 0);
    else if (newList)
    {
        editor->SetPostSecondary(postSecondary);
        editor->SetProfession(profession);
        started = editor->NewFromRegisterList(id, group, period, listType, sourceSubjectList);
    }
    else
    {
        if (listType != kGradeListSemesterGrades)
            editor->SetPostSecondary(postSecondary);
        started = editor->LoadGradeList(id);
    }
    // A list that failed to start is never shown. Release runs in either case, so the sheet does
    // not keep rows of a list that was cancelled or half loaded.
    const bool saved = started && editor->ShowModal() == wxID_OK;
    editor->Release();
    return saved;
}

void TFOcenyLista::DeleteList()
{
    if (!HasSelection())
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną listę ocen?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    // The rows are read again only after a successful deletion; on failure the listing stays as it
    // was.
    if (query.ExecuteWrite(DeleteGradeListCommand(list->GetSelectedId())))
        list->Rerun();
}

void TFOcenyLista::PrintCertificates()
{
    if (!HasSelection())
        return;
    const long selected = list->GetSelectedId();
    const long templateId = ChooseCertificateTemplate(selected);
    // 0 means that no template was found or chosen, and printing ends without a message.
    if (templateId == 0)
        return;
    // Relies on UpdateTools, which enables the Print tool only when this hook is set.
    SerialPrintHook()(this, templateId, selected);
}

// A certificate list first tries the template it was made from, and the user is asked only if that
// gives 0. Lists of other types go straight to the chooser, and cancelling it returns 0.
long TFOcenyLista::ChooseCertificateTemplate(long gradeList)
{
    long templateId = listType == kGradeListCertificate ? FindCertificateTemplate(gradeList) : 0;
    if (templateId != 0)
        return templateId;
    TFOcenySwiadectwo chooser(this);
    if (chooser.LoadTemplates(group, 0) && chooser.ShowModal() == wxID_OK)
        templateId = chooser.GetChosenTemplate();
    return templateId;
}

// Follows a chain of records from the grade list to its template. For example, list 40 has period
// 7; the two lead to subject list 120; its NADRZEDNA is 15; and list 15 has ID_KLIENT 3, so
// template 3 is returned. A break anywhere in the chain returns 0, and ChooseCertificateTemplate
// then opens the chooser.
long TFOcenyLista::FindCertificateTemplate(long gradeList)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", gradeList)))
        return 0;
    // Read before the query is reused; each later step overwrites the previous answer in the same
    // way.
    const long listPeriod = query.GetFieldLongOrZero("ID_OKRES");
    if (listPeriod == 0)
    {
        SZK_LOCAL::Error(this, _(L"Błąd określenia semestru dla listy ocen"));
        return 0;
    }
    long subjectList = 0;
    // ID_KLIENT carries the id of the grade list here, not of a pupil; the type and period narrow
    // the search to one certificate subject list.
    if (!query.GetId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" "
                                   "ID_OKRES=\"%ld\"/>",
                                   gradeList, kGradeListCertificate, listPeriod),
                     subjectList))
        return 0;
    if (subjectList == 0)
    {
        SZK_LOCAL::Error(this, _(L"Błąd określenia listy przedmiotów"));
        return 0;
    }
    if (!query.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", subjectList)))
        return 0;
    const long templateList = query.GetFieldLongOrZero("NADRZEDNA");
    // A subject list without a parent was not derived from a template's list. This gives no
    // message, unlike the two cases above, and the user just gets the chooser.
    if (templateList == 0)
        return 0;
    if (!query.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", templateList)))
        return 0;
    // On the parent list the same field ID_KLIENT holds the id of the template.
    const long templateId = query.GetFieldLongOrZero("ID_KLIENT");
    // The last query only tests that the template's data can be fetched; nothing is read from its
    // answer. A zero id is rejected first, without a query.
    if (templateId == 0 ||
        !query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId)))
        return 0;
    return templateId;
}
} // namespace szk
