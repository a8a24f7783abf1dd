/*
 * Edits one teacher in a notebook dialog and saves the person, the client, the teacher, two
 * subject lists and the school list as a single transaction. Load reads these into kept members,
 * and the two pages built on demand are filled from them, whichever comes first: the read or the
 * page. From then on the controls hold the current state, so saving first builds any page not yet
 * opened and then composes the command from the controls. An id of 0 for the client, the teacher
 * or a list makes the command create that part instead of editing it. OpenTeacherRecord at the end
 * runs the whole cycle, from taking a prepared dialog to showing the work plan.
 */
#include "people/TFNauczyciel.h"
#include "controls/FormWalkers.h"
#include "controls/TabOrder.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "forms/SubjectPickerHook.h"
#include "forms/TFOsoba.h"
#include "forms/WindowAhead.h"
#include "lists/TWyborGrupy.h"
#include "people/TFNauczycielPlanPracy.h"

#include <memory>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// TYP values sent to the engine: the first two tell apart the PRZEDM_LISTA subject lists, the
// third goes with KTG_LISTA, the school list.
constexpr int kTaughtType = 1;
constexpr int kExamType = 2;
constexpr int kSchoolType = 3;

void Warn(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}

// Single selection matters: the remove handlers rely on GetSelection, which suits only
// single-selection lists.
wxListBox* MakeList(wxWindow* parent)
{
    return new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 100), 0, nullptr,
                         wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
}

// Gives the engine id behind a row, or 0 when the row has no data. The cast holds because FillList
// and AddEntry both attach a wxStringClientData; a row appended with another data class would
// break it.
long EntryId(const wxListBox* list, unsigned i)
{
    auto* data = static_cast<wxStringClientData*>(list->GetClientObject(i));
    return data ? StrToLongOrZero(data->GetData()) : 0;
}

// Whether the operator's served groups leave the group out; none served
// (empty, or the default "0") means every group.
bool OutsideServedGroups(long id)
{
    // With "3,7" served, group 7 is inside and group 5 outside; with an empty text or "0" both are
    // inside.
    const wxString& served = SessionOperator.groupsHandled;
    if (served.empty() || served == "0")
        return false;
    return !CommaListContains(served, LongToStr(id));
}

// The template hands back the control with its own type, so it can be created, named and stored in
// a typed member in one expression.
template <typename Control> Control* Named(Control* control, const wxString& name)
{
    control->SetName(name);
    return control;
}

// The dialog is made ahead, untouched and hidden, once the one before has
// closed and the program idles ("Nowy" and "Edycja" alike).
WindowAhead& TeacherAhead()
{
    // A function-local static: one holder shared by all openings, made at the first call and kept
    // until the program ends.
    static WindowAhead ahead([](wxWindow* parent) { return new TFNauczyciel(parent); });
    return ahead;
}
} // namespace SZK_LOCAL
} // namespace

