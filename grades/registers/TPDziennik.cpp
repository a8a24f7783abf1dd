/*
 * Edits one class register in memory and saves it as a whole. LoadForGroup or LoadList fills the
 * fields and the rows vector, then records the shown values as the state first read. The editing
 * methods change rows, renumber them where the order or the set of persons may have changed, and
 * repaint the list control, which reads the same vector. Save validates, asks the engine about
 * persons on conflicting registers, and sends the header with all rows in one command. A listId of
 * 0 means a register not stored yet and decides between the new and the edit form of that command.
 */
#include "grades/registers/TPDziennik.h"

#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "grades/registers/TFDziennikUnikalnosc.h"
#include "grades/registers/TRegisterPersonList.h"

#include <algorithm>
#include <utility>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sent as TYP wherever a register is looked up, checked or saved.
constexpr long kClassRegister = 1;
constexpr long kActive = 1;
constexpr long kRightSecondOccurrence = 1721;

void Error(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TPDziennik::TPDziennik(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    groupText =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(470, 40), wxTE_MULTILINE);
    groupText->SetMinSize(wxSize(470, 40));
    groupText->Enable(false);
    descriptionText = new wxTextCtrl(this, wxID_ANY);
    descriptionText->SetMinSize(wxSize(300, -1));
    periodButton = new wxButton(this, ID_REGISTER_PERIOD, _("Okres"));
    periodButton->Enable(false);
    periodText = new wxTextCtrl(this, wxID_ANY);
    periodText->SetMinSize(wxSize(300, -1));
    periodText->Enable(false);
    // The list control keeps a reference to rows, not a copy, so a change to the vector needs no
    // transfer, just a Repaint.
    list = new TRegisterPersonList(this, ID_REGISTER_PERSONS, rows);

    auto* head = new wxFlexGridSizer(3, 2, 0, 0);
    head->AddGrowableCol(1);
    head->Add(new wxStaticText(this, wxID_ANY, _("Grupa")), 0, wxALL | wxALIGN_RIGHT, 5);
    head->Add(groupText, 0, wxEXPAND);
    head->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0, wxALL | wxALIGN_RIGHT, 5);
    head->Add(descriptionText, 0, wxEXPAND | wxBOTTOM, 5);
    head->Add(periodButton, 0, wxLEFT | wxRIGHT, 5);
    head->Add(periodText, 0, wxEXPAND | wxBOTTOM, 5);
    auto* top = new wxFlexGridSizer(2, 1, 0, 0);
    top->AddGrowableRow(1);
    top->AddGrowableCol(0);
    top->Add(head, 1, wxEXPAND);
    top->Add(list, 1, wxEXPAND);
    SetSizerAndFit(top);
}

