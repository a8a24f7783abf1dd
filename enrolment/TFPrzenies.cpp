/*
 * Lists the learners of one group with check boxes and sends the ticked ones to another group.
 * LoadPupils comes first: it reads the current group and fills the list together with a parallel
 * vector of client ids, which OnOk later reads by the same index. SetTargetGroup supplies the
 * other side and replaces the old target only when the new one passes. OnOk runs ValidateMove,
 * which ends with CheckTargetCapacity, then settles the promotion question and writes one command.
 * The replies for both groups stay in memory, because the later checks read more fields from them.
 */
#include "enrolment/TFPrzenies.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include "lists/TWyborGrupy.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The order here is the order in the combo box, and the first entry is the one preselected. Code 0
// means no filter, because LoadPupils adds a STATUSY element only for codes above 0. The texts are
// translated where they are used, and OnStatusSelected finds the code by comparing translated
// texts, so two entries must not translate to the same words.
const struct
{
    const wchar_t* text;
    int status;
} StatusItems[] = {
    {L"Aktywny", 1},
    {L"Skreślony z listy", 4},
    {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6},
    {L"Uzyskał status absolwenta", 7},
    {L"Ukończył szkołę", 8},
    {L"Urlop", 10},
    {L"Kandydat", 11},
    {L"Kandydat zrezygnował", 13},
    {L"Wszyscy", 0},
};

// The result is always false, so a check can show its reason and fail in a single return
// statement.
bool Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
    return false;
}
} // namespace SZK_LOCAL
} // namespace