// Builds the frame and the personal page only. The other two pages stay empty panels until
// MakeOtherPage and MakeSchoolPage run, so their control pointers must not be used before that.
TFNauczyciel::TFNauczyciel(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    KeepValuesAsRead(this);
    SetTitle(_("Dane nauczyciela"));
    auto* notebook = new wxNotebook(this, wxID_ANY);

    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    auto* personalPage = new wxPanel(notebook);
    otherPage = new wxPanel(notebook);
    schoolPage = new wxPanel(notebook);
    notebook->AddPage(personalPage, _("Osobowe"));
    notebook->AddPage(otherPage, _("Inne"));
    notebook->AddPage(schoolPage, _(L"Szkoły"));
    person = new TFOsoba(personalPage, wxID_ANY);
    person->SetOwnerDialog(this);
    auto* personalSizer = new wxBoxSizer(wxVERTICAL);
    personalSizer->Add(person, 1, wxEXPAND | wxALL, 4);
    personalPage->SetSizer(personalSizer);

    // "Inne" and "Szkoły" are made when first turned to.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, notebook](wxBookCtrlEvent& event)
                   {
                       // Skip lets the notebook's own handling of the page change go on.
                       event.Skip();
                       // Page-change events travel up from child windows, so one from a notebook
                       // nested inside a page would arrive here too; only this notebook's own may
                       // build pages.
                       if (event.GetEventObject() != notebook)
                           return;
                       if (notebook->GetCurrentPage() == otherPage)
                           MakeOtherPage();
                       else if (notebook->GetCurrentPage() == schoolPage)
                           MakeSchoolPage();
                   });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxEXPAND | wxALL, 4);
    auto* okCancel = new wxBoxSizer(wxHORIZONTAL);
    okCancel->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxRIGHT, 8);
    okCancel->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")));
    top->Add(okCancel, 0, wxALIGN_CENTER | wxALL, 6);
    // The window is fitted while two pages are still empty, which is why FitMadePage has to grow
    // it later.
    SetSizerAndFit(top);
    Centre();
    SetEscapeId(wxID_CANCEL);

    // Button and checkbox events climb from the control to the dialog, so binding by id here also
    // serves controls that do not exist yet. A new button on a late page needs its id bound here,
    // not in the page's code.
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnOk, this, wxID_OK);
    Bind(wxEVT_CHECKBOX, &TFNauczyciel::OnExaminerClicked, this, IdExaminer);
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnAddSubject, this, IdAddTaught);
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnAddSubject, this, IdAddExam);
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnRemoveSubject, this, IdRemoveTaught);
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnRemoveSubject, this, IdRemoveExam);
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnAddSchool, this, IdAddSchool);
    Bind(wxEVT_BUTTON, &TFNauczyciel::OnRemoveSchool, this, IdRemoveSchool);
    SetSearchAccelerator(this);
    KeepTabOrderAsMade(this, notebook);
}