// Works in three steps: settle the period, find the id of the group's active register in it, then
// read that register's data and persons. With period 0 the engine picks the period by date and
// also supplies its description. A false result can come after some fields have already been
// filled.
bool TPDziennik::LoadForGroup(long group, long period)
{
    if (period != 0)
        SetPeriod(period);
    else
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)))
            return false;
        periodText->SetValue(query.GetField("OPIS"));
        periodCode = query.GetFieldLong("ID_OKRES");
    }
    TEngineQuery query;
    long id = 0;
    if (!query.GetId(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" TYP=\"%ld\" "
                          "STATUS=\"%ld\"/>",
                          group, periodCode, SZK_LOCAL::kClassRegister, SZK_LOCAL::kActive),
            id))
        return false;
    // The lookup can succeed and still give 0, which means that no such register exists. That gets
    // its own message, unlike a failed query.
    listId = id;
    if (listId == 0)
    {
        SZK_LOCAL::Error(this, _(L"Lista dziennikowa dla bieżącego okresu szkolnego nie jest utworzona"));
        return false;
    }
    if (!query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", listId)))
        return false;
    listStatus = query.GetFieldLongOrZero("STATUS");
    // The counter is kept as text and goes back unchanged as ZMIANA_NR when an edited register is
    // saved.
    listCounter = query.GetField("ZMIANA_NR");
    descriptionText->SetValue(query.GetField("OPIS"));
    if (!LoadPersons(FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", listId)))
        return false;
    SetGroup(group);
    // This has to come last: values put into the controls after it would not be part of the state
    // taken as read.
    KeepShownValuesAsRead();
    return true;
}

bool TPDziennik::LoadList(long id)
{
    if (!ReadList(id))
        return false;
    KeepShownValuesAsRead();
    return true;
}

// Two calls are needed because the persons live in rows and not in input controls, so walking the
// controls alone would miss them.
void TPDziennik::KeepShownValuesAsRead()
{
    TakeControlValuesAsRead(this);
    KeepPageValuesAsRead(this, PersonValues());
}

// Fills the panel but leaves the recorded first-read values alone, which is why Save can use it
// for reloading. For id 0 neither group nor period is set here; the owner supplies them through
// SetGroup and SetPeriod, and Validate refuses a period that is still 0.
bool TPDziennik::ReadList(long id)
{
    listId = id;
    if (id != 0)
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", id)))
            return false;
        SetGroup(query.GetFieldLong("ID_KATEGORIA"));
        listStatus = query.GetFieldLongOrZero("STATUS");
        listCounter = query.GetField("ZMIANA_NR");
        SetPeriod(query.GetFieldLong("ID_OKRES"));
        descriptionText->SetValue(query.GetField("OPIS"));
        return LoadPersons(FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", id));
    }
    // The period can be chosen just for a new register; the constructor leaves the button
    // disabled, and a stored register keeps it so.
    periodButton->Enable(true);
    return LoadPersons(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"%ld\"/>", -1L));
}

bool TPDziennik::LoadPersons(const wxString& command)
{
    TEngineQuery query;
    if (!query.Execute(command))
        return false;
    TEngineRecordset table;
    table.AttachQuery(query);
    // The old rows are dropped only after the query has succeeded, so a failed read leaves the
    // previous persons in place.
    rows.clear();
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({table.GetField("ID_KLIENT"), table.GetField("POZYCJA"), table.GetField("STATUS"),
                        table.GetField("NAZWISKO"), table.GetField("IMIE"), table.GetField("KL_STATUS")});
    Repaint();
    return true;
}

void TPDziennik::SetGroup(long group)
{
    // The id is what Save sends; the path fetched below is for display.
    groupId = group;
    TEngineQuery query;
    if (query.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group)))
        groupText->SetValue(query.GetField("SCIEZKA"));
}

void TPDziennik::SetPeriod(long period)
{
    periodCode = period;
    periodText->SetValue(FormatSchoolPeriod(period));
}

void TPDziennik::SetReadOnly()
{
    descriptionText->SetEditable(false);
}

int TPDziennik::GetSelectedIndex() const
{
    return int(list->GetSelectedIndex());
}

void TPDziennik::SelectRow(int index)
{
    list->SelectRow(index);
}

// An index out of range, such as the -1 that GetSelectedIndex gives without a selection, yields an
// empty text, and so does an unknown field name.
wxString TPDziennik::GetRowField(int index, const wxString& field) const
{
    if (index < 0 || index >= int(rows.size()))
        return wxString();
    const RegisterPersonRow& row = rows[size_t(index)];
    if (field == "ID_KLIENT")
        return row.clientId;
    if (field == "POZYCJA")
        return row.position;
    if (field == "STATUS")
        return row.status;
    if (field == "NAZWISKO")
        return row.surname;
    if (field == "IMIE")
        return row.firstName;
    if (field == "KL_STATUS")
        return row.learnerStatus;
    return wxString();
}

wxString TPDziennik::GetDescription() const
{
    return descriptionText->GetValue();
}

void TPDziennik::SetDescription(const wxString& text)
{
    descriptionText->SetValue(text);
}

// Ids are compared as text and the first match wins. A row whose id was negated in AddPerson is
// therefore not found under the positive id: "-57" does not match "57".
int TPDziennik::FindRow(const wxString& clientId) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].clientId == clientId)
            return int(i);
    return -1;
}

