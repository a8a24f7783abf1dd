/*
 * Holds the enrolment data of a person: group, type, register number, intake, admission date and
 * planned end of learning. The class works on controls a derived panel creates, several of which
 * may be absent, and that panel calls InitControls when they exist. LoadClient or SetGroup fills
 * the shared state, Validate and ConfirmAdmission test it, and the Get methods turn it into
 * attributes and commands for the save. The member status drives most decisions: it chooses the
 * checks that apply and the look of the panel, and a confirmed admission changes it.
 */
#include "forms/TPUczen.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/GroupTreeChooserHook.h"
#include "lists/TWyborGrupy.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Status codes, not person kinds: 13 here is a candidate who resigned, while 13 in kPersonTypes is
// a learner of a one-year school.
constexpr int kActive = 1;
constexpr int kCandidate = 11;
constexpr int kCandidateResigned = 13;

// Background of a field that must be filled in; white marks an optional one.
const wxColour kRequired(255, 205, 205);

struct PersonType
{
    int kind;
    const wchar_t* text;
};
// Read in both directions, so each kind and each text may occur only once. The texts must match
// the items of the type list exactly, since that is how the selected type is recognised.
constexpr PersonType kPersonTypes[] = {
    {3, L"Uczeń"},
    {4, L"Student"},
    {6, L"Słuchacz"},
    {9, L"Kursant"},
    {10, L"Wychowanek"},
    {12, L"Słuchacz KKZ"},
    {13, L"Słuchacz szkoły jednorocznej"},
    {14, L"Uczeń szkoły branżowej"},
};

bool SystemFlag(const char* name)
{
    return ReadBoolField(SystemOptions, name);
}

bool IsCandidateStatus(int status)
{
    return status == kCandidate || status == kCandidateResigned;
}

// Selects the item of that exact text; false (selection kept) without one.
bool SelectText(wxComboBox* list, const wxString& text)
{
    const int at = list->FindString(text, true);
    if (at == wxNOT_FOUND)
        return false;
    list->SetSelection(at);
    return true;
}

void Paint(wxWindow* window, const wxColour& colour)
{
    // A derived panel may lack a control, so a null window is accepted and ignored.
    if (!window)
        return;
    window->SetBackgroundColour(colour);
    window->Refresh();
}
} // namespace SZK_LOCAL
} // namespace

// Zero stands for an unknown type, and Validate then leaves out the comparison with the group's
// kind.
int PersonKindOfTypeText(const wxString& text)
{
    for (const SZK_LOCAL::PersonType& t : SZK_LOCAL::kPersonTypes)
        if (text == t.text)
            return t.kind;
    return 0;
}

// With the option off this is the full session date. With it on only month and year are entered,
// in the order the operator's date format asks for: "1" gives "mm-yyyy", anything else "yyyy-mm".
wxString PlannedEndMask()
{
    if (!SZK_LOCAL::SystemFlag("DataZakonczeniaMiesiacRok"))
        return SessionDateFormat;
    return OperatorOptions.GetField("FormatDat") == "1" ? "mm-yyyy" : "yyyy-mm";
}

// An empty text for an unknown kind; callers take it as a sign to leave the selected type alone.
wxString TypeTextOfPersonKind(int kind)
{
    for (const SZK_LOCAL::PersonType& t : SZK_LOCAL::kPersonTypes)
        if (kind == t.kind)
            return t.text;
    return wxString();
}

TPUczen::TPUczen(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    // The controls do not exist yet when this constructor runs, so the handlers are bound to the
    // panel by id. Command events of the children travel up to it.
    Bind(wxEVT_COMBOBOX, &TPUczen::OnBookSelected, this, TPUczen::BookListId);
    Bind(wxEVT_COMBOBOX, &TPUczen::OnIntakeSelected, this, TPUczen::IntakeListId);
    Bind(wxEVT_COMBOBOX, &TPUczen::OnTypeSelected, this, TPUczen::TypeListId);
    Bind(wxEVT_CHECKBOX, &TPUczen::OnCandidateClicked, this, TPUczen::CandidateBoxId);
    Bind(wxEVT_BUTTON, &TPUczen::OnGroupButton, this, TPUczen::GroupButtonId);
}

TPUczen::~TPUczen() = default;