// Builds the page once and fills it from what Load has kept. Later calls return at once, so any
// method needing these controls may call it first.
void TFNauczyciel::MakeOtherPage()
{
    if (otherMade)
        return;
    // Set before the building starts, because the call chain comes back here: FillOtherPage calls
    // SetExaminer, which calls MakeOtherPage. Set at the end, the flag would let that inner call
    // build a second set of controls, and so on without end.
    otherMade = true;
    // The size is taken before the controls exist; FitMadePage passes it on as the room the page
    // had.
    const wxSize room = otherPage->GetSize();
    auto* otherSizer = new wxBoxSizer(wxVERTICAL);
    auto* mailBox = new wxStaticBoxSizer(wxVERTICAL, otherPage, _("E-mail"));
    auto* mailGrid = new wxFlexGridSizer(3, 4, 4);
    mailGrid->AddGrowableCol(1);
    email = SZK_LOCAL::Named(new wxXmlTextCtrl(mailBox->GetStaticBox(), wxID_ANY), "E_MAIL");
    email->SetMinSize(wxSize(300, -1));
    email->SetMaxLength(50);
    sendMail = SZK_LOCAL::Named(new wxXmlCheckBox(mailBox->GetStaticBox(), wxID_ANY, _(L"Wysyłać mail-e")),
                                "WYS_MAIL");
    workEmail = SZK_LOCAL::Named(new wxXmlTextCtrl(mailBox->GetStaticBox(), wxID_ANY), "ZP_MAIL");
    workEmail->SetMinSize(wxSize(300, -1));
    workEmail->SetMaxLength(60);
    mailGrid->Add(new wxStaticText(mailBox->GetStaticBox(), wxID_ANY, _("Prywatny")), 0,
                  wxALIGN_CENTER_VERTICAL);
    mailGrid->Add(email, 1, wxEXPAND);
    mailGrid->Add(sendMail, 0, wxALIGN_CENTER_VERTICAL);
    mailGrid->Add(new wxStaticText(mailBox->GetStaticBox(), wxID_ANY, _(L"Służbowy")), 0,
                  wxALIGN_CENTER_VERTICAL);
    mailGrid->Add(workEmail, 1, wxEXPAND);
    // The second row has only two controls, so the spacer takes its third cell.
    mailGrid->AddSpacer(0);
    mailBox->Add(mailGrid, 1, wxEXPAND | wxALL, 4);
    otherSizer->Add(mailBox, 0, wxEXPAND | wxALL, 4);

    auto* workBox = new wxStaticBoxSizer(wxVERTICAL, otherPage, wxEmptyString);
    wxWindow* wb = workBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 1);
    // Rows count from 0: combo boxes, captions, lists, buttons. Row 2, the lists, takes the extra
    // height.
    grid->AddGrowableRow(2);
    employment =
        SZK_LOCAL::Named(new wxXmlComboBox(wb, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                           nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                         "ZATRUDNIENIE");
    employment->SetIdList(DictionaryChoices("FZATRUD"));
    grade = SZK_LOCAL::Named(new wxXmlComboBox(wb, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                               wxSize(150, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                             "STOPIEN_AWANSU");
    grade->SetIdList(DictionaryChoices("N_AWANS"));
    auto labelled = [wb](const wxString& label, wxWindow* control)
    {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        s->Add(new wxStaticText(wb, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        s->Add(control, 1, wxEXPAND);
        return s;
    };
    grid->Add(labelled(_("Zatrudnienie"), employment), 1, wxEXPAND);
    grid->Add(labelled(_(L"Stopień awansu"), grade), 1, wxEXPAND);
    grid->Add(new wxStaticText(wb, wxID_ANY, _("Nauczane przedmioty")), 0, wxALIGN_BOTTOM);
    examiner = SZK_LOCAL::Named(new wxXmlCheckBox(wb, IdExaminer, _("Egzaminator")), "EGZAMINATOR");
    grid->Add(examiner, 0, wxALIGN_BOTTOM);
    taught = SZK_LOCAL::MakeList(wb);
    examined = SZK_LOCAL::MakeList(wb);
    grid->Add(taught, 1, wxEXPAND);
    grid->Add(examined, 1, wxEXPAND);
    // The out pointers are optional. Only the exam pair is kept in members, because SetExaminer
    // switches those two buttons; the taught pair passes null.
    auto buttons = [wb](int add, int remove, wxButton** addOut, wxButton** removeOut)
    {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        auto* a = new wxButton(wb, add, _("Dodaj"));
        auto* r = new wxButton(wb, remove, _(L"Usuń"));
        s->Add(a, 0, wxRIGHT, 4);
        s->Add(r);
        if (addOut)
            *addOut = a;
        if (removeOut)
            *removeOut = r;
        return s;
    };
    grid->Add(buttons(IdAddTaught, IdRemoveTaught, nullptr, nullptr));
    grid->Add(buttons(IdAddExam, IdRemoveExam, &addExam, &removeExam));
    workBox->Add(grid, 1, wxEXPAND | wxALL, 4);
    otherSizer->Add(workBox, 1, wxEXPAND | wxALL, 4);

    auto* qualBox = new wxStaticBoxSizer(wxVERTICAL, otherPage, _("Dodatkowe kwalifikacje"));
    qualifications = SZK_LOCAL::Named(new wxXmlTextCtrl(qualBox->GetStaticBox(), wxID_ANY), "DODATKOWE_KWAL");
    qualifications->SetMinSize(wxSize(500, 40));
    qualifications->SetMaxLength(200);
    qualBox->Add(qualifications, 0, wxEXPAND | wxALL, 4);
    otherSizer->Add(qualBox, 0, wxEXPAND | wxALL, 4);
    auto* consentBox = new wxStaticBoxSizer(wxVERTICAL, otherPage, wxEmptyString);
    imageConsent =
        SZK_LOCAL::Named(new wxXmlCheckBox(consentBox->GetStaticBox(), wxID_ANY,
                                           _(L"Zgoda na upublicznienie wizerunku w  zajęciach e-learning")),
                         "ZGODA_WIZERUNEK");
    consentBox->Add(imageConsent, 0, wxALL, 4);
    otherSizer->Add(consentBox, 0, wxEXPAND | wxALL, 4);
    otherPage->SetSizer(otherSizer);

    addExam->Disable();
    removeExam->Disable();
    // Without a subject picker nothing can be added, so both Add buttons stay off. SetExaminer
    // tests the hook again, otherwise ticking the box would turn the exam one back on. Removing
    // works without the picker.
    if (!SubjectPickerHook())
    {
        FindWindow(IdAddTaught)->Disable();
        addExam->Disable();
    }
    // Filling comes before FitMadePage, which records the shown values as the ones read; in the
    // other order the loaded data would look like the user's input.
    FillOtherPage();
    FitMadePage(otherPage, room);
}

// Same pattern as MakeOtherPage: built once, the flag first, then filled from keptSchools, which
// is empty if nothing was read.
void TFNauczyciel::MakeSchoolPage()
{
    if (schoolMade)
        return;
    schoolMade = true;
    const wxSize room = schoolPage->GetSize();
    auto* schoolSizer = new wxBoxSizer(wxVERTICAL);
    auto* schoolBox =
        new wxStaticBoxSizer(wxVERTICAL, schoolPage, _(L"Lista szkół w których nauczyciel uczy"));
    auto* schoolTools = new wxBoxSizer(wxHORIZONTAL);
    auto* addSchool =
        new wxBitmapButton(schoolBox->GetStaticBox(), IdAddSchool, LoadProgramIcon("pics\\add22.png", 22));
    addSchool->SetToolTip(_("Dodaj"));
    auto* removeSchool = new wxBitmapButton(schoolBox->GetStaticBox(), IdRemoveSchool,
                                            LoadProgramIcon("pics\\delete22.png", 22));
    removeSchool->SetToolTip(_(L"Usuń"));
    schoolTools->Add(addSchool, 0, wxRIGHT, 4);
    schoolTools->Add(removeSchool);
    schools = SZK_LOCAL::MakeList(schoolBox->GetStaticBox());
    schoolBox->Add(schoolTools, 0, wxALL, 4);
    schoolBox->Add(schools, 1, wxEXPAND | wxALL, 4);
    schoolSizer->Add(schoolBox, 1, wxEXPAND | wxALL, 4);
    schoolPage->SetSizer(schoolSizer);

    FillList(schools, keptSchools);
    FitMadePage(schoolPage, room);
}

// Const so that BuildSaveCommand, itself const, can call it. The cast is valid as long as the
// dialog object was not defined const. Pages already made are left as they are.
void TFNauczyciel::MakeLatePages() const
{
    auto* self = const_cast<TFNauczyciel*>(this);
    self->MakeOtherPage();
    self->MakeSchoolPage();
}

void TFNauczyciel::FitMadePage(wxWindow* page, const wxSize& room)
{
    KeepTabOrderAsMade(page, nullptr);
    GrowWindowForPage(this, page, room);
    page->Layout();
    // Filled as read: neither a conflict's list nor Cancel takes it for typed.
    KeepPageValuesAsRead(this, FormShownValues(page));
    unsavedInput.TakeMadeInput();
}

// Copies the kept data into the controls. It runs at the end of MakeOtherPage and again from Load
// when the page already exists, as in a reload after a conflict.
void TFNauczyciel::FillOtherPage()
{
    if (teacherAnswer)
    {
        employment->XmlFieldLoad(*teacherAnswer);
        grade->XmlFieldLoad(*teacherAnswer);
        qualifications->XmlFieldLoad(*teacherAnswer);
        examiner->XmlFieldLoad(*teacherAnswer);
        imageConsent->XmlFieldLoad(*teacherAnswer);
    }
    // Must come before the lists are filled: with the box unticked SetExaminer empties the exam
    // list, and would wipe the rows just put in.
    SetExaminer(examiner->GetValue());
    // When the person could not be read, the mail controls keep what they hold.
    if (mailRead)
    {
        email->SetValue(keptEmail);
        workEmail->SetValue(keptWorkEmail);
        sendMail->SetValue(keptSendMail);
    }
    FillList(taught, keptTaught);
    FillList(examined, keptExamined);
}

// Replaces all rows. The list owns the client data objects and deletes them on Clear, so each row
// gets a new one.
void TFNauczyciel::FillList(wxListBox* list, const std::vector<TEntry>& entries)
{
    list->Clear();
    for (const TEntry& entry : entries)
        list->Append(entry.text, new wxStringClientData(entry.id));
}

// The snapshot is taken at the last moment before showing, after Load has filled the controls, so
// loaded values are its starting point.
int TFNauczyciel::ShowModal()
{
    unsavedInput.TakeSnapshot();
    return wxDialog::ShowModal();
}

// Returns false only when the client itself cannot be read, and then no member has changed. Failed
// reads of the teacher, the person or the lists do not stop it. Also serves as the reload after a
// save conflict.
bool TFNauczyciel::Load(long id)
{
    // One busy cursor for all the reads: each change of the cursor walks
    // every window of every top-level window.
    wxBusyCursor busy;
    TEngineQuery client;
    if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id)))
        return false;
    clientId = id;
    personId = client.GetFieldLongOrZero("ID_DANE");
    // Status and change number are not shown here; they are kept to go back unchanged in
    // KLIENT_EDYTUJ.
    clientStatus = int(client.GetFieldLongOrZero("STATUS"));
    clientCounter = client.GetField("ZMIANA_NR");

    // What the pages made late show is kept; a page made shows it now.
    auto teacher = std::make_unique<TEngineQuery>();
    // Dropped before the new answer is known, so that a failed read does not leave the previous
    // one for FillOtherPage.
    teacherAnswer.reset();
    if (teacher->Execute(FormatCommand("<NAUCZYCIEL_DANE ID_KLIENT=\"%ld\"/>", id)))
    {
        teacherId = teacher->GetFieldLongOrZero("ID_NAUCZYCIEL");
        teacherAnswer = std::move(teacher);
    }
    // Needs the personId taken from the client's answer above, so the client has to be read first.
    const bool personLoaded = person->LoadPerson(personId, clientId);

    // The e-mail fields come from the person's answer the panel has read.
    mailRead = personLoaded;
    if (personLoaded)
    {
        const TEngineQuery& mail = person->GetPersonAnswer();
        keptEmail = mail.GetField("E_MAIL");
        keptWorkEmail = mail.GetField("ZP_MAIL");
        keptSendMail = mail.GetFieldLongOrZero("WYS_MAIL") != 0;
    }
    LoadSubjects(SZK_LOCAL::kTaughtType, keptTaught, taughtListId);
    LoadSubjects(SZK_LOCAL::kExamType, keptExamined, examListId);
    // Before the page exists the kept members are enough: MakeOtherPage will fill itself from
    // them.
    if (otherMade)
        FillOtherPage();

    keptSchools.clear();
    TEngineQuery listId;
    // Two steps: the id of the teacher's school list, then its rows. An id of 0 means there is no
    // list yet; the rows are not asked for, and saving will create one.
    if (listId.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                   SZK_LOCAL::kSchoolType),
                     schoolListId) &&
        schoolListId != 0)
    {
        TEngineQuery rows;
        if (rows.Execute(
                FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                              clientId, SZK_LOCAL::kSchoolType)))
        {
            TEngineRecordset rs;
            rs.AttachQuery(rows);
            for (rs.First(); !rs.Eof(); rs.Next())
                keptSchools.push_back({rs.GetField("SCIEZKA"), rs.GetField("ID_KATEGORIA")});
        }
    }
    if (schoolMade)
        FillList(schools, keptSchools);
    return true;
}