void TPDziennik::AddPerson(long clientId)
{
    const wxString id = wxString::Format("%ld", clientId);
    const int found = FindRow(id);
    if (found >= 0)
    {
        // A second occurrence is offered only when the row found is struck off (status "2") and
        // the operator holds the right. In other cases a person already listed is refused.
        if (rows[size_t(found)].status == "2" && OperatorMayUse(SZK_LOCAL::kRightSecondOccurrence))
        {
            if (wxMessageBox(
                    _(L"Wybrana osoba jest już na liście. Czy chcesz dodać jej kolejne wystąpienie?"),
                    _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
                return;
            // Negating the old id keeps the two occurrences apart. If person 57 was struck off,
            // that row becomes -57 with status "2", and the new row is added at the end as 57 with
            // status "1".
            rows[size_t(found)].clientId = wxString::Format("%ld", -clientId);
        }
        else
        {
            SZK_LOCAL::Error(this, _(L"Wybrana osoba jest już na liście"));
            return;
        }
    }
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\" />", clientId)))
        return;
    // The engine's STATUS is the learner status here and goes into the last field; the "1" is the
    // status on the list. The position stays empty until Renumber fills it.
    rows.push_back({query.GetField("ID_KLIENT"), wxString(), "1", query.GetField("NAZWISKO"),
                    query.GetField("IMIE"), query.GetField("STATUS")});
    Renumber();
    Repaint();
}

void TPDziennik::StrikeOff(int index)
{
    if (index < 0 || index >= int(rows.size()))
        return;
    // The row keeps its place and number, so no renumbering is needed. It is still saved, with
    // status "2".
    rows[size_t(index)].status = "2";
    Repaint();
}

// Removal takes two steps: a person with status "1" must first be struck off, and only then can
// the row be erased and the numbers closed up.
void TPDziennik::RemovePerson(int index)
{
    if (index < 0 || index >= int(rows.size()))
        return;
    if (rows[size_t(index)].status == "1")
    {
        SZK_LOCAL::Error(this, _(L"Usunąć można tylko skreśloną osobę"));
        return;
    }
    rows.erase(rows.begin() + index);
    Renumber();
    Repaint();
}

void TPDziennik::MoveUp(int index)
{
    if (index <= 0 || index >= int(rows.size()))
        return;
    std::swap(rows[size_t(index) - 1], rows[size_t(index)]);
    Renumber();
    Repaint();
    // In a virtual list the selection belongs to an index, not to a person, so it has to be moved
    // along with the row.
    list->SelectRow(index - 1);
}

void TPDziennik::MoveDown(int index)
{
    // The size is cast to int before subtracting, so an empty list gives -1 and returns here
    // instead of wrapping round to a huge number.
    if (index < 0 || index >= int(rows.size()) - 1)
        return;
    std::swap(rows[size_t(index)], rows[size_t(index) + 1]);
    Renumber();
    Repaint();
    list->SelectRow(index + 1);
}

// Merges the group's present members into the rows without erasing any. Known persons take the
// member's status, which can bring back one struck off, and new ones are added at the end with an
// empty learner status. Rows whose id is not among the members are then struck off: with rows 5, 8
// and members 8, 9 the result is 5 struck off, 8, 9.
void TPDziennik::RefreshFromGroup()
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"%ld\"/>", groupId)))
        return;
    TEngineRecordset members;
    members.AttachQuery(query);
    std::vector<wxString> present;
    for (members.First(); !members.Eof(); members.Next())
    {
        const wxString id = members.GetField("ID_KLIENT");
        present.push_back(id);
        const int found = FindRow(id);
        if (found >= 0)
            rows[size_t(found)].status = members.GetField("STATUS");
        else
            rows.push_back({id, wxString(), members.GetField("STATUS"), members.GetField("NAZWISKO"),
                            members.GetField("IMIE"), wxString()});
    }
    for (RegisterPersonRow& row : rows)
        if (std::find(present.begin(), present.end(), row.clientId) == present.end())
            row.status = "2";
    Renumber();
    Repaint();
}

void TPDziennik::Renumber()
{
    long position = 0;
    for (RegisterPersonRow& row : rows)
        row.position = wxString::Format("%ld", ++position);
}

void TPDziennik::Repaint()
{
    list->RefreshRows();
}