// To be called by the derived constructor after its controls and sizer exist; the base constructor
// would still find null pointers. The lists are filled before they are widened to their items, and
// only then can the size hints take the new widths into account.
void TPUczen::InitControls()
{
    ConfigureControls();
    WidenChoicesToItemsOnce(this);
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    ShowActiveState();
}

void TPUczen::ConfigureControls()
{
    plannedEnd->Hide();
    plannedEndLabel->Hide();
    if (typeList && typeList->GetCount() > 0)
    {
        // The first item is the fallback. For a new person the school's own type replaces it when
        // the list holds that text; otherwise the first item stays selected.
        typeList->SetSelection(0);
        // A new person starts as the learner the school takes.
        if (clientId == 0 && typeList->GetCount() > 1)
            SZK_LOCAL::SelectText(typeList, TypeTextOfPersonKind(SchoolsPersonKind()));
    }
    if (intakeList)
    {
        // The list is filled from the same choices that ChoiceIdAt later reads by selection index,
        // so its items must keep their order.
        FillComboFromChoices(ActiveRecruitmentChoices, intakeList);
        const int at = FindChoiceIndex(ActiveRecruitmentChoices, CurrentRecruitmentPeriodId);
        // The index comes from the choices, not from the control, so it is checked against the
        // number of items before it is used.
        if (at >= 0 && at < static_cast<int>(intakeList->GetCount()))
            intakeList->SetSelection(at);
    }
    admissionDate->SetMask(SessionDateFormat);
    for (wxTextCtrl* field : {albumNumber, cardNumber, number})
        if (field)
            field->SetMaxLength(20);
    if (bookList)
    {
        // With automatic registers the operator does not pick one: the symbol comes from the
        // group.
        if (SZK_LOCAL::SystemFlag("TylkoKsUczniowAuto"))
            bookList->Hide();
        else
            FillComboFromChoices(PupilBookList, bookList);
    }
    plannedEnd->SetMask(PlannedEndMask());
    plannedEnd->SetName("PLAN_TERMIN_ZAK");
}

void TPUczen::EnablePlannedEnd()
{
    // Has to be called before LoadClient if the stored date is to be read, because LoadPlannedEnd
    // returns at once while this flag is off.
    plannedEndEnabled = true;
    plannedEndLabel->Show();
    plannedEnd->Show();
    Layout();
}