// Fills the entries and the id of one subject list. The entries are cleared first, so a failed
// read of the rows leaves them empty rather than stale.
void TFNauczyciel::LoadSubjects(int type, std::vector<TEntry>& entries, long& listId)
{
    entries.clear();
    TEngineQuery idQuery;
    idQuery.GetId(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", clientId, type),
        listId);
    TEngineQuery rows;
    if (!rows.Execute(FormatCommand(
            "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", clientId, type)))
        return;
    TEngineRecordset rs;
    rs.AttachQuery(rows);
    for (rs.First(); !rs.Eof(); rs.Next())
    {
        entries.push_back({rs.GetField("NAZWA"), rs.GetField("ID_PRZEDMIOT")});
        // Fallback when the first request gave no id: the rows carry it too, and the first
        // non-zero one is kept. Without it the save would start a new list instead of editing this
        // one.
        if (listId == 0)
            listId = StrToLongOrZero(rs.GetField("ID_PRZEDM_LISTA"));
    }
}

// Brings the box, the exam buttons and the exam list into line. Unticking empties the list at once
// and ticking again does not restore it: with three exam subjects shown, off and on leaves none.
void TFNauczyciel::SetExaminer(bool on)
{
    MakeOtherPage();
    examiner->SetValue(on);
    addExam->Enable(on && bool(SubjectPickerHook()));
    removeExam->Enable(on);
    if (!on)
        examined->Clear();
}

