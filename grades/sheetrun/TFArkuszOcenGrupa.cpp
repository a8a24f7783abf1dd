/*
 * Prints one grade-sheet section for the ticked pupils, one sheet per press of the button.
 * SetGroup loads templates and periods, a template choice fills the sections, and the refresh tool
 * loads the pupils. Press checks the choices when a run starts, then Advance prints the waiting
 * pupil and looks for the next. The field position links the presses: -1 once a list is loaded, a
 * row while its pupil waits, the row count at the end. One job object carries template, period,
 * pupil and section through both check and print.
 */
#include "grades/sheetrun/TFArkuszOcenGrupa.h"
#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxComboBoxId_UczenStatus.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/ProgramIcons.h"
#include "core/PupilListFilter.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/TFOkresSzkolny.h"
#include "grades/sheetrun/GroupRunSteps.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The status preselected in the combo, also used when LoadPupilList is given status 0.
constexpr int kActive = 1;
// The section list's width before it widens to its names.
constexpr int kSectionWidth = 400;
// Fills the pupil and instruction labels whenever no pupil is waiting.
const wchar_t* const kNothingWaits = L"_________________________________________";

wxString Processed(long printed, long notPrinted)
{
    return wxString::Format(
        _(L"Wszystkie osoby zostały przetworzone.\nWydrukowano: %ld, nie wydrukowano: %ld"), printed,
        notPrinted);
}
} // namespace SZK_LOCAL
} // namespace