// The local checks run first, so the engine is asked about conflicts only for a list that is
// otherwise complete.
bool TPDziennik::Validate()
{
    if (rows.empty())
    {
        SZK_LOCAL::Error(this, _("Lista jest pusta"));
        return false;
    }
    if (periodCode == 0)
    {
        SZK_LOCAL::Error(this, _(L"Określ okres szkolny"));
        return false;
    }
    if (descriptionText->GetValue().empty())
    {
        descriptionText->SetFocus();
        SZK_LOCAL::Error(this, _("Podaj opis dziennika"));
        return false;
    }
    return CheckUniqueness();
}

bool TPDziennik::CheckUniqueness()
{
    wxString command = FormatCommand("<KL_LISTA TYP_AKCJI=\"KONTROLA\" ID_KL_LISTA=\"%ld\" ID_OKRES=\"%ld\" "
                                     "TYP=\"%ld\" >",
                                     listId, periodCode, SZK_LOCAL::kClassRegister);
    // Only persons with status "1" are sent, so someone struck off here may stand on another
    // register.
    for (const RegisterPersonRow& row : rows)
        if (row.status == "1")
            command += FormatCommand("<KLIENT ID_KLIENT=\"%s\" />", row.clientId);
    command += "</KL_LISTA>";
    TEngineQuery query;
    if (!query.Execute(command))
        return false;
    TEngineRecordset conflicts;
    conflicts.AttachQuery(query);
    // An empty answer is the one way to pass. A failed query blocks saving too, and conflicts are
    // shown in a dialog before the refusal.
    if (conflicts.GetRowCount() == 0)
        return true;
    TFDziennikUnikalnosc dialog(this, wxID_ANY, wxEmptyString);
    dialog.ShowTable(&conflicts);
    dialog.ShowModal();
    return false;
}

bool TPDziennik::Save()
{
    if (!Validate())
        return false;
    wxString command = "<KL_LISTA TYP_AKCJI=\"ZAPIS\">";
    if (listId != 0)
        command += FormatCommand("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" "
                                 "TYP=\"%ld\" STATUS=\"%ld\" OPIS=\"%s\" ZMIANA_NR=\"%s\"/>",
                                 listId, periodCode, groupId, SZK_LOCAL::kClassRegister, listStatus,
                                 descriptionText->GetValue(), listCounter);
    else
        command += FormatCommand(
            "<KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"%ld\" STATUS=\"%ld\" "
            "OPIS=\"%s\"/>",
            periodCode, groupId, SZK_LOCAL::kClassRegister, SZK_LOCAL::kActive, descriptionText->GetValue());
    // Positions are counted from the vector's order and not taken from the rows' own text, so the
    // saved order is the one on screen.
    long position = 0;
    for (const RegisterPersonRow& row : rows)
        command += FormatCommand("<KLIENT ID_KLIENT=\"%s\" POZYCJA=\"%ld\" STATUS=\"%s\" NAZWISKO=\"%s\" "
                                 "IMIE=\"%s\"/>",
                                 row.clientId, ++position, row.status, row.surname, row.firstName);
    command += "</KL_LISTA>";
    if (listId == 0)
    {
        TEngineQuery query;
        return query.ExecuteWrite(command);
    }
    // Read again without taking what it shows as read: what was typed is
    // told from what the other save changed by the values first read.
    return SaveEditOrOfferReload(
        this, command, nullptr, [this] { return ReadList(listId); }, [this] { return ShownValues(); });
}

// A strike or a move shows up as a changed value under the person's id. Swapping the second and
// third rows changes two entries, "pozycja 2" to "pozycja 3" and the reverse.
std::vector<TShownValue> TPDziennik::PersonValues() const
{
    std::vector<TShownValue> out;
    int position = 0;
    for (const RegisterPersonRow& row : rows)
        out.push_back({row.clientId, row.surname + " " + row.firstName,
                       wxString::Format(_(L"%s, pozycja %d"),
                                        row.status == "1" ? _(L"na liście") : _(L"skreślony"), ++position)});
    return out;
}

std::vector<TShownValue> TPDziennik::ShownValues()
{
    // The description is a plain text field: every control is looked at.
    std::vector<TShownValue> out = ShownControlValues(this);
    const std::vector<TShownValue> persons = PersonValues();
    out.insert(out.end(), persons.begin(), persons.end());
    return out;
}
} // namespace szk