// Compares ids, not texts. With ids 4 and 9 listed, adding 9 stops at the second row with the
// warning and returns false; adding 5 appends a third row.
bool TFNauczyciel::AddEntry(wxListBox* list, long id, const wxString& text, const wxString& duplicateMessage)
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
    {
        if (SZK_LOCAL::EntryId(list, i) == id)
        {
            SZK_LOCAL::Warn(this, duplicateMessage);
            return false;
        }
    }
    list->Append(text, new wxStringClientData(LongToStr(id)));
    return true;
}

void TFNauczyciel::OnExaminerClicked(wxCommandEvent&)
{
    // The box has already changed when the event arrives. Setting the same value again in
    // SetExaminer raises no new event, so this does not loop.
    SetExaminer(examiner->GetValue());
}

// Serves both Add buttons; the event's id picks the list. A picker result of 0 means nothing was
// chosen.
void TFNauczyciel::OnAddSubject(wxCommandEvent& event)
{
    if (!SubjectPickerHook())
        return;
    const long id = SubjectPickerHook()(this);
    if (id == 0)
        return;
    TEngineQuery subject;
    wxString name;
    // The name is only for display: saving sends the id alone, and a failed read leaves the text
    // empty.
    if (subject.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)))
        name = subject.GetField("NAZWA");
    AddEntry(event.GetId() == IdAddTaught ? taught : examined, id, name,
             _(L"Wybrany przedmiot jest już na liście"));
}