// Both group objects are created empty here, so the checks can dereference the pointers even
// before a group has been loaded.
TFPrzenies::TFPrzenies(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), currentGroup(std::make_unique<TEngineQuery>()),
      target(std::make_unique<TGroupInfo>())
{
    Bind(wxEVT_BUTTON, &TFPrzenies::OnOk, this, wxID_OK);
    // wxWidgets delivers accelerator keys as menu events, so the same id is bound a second time to
    // reach OnOk without the button.
    Bind(wxEVT_MENU, &TFPrzenies::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFPrzenies::OnChooseTarget, this, TFPrzenies::ID_CHOOSE_TARGET);
    Bind(wxEVT_BUTTON, &TFPrzenies::OnCheckAll, this, TFPrzenies::ID_CHECK_ALL);
    Bind(wxEVT_BUTTON, &TFPrzenies::OnUncheckAll, this, TFPrzenies::ID_UNCHECK_ALL);
    Bind(wxEVT_COMBOBOX, &TFPrzenies::OnStatusSelected, this, TFPrzenies::ID_STATUS);
    SetTitle(_("Przeniesienie do innej grupy"));
    auto* currentLabel = new wxStaticText(this, wxID_ANY, _("Obecna grupa"));
    currentField = new wxTextCtrl(this, wxID_ANY);
    currentField->Disable();
    currentField->SetMinSize(wxSize(450, 40));
    auto* targetButton = new wxButton(this, ID_CHOOSE_TARGET, _("Nowa grupa"));
    targetField = new wxTextCtrl(this, wxID_ANY);
    targetField->Disable();
    targetField->SetMinSize(wxSize(450, 40));
    pupilList = new wxCheckListBox(this, wxID_ANY);
    pupilList->SetMinSize(wxSize(400, 400));
    auto* checkAll = new wxButton(this, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    // A longer translated caption widens the button instead of being cut: a best width of 160
    // stays 160, while 90 is raised to 130.
    checkAll->SetMinSize(wxSize(std::max(130, checkAll->GetBestSize().x), -1));
    auto* uncheckAll = new wxButton(this, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    uncheckAll->SetMinSize(wxSize(std::max(130, uncheckAll->GetBestSize().x), -1));
    auto* statusLabel = new wxStaticText(this, wxID_ANY, _("Status"));
    wxArrayString items;
    for (const auto& item : SZK_LOCAL::StatusItems)
        items.Add(wxGetTranslation(item.text));
    statusBox = new wxComboBox(this, ID_STATUS, items[0], wxDefaultPosition, wxSize(130, -1), items,
                               wxCB_DROPDOWN | wxCB_READONLY);
    statusBox->SetMinSize(wxSize(130, -1));
    // SetSelection sends no event, so nothing is loaded here; the list stays empty until
    // LoadPupils is called.
    statusBox->SetSelection(0);
    auto* line = new wxStaticLine(this, wxID_ANY);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* groups = new wxFlexGridSizer(2, 2, 5, 5);
    groups->AddGrowableCol(1);
    groups->Add(currentLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    groups->Add(currentField, 1, wxEXPAND);
    groups->Add(targetButton, 0, wxALIGN_CENTER_VERTICAL);
    groups->Add(targetField, 1, wxEXPAND);
    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(checkAll, 0, wxBOTTOM, 5);
    side->Add(uncheckAll, 0, wxBOTTOM, 5);
    side->AddSpacer(20);
    side->Add(statusLabel, 0, wxBOTTOM, 5);
    side->Add(statusBox, 0);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(pupilList, 1, wxEXPAND | wxRIGHT, 5);
    middle->Add(side, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(4, 1, 5, 5);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);
    top->Add(groups, 0, wxEXPAND | wxALL, 5);
    top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);
}

// Defined here because the header only declares TEngineQuery and TGroupInfo, and unique_ptr needs
// the complete types to delete them.
TFPrzenies::~TFPrzenies() = default;

// The whole reply stays in currentGroup, not just the path shown: ValidateMove reads SCIEZKA from
// it again, and CheckPromotionLevel reads ROK_NAUKI and ROK_SEMESTR.
bool TFPrzenies::LoadCurrentGroup(long groupId)
{
    if (!currentGroup->Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", groupId)))
        return false;
    currentField->SetValue(currentGroup->GetField("SCIEZKA"));
    return true;
}

bool TFPrzenies::LoadPupils(long groupId, int status)
{
    if (groupId != currentId)
    {
        currentId = groupId;
        if (!LoadCurrentGroup(groupId))
            return false;
    }
    if (status == statusFilter)
        return true;
    statusFilter = status;
    wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/><TYPY>", currentId);
    for (ClientKind kind : kGroupReportKinds)
        command += FormatCommand("<TYP WARTOSC=\"%ld\"/>", Code(kind));
    command += "</TYPY>";
    // For code 4 this adds one STATUS element with the value 4. For code 0 the element is left out
    // altogether and the engine gets no status condition.
    if (status > 0)
        command += FormatCommand("<STATUSY><STATUS WARTOSC=\"%d\"/></STATUSY>", status);
    command += FormatCommand("<RODZAJ_LISTY WARTOSC=\"%d\"/></TRANSAKCJA>", 3);
    TEngineQuery query;
    if (!query.Execute(command))
        return false;
    // Cleared only once the reply has arrived, and both together, because row i of the list must
    // belong to entry i of pupilIds.
    pupilList->Clear();
    pupilIds.clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    long counter = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // The number in front is only for display and starts again at 1 with each load. Row and id
        // are added in the same pass, so the list must stay unsorted for the indexes to keep
        // matching.
        pupilList->Append(wxString::Format("%ld. %s %s", ++counter,
                                           rows.GetField("NAZWISKO", TFieldNameKind::Original),
                                           rows.GetField("IMIE", TFieldNameKind::Original)));
        pupilIds.push_back(rows.GetField("ID_KLIENT", TFieldNameKind::Original));
    }
    return true;
}

void TFPrzenies::OnStatusSelected(wxCommandEvent&)
{
    const wxString chosen = statusBox->GetValue();
    for (const auto& item : SZK_LOCAL::StatusItems)
    {
        if (chosen == wxGetTranslation(item.text))
        {
            // A successful reload rebuilds the rows, so ticks made under the previous status are
            // gone.
            LoadPupils(currentId, item.status);
            return;
        }
    }
}

// Reaches only the rows now in the list, that is, the pupils of the last loaded status.
void TFPrzenies::OnCheckAll(wxCommandEvent&)
{
    for (unsigned i = 0; i < pupilList->GetCount(); ++i)
        pupilList->Check(i, true);
}

void TFPrzenies::OnUncheckAll(wxCommandEvent&)
{
    for (unsigned i = 0; i < pupilList->GetCount(); ++i)
        pupilList->Check(i, false);
}

void TFPrzenies::OnChooseTarget(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    // The picker is a shared instance that may have been shown before, so it is prepared again
    // before each use.
    picker->PrepareReuse();
    if (picker->ShowModal() == wxID_OK)
        SetTargetGroup(picker->GetSelectedId());
}

// The group is loaded into a temporary object first. If the load or the capacity check fails,
// target, targetId and the text field all keep their old values and still describe one and the
// same group.
bool TFPrzenies::SetTargetGroup(long groupId)
{
    auto picked = std::make_unique<TGroupInfo>();
    if (!picked->Load(groupId) || !picked->CheckCapacity())
        return false;
    target = std::move(picked);
    targetId = groupId;
    // Read through target, since picked is null after the move.
    targetField->SetValue(target->path);
    return true;
}

int TFPrzenies::CountChecked() const
{
    int n = 0;
    for (unsigned i = 0; i < pupilList->GetCount(); ++i)
        n += pupilList->IsChecked(i) ? 1 : 0;
    return n;
}

// Passes at once when the system option is off or the group's limit is 0, which stands for no
// limit. If the count cannot be read, the move is refused.
bool TFPrzenies::CheckTargetCapacity()
{
    if (!ReadBoolField(SystemOptions, "KontrolaIlosciKandydatow") || target->pupilLimit == 0)
        return true;
    long count = 0;
    TEngineQuery query;
    // Status codes 11 and 1 are the candidates and the active learners of StatusItems; both groups
    // take up places.
    if (!query.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\">"
                                   "<STATUS WARTOSC=\"%d\"/><STATUS WARTOSC=\"%d\"/></GRUPA>",
                                   targetId, 0L, 11, 1),
                     count))
        return false;
    // With a limit of 30 and 27 people already counted, 3 ticked pupils make exactly 30 and pass,
    // while 4 make 31 and are refused.
    if (target->pupilLimit < count + CountChecked())
        return SZK_LOCAL::Refuse(this,
                                 wxString::Format(_(L"Ilość kandydatów i aktywnych słuchaczy w wybranej "
                                                    L"grupie: %ld\nMaksymalna ilość: %ld\nNie można "
                                                    L"przenieść do grupy docelowej wybranych osób."),
                                                  count, target->pupilLimit));
    return true;
}