bool TPUczen::LoadClient(long id)
{
    // The box serves new persons only. Validate and GetAttributes look at its tick only while it
    // is shown, so hiding it also cancels its effect.
    candidateBox->Hide();
    if (!clientAnswer.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    // Set only after a successful read, and before LoadPlannedEnd, which asks by this id. From
    // here on the panel counts as holding a saved person.
    clientId = id;
    LoadFromAnswer(clientAnswer);
    LoadPlannedEnd();
    // The intake of a saved person is the one read into intakeId, so there is nothing to choose.
    if (intakeLabel)
        intakeLabel->Hide();
    if (intakeList)
        intakeList->Hide();
    Layout();
    return true;
}

// The register number is stored as "SYMBOL_NUMBER" in one field: the symbol
// names the pupils' register, the number is the entry in it.
bool TPUczen::LoadFromAnswer(TEngineQuery& answer)
{
    if (albumNumber)
        albumNumber->SetValue(answer.GetField("INDEKS1"));
    if (cardNumber)
        cardNumber->SetValue(answer.GetField("INDEKS2"));
    const wxString bookNumber = answer.GetField("INDEKS3");
    if (!bookNumber.Contains("_"))
        number->SetValue(bookNumber);
    else
    {
        // Cut at the first underscore: "LO_123" gives symbol "LO" and number "123", and "LO_12_3"
        // gives "LO" and "12_3". GetAttributes joins the two parts again.
        number->SetValue(bookNumber.AfterFirst('_'));
        bookSymbol = bookNumber.BeforeFirst('_');
        // A symbol the list does not know clears the selection, but bookSymbol keeps it, so the
        // next save writes it back.
        if (!SZK_LOCAL::SelectText(bookList, bookSymbol))
            bookList->SetSelection(wxNOT_FOUND);
        if (bookLabel)
            bookLabel->SetLabel(bookSymbol);
    }
    // An answer without a status (the web site's details of a candidate)
    // keeps the one the panel holds: a new person stays active.
    const wxString loadedStatus = answer.GetField("STATUS");
    if (!loadedStatus.empty())
        status = static_cast<int>(StrToLong(loadedStatus));
    if (SZK_LOCAL::IsCandidateStatus(status))
        ShowCandidateState();
    groupId = StrToLong(answer.GetField("ID_KATEGORIA"));
    remarks = answer.GetField("OPIS");
    statusDate = answer.GetField("DATA2");
    loadedAdmission = answer.GetField("DATA1");
    const wxDateTime admitted = ParseDate(loadedAdmission);
    // A stored date that cannot be parsed is shown as it stands instead of being lost.
    admissionDate->SetValue(admitted.IsValid() ? FormatDate(admitted) : loadedAdmission);
    intakeId = StrToLong(answer.GetField("ID_OKRES"));
    if (typeList)
    {
        const wxString text = TypeTextOfPersonKind(static_cast<int>(StrToLong(answer.GetField("TYP"))));
        // A type taken from the record counts as chosen, so a later group change that replaces it
        // is announced.
        if (!text.empty() && SZK_LOCAL::SelectText(typeList, text))
            typeChosen = true;
        UpdateNumberColour();
    }
    if (groupId != 0)
    {
        // A group that cannot be read does not fail the load: the error text takes the place of
        // the group name and the rest of the record is still read.
        if (groupAnswer.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", groupId),
                                true, false))
        {
            if (groupName)
                groupName->SetLabel(groupAnswer.GetField("NAZWA"));
            if (direction)
                direction->SetLabel(groupAnswer.GetField("PELNA_NAZWA"));
            if (pathText)
                pathText->SetLabel(groupAnswer.GetField("SCIEZKA"));
            groupKind = GroupPathPersonKind(groupId, groupAnswer.GetField("SCIEZKA"));
            // Only a person without a register number takes the symbol of the group; an existing
            // number stays tied to the register it was entered in.
            if (number->GetValue().empty())
            {
                bookSymbol = groupAnswer.GetField("SYMBOL_KS");
                if (bookLabel)
                    bookLabel->SetLabel(bookSymbol);
            }
        }
        else if (groupName)
            groupName->SetLabel(
                wxString::Format(_(L"Błąd bazy danych: nie znaleziono grupy o id=\"%ld\""), groupId));
    }
    dataId = StrToLong(answer.GetField("ID_DANE"));
    return true;
}

// The planned end of learning sits in the person's additional data, a record
// of its own that may not exist yet (then the save creates it).
bool TPUczen::LoadPlannedEnd()
{
    if (!plannedEndEnabled)
        return true;
    if (additionalDataId == 0)
    {
        TEngineQuery idQuery;
        long found = 0;
        // An answer of 0 means there is no record, so there is nothing to read. If this query
        // itself fails, the next one is still tried and supplies the id from its own answer.
        if (idQuery.GetId(FormatCommand("<DANE_DOD_ID ID_KLIENT=\"%ld\"/>", clientId), found, true, false))
        {
            additionalDataId = found;
            if (found == 0)
                return true;
        }
    }
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<DANE_DOD_DANE ID_KLIENT=\"%ld\"/>", clientId), true, false))
        return false;
    if (additionalDataId == 0)
        additionalDataId = StrToLong(query.GetField("ID_DANE_DOD"));
    if (clientId == 0)
        clientId = StrToLong(query.GetField("ID_KLIENT"));
    LoadFormFromAnswer(this, query);
    // Remembered as the field shows it after loading, so that GetPlannedEndCommand compares like
    // with like and writes nothing for an unchanged date.
    loadedPlannedEnd = plannedEnd->GetEnteredText();
    return true;
}

int TPUczen::GetPersonKind() const
{
    return typeList ? PersonKindOfTypeText(typeList->GetValue()) : 0;
}