void TFNauczyciel::OnRemoveSubject(wxCommandEvent& event)
{
    wxListBox* list = event.GetId() == IdRemoveTaught ? taught : examined;
    const int at = list->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Warn(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    // Deletes the row together with its client data. The engine learns of it only on saving, so
    // Cancel undoes it.
    list->Delete(unsigned(at));
}

void TFNauczyciel::OnAddSchool(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    // The picker comes from outside and is not created here, so the mode is set before each
    // showing.
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    const long id = picker->GetSelectedId();
    // Served groups limit adding as well as removing.
    if (SZK_LOCAL::OutsideServedGroups(id))
    {
        SZK_LOCAL::Warn(this, _(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
        return;
    }
    TEngineQuery group;
    wxString path;
    if (group.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)))
        path = group.GetField("SCIEZKA");
    AddEntry(schools, id, path, _(L"Wybrany kierunek/grupa jest już na liście"));
}

void TFNauczyciel::OnRemoveSchool(wxCommandEvent&)
{
    RemoveSchool();
}

// Builds the page itself, so it can be called before the page was ever opened. The right to remove
// is checked after the question: with groups "3,7" served, a row with id 5 stays even after Yes.
void TFNauczyciel::RemoveSchool()
{
    MakeSchoolPage();
    const int at = schools->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Warn(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć z listy wybrany kierunek?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    if (SZK_LOCAL::OutsideServedGroups(SZK_LOCAL::EntryId(schools, unsigned(at))))
    {
        SZK_LOCAL::Warn(this, _(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
        return;
    }
    schools->Delete(unsigned(at));
}

// Checks in order the personal data, the school, the private and the work address, and stops at
// the first failure. The pages are made first because three of these checks read their controls.
bool TFNauczyciel::Validate()
{
    MakeLatePages();
    if (!person->ValidatePersonData())
        return false;
    // An empty school list is refused only when this system option is on.
    if (ReadBoolField(SystemOptions, "PrzypisanieNauczyciela") && schools->IsEmpty())
    {
        SZK_LOCAL::Warn(this,
                        _(L"Nauczyciel musi być przypisany do szkoły.\nPrzejdź do zakładki <Szkoły> i dodaj "
                          L"element z listy kierunków i grup."));
        return false;
    }
    // Blanks around the address are cut, so a field of spaces counts as empty and passes.
    // BuildSaveCommand strips in the same way, so the text checked is the text sent.
    const wxString mail = email->GetValue().Strip(wxString::both);
    if (!mail.empty() && !IsValidEmail(mail))
    {
        SZK_LOCAL::Warn(this,
                        _(L"Niepoprawny format adresu prywatnego e-mail.\nAdres e-mail powinien mieć format "
                          L"*@*.*"));
        return false;
    }
    const wxString work = workEmail->GetValue().Strip(wxString::both);
    if (!work.empty() && !IsValidEmail(work))
    {
        SZK_LOCAL::Warn(this,
                        _(L"Niepoprawny format adresu służbowego e-mail.\nAdres e-mail powinien mieć format "
                          L"*@*.*"));
        return false;
    }
    return true;
}

// Writes the full list, not the changes. For type 2, listId 0 and rows 4 and 9 it gives
// PRZEDM_LISTA_NOWA with TYP 2, then PRZEDMIOT 4 and 9; an empty list gives just the head.
wxString TFNauczyciel::SubjectListCommand(int type, long listId, const wxListBox* list) const
{
    wxString text = "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">";
    text += listId != 0 ? FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\"/>", listId)
                        : FormatCommand("<PRZEDM_LISTA_NOWA TYP=\"%d\"/>", type);
    for (unsigned i = 0; i < list->GetCount(); ++i)
        text += FormatCommand("<PRZEDMIOT ID=\"%ld\"/>", SZK_LOCAL::EntryId(list, i));
    return text + "</PRZEDM_LISTA>";
}

wxString TFNauczyciel::TeacherElement() const
{
    // Both branches leave the tag open for the attributes appended below, which also close it.
    wxString head = teacherId == 0
                        ? FormatCommand("<NAUCZYCIEL_NOWY ID_KLIENT=\"%ld\" ", clientId)
                        : FormatCommand("<NAUCZYCIEL_EDYTUJ ID_NAUCZYCIEL=\"%ld\" ID_KLIENT=\"%ld\"",
                                        teacherId, clientId);
    head << " " << employment->XmlFieldToXml(false) << " " << grade->XmlFieldToXml(false) << " "
         << qualifications->XmlFieldToXml(false) << " " << examiner->XmlFieldToXml(false) << " "
         << imageConsent->XmlFieldToXml(false) << "/>";
    return head;
}

// Composes the transaction in a fixed order: person, client, teacher, taught subjects, exam
// subjects, schools. Although const, it may build pages and hands the addresses to the person
// panel.
wxString TFNauczyciel::BuildSaveCommand() const
{
    // Every page made: what was never turned to is sent as read.
    MakeLatePages();
    // The addresses are typed on this dialog's page but belong to the person's data, so they must
    // reach the panel before GetPersonCommand is called.
    person->SetEmails(email->GetValue().Strip(wxString::both), workEmail->GetValue().Strip(wxString::both));
    wxString text = "<TRANSAKCJA TYP=\"NAUCZYCIEL\">";
    text += person->GetPersonCommand(sendMail->XmlFieldToXml(false));
    text += clientId == 0 ? wxString("<KLIENT_NOWY/>")
                          : FormatCommand("<KLIENT_EDYTUJ ID_KLIENT=\"%ld\" ID_DANE=\"%ld\" STATUS=\"%d\" "
                                          "ZMIANA_NR=\"%s\"/>",
                                          clientId, personId, clientStatus, clientCounter);
    text += TeacherElement();
    text += SubjectListCommand(SZK_LOCAL::kTaughtType, taughtListId, taught);
    text += SubjectListCommand(SZK_LOCAL::kExamType, examListId, examined);
    // Either branch opens KTG_LISTA and leaves it open for the KATEGORIA rows; the closing tag
    // follows the loop.
    text += schoolListId != 0
                ? FormatCommand("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>",
                                schoolListId)
                : FormatCommand("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"%d\"/>",
                                SZK_LOCAL::kSchoolType);
    for (unsigned i = 0; i < schools->GetCount(); ++i)
        text += FormatCommand("<KATEGORIA ID=\"%ld\"/>", SZK_LOCAL::EntryId(schools, i));
    text += "</KTG_LISTA></TRANSAKCJA>";
    return text;
}

bool TFNauczyciel::Save()
{
    // Done before Validate, so that the checks see the text in the form that will be saved.
    person->CapitaliseIfRequired();
    if (!Validate())
        return false;
    long id = 0;
    const TEditSaveResult saved = EngineSaveEdit(BuildSaveCommand(), &id);
    // Even after a successful reload the method returns false, so the dialog stays open and the
    // user must look at the fresh data and press OK again.
    if (saved == TEditSaveResult::ChangedByAnother)
        OfferReloadAfterConflict(this, [this] { return Load(clientId); });
    if (saved != TEditSaveResult::Saved)
        return false;
    // For a new teacher this is where the client gets its id, which OpenTeacherRecord then reads
    // through GetClientId.
    clientId = id;
    return true;
}

// The event is not skipped, so wxDialog's own OK handling does not close the window; after a
// failed save it stays open with the input kept.
void TFNauczyciel::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

// Opens a teacher, or a new one for clientId 0. Returns the saved client's id, or 0 after Cancel
// or a failed load.
long OpenTeacherRecord(wxWindow* parent, long clientId)
{
    std::unique_ptr<TFNauczyciel> dialog(SZK_LOCAL::TeacherAhead().Take<TFNauczyciel>(parent));
    // A teacher that cannot be read is not shown: its empty dialog would
    // save a new teacher.
    long saved = 0;
    if ((clientId == 0 || dialog->Load(clientId)) && dialog->ShowModal() == wxID_OK)
        saved = dialog->GetClientId();
    // The id is already copied, so the dialog can go now, before the next one is asked for and
    // before the work plan opens.
    dialog.reset();
    if (parent)
        SZK_LOCAL::TeacherAhead().Want(parent);
    // The plan follows only a successful save, and only for a teacher whose plan has data.
    if (saved != 0 && TeacherPlanHasData(saved))
        ShowTeacherWorkPlan(parent, saved);
    return saved;
}
} // namespace szk