// The checks on local data come first, so an empty choice or a missing target costs no engine
// call. The capacity check is last because it needs a known target and the number of ticked rows.
bool TFPrzenies::ValidateMove()
{
    if (CountChecked() == 0)
        return SZK_LOCAL::Refuse(this, _(L"Nie wybrana żadna osoba"));
    if (targetId == 0)
        return SZK_LOCAL::Refuse(this, _("Nie wybrana grupa docelowa"));
    if (targetId == currentId)
        return SZK_LOCAL::Refuse(this, _(L"Aktualna grupa i grupa docelowa są takie same"));
    if (ReadBoolField(SystemOptions, "PrzeniesGrupaUczenTylkoSemestr"))
    {
        const wxString read = "<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>";
        if (currentSemester < 0)
        {
            TEngineQuery query;
            if (!query.Execute(FormatCommand(read, currentId)))
                return false;
            currentSemester = StrToLongOrZero(query.GetField("ROK_SEMESTR"));
        }
        TEngineQuery query;
        if (!query.Execute(FormatCommand(read, targetId)))
            return false;
        if (StrToLongOrZero(query.GetField("ROK_SEMESTR")) != currentSemester)
            return SZK_LOCAL::Refuse(
                this, _(L"Przenoszenie uczniów jest możliwe tylko w obrębie jednego semestru"));
    }
    // The school kind is derived from each group's path. A code of 0 on either side skips the
    // comparison, so 0 against 3 passes, while 2 against 3 is refused.
    const int currentKind = SchoolCodeFromGroupType(currentGroup->GetField("SCIEZKA"));
    const int targetKind = SchoolCodeFromGroupType(target->path);
    if (currentKind != 0 && targetKind != 0 && currentKind != targetKind)
        return SZK_LOCAL::Refuse(this, _(L"Docelowy typ szkoły jest różny od bieżącego"));
    return CheckTargetCapacity();
}