// Attributes spliced into the save command of the dialog holding the panel; a ticked
// "candidate" box saves the person as a candidate whatever the status was.
wxString TPUczen::GetAttributes()
{
    // The symbol from the record or the group comes before the list, where "-" means no register.
    // Symbol "LO" with number "123" gives "LO_123", no symbol gives "123", and an empty number
    // gives an empty field even if a symbol is known.
    wxString book = bookSymbol;
    if (book.empty())
        book = bookList->GetValue() == "-" ? wxString() : bookList->GetValue();
    const wxString entered = number->GetValue();
    wxString bookNumber;
    if (!entered.empty())
        bookNumber = book.empty() ? entered : book + "_" + entered;
    if (candidateBox->IsShown() && candidateBox->GetValue())
        status = SZK_LOCAL::kCandidate;
    // Only a new person takes the intake from the list; for a saved one the list is hidden and the
    // loaded id is sent back.
    if (clientId == 0 && intakeList)
        intakeId = ChoiceIdAt(ActiveRecruitmentChoices, intakeList->GetSelection());
    return FormatCommand(
        "ID_KATEGORIA=\"%ld\" STATUS=\"%d\" INDEKS1=\"%s\" INDEKS2=\"%s\"                    "
        "INDEKS3=\"%s\" DATA1=\"%s\" ID_OKRES=\"%ld\" ",
        groupId, status, albumNumber ? albumNumber->GetValue() : wxString(),
        cardNumber ? cardNumber->GetValue() : wxString(), bookNumber, admissionDate->GetEnteredText(),
        intakeId);
}

wxString TPUczen::GetPlannedEndCommand() const
{
    // An empty text tells the caller there is nothing to save.
    if (!plannedEndEnabled || plannedEnd->GetEnteredText() == loadedPlannedEnd)
        return wxString();
    const wxString attributes =
        FormatCommand(" ID_KLIENT =\"%ld\" %s ", clientId, XmlFragment{plannedEnd->XmlFieldToXml(false)});
    // The record id decides between changing the additional data and creating it; it is 0 when
    // LoadPlannedEnd found no record.
    if (additionalDataId != 0)
        return FormatCommand("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"%ld\" %s/>", additionalDataId,
                             XmlFragment{attributes});
    return FormatCommand("<DANE_DOD_NOWE %s />", XmlFragment{attributes});
}

// Only after the operator confirmed an admission (ConfirmAdmission): the
// candidate becomes active from the admission date.
wxString TPUczen::GetStatusChangeCommand() const
{
    if (!admitted)
        return wxString();
    return FormatCommand("<KLIENT_ZMIANA_STATUSU ID_KLIENT=\"%ld\" STATUS=\"%d\" DATA2=\"%s\"/>", clientId,
                         SZK_LOCAL::kActive, admissionDate->GetEnteredText());
}

// ---------------------------------------------------------------- looks

void TPUczen::ShowActiveState()
{
    // The number is painted only under the option that makes it compulsory; otherwise its colour
    // is left as it was.
    SZK_LOCAL::Paint(admissionDate, SZK_LOCAL::kRequired);
    if (SZK_LOCAL::SystemFlag("AktywnyTylkoZNrKsiegi"))
        SZK_LOCAL::Paint(number, SZK_LOCAL::kRequired);
    if (plannedEndEnabled)
    {
        plannedEnd->Show();
        plannedEndLabel->Show();
        Layout();
    }
}

void TPUczen::ShowCandidateState()
{
    // Reverses ShowActiveState: a candidate needs neither field, and has no planned end to show.
    SZK_LOCAL::Paint(admissionDate, *wxWHITE);
    SZK_LOCAL::Paint(number, *wxWHITE);
    plannedEnd->Hide();
    plannedEndLabel->Hide();
    Layout();
}

// Course participants and one-year and qualification-course learners need no
// register number (Validate), so it is not painted as required for them.
void TPUczen::UpdateNumberColour()
{
    // Reads typeList without a test, so it may be called only where the list exists, as its three
    // callers make sure. The three texts are kinds 9, 12 and 13, which Validate exempts; both
    // places must change together.
    const wxString text = typeList->GetValue();
    const bool optional =
        text == L"Kursant" || text == L"Słuchacz KKZ" || text == L"Słuchacz szkoły jednorocznej";
    SZK_LOCAL::Paint(number, optional ? *wxWHITE : SZK_LOCAL::kRequired);
}

// ---------------------------------------------------------------- group

