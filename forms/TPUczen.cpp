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
constexpr int kActive = 1;
constexpr int kCandidate = 11;
constexpr int kCandidateResigned = 13;

const wxColour kRequired(255, 205, 205);

struct PersonType
{
    int kind;
    const wchar_t* text;
};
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

GroupTreeChooser groupTreeChooser = nullptr;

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
    if (!window)
        return;
    window->SetBackgroundColour(colour);
    window->Refresh();
}
} // namespace SZK_LOCAL
using namespace SZK_LOCAL;
} // namespace

void SetGroupTreeChooser(GroupTreeChooser chooser)
{
    groupTreeChooser = chooser;
}

int PersonKindOfTypeText(const wxString& text)
{
    for (const PersonType& t : kPersonTypes)
        if (text == t.text)
            return t.kind;
    return 0;
}

wxString PlannedEndMask()
{
    if (!SystemFlag("DataZakonczeniaMiesiacRok"))
        return SessionDateFormat;
    return OperatorOptions.GetField("FormatDat") == "1" ? "mm-yyyy" : "yyyy-mm";
}

wxString TypeTextOfPersonKind(int kind)
{
    for (const PersonType& t : kPersonTypes)
        if (kind == t.kind)
            return t.text;
    return wxString();
}

wxBEGIN_EVENT_TABLE(TPUczen, wxPanel)
    EVT_COMBOBOX(TPUczen::BookListId, TPUczen::OnBookSelected)
    EVT_COMBOBOX(TPUczen::IntakeListId, TPUczen::OnIntakeSelected)
    EVT_COMBOBOX(TPUczen::TypeListId, TPUczen::OnTypeSelected)
    EVT_CHECKBOX(TPUczen::CandidateBoxId, TPUczen::OnCandidateClicked)
    EVT_BUTTON(TPUczen::GroupButtonId, TPUczen::OnGroupButton)
wxEND_EVENT_TABLE()

TPUczen::TPUczen(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
}

TPUczen::~TPUczen() = default;

void TPUczen::InitControls()
{
    ConfigureControls();
    WidenChoicesToItems(this);
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    ShowActiveState();
}

void TPUczen::ConfigureControls()
{
    plannedEnd->Hide();
    plannedEndLabel->Hide();
    if (typeList && typeList->GetCount() > 0)
        typeList->SetSelection(0);
    if (intakeList)
    {
        FillComboFromChoices(ActiveRecruitmentChoices, intakeList);
        const int at = FindChoiceIndex(ActiveRecruitmentChoices, CurrentRecruitmentPeriodId);
        if (at >= 0 && at < static_cast<int>(intakeList->GetCount()))
            intakeList->SetSelection(at);
    }
    admissionDate->SetMask(SessionDateFormat);
    for (wxTextCtrl* field : {albumNumber, cardNumber, number})
        if (field)
            field->SetMaxLength(20);
    if (bookList)
    {
        if (SystemFlag("TylkoKsUczniowAuto"))
            bookList->Hide();
        else
            FillComboFromChoices(PupilBookList, bookList);
    }
    plannedEnd->SetMask(PlannedEndMask());
    plannedEnd->SetName("PLAN_TERMIN_ZAK");
}

void TPUczen::EnablePlannedEnd()
{
    plannedEndEnabled = true;
    plannedEndLabel->Show();
    plannedEnd->Show();
    Layout();
}