// The year of study decides first, and the semester is compared only when the years are equal.
// From year 2, a target in year 1 is refused and one in year 3 passes whatever its semester.
// Within the same year, going from semester 4 to semester 3 is refused.
bool TFPrzenies::CheckPromotionLevel()
{
    const long currentYear = StrToLongOrZero(currentGroup->GetField("ROK_NAUKI"));
    const long targetYear = StrToLongOrZero(target->request->GetField("ROK_NAUKI"));
    if (targetYear < currentYear)
        return SZK_LOCAL::Refuse(this, _(L"Promocja do wybranej grupy nie jest możliwa.\nRok nauki dla grupy "
                                         L"docelowej jest niższy lub równy temu rokowi dla grupy bieżącej."));
    if (targetYear == currentYear && StrToLongOrZero(target->request->GetField("ROK_SEMESTR")) <
                                         StrToLongOrZero(currentGroup->GetField("ROK_SEMESTR")))
        return SZK_LOCAL::Refuse(this,
                                 _(L"Promocja do wybranej grupy nie jest możliwa.\nSemestr nauki dla grupy "
                                   L"docelowej jest niższy lub równy temu semestrowi dla grupy bieżącej."));
    return true;
}

void TFPrzenies::OnOk(wxCommandEvent&)
{
    if (!ValidateMove())
        return;
    int promote = 0;
    // Promotion is considered only when the list was loaded with status 1, the active learners.
    // For other statuses the move goes out with PROMUJ="0" and without a question.
    if (statusFilter == 1)
    {
        long begun = 0;
        TEngineQuery query;
        if (!query.GetId("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>", begun))
            return;
        // The question appears only when the engine reports a promotion as begun. Answering no
        // does not stop the move; it continues as an ordinary change of group.
        if (begun != 0 &&
            wxMessageBox(_(L"Operacja wykonywana jest w okresie promocji\nCzy zmiana grupy związana jest z "
                           L"promocją?"),
                         _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
        {
            promote = 1;
            if (!CheckPromotionLevel())
                return;
        }
    }
    wxString command = "<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">";
    // With ids 51, 77 and 90 in the list, the first and third rows ticked and target 8, the
    // command gets two elements, for 51 and 90, each with ID_KATEGORIA="8". The second bound keeps
    // the index inside pupilIds.
    for (unsigned i = 0; i < pupilList->GetCount() && i < pupilIds.size(); ++i)
    {
        if (pupilList->IsChecked(i))
            command += FormatCommand(
                "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"%s\" ID_KATEGORIA=\"%ld\" PROMUJ=\"%d\"/>", pupilIds[i],
                targetId, promote);
    }
    command += "</TRANSAKCJA>";
    TEngineQuery write;
    // On failure the dialog stays open with its ticks and target, so the user can try again.
    if (!write.ExecuteWrite(command))
        return;
    // Counted before the dialog ends, so the opener can read the number through GetMovedCount.
    movedCount = CountChecked();
    EndWithCode(*this, wxID_OK);
}
} // namespace szk