// The school's group tree when school/ gave one and no option
// ("BrakEdycjiKierunkowWyborGrupy", system's or operator's) asks for the plain
// picker.
void TPUczen::ChooseGroup()
{
    // Stays 0 when the picker is cancelled, and the present group is then kept.
    long chosen = 0;
    const bool picker = ReadBoolField(SystemOptions, "BrakEdycjiKierunkowWyborGrupy") ||
                        ReadBoolField(OperatorOptions, "BrakEdycjiKierunkowWyborGrupy") ||
                        !GroupTreeChooserHook();
    if (picker)
    {
        TWyborGrupy* chooser = GroupPickerInstance();
        chooser->SetSelectionMode(TGroupSelectionMode::Leaf);
        if (groupId != 0)
            chooser->SelectGroup(groupId);
        if (chooser->ShowModal() == wxID_OK)
            chosen = chooser->GetSelectedId();
    }
    else
        chosen = GroupTreeChooserHook()(this, groupId);
    if (chosen != 0)
        SetGroup(chosen);
}

// The group decides the register symbol, the planned end and the candidate
// limit. A saved person changes register only when the operator agrees, since
// the number in the old register no longer holds.
void TPUczen::SetGroup(long id)
{
    // Both tests come before any member of the panel is set, so a group that cannot be read or
    // fails the capacity check leaves the group and labels shown as they were.
    if (!groupData.Load(id) || !groupData.CheckCapacity())
        return;
    groupId = id;
    groupNameText = groupData.name;
    branch = groupData.branchId;
    if (groupName)
        groupName->SetLabel(groupData.name);
    if (direction)
        direction->SetLabel(groupData.fullName);
    if (pathText)
        pathText->SetLabel(groupData.path);
    groupKind = groupData.personKind;
    SetTypeFromGroup(groupKind);

    const wxString symbol = groupData.registerSymbol;
    const bool automatic = SZK_LOCAL::SystemFlag("TylkoKsUczniowAuto");
    auto take = [&]()
    {
        bookSymbol = symbol;
        if (bookLabel)
            bookLabel->SetLabel(symbol);
    };
    auto askChange = [this]()
    {
        return wxMessageBox(
                   _(L"Ze zmianą grupy wiąże się zmiana księgi uczniów.\nCzy potwierdzasz zmianę numeru "
                     L"i księgi?"),
                   _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
    };
    // A new person takes the group's register without a question, as there is no earlier number to
    // lose.
    if (clientId == 0)
    {
        take();
        if (automatic)
            bookList->Disable();
    }
    else if ((automatic || !symbol.empty()) && symbol != bookSymbol && askChange())
    {
        take();
        bookList->SetSelection(wxNOT_FOUND);
        if (automatic)
            bookList->Disable();
    }
    studyLength = groupData.studyLength;
    studyUnit = groupData.studyUnit;
    startingPeriod = groupData.yearOrSemester;
    // Must follow the three assignments above, since ComputePlannedEnd reads the length, unit and
    // starting period from the members.
    if (plannedEndEnabled && SZK_LOCAL::SystemFlag("DataZakonczeniaAuto"))
        plannedEnd->SetValue(ComputePlannedEnd());
    // Set before the call below, which compares the count with this limit and uses the group
    // holding it.
    limit = groupData.pupilLimit;
    limitGroup = groupData.limitHolder;
    ShowCandidateCount();
}

// The type of the learners the group's school takes (the one the validation
// requires); a group that names no school by its path or its branch type
// keeps the type shown. A type the operator chose or the record held is not
// replaced without a word.
void TPUczen::SetTypeFromGroup(int kind)
{
    if (!typeList)
        return;
    const wxString wanted = TypeTextOfPersonKind(kind);
    const wxString shown = typeList->GetValue();
    // The order of the conditions matters: SelectText changes the list, and typeChosen is tested
    // after it, so the type is replaced either way and only the message depends on an earlier
    // choice. Kind 0 gives an empty text and changes nothing.
    if (!wanted.empty() && wanted != shown && SZK_LOCAL::SelectText(typeList, wanted) && typeChosen)
        wxMessageBox(wxString::Format(_(L"Typ zmieniony z „%s” na „%s” zgodnie z typem "
                                        L"szkoły wybranej grupy."),
                                      shown, wanted),
                     _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
    UpdateNumberColour();
}

wxString TPUczen::ComputePlannedEnd()
{
    // The server's function needs all three values; with one missing the result is empty and no
    // query is sent.
    if (studyLength == 0 || studyUnit.empty() || startingPeriod == 0)
        return wxString();
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<FUNKCJA TYP=\"PLAN_KONIEC_NAUKI\" DLUGOSC_NAUKI=\"%d\" JEDNOSTKA_NAUKI=\"%s\" "
                          "ROK_SEMESTR=\"%d\"/>",
                          static_cast<int>(studyLength), studyUnit, static_cast<int>(startingPeriod)),
            true, false))
        return wxString();
    return query.GetField("WARTOSC");
}