bool TPUczen::LoadClient(long id)
{
    candidateBox->Hide();
    if (!clientAnswer.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    clientId = id;
    LoadFromAnswer(clientAnswer);
    LoadPlannedEnd();
    if (intakeLabel)
        intakeLabel->Hide();
    if (intakeList)
        intakeList->Hide();
    Layout();
    return true;
}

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
        number->SetValue(bookNumber.AfterFirst('_'));
        bookSymbol = bookNumber.BeforeFirst('_');
        if (!SelectText(bookList, bookSymbol))
            bookList->SetSelection(wxNOT_FOUND);
        if (bookLabel)
            bookLabel->SetLabel(bookSymbol);
    }
    status = static_cast<int>(StrToLong(answer.GetField("STATUS")));
    if (IsCandidateStatus(status))
        ShowCandidateState();
    groupId = StrToLong(answer.GetField("ID_KATEGORIA"));
    remarks = answer.GetField("OPIS");
    statusDate = answer.GetField("DATA2");
    loadedAdmission = answer.GetField("DATA1");
    const wxDateTime admitted = ParseDate(loadedAdmission);
    admissionDate->SetValue(admitted.IsValid() ? FormatDate(admitted) : loadedAdmission);
    intakeId = StrToLong(answer.GetField("ID_OKRES"));
    if (typeList)
    {
        const wxString text = TypeTextOfPersonKind(static_cast<int>(StrToLong(answer.GetField("TYP"))));
        if (!text.empty() && SelectText(typeList, text))
            typeChosen = true;
        UpdateNumberColour();
    }
    if (groupId != 0)
    {
        if (groupAnswer.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", groupId),
                                true, false))
        {
            if (groupName)
                groupName->SetLabel(groupAnswer.GetField("NAZWA"));
            if (direction)
                direction->SetLabel(groupAnswer.GetField("PELNA_NAZWA"));
            if (pathText)
                pathText->SetLabel(groupAnswer.GetField("SCIEZKA"));
            groupPath = groupAnswer.GetField("SCIEZKA");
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

bool TPUczen::LoadPlannedEnd()
{
    if (!plannedEndEnabled)
        return true;
    if (additionalDataId == 0)
    {
        TEngineQuery idQuery;
        long found = 0;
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
    loadedPlannedEnd = plannedEnd->GetEnteredText();
    return true;
}

int TPUczen::GetPersonKind() const
{
    return typeList ? PersonKindOfTypeText(typeList->GetValue()) : 0;
}

wxString TPUczen::GetAttributes()
{
    wxString book = bookSymbol;
    if (book.empty())
        book = bookList->GetValue() == "-" ? wxString() : bookList->GetValue();
    const wxString entered = number->GetValue();
    wxString bookNumber;
    if (!entered.empty())
        bookNumber = book.empty() ? entered : book + "_" + entered;
    if (candidateBox->IsShown() && candidateBox->GetValue())
        status = kCandidate;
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
    if (!plannedEndEnabled || plannedEnd->GetEnteredText() == loadedPlannedEnd)
        return wxString();
    const wxString attributes =
        FormatCommand(" ID_KLIENT =\"%ld\" %s ", clientId, XmlFragment{plannedEnd->XmlFieldToXml(false)});
    if (additionalDataId != 0)
        return FormatCommand("<ZMIEN_KONIEC_NAUKI ID_DANE_DOD=\"%ld\" %s/>", additionalDataId,
                             XmlFragment{attributes});
    return FormatCommand("<DANE_DOD_NOWE %s />", XmlFragment{attributes});
}

wxString TPUczen::GetStatusChangeCommand() const
{
    if (!admitted)
        return wxString();
    return FormatCommand("<KLIENT_ZMIANA_STATUSU ID_KLIENT=\"%ld\" STATUS=\"%d\" DATA2=\"%s\"/>", clientId,
                         kActive, admissionDate->GetEnteredText());
}

// ---------------------------------------------------------------- looks

void TPUczen::ShowActiveState()
{
    Paint(admissionDate, kRequired);
    if (SystemFlag("AktywnyTylkoZNrKsiegi"))
        Paint(number, kRequired);
    if (plannedEndEnabled)
    {
        plannedEnd->Show();
        plannedEndLabel->Show();
        Layout();
    }
}

void TPUczen::ShowCandidateState()
{
    Paint(admissionDate, *wxWHITE);
    Paint(number, *wxWHITE);
    plannedEnd->Hide();
    plannedEndLabel->Hide();
    Layout();
}

void TPUczen::UpdateNumberColour()
{
    const wxString text = typeList->GetValue();
    const bool optional =
        text == L"Kursant" || text == L"Słuchacz KKZ" || text == L"Słuchacz szkoły jednorocznej";
    Paint(number, optional ? *wxWHITE : kRequired);
}

// ---------------------------------------------------------------- group

void TPUczen::ChooseGroup()
{
    long chosen = 0;
    const bool picker = ReadBoolField(SystemOptions, "BrakEdycjiKierunkowWyborGrupy") ||
                        ReadBoolField(OperatorOptions, "BrakEdycjiKierunkowWyborGrupy") || !groupTreeChooser;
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
        chosen = groupTreeChooser(this, groupId);
    if (chosen != 0)
        SetGroup(chosen);
}

void TPUczen::SetGroup(long id)
{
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
    groupPath = groupData.path;
    SetTypeFromGroupPath(groupData.path);

    const wxString symbol = groupData.registerSymbol;
    const bool automatic = SystemFlag("TylkoKsUczniowAuto");
    auto take = [&]()
    {
        bookSymbol = symbol;
        if (bookLabel)
            bookLabel->SetLabel(symbol);
    };
    auto askChange = [this]()
    {
        return wxMessageBox(
                   _(L"Ze zmianą grupy wiąże się zmiana księgi uczniów.\n Czy potwierdzasz zmianę numeru "
                     L"i księgi?"),
                   _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
    };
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
    if (plannedEndEnabled && SystemFlag("DataZakonczeniaAuto"))
        plannedEnd->SetValue(ComputePlannedEnd());
    limit = groupData.pupilLimit;
    limitGroup = groupData.limitHolder;
    ShowCandidateCount();
}

// The type of the learners the group's school takes (the one the validation
// requires); a group that names no school keeps the type shown. A type the
// operator chose or the record held is not replaced without a word.
void TPUczen::SetTypeFromGroupPath(const wxString& path)
{
    if (!typeList)
        return;
    const wxString wanted = TypeTextOfPersonKind(SchoolCodeFromGroupType(path));
    const wxString shown = typeList->GetValue();
    if (!wanted.empty() && wanted != shown && SelectText(typeList, wanted) && typeChosen)
        wxMessageBox(wxString::Format(_(L"Typ zmieniony z „%s” na „%s” zgodnie z typem "
                                        L"szkoły wybranej grupy."),
                                      shown, wanted),
                     _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
    UpdateNumberColour();
}

wxString TPUczen::ComputePlannedEnd()
{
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

bool TPUczen::CountLearners(long& count)
{
    TEngineQuery query;
    count = 0;
    return query.GetId(
        FormatCommand("<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\">"
                      "<STATUS WARTOSC=\"%d\"/><STATUS WARTOSC=\"%d\"/></GRUPA>",
                      limitGroup, intakeId, kCandidate, kActive),
        count, true, false);
}

void TPUczen::ShowCandidateCount()
{
    if (!SystemFlag("KontrolaIlosciKandydatow") || limit == 0 || clientId != 0 ||
        limitGroup == lastCountedLimitGroup)
        return;
    if (intakeList)
        intakeId = ChoiceIdAt(ActiveRecruitmentChoices, intakeList->GetSelection());
    if (intakeId == 0)
        return;
    long count = 0;
    if (!CountLearners(count))
        return;
    lastCountedLimitGroup = limitGroup;
    if (limit - count <= 5)
        wxMessageBox(
            wxString::Format(_(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: %ld\nMaksymalna "
                               L"ilość: %ld "),
                             count, limit),
            _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
}

bool TPUczen::CheckCandidateLimit()
{
    if (!SystemFlag("KontrolaIlosciKandydatow") || limit == 0)
        return true;
    if (clientId == 0 && intakeList)
        intakeId = ChoiceIdAt(ActiveRecruitmentChoices, intakeList->GetSelection());
    long count = 0;
    if (!CountLearners(count))
        return true;
    lastCountedLimitGroup = limitGroup;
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
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

bool TPUczen::Validate()
{
    if (!SystemFlag("ZapisNieprzypisanychUczniow") && groupId == 0)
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
    if ((candidateBox->IsShown() && candidateBox->GetValue()) || IsCandidateStatus(status))
        return true;
    const wxString admission = admissionDate->GetEnteredText();
    if (admission.empty())
    {
        ShowError(_(L"Pole <Data przyjęcia> jest wymagane i musi być wypełnione"), admissionDate);
        return false;
    }
    const wxDateTime entered = ParseDate(admission);
    const wxDateTime booking = ParseDate(BookingDate);
    if (entered.IsValid() && booking.IsValid() && entered.IsLaterThan(booking))
    {
        ShowError(_(L"Data przyjęcia nie może być poźniejsza niż data operacji"), admissionDate);
        return false;
    }
    const int kind = GetPersonKind();
    if (status == kActive && kind != 9 && kind != 12 && kind != 13 && SystemFlag("AktywnyTylkoZNrKsiegi"))
    {
        wxString entry = number->GetValue();
        entry.Trim(true);
        if (entry.empty())
        {
            ShowError(
                _(L"Zapis ucznia jako aktywnego jest możliwe tylko wtedy gdy ma określony numer w księdze "
                  L"uczniów \n Bez określenie numeru w księdze uczniów można wpisać dane kandydata"),
                number);
            return false;
        }
    }
    if (kind != 0 && groupId != 0)
    {
        const int code = SchoolCodeFromGroupType(groupPath);
        if (code != 0 && code != kind)
        {
            ShowError(_(L"Typ ucznia nie jest zgodny z typem wynikającym z przypisania do grupy"));
            return false;
        }
    }
    return true;
}

bool TPUczen::ConfirmAdmission()
{
    if (clientId == 0 || !IsCandidateStatus(status) || !loadedAdmission.empty() ||
        admissionDate->GetEnteredText().empty())
        return true;
    const int answer = wxMessageBox(_(L"Została wpisana data przyjęcie. Czy zapisać przyjęcie do szkoły?"),
                                    _(L"Pytanie"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL)
        return false;
    if (answer == wxYES)
    {
        admitted = true;
        status = kActive;
        ShowActiveState();
        return true;
    }
    admitted = false;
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
        ShowCandidateState();
        ShowCandidateCount();
    }
    else
        ShowActiveState();
}

void TPUczen::OnGroupButton(wxCommandEvent& event)
{
    ChooseGroup();
    event.Skip();
}
} // namespace szk