// Builds the controls, their layout and the event handlers. No group is known yet, so SetGroup has
// to succeed before the dialog is shown.
TFArkuszOcenGrupa::TFArkuszOcenGrupa(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Grupa - arkusz ocen"), wxDefaultPosition, wxSize(990, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* templateBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* templateCaption = new wxStaticText(templateBox, wxID_ANY, _("Typ arkusza"));
    templateList = new wxComboBoxId(templateBox, ID_TEMPLATE, wxEmptyString, wxDefaultPosition,
                                    wxSize(400, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);

    auto* sectionBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* sectionCaption = new wxStaticText(sectionBox, wxID_ANY, _("          Sekcja"));
    sectionList =
        new wxComboBoxId(sectionBox, ID_SECTION, wxEmptyString, wxDefaultPosition,
                         wxSize(SZK_LOCAL::kSectionWidth, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    auto* semesterCaption = new wxStaticText(sectionBox, wxID_ANY, _("          Semestr"));
    // The order must match the Semester enum, because the selected index is compared with its
    // values.
    const wxString semesters[] = {_(L"Bieżący"), _("Poprzedni"), _("Wybrany")};
    semesterList = new wxComboBox(sectionBox, ID_SEMESTER, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                  3, semesters, wxCB_READONLY | wxCB_DROPDOWN);
    periodLabel = new wxStaticText(sectionBox, wxID_ANY, "_____________");

    auto* listBox = new wxStaticBox(this, wxID_ANY, _(L"Lista osób"));
    auto* statusCaption = new wxStaticText(listBox, wxID_ANY, _("Status"));
    statusList = new wxComboBoxId_UczenStatus(listBox, ID_STATUS, wxEmptyString, wxDefaultPosition,
                                              wxSize(150, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    statusList->FillWithoutCandidates();
    statusList->SelectId(SZK_LOCAL::kActive);
    auto* recruitmentCaption = new wxStaticText(listBox, wxID_ANY, _(L"Nabór"));
    recruitmentList = new wxComboBox(listBox, ID_RECRUITMENT, wxEmptyString, wxDefaultPosition,
                                     wxSize(250, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    // OnTool turns the selected index back into an id through the same RecruitmentChoices, so the
    // items must keep the order of that list.
    FillComboFromChoices(RecruitmentChoices, recruitmentList);

    toolbar = new wxToolBar(listBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(ToolSelectAll, _("Zaznacz wszystkich"), LoadProgramIcon("pics\\select_all.png", 32),
                     _("Zaznacz wszystkich"));
    toolbar->AddTool(ToolDeselectAll, _("Odznacz wszystkich"), LoadProgramIcon("pics\\deselect_all.png", 32),
                     _("Odznacz wszystkich"));
    toolbar->AddSeparator();
    toolbar->AddTool(ToolRefresh, _(L"Odśwież"), LoadProgramIcon("pics\\reload.png", 32),
                     _(L"Odśwież listy"));
    toolbar->Realize();

    list = new wxCheckedListCtrl(listBox, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    list->AppendColumn(" ", wxLIST_FORMAT_LEFT, 30);
    list->AppendColumn(_("Nazwisko"), wxLIST_FORMAT_LEFT, 180);
    list->AppendColumn(_(L"Imię"), wxLIST_FORMAT_LEFT, 180);
    list->AppendColumn(_("Komunikat"), wxLIST_FORMAT_LEFT, 550);

    auto* actionBox = new wxStaticBox(listBox, wxID_ANY, _("Akcja"));
    start = new wxButton(actionBox, wxID_OK, _("Start >>"), wxDefaultPosition, wxSize(100, 50));
    pupilLabel = new wxStaticText(actionBox, wxID_ANY, SZK_LOCAL::kNothingWaits);
    instructionLabel = new wxStaticText(actionBox, wxID_ANY, SZK_LOCAL::kNothingWaits);
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* templateSizer = new wxStaticBoxSizer(templateBox, wxHORIZONTAL);
    templateSizer->Add(templateCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    templateSizer->Add(templateList, 0, wxALL, 5);
    auto* sectionSizer = new wxStaticBoxSizer(sectionBox, wxHORIZONTAL);
    sectionSizer->Add(sectionCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sectionSizer->Add(sectionList, 0, wxALL, 5);
    sectionSizer->Add(semesterCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sectionSizer->Add(semesterList, 0, wxALL, 5);
    sectionSizer->Add(periodLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* filterSizer = new wxBoxSizer(wxHORIZONTAL);
    filterSizer->Add(statusCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterSizer->Add(statusList, 0, wxALL, 5);
    filterSizer->Add(recruitmentCaption, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterSizer->Add(recruitmentList, 0, wxALL, 5);
    auto* labels = new wxBoxSizer(wxVERTICAL);
    labels->Add(pupilLabel, 0, wxALL, 5);
    labels->Add(instructionLabel, 0, wxALL, 5);
    auto* actionSizer = new wxStaticBoxSizer(actionBox, wxHORIZONTAL);
    actionSizer->Add(start, 0, wxALL, 5);
    actionSizer->Add(labels, 1, wxEXPAND);
    auto* listSizer = new wxStaticBoxSizer(listBox, wxVERTICAL);
    listSizer->Add(filterSizer, 0, wxEXPAND);
    listSizer->Add(toolbar, 0, wxEXPAND);
    listSizer->Add(list, 1, wxEXPAND | wxALL, 5);
    listSizer->Add(actionSizer, 0, wxEXPAND | wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(templateSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(sectionSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(listSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    Layout();
    Centre();

    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { TemplateChosen(); }, ID_TEMPLATE);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { ShowSemester(); }, ID_SEMESTER);
    Bind(wxEVT_COMBOBOX, &TFArkuszOcenGrupa::OnFilterChanged, this, ID_STATUS);
    Bind(wxEVT_COMBOBOX, &TFArkuszOcenGrupa::OnFilterChanged, this, ID_RECRUITMENT);
    // Bound without an id, so it receives the events of all the tools; OnTool tells them apart.
    Bind(wxEVT_TOOL, &TFArkuszOcenGrupa::OnTool, this);
    // The handler does not skip the event, so the dialog's default treatment of wxID_OK, which
    // would close it, is not reached and the window stays open between sheets.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Press(); }, wxID_OK);
}

// The order of the queries matters: the current period is found from the group, and the previous
// one is then asked for by the current one's id. Any failure returns at once, leaving the later
// steps undone. The pupil list is not loaded here.
bool TFArkuszOcenGrupa::SetGroup(long groupId)
{
    group = groupId;
    templateList->Clear();
    if (!job.LoadTemplates(group))
        return false;
    const TIdItemArray& templates = job.GetTemplates();
    for (size_t i = 0; i < templates.GetCount(); ++i)
        templateList->AppendWithId(templates.Item(i).text, templates.Item(i).id);
    TEngineQuery current;
    if (!current.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)))
        return false;
    currentPeriod = current.GetFieldLongOrZero("ID_OKRES");
    TEngineQuery previous;
    if (!previous.Execute(FormatCommand("<OKRES TYP_AKCJI=\"POPRZEDNI\" ID_OKRES=\"%ld\"/>", currentPeriod)))
        return false;
    previousPeriod = previous.GetFieldLongOrZero("ID_OKRES");
    semesterList->SetSelection(SemesterCurrent);
    periodLabel->SetLabel(FormatSchoolPeriod(currentPeriod));
    return true;
}

// The job must know the template before it can load it, and the sections come from the loaded
// template. When loading fails, the section list keeps its items and an error box appears only if
// the job left a message.
void TFArkuszOcenGrupa::TemplateChosen()
{
    job.SetTemplate(templateList->GetSelectedId());
    if (job.LoadTemplate())
    {
        job.FillSectionChoice(*sectionList);
        // A section's name is shown whole once chosen: the list widens to
        // the longest and the window with it, as far as the display lets it
        // (the open list shows every name whole anyway).
        WidenChoicesToItems(sectionList);
        // The cached best size predates the widening and has to be dropped before measuring again.
        InvalidateBestSize();
        const wxRect area = WindowDisplayArea(this);
        wxSize wanted = GetBestSize();
        if (wanted.x > area.width)
        {
            // The list gives up just the excess: if the window wants 1500 on a display of 1366, a
            // list of 700 loses 134 and becomes 566. It does not go below kSectionWidth.
            const wxSize widened = sectionList->GetMinSize();
            sectionList->SetMinSize(
                wxSize(std::max(SZK_LOCAL::kSectionWidth, widened.x - (wanted.x - area.width)), widened.y));
            InvalidateBestSize();
            wanted = GetBestSize();
        }
        // The window only grows here, so a template with short section names does not shrink one
        // the operator has enlarged.
        if (wanted.x > GetSize().x)
            SetSize(std::min(wanted.x, area.width), GetSize().y);
        const wxRect shown = GetRect();
        // GetRight is the last pixel inside, hence the + 1: on an area from 0 to 1365 a window
        // 1200 wide moves to x = 166. The maximum keeps the left edge on the display if the window
        // is wider.
        if (shown.GetRight() > area.GetRight())
            Move(std::max(area.x, area.GetRight() + 1 - shown.width), shown.y);
        // Needed even if the window kept its size, since then no size event would lay out the
        // widened list.
        Layout();
    }
    else if (!job.GetMessage().empty())
        wxMessageBox(job.GetMessage(), _(L"Błąd"), wxOK | wxICON_ERROR, this);
}

void TFArkuszOcenGrupa::ShowSemester()
{
    switch (semesterList->GetSelection())
    {
    case SemesterCurrent:
        periodLabel->SetLabel(FormatSchoolPeriod(currentPeriod));
        break;
    case SemesterPrevious:
        periodLabel->SetLabel(FormatSchoolPeriod(previousPeriod));
        break;
    // A freely chosen period is not known until the run starts; ChoosePeriod then writes it into
    // the label.
    default:
        periodLabel->SetLabel("_____________");
    }
}

// A new filter does not reload the list by itself; the refresh tool does, and that also resets the
// run.
void TFArkuszOcenGrupa::OnFilterChanged(wxCommandEvent&)
{
    toolbar->EnableTool(ToolRefresh, true);
}

void TFArkuszOcenGrupa::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ToolSelectAll:
        list->CheckAll(true);
        break;
    case ToolDeselectAll:
        list->CheckAll(false);
        break;
    case ToolRefresh:
    {
        const int at = recruitmentList->GetSelection();
        // wxNOT_FOUND is -1 and must not be used as an index into the choices.
        LoadPupilList(static_cast<int>(statusList->GetSelectedId()),
                      at == wxNOT_FOUND ? 0 : ChoiceIdAt(RecruitmentChoices, at));
        break;
    }
    default:
        event.Skip();
    }
}

// Replaces the rows and the two vectors together, then resets the run. An empty result is
// announced but still counts as success; a failed query leaves the list empty and returns false.
bool TFArkuszOcenGrupa::LoadPupilList(int status, long recruitment)
{
    list->DeleteAllItems();
    pupils.clear();
    names.clear();
    PupilListFilter filter;
    filter.group = group;
    filter.status = status != 0 ? status : SZK_LOCAL::kActive;
    filter.recruitment = recruitment;
    TEngineQuery query;
    if (!query.Execute(PupilListCommand(filter)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
        wxMessageBox(_(L"Lista osób spełniających warunki jest pusta"), _("Informacja"),
                     wxOK | wxICON_INFORMATION, this);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Appending keeps the row number equal to the index in pupils and names. Advance relies on
        // this, so sorting or removing rows in the list alone would print the wrong pupil.
        const long row = list->InsertItem(list->GetItemCount(), wxEmptyString);
        list->SetItem(row, ColSurname, rows.GetField("NAZWISKO"));
        list->SetItem(row, ColName, rows.GetField("IMIE"));
        list->SetItem(row, ColMessage, wxEmptyString);
        const long id = StrToLongOrZero(rows.GetField("ID_KLIENT"));
        list->SetItemData(row, id);
        pupils.push_back(id);
        names.push_back(rows.GetField("NAZWISKO") + " " + rows.GetField("IMIE"));
    }
    ResetRun();
    return true;
}

// Setting position to -1 makes the next press count as a start and lets the search begin at row 0.
// Both combos locked by Press are opened again. LoadPupilList is the only caller, so a further run
// after a finished one begins with a reload.
void TFArkuszOcenGrupa::ResetRun()
{
    position = -1;
    printedCount = notPrintedCount = 0;
    start->SetLabel(_("Start >>"));
    templateList->Enable();
    sectionList->Enable();
    pupilLabel->SetLabel(SZK_LOCAL::kNothingWaits);
    instructionLabel->SetLabel(SZK_LOCAL::kNothingWaits);
}

// Goes by the field section, so Press sets that first. On false, Press returns before it locks
// anything, and position stays at -1 with the run not started.
bool TFArkuszOcenGrupa::ChoosePeriod()
{
    if (!GroupRunSectionTakesPeriod(section))
    {
        // Replaces any period that an earlier run gave to the job.
        job.SetPeriod(0);
        return true;
    }
    long period = 0;
    switch (semesterList->GetSelection())
    {
    case SemesterPrevious:
        period = previousPeriod;
        break;
    case SemesterChosen:
    {
        // A cancelled choice prints nothing.
        TFOkresSzkolny chooser(this);
        if (chooser.ShowModal() != wxID_OK)
            return false;
        period = chooser.GetPeriod();
        break;
    }
    // No selection at all is treated as the current semester too.
    default:
        period = currentPeriod;
    }
    // A period of 0 stops the start without a message.
    if (period == 0)
        return false;
    job.SetPeriod(period);
    periodLabel->SetLabel(FormatSchoolPeriod(period));
    return true;
}

// The choices are checked only while position is negative; later presses go straight to Advance.
// The section is copied from the combo once, and the locked combos keep template and section the
// same for all pupils of the run.
void TFArkuszOcenGrupa::Press()
{
    if (position < 0)
    {
        if (list->GetCheckedCount() == 0)
        {
            wxMessageBox(_(L"Nie zaznaczono żadnej osoby na liście"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
            return;
        }
        if (sectionList->GetSelection() == wxNOT_FOUND)
        {
            wxMessageBox(_(L"Wybierz sekcję do wydruku"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
            return;
        }
        section = static_cast<int>(sectionList->GetSelectedId());
        if (!ChoosePeriod())
            return;
        start->SetLabel(_("Dalej >>"));
        templateList->Disable();
        sectionList->Disable();
    }
    Advance();
}

void TFArkuszOcenGrupa::Note(long row, const wxString& text)
{
    list->SetItem(row, ColMessage, text);
}

// A press finishes the waiting pupil and then presents the next one, so the first press prints
// nothing. With three rows, of which 0 and 2 are ticked and admitted, the first press stops at 0,
// the second prints 0, notes row 1 as passed over and stops at 2, and the third prints 2, sets
// position to 3 and shows the totals.
void TFArkuszOcenGrupa::Advance()
{
    const long count = list->GetItemCount();
    if (position >= count || count == 0)
    {
        // A press after the end only repeats the totals; the maximum never moves position back.
        position = std::max(position, count);
        wxMessageBox(SZK_LOCAL::Processed(printedCount, notPrintedCount), _("Informacja"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (position >= 0)
    {
        // A waiting pupil unticked meanwhile is passed over.
        if (!list->IsChecked(position))
            Note(position, _(L"Pominięte"));
        else
        {
            job.SetQuestion(wxEmptyString);
            // Read before PrintSection runs, so the note goes by the mode in force when the print
            // began.
            const bool preview = job.IsPreviewOnly();
            const bool printed = job.PrintSection(this);
            // The preview text is used only when PrintSection returned false; such a pupil is then
            // counted as not printed.
            Note(position, printed   ? _("Wydrukowane")
                           : preview ? _(L"Tylko podgląd - nie zapisano")
                                     : _("Wydruk niewykonany"));
            // The conditional yields the chosen counter itself, so the increment changes the
            // field.
            ++(printed ? printedCount : notPrintedCount);
        }
    }
    // The search stops at the first admitted row, so the job is left holding that row's pupil,
    // section and message. The next press prints from this state without setting it again;
    // checking another row in between would make it print the wrong pupil.
    position = NextWaitingRow(
        position, count, [this](long row) { return list->IsChecked(row); },
        [this](long row, wxString& reason)
        {
            // Pupil and section are both set before the check, anew for each ticked row.
            job.SetPupil(pupils[static_cast<size_t>(row)]);
            job.SetSection(section);
            const bool admitted = job.CheckSection();
            // For a refused row this becomes the note; for an admitted one NextWaitingRow drops
            // it, and the label below takes the text from the job.
            reason = job.GetMessage();
            if (!admitted)
                ++notPrintedCount;
            return admitted;
        },
        [this](long row, const wxString& text) { Note(row, text); });
    // No pupil is left. The combos stay locked and position stays at count until the list is
    // loaded again.
    if (position >= count)
    {
        pupilLabel->SetLabel(SZK_LOCAL::kNothingWaits);
        instructionLabel->SetLabel(SZK_LOCAL::kNothingWaits);
        wxMessageBox(SZK_LOCAL::Processed(printedCount, notPrintedCount), _("Informacja"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The second argument gives the states and the third the mask of those to change. The list
    // allows a single selection, so the previous row loses its own.
    list->SetItemState(position, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(position);
    pupilLabel->SetLabel(names[static_cast<size_t>(position)]);
    // This is the message left by the check that admitted the row, shown while the operator
    // prepares the sheet.
    instructionLabel->SetLabel(job.GetMessage());
}
} // namespace szk