// The limit counts candidates and active learners of the intake in the group
// above that holds the limit, which covers all its subgroups.
bool TPUczen::CountLearners(long& count)
{
    TEngineQuery query;
    count = 0;
    return query.GetId(
        FormatCommand("<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\">"
                      "<STATUS WARTOSC=\"%d\"/><STATUS WARTOSC=\"%d\"/></GRUPA>",
                      limitGroup, intakeId, SZK_LOCAL::kCandidate, SZK_LOCAL::kActive),
        count, true, false);
}

// A warning when five places or fewer are left; counted once per limit group
// so that moving about the form does not repeat it.
void TPUczen::ShowCandidateCount()
{
    if (!SZK_LOCAL::SystemFlag("KontrolaIlosciKandydatow") || limit == 0 || clientId != 0 ||
        limitGroup == lastCountedLimitGroup)
        return;
    if (intakeList)
        intakeId = ChoiceIdAt(ActiveRecruitmentChoices, intakeList->GetSelection());
    // The count is made for one intake, so without one there is nothing to compare.
    if (intakeId == 0)
        return;
    long count = 0;
    if (!CountLearners(count))
        return;
    // Marked only after a successful count, so a failed one is tried again at the next occasion.
    lastCountedLimitGroup = limitGroup;
    // With a limit of 30 the message appears from 25 learners on, while 24 stay silent. A group
    // already over its limit gives a negative difference and is reported too.
    if (limit - count <= 5)
        wxMessageBox(
            wxString::Format(_(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: %ld\nMaksymalna "
                               L"ilość: %ld "),
                             count, limit),
            _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
}

// A count that cannot be read does not block the save.
bool TPUczen::CheckCandidateLimit()
{
    if (!SZK_LOCAL::SystemFlag("KontrolaIlosciKandydatow") || limit == 0)
        return true;
    if (clientId == 0 && intakeList)
        intakeId = ChoiceIdAt(ActiveRecruitmentChoices, intakeList->GetSelection());
    long count = 0;
    if (!CountLearners(count))
        return true;
    // The save check also marks the group as counted, so the warning does not follow for the same
    // one.
    lastCountedLimitGroup = limitGroup;
    // A full group is refused: with a limit of 30, a count of 29 passes and 30 does not.
    if (count < limit)
        return true;
    ShowError(wxString::Format(
        _(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: %ld\nMaksymalna ilość: "
          L"%ld\nNie można dodać kolejnej osoby "),
        count, limit));
    return false;
}

// ---------------------------------------------------------------- checks

void TPUczen::ShowError(const wxString& message, wxWindow* focus)
{
    // Focus moves before the message opens, so the operator is back in the field in question once
    // it is closed.
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

// A candidate needs no admission date or register number; those checks apply
// to learners being saved as active.
bool TPUczen::Validate()
{
    // The checks run in order and stop at the first failure, so one message is shown at a time.
    // Group, intake and limit come first because they apply to candidates as well.
    if (!SZK_LOCAL::SystemFlag("ZapisNieprzypisanychUczniow") && groupId == 0)
    {
        ShowError(_(L"Uczeń musi być przypisany do grupy"));
        return false;
    }
    if (clientId == 0 && intakeList && !intakeList->GetValue().empty() &&
        intakeList->GetSelection() == wxNOT_FOUND)
    {
        ShowError(_(L"Określ nabór, do którego jest przypisany uczeń"), intakeList);
        return false;
    }
    if (!CheckCandidateLimit())
        return false;
    // Candidates leave here, so the comparison of type and group at the end is not made for them
    // either.
    if ((candidateBox->IsShown() && candidateBox->GetValue()) || SZK_LOCAL::IsCandidateStatus(status))
        return true;
    const wxString admission = admissionDate->GetEnteredText();
    if (admission.empty())
    {
        ShowError(_(L"Pole <Data przyjęcia> jest wymagane i musi być wypełnione"), admissionDate);
        return false;
    }
    const wxDateTime entered = ParseDate(admission);
    const wxDateTime booking = ParseDate(BookingDate);
    // Compared only when both dates can be parsed; an admission on the booking date itself is
    // accepted.
    if (entered.IsValid() && booking.IsValid() && entered.IsLaterThan(booking))
    {
        ShowError(_(L"Data przyjęcia nie może być poźniejsza niż data operacji"), admissionDate);
        return false;
    }
    const int kind = GetPersonKind();
    // Kinds 9, 12 and 13 are "Kursant", "Słuchacz KKZ" and "Słuchacz szkoły jednorocznej" in
    // kPersonTypes.
    if (status == SZK_LOCAL::kActive && kind != 9 && kind != 12 && kind != 13 &&
        SZK_LOCAL::SystemFlag("AktywnyTylkoZNrKsiegi"))
    {
        wxString entry = number->GetValue();
        // A number made of spaces alone counts as missing; the field itself is not changed.
        entry.Trim(true);
        if (entry.empty())
        {
            ShowError(
                _(L"Zapis ucznia jako aktywnego jest możliwe tylko wtedy gdy ma określony numer w księdze "
                  L"uczniów\nBez określenie numeru w księdze uczniów można wpisać dane kandydata"),
                number);
            return false;
        }
    }
    if (kind != 0 && groupId != 0)
    {
        // Kind 0 on either side means unknown and passes; only two known, different kinds are
        // refused.
        if (groupKind != 0 && groupKind != kind)
        {
            ShowError(_(L"Typ ucznia nie jest zgodny z typem wynikającym z przypisania do grupy"));
            return false;
        }
    }
    return true;
}

// An admission date typed for a candidate means an admission: asked once,
// "No" keeps the person a candidate with the date kept, "Cancel" stops the save.
bool TPUczen::ConfirmAdmission()
{
    // The question is meant only for a saved candidate whose record had no admission date and who
    // has one now; in any other case the save goes on unasked.
    if (clientId == 0 || !SZK_LOCAL::IsCandidateStatus(status) || !loadedAdmission.empty() ||
        admissionDate->GetEnteredText().empty())
        return true;
    const int answer = wxMessageBox(_(L"Została wpisana data przyjęcie. Czy zapisać przyjęcie do szkoły?"),
                                    _(L"Pytanie"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL)
        return false;
    if (answer == wxYES)
    {
        // This flag makes GetStatusChangeCommand return its command. As the status is active from
        // now on, a Validate called afterwards applies the full checks for learners.
        admitted = true;
        status = SZK_LOCAL::kActive;
        ShowActiveState();
        return true;
    }
    admitted = false;
    // Taken again from the record, which tells a candidate from one who resigned.
    status = static_cast<int>(StrToLong(clientAnswer.GetField("STATUS")));
    ShowCandidateState();
    return true;
}

// ---------------------------------------------------------------- events

void TPUczen::OnBookSelected(wxCommandEvent&)
{
    if (bookLabel)
        bookLabel->SetLabel(bookList->GetValue());
}

void TPUczen::OnIntakeSelected(wxCommandEvent&)
{
    // Without a chosen group there is no limit to count against. Once a group has been counted,
    // ShowCandidateCount stays silent for it.
    if (limitGroup != 0)
        ShowCandidateCount();
}

void TPUczen::OnTypeSelected(wxCommandEvent&)
{
    typeChosen = true;
    UpdateNumberColour();
}

void TPUczen::OnCandidateClicked(wxCommandEvent&)
{
    if (candidateBox->GetValue())
    {
        // A ticked box removes the required marks, but a candidate still takes a place, so the
        // limit is looked at here too.
        ShowCandidateState();
        ShowCandidateCount();
    }
    else
        ShowActiveState();
}

void TPUczen::OnGroupButton(wxCommandEvent& event)
{
    ChooseGroup();
    // Lets the event travel on to the parent windows after the group has been handled here.
    event.Skip();
}
} // namespace szk
