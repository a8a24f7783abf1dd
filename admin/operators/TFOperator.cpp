/*
 * Creates and edits an operator: personal data, rights profile, location, the pupil books and
 * directions served, and security settings. The constructor builds the pages and fills the
 * profiles, so a new operator can be entered at once; Load then overwrites the controls with a
 * stored record. OnOk validates, builds the two list fragments and sends one command holding them,
 * either for a new operator or for an edit guarded by the change counter. Ids are kept in vectors
 * parallel to the visible lists, so a row and its id have to be added and removed together.
 */
#include "admin/operators/TFOperator.h"

#include "admin/operators/OperatorPasswordRule.h"
#include "admin/rights/RightsControlNote.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/IndividualRightsHook.h"
#include "core/ProgramIcons.h"
#include "core/SessionLoad.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "forms/ConflictReload.h"
#include "lists/TWyborGrupy.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int IdLocation = 100;
constexpr int IdBooksChoice = 102;
constexpr int IdDirectionsChoice = 103;
constexpr int IdAddDirection = 1;
constexpr int IdRemoveDirection = 3;
constexpr int ChoiceAll = 0;
constexpr int ChoiceSelected = 1;

constexpr long KindOperator = 1;
constexpr long KindAdministrator = 2;
// The stored type is read as a bit mask, so 2 and 3 both tick the administrator box, while saving
// writes plain 1 or 2.
constexpr long AdministratorBit = 2;
constexpr int BookListKind = 2;
constexpr int DirectionListKind = 1;
constexpr int AllProfileKinds = 100;
constexpr int OpenProfileKinds = 2;
constexpr long TopAdminLevel = 100;

constexpr long RightAllProfiles = 1467;
constexpr long RightChooseForcedChange = 1469;

const wxString NoLocationLine('_', 46);
const wxString NothingLoadedLine('_', 80);

bool SystemFlag(const TOptions& options, const char* name)
{
    return ReadBoolField(options, name);
}

// The logged-in operator's administration level; an administrator without
// a level of his own stands at the top.
long SessionAdminLevel()
{
    // An administrator with level 0 counts as 100, one with level 40 stays at 40, and an ordinary
    // operator with level 0 stays at 0.
    if (SessionOperator.IsAdministrator() && SessionRights.adminLevel == 0)
        return TopAdminLevel;
    return SessionRights.adminLevel;
}

// A profile may be managed when its level is below the logged-in operator's.
bool CanManageProfile(long profileId)
{
    // Id 0 stands for individual rights, which have no profile record and so no level to compare.
    if (profileId == 0)
        return true;
    TEngineQuery q;
    if (!q.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"%ld\"/>", profileId)))
        return false;
    // The comparison is strict: level 50 manages a profile of level 49 but not one of 50. A
    // profile that cannot be read counts as not manageable.
    return q.GetFieldLongOrZero("POZIOM_ADM") < SessionAdminLevel();
}

wxBitmapButton* ImageButton(wxWindow* parent, int id, const wxString& picture, const wxString& tip)
{
    auto* b = new wxBitmapButton(parent, id, LoadProgramIcon("pics/" + picture, 22));
    b->SetToolTip(tip);
    return b;
}
} // namespace SZK_LOCAL
} // namespace

TFOperator::TFOperator(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Dane operatora"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // The function reads the text fields when it is run, and those are created by InitControls on
    // the next line, so it must not be run before that.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
    InitControls();
    DoLayout();
    CentreOnParent();
    firstName->SetFocus();
    // Has to follow InitControls, whose choice and directions controls it changes, and to precede
    // Load, which looks for the stored profile among the ids gathered here.
    FillRightsProfiles();
    ApplyPageOptions();
    SetSearchAccelerator(this);
    if (!SessionOperator.IsAdministrator())
        RestrictForNonAdministrator();
    // Under rights control an editor without the right cannot spare a new
    // operator the password change at the first log-in.
    const bool forced = RightsControl && SZK_LOCAL::SystemFlag(SystemOptions, "BezpKontrolaPraw") &&
                        !SessionHoldsRight(SZK_LOCAL::RightChooseForcedChange);
    // Ticked and locked for an editor without the right, free otherwise. This concerns a new
    // operator: Load sets the stored value and unlocks the box again.
    forceChange->SetValue(forced);
    forceChange->Enable(!forced);
    // Only an administrator makes an operator the service operator.
    serviceOperator->Enable(SessionOperator.IsAdministrator());

    Bind(wxEVT_BUTTON, &TFOperator::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFOperator::OnLocation, this, SZK_LOCAL::IdLocation);
    Bind(wxEVT_RADIOBOX, &TFOperator::OnPupilBooksChoice, this, SZK_LOCAL::IdBooksChoice);
    Bind(wxEVT_RADIOBOX, &TFOperator::OnServedDirectionsChoice, this, SZK_LOCAL::IdDirectionsChoice);
    Bind(wxEVT_BUTTON, &TFOperator::OnAddDirection, this, SZK_LOCAL::IdAddDirection);
    Bind(wxEVT_BUTTON, &TFOperator::OnRemoveDirection, this, SZK_LOCAL::IdRemoveDirection);
}

TFOperator::~TFOperator()
{
    // RemovePage takes a page out of the notebook without destroying it, so the dialog destroys
    // the detached one here.
    if (booksPageRemoved && booksPage)
        booksPage->Destroy();
}

void TFOperator::InitControls()
{
    // The pages are children of the notebook, and their controls are children of the pages. Both
    // radio boxes start on their first entry, all, which is why the book list and the directions
    // panel start disabled.
    notebook = new wxNotebook(this, wxID_ANY);

    auto* data = new wxPanel(notebook, wxID_ANY);
    firstName = new wxTextCtrl(data, wxID_ANY);
    firstName->SetMinSize(wxSize(200, -1));
    firstName->SetMaxLength(35);
    lastName = new wxTextCtrl(data, wxID_ANY);
    lastName->SetMinSize(wxSize(200, -1));
    lastName->SetMaxLength(40);
    userName = new wxTextCtrl(data, wxID_ANY);
    userName->SetMaxLength(20);
    administrator = new wxCheckBox(data, wxID_ANY, wxEmptyString);
    profileLabel = new wxStaticText(data, wxID_ANY, _("Profil praw"));
    profile = new wxChoice(data, wxID_ANY, wxDefaultPosition, wxSize(300, -1));
    profile->SetName("PROFIL_PRAW");
    email = new wxTextCtrl(data, wxID_ANY);
    email->SetMinSize(wxSize(250, -1));
    email->SetMaxLength(50);
    // The mask has nine places. Saving and ShownValues read this field through GetEnteredText,
    // where the plain text fields use GetValue.
    phone = new wxMaskedTextCtrl(data, wxID_ANY, "#########");
    locationButton = new wxButton(data, SZK_LOCAL::IdLocation, _("Lokalizacja"));
    // The fixed width and wxST_NO_AUTORESIZE keep the label from changing its size when a location
    // path replaces the line.
    locationLabel = new wxStaticText(data, wxID_ANY, SZK_LOCAL::NothingLoadedLine, wxDefaultPosition,
                                     wxSize(480, -1), wxST_NO_AUTORESIZE);
    locationLabel->SetForegroundColour(wxColour(165, 42, 42));

    booksPage = new wxPanel(notebook, wxID_ANY);
    const wxString allOrSelected[] = {_("Wszystkie"), _("Wybrane")};
    booksChoice =
        new wxRadioBox(booksPage, SZK_LOCAL::IdBooksChoice, _(L"Obsługiwane przez operatora księgi uczniów"),
                       wxDefaultPosition, wxDefaultSize, 2, allOrSelected, 1, wxRA_SPECIFY_COLS);
    books = new wxCheckListBox(booksPage, wxID_ANY, wxDefaultPosition, wxSize(580, 222));
    books->Disable();

    auto* dirPage = new wxPanel(notebook, wxID_ANY);
    directionsChoice =
        new wxRadioBox(dirPage, SZK_LOCAL::IdDirectionsChoice, _(L"Kierunki obsługiwane przez operatora"),
                       wxDefaultPosition, wxDefaultSize, 2, allOrSelected, 1, wxRA_SPECIFY_COLS);
    directionsPanel = new wxPanel(dirPage, wxID_ANY, wxDefaultPosition, wxSize(590, 232));
    addDirection =
        SZK_LOCAL::ImageButton(directionsPanel, SZK_LOCAL::IdAddDirection, "add22.png", _("Dodaj"));
    removeDirection =
        SZK_LOCAL::ImageButton(directionsPanel, SZK_LOCAL::IdRemoveDirection, "delete22.png", _(L"Usuń"));
    directions =
        new wxListBox(directionsPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    // Disabling the panel disables the list and both buttons in it, so the handlers switch this
    // one window.
    directionsPanel->Disable();

    securityPage = new wxPanel(notebook, wxID_ANY);
    forceChange =
        new wxCheckBox(securityPage, wxID_ANY, _(L"Wymuszenie zmiany hasła przy następnym logowaniu"));
    serviceOperator = new wxCheckBox(securityPage, wxID_ANY, _(L"Operator serwisowy (operacje specjalne)"));
    password = new wxTextCtrl(securityPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                              wxTE_PASSWORD);
    passwordRepeat = new wxTextCtrl(securityPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                    wxTE_PASSWORD);

    // Later code finds a page by its window, not by its number: once the books page is taken out,
    // the security page moves from index 3 to 2.
    notebook->AddPage(data, _("Dane"));
    notebook->AddPage(booksPage, _(L"Księgi uczniów"));
    notebook->AddPage(dirPage, _(L"Obsługiwane kierunki"));
    notebook->AddPage(securityPage, _(L"Bezpieczeństwo"));
}

void TFOperator::DoLayout()
{
    // The data page is held in no member, so it is reached as the parent of a field that lies on
    // it.
    wxWindow* data = firstName->GetParent();
    auto label = [](wxWindow* parent, const wxString& text)
    { return new wxStaticText(parent, wxID_ANY, text); };

    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, data, _("Dane"));
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(label(data, _(L"Imię")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(firstName);
    grid->Add(label(data, _("Nazwisko")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(lastName);
    grid->Add(label(data, _("Identyfikator")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(userName);
    grid->Add(label(data, _("Administrator")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(administrator);
    grid->Add(profileLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(profile);
    dataBox->Add(grid, 0, wxALL, 5);

    auto* contactBox = new wxStaticBoxSizer(wxVERTICAL, data, _("Komunikacja"));
    auto* contact = new wxFlexGridSizer(2, 5, 5);
    contact->Add(label(data, _("Adres e-mail")), 0, wxALIGN_CENTER_VERTICAL);
    contact->Add(email);
    contact->Add(label(data, _(L"Telefon komórkowy")), 0, wxALIGN_CENTER_VERTICAL);
    contact->Add(phone);
    contactBox->Add(contact, 0, wxALL, 5);

    auto* placeBox = new wxStaticBoxSizer(wxHORIZONTAL, data, wxEmptyString);
    placeBox->Add(locationButton, 0, wxALL, 5);
    placeBox->Add(locationLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(dataBox, 0, wxALL | wxEXPAND, 5);
    AddRightsControlNote(data, dataSizer);
    dataSizer->Add(contactBox, 0, wxALL | wxEXPAND, 5);
    dataSizer->Add(placeBox, 0, wxALL | wxEXPAND, 5);
    data->SetSizer(dataSizer);

    auto* booksSizer = new wxBoxSizer(wxVERTICAL);
    booksSizer->Add(booksChoice, 0, wxALL, 5);
    booksSizer->Add(books, 1, wxALL | wxEXPAND, 5);
    booksPage->SetSizer(booksSizer);

    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, directionsPanel, _(L"Lista obsługiwanych kierunków"));
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    tools->Add(addDirection, 0, wxRIGHT, 5);
    tools->Add(removeDirection);
    groupBox->Add(tools, 0, wxALL, 5);
    groupBox->Add(directions, 1, wxALL | wxEXPAND, 5);
    directionsPanel->SetSizer(groupBox);
    auto* dirSizer = new wxBoxSizer(wxVERTICAL);
    dirSizer->Add(directionsChoice, 0, wxALL, 5);
    dirSizer->Add(directionsPanel, 1, wxALL | wxEXPAND, 5);
    directionsPanel->GetParent()->SetSizer(dirSizer);

    auto* security = new wxBoxSizer(wxVERTICAL);
    security->Add(forceChange, 0, wxALL, 5);
    security->Add(serviceOperator, 0, wxALL, 5);
    auto* first = new wxStaticBoxSizer(wxVERTICAL, securityPage, _(L"Pierwsze hasło nowego operatora"));
    auto* pass = new wxFlexGridSizer(2, 5, 5);
    pass->Add(label(first->GetStaticBox(), _(L"Hasło")), 0, wxALIGN_CENTER_VERTICAL);
    // After this move the static box is the parent of the password fields and their labels. Load
    // relies on it: hiding the parent of the password field hides the whole group.
    password->Reparent(first->GetStaticBox());
    pass->Add(password);
    pass->Add(label(first->GetStaticBox(), _(L"Powtórz hasło")), 0, wxALIGN_CENTER_VERTICAL);
    passwordRepeat->Reparent(first->GetStaticBox());
    pass->Add(passwordRepeat);
    first->Add(pass, 0, wxALL, 5);
    security->Add(first, 0, wxALL | wxEXPAND, 5);
    securityPage->SetSizer(security);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
}

void TFOperator::FillRightsProfiles()
{
    loadedProfileId = 0;
    TOptions now;
    // The profile is chosen whether rights control is on or not: it holds
    // from the moment the control is switched on.
    rightsControlNow = LoadSystemOptions(now, 0) && SZK_LOCAL::SystemFlag(now, "BezpKontrolaPraw");
    // True when the running options have no rights control or the editor holds the right to all
    // profiles. Otherwise the query asks for a narrower kind of profile, and individual rights are
    // not offered.
    const bool all = !SZK_LOCAL::SystemFlag(SystemOptions, "BezpKontrolaPraw") ||
                     SessionHoldsRight(SZK_LOCAL::RightAllProfiles);
    profileIds.clear();
    profile->Clear();
    if (all)
    {
        // The ids run parallel to the entries of the choice. Id 0 goes in first with its entry, so
        // a selection index can be used directly as an index into the ids.
        profileIds.push_back(0);
        profile->Append(_("Prawa indywidualne"));
    }
    else
        directionsChoice->SetSelection(SZK_LOCAL::ChoiceSelected);
    // The editor's own level goes into the query. If it fails, the choice holds the individual
    // entry at most.
    if (profileQuery.Execute(
            FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\" POZIOM_ADM=\"%ld\"/>",
                          all ? SZK_LOCAL::AllProfileKinds : SZK_LOCAL::OpenProfileKinds, 1,
                          SZK_LOCAL::SessionAdminLevel())))
    {
        profileRows.AttachQuery(profileQuery);
        for (profileRows.First(); !profileRows.Eof(); profileRows.Next())
        {
            profileIds.push_back(wxAtol(profileRows.GetField("ID_PRAWA")));
            profile->Append(profileRows.GetField("OPIS"));
        }
    }
    profilesGiven = true;
    if (!profileIds.empty())
        profile->SetSelection(0);
    if (!all)
    {
        // Such an editor must list the directions of every operator he makes.
        directionsChoice->SetSelection(SZK_LOCAL::ChoiceSelected);
        // The radio box is locked on selected, but the panel is opened so that directions can be
        // added. Validate then refuses to save while the list is empty.
        directionsChoice->Disable();
        directionsPanel->Enable();
    }
}

void TFOperator::ApplyPageOptions()
{
    if (ReadBoolField(SystemOptions, "TylkoKsUczniowAuto"))
    {
        const int page = notebook->FindPage(booksPage);
        if (page != wxNOT_FOUND)
        {
            // Removed instead of deleted, because Validate and BuildPupilBooksXml still read the
            // radio box and the list on this page.
            notebook->RemovePage(page);
            booksPage->Hide();
            booksPageRemoved = true;
        }
    }
    if (ReadBoolField(SystemOptions, "JawneOkreslenieDostepuOperator"))
    {
        // This option merely changes the starting choice. The radio box stays enabled, so all
        // directions can still be picked.
        directionsChoice->SetSelection(SZK_LOCAL::ChoiceSelected);
        directionsPanel->Enable();
    }
}

void TFOperator::RestrictForNonAdministrator()
{
    // Name, log-in and contact fields stay editable, since operators may edit their own record.
    // The direction buttons are hidden, but the list itself stays visible.
    administrator->Disable();
    locationButton->Disable();
    profile->Disable();
    addDirection->Hide();
    removeDirection->Hide();
}

bool TFOperator::Load(long id)
{
    TEngineQuery q;
    // Runs again on an open dialog when a save ends in a reload, so it has to set the controls
    // anew and not count on the state left by the constructor.
    if (!q.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
        return false;
    operatorId = id;
    // Sent back with the edit command as ZMIANA_NR, so it has to belong to the same read as the
    // values shown.
    changeCounter = q.GetField("ZMIANA_NR");
    firstName->SetValue(q.GetField("IMIE"));
    lastName->SetValue(q.GetField("NAZWISKO"));
    userName->SetValue(q.GetField("USER_NAME"));
    // Kept for OnOk: when the editor is no administrator, this stored type is written back
    // unchanged.
    typeToWrite = q.GetFieldLongOrZero("TYP");
    SetLocation(q.GetFieldLongOrZero("ID_KATEGORIA"));
    email->SetValue(q.GetField("E_MAIL"));
    phone->SetValue(q.GetField("TEL_KOM"));
    administrator->SetValue((typeToWrite & SZK_LOCAL::AdministratorBit) != 0);
    // The first password belongs to a new operator only.
    password->GetParent()->Hide();
    // A page not shown yet has no size of its own: laid out at its best size
    // at least, its check boxes are not squeezed to nothing.
    wxSize pageSize = securityPage->GetSize();
    pageSize.IncTo(securityPage->GetBestSize());
    securityPage->SetSize(pageSize);
    securityPage->Layout();

    // Both loaders use operatorId, which is set above. The result of this one is ignored, as it
    // returns true on all its paths.
    LoadPupilBooks();
    // Saving after a failed read would empty the stored directions.
    if (!LoadServedDirections())
        return false;

    loadedProfileId = q.GetFieldLongOrZero("PROFIL_PRAW");
    if (profilesGiven)
    {
        // The position found is also the selection index: with ids 0, 12, 15 a stored profile 15
        // selects entry 2.
        auto found = std::find(profileIds.begin(), profileIds.end(), loadedProfileId);
        if (found == profileIds.end())
        {
            // A profile outside the editor's choice is shown, not changed.
            profileIds.clear();
            profile->Clear();
            profile->Disable();
            // This list is asked for without a level, so it can hold the stored profile that the
            // editor's own list lacked. The ids are rebuilt with the entries to keep the two
            // parallel.
            if (profileQuery.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\"/>",
                                                   SZK_LOCAL::AllProfileKinds, 1)))
            {
                profileRows.AttachQuery(profileQuery);
                for (profileRows.First(); !profileRows.Eof(); profileRows.Next())
                {
                    profileIds.push_back(wxAtol(profileRows.GetField("ID_PRAWA")));
                    profile->Append(profileRows.GetField("OPIS"));
                }
            }
            found = std::find(profileIds.begin(), profileIds.end(), loadedProfileId);
        }
        // A profile missing from both lists leaves the choice with nothing selected.
        profile->SetSelection(found == profileIds.end() ? wxNOT_FOUND : int(found - profileIds.begin()));
    }

    forceChange->SetValue(q.GetField("WYMUS_ZM_HASLA") == "1");
    // Lifts the lock set by the constructor, which is meant for new operators.
    forceChange->Enable();
    serviceOperator->SetValue(q.GetField("SERWIS") == "1");

    if (rightsControlNow)
    {
        const bool own = operatorId == SessionOperator.id;
        // Editors without the right to all profiles may open their own record but change neither
        // its profile nor its directions.
        if (own && SZK_LOCAL::SystemFlag(SystemOptions, "BezpKontrolaPraw") &&
            !SessionHoldsRight(SZK_LOCAL::RightAllProfiles))
        {
            profile->Disable();
            directionsPanel->Disable();
        }
        // For another operator the profile's level has to be below the editor's. Returning false
        // keeps the dialog from being shown, so the message hangs on the parent window.
        if (!own && !SZK_LOCAL::CanManageProfile(loadedProfileId))
        {
            wxMessageBox(_("Brak praw do edycji"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, GetParent());
            return false;
        }
    }
    return true;
}

void TFOperator::SetLocation(long categoryId)
{
    if (categoryId == 0)
    {
        locationId = 0;
        locationLabel->SetLabel(SZK_LOCAL::NoLocationLine);
        return;
    }
    TEngineQuery q;
    // On a failed read the id and the label both keep their former values, so the path shown still
    // matches the id that will be saved.
    if (!q.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", categoryId)))
        return;
    locationId = categoryId;
    locationLabel->SetLabel(q.GetField("SCIEZKA"));
}

bool TFOperator::LoadPupilBooks()
{
    if (operatorId == 0)
        return true;
    TEngineQuery q;
    if (!q.Execute("<PARAMETR_LISTA GRUPA=\"KS_UCZN\" STATUS=\"1\"/>"))
        return true;
    books->Clear();
    bookIds.clear();
    TEngineRecordset rows;
    rows.AttachQuery(q);
    long counter = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // The running number is for display. The book's id goes into bookIds at the same index,
        // and saving uses that index to get from a ticked row back to its id.
        books->Append(wxString::Format("%ld. %s", ++counter, rows.GetField("WARTOSC_TEKST")));
        bookIds.push_back(rows.GetField("ID_PARAMETR"));
    }
    if (books->IsEmpty())
        return true;
    long listId = 0;
    if (!q.GetId(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" STATUS=\"%d\"/>",
                               operatorId, SZK_LOCAL::BookListKind, 1),
                 listId))
        return true;
    bookListId = listId;
    // An operator without a list of his own serves all books, so the radio box is left as it is.
    if (bookListId == 0)
        return true;
    booksChoice->SetSelection(SZK_LOCAL::ChoiceSelected);
    books->Enable();
    if (!q.Execute(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"%ld\" />",
                                 bookListId)))
        return true;
    // The same query and recordset serve again here, which works because the first result has
    // already been copied into the list and the ids.
    rows.AttachQuery(q);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const wxString id = rows.GetField("ID_PARAMETR");
        for (size_t i = 0; i < bookIds.size(); ++i)
        {
            // An id from the operator's list that matches none of the books loaded above ticks
            // nothing.
            if (bookIds[i] == id)
                books->Check(unsigned(i));
        }
    }
    return true;
}

bool TFOperator::LoadServedDirections()
{
    // Starts from all directions and an empty list, so a reload does not add the rows a second
    // time.
    directionsChoice->SetSelection(SZK_LOCAL::ChoiceAll);
    directionsPanel->Disable();
    directions->Clear();
    directionIds.clear();
    TEngineQuery q;
    long listId = 0;
    if (!q.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", operatorId,
                               SZK_LOCAL::DirectionListKind),
                 listId))
        return false;
    directionListId = listId;
    // Id 0 means no list is stored, which stands for all directions. That is a success, unlike a
    // failed query, which makes Load give up.
    if (directionListId == 0)
        return true;
    if (!q.Execute(FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                                 operatorId, SZK_LOCAL::DirectionListKind)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(q);
    directions->Clear();
    directionIds.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        directions->Append(rows.GetField("SCIEZKA"));
        directionIds.push_back(wxAtol(rows.GetField("ID_KATEGORIA")));
    }
    // A stored list without rows also means all directions. This matches saving, which writes an
    // empty list for that choice.
    if (!directionIds.empty())
    {
        directionsChoice->SetSelection(SZK_LOCAL::ChoiceSelected);
        directionsPanel->Enable();
    }
    return true;
}

wxString TFOperator::BuildPupilBooksXml() const
{
    const bool selected = booksChoice->GetSelection() == SZK_LOCAL::ChoiceSelected;
    wxString xml = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">";
    // An existing list is edited when books are selected and removed when all are served. Without
    // one, a new list is made for a selection, and for all books the wrapper goes out empty.
    if (bookListId != 0)
        xml += FormatCommand(selected ? "<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%ld\"/>"
                                      : "<PARAM_LISTA_USUN ID_PARAM_LISTA=\"%ld\"/>",
                             bookListId);
    else if (selected)
        xml += FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\"/>", SZK_LOCAL::BookListKind);
    if (selected)
    {
        for (unsigned i = 0; i < books->GetCount(); ++i)
        {
            if (books->IsChecked(i))
                xml += FormatCommand("<PARAMETR ID=\"%s\"/>", bookIds[i]);
        }
    }
    return xml + "</PARAM_LISTA>";
}

wxString TFOperator::BuildServedDirectionsXml() const
{
    wxString xml = "<KTG_LISTA TYP_AKCJI=\"ZAPIS\">";
    // Unlike the book list, this one is never removed. With all directions chosen directionIds is
    // empty, so the list is written without entries, which LoadServedDirections reads back as all.
    xml += directionListId != 0 ? FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>", directionListId)
                                : FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\"/>", SZK_LOCAL::DirectionListKind);
    for (long id : directionIds)
        xml += FormatCommand("<KATEGORIA ID=\"%ld\"/>", id);
    return xml + "</KTG_LISTA>";
}

long TFOperator::SelectedProfileId() const
{
    const int i = profile->GetSelection();
    // Gives 0 for individual rights and also when nothing valid is selected.
    // ProfileShowsIndividual exists to tell the two apart.
    return i == wxNOT_FOUND || size_t(i) >= profileIds.size() ? 0 : profileIds[size_t(i)];
}

bool TFOperator::ProfileShowsIndividual() const
{
    const int i = profile->GetSelection();
    // True only for a selected entry whose id is 0, so an empty choice does not open the
    // individual rights window.
    return i != wxNOT_FOUND && size_t(i) < profileIds.size() && profileIds[size_t(i)] == 0;
}

// The service flag goes out only from an administrator; others keep it.
wxString TFOperator::ServiceAttribute() const
{
    // With an empty result the command carries no service attribute at all, instead of a 0 that
    // would state a value.
    if (!SessionOperator.IsAdministrator())
        return wxString();
    return FormatCommand("SERWIS=\"%d\"", serviceOperator->GetValue() ? 1 : 0);
}

wxString TFOperator::ProfileAttribute() const
{
    if (!profilesGiven)
        return "PROFIL_PRAW=\"\"";
    return FormatCommand("PROFIL_PRAW=\"%ld\"", SelectedProfileId());
}

bool TFOperator::Validate()
{
    // Shows the message and returns false, so the checks below stop at the first problem and
    // report one at a time.
    auto fail = [this](const wxString& message)
    {
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    if (firstName->GetValue().empty())
        return fail(_(L"Pole <Imię> jest wymagane i musi być wypełnione"));
    if (lastName->GetValue().empty())
        return fail(_(L"Pole <Nazwisko> jest wymagane i musi być wypełnione"));
    if (userName->GetValue().empty())
        return fail(_(L"Pole <Identyfikator> jest wymagane i musi być wypełnione"));
    const bool keptControl = SZK_LOCAL::SystemFlag(SystemOptions, "BezpKontrolaPraw");
    // A location is required from an editor without the right to all profiles, for a new operator
    // or another's record. Rights control has to be on both in the fresh options and in the
    // running ones. Editors saving their own record are not asked.
    if (rightsControlNow && keptControl && !SessionHoldsRight(SZK_LOCAL::RightAllProfiles) &&
        (operatorId == 0 || operatorId != SessionOperator.id) && locationId == 0)
        return fail(_(L"Określ lokalizację operatora"));
    const long chosenProfile = SelectedProfileId();
    // An administrator stands above the top level, so he is not asked either.
    if (rightsControlNow && operatorId == 0 && SZK_LOCAL::SessionAdminLevel() < SZK_LOCAL::TopAdminLevel &&
        chosenProfile == 0)
        return fail(_(L"Określ profil praw"));
    if (profilesGiven && administrator->GetValue() && chosenProfile != 0)
    {
        // Locate moves the recordset to the chosen profile's row, and the level is then read from
        // that row. The recordset is a member for this reason: it has to outlive the filling of
        // the choice.
        if (!profileRows.Locate("ID_PRAWA", wxString::Format("%ld", chosenProfile)))
            return fail(_(L"Błąd określenia poziomu praw administracyjnych dla profilu praw"));
        // A profile of level 0 gives no administrative standing, so it cannot be combined with the
        // administrator box.
        if (wxAtol(profileRows.GetField("POZIOM_ADM")) == 0)
            return fail(_(L"Operator dla wybranego profilu praw nie może być administratorem"));
    }
    if (booksChoice->GetSelection() == SZK_LOCAL::ChoiceSelected)
    {
        wxArrayInt ticked;
        if (books->GetCheckedItems(ticked) == 0)
            return fail(
                _(L"Jeżeli operator ma obsługiwać tylko wybrane księgi uczniów, to musi być zaznaczona co "
                  L"najmnej jedna księga"));
    }
    // An empty list would be stored and read back as all directions, the opposite of what the user
    // selected.
    if (directionsChoice->GetSelection() == SZK_LOCAL::ChoiceSelected && directionIds.empty())
        return fail(
            _(L"Operator nie posiada dostępu do żadnego kierunku.\nPrzypisz obsługiwany kierunek bądź "
              L"zmień określenie dostępu na wszystkie kierunki"));
    if (!email->GetValue().empty() && !IsValidEmail(email->GetValue()))
        return fail(_(L"Niepoprawny format adresu e-mail.\nAdres e-mail powinien mieć format *@*.*"));
    if (operatorId == 0 && !ValidatePassword())
        return false;
    // The search for a namesake comes last, so the question is not put while the form still has
    // errors. A match is allowed after a yes, but a failed search stops the save.
    if (operatorId == 0)
    {
        TEngineQuery q;
        if (!q.Execute(FormatCommand("<OPERATOR_LISTA STATUS=\"%d\" NAZWISKO_=\"%s\" IMIE_=\"%s\"/>", 1,
                                     lastName->GetValue(), firstName->GetValue())))
            return false;
        TEngineRecordset rows;
        rows.AttachQuery(q);
        if (rows.GetRowCount() > 0 &&
            wxMessageBox(
                _(L"Istnieje już operator z podanym imieniem i nazwiskiem. Czy chcesz dodać kolejnego?"),
                _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return false;
    }
    return true;
}

// A new operator's first password, typed twice, under the strength rules of
// the system options.
bool TFOperator::ValidatePassword()
{
    const wxString problem = OperatorPasswordProblem(password->GetValue(), passwordRepeat->GetValue());
    if (problem.empty())
        return true;
    // The security page is brought to the front before the focus is set, as the field may lie on a
    // page that is not showing.
    notebook->SetSelection(size_t(notebook->FindPage(securityPage)));
    password->SetFocus();
    wxMessageBox(problem, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFOperator::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    // An operator who is no administrator keeps his kind as stored.
    if (SessionOperator.IsAdministrator() || operatorId == 0)
        typeToWrite = administrator->GetValue() ? SZK_LOCAL::KindAdministrator : SZK_LOCAL::KindOperator;
    // Both fragments are built once and placed inside the operator's element, so operator and
    // lists travel in one command whether it is new or edited.
    const wxString lists = BuildPupilBooksXml() + BuildServedDirectionsXml();
    TEngineQuery q;
    if (operatorId == 0)
    {
        const wxString command =
            FormatCommand(
                "<OPERATOR_NOWY IMIE=\"%s\" NAZWISKO=\"%s\" USER_NAME=\"%s\" E_MAIL=\"%s\" TEL_KOM=\"%s\" "
                "TYP=\"%ld\" ID_KATEGORIA=\"%ld\" PRACA_LOKALNA=\"%d\" WYMUS_ZM_HASLA=\"%d\" HASLO=\"%s\" "
                "%s %s>",
                firstName->GetValue(), lastName->GetValue(), userName->GetValue(), email->GetValue(),
                phone->GetEnteredText(), typeToWrite, locationId, 0, forceChange->GetValue() ? 1 : 0,
                EngineMd5Digest(password->GetValue()), XmlFragment{ProfileAttribute()},
                XmlFragment{ServiceAttribute()}) +
            lists + "</OPERATOR_NOWY>";
        long newId = 0;
        // On failure the dialog stays open with the typed values, and operatorId stays 0, so the
        // next OK tries to create the operator again.
        if (!q.SetId(command, newId))
            return;
        // Set before the steps below: the individual rights window is opened for this id, and the
        // caller reads it through GetOperatorId after the dialog closes.
        operatorId = newId;
        password->Clear();
        passwordRepeat->Clear();
        // A new operator with individual rights gets the window for granting them straight away,
        // provided rights control is in force now.
        if (rightsControlNow && ProfileShowsIndividual())
            OpenIndividualRights();
        EndDialogWith(*this, wxID_OK);
        return;
    }
    const wxString command =
        FormatCommand(
            "<OPERATOR_EDYTUJ ID_OPERATOR=\"%ld\" IMIE=\"%s\" NAZWISKO=\"%s\" USER_NAME=\"%s\" E_MAIL=\"%s\" "
            "TEL_KOM=\"%s\" TYP=\"%ld\" ID_KATEGORIA=\"%ld\" PRACA_LOKALNA=\"%d\" WYMUS_ZM_HASLA=\"%d\" %s "
            "%s ZMIANA_NR=\"%s\">",
            operatorId, firstName->GetValue(), lastName->GetValue(), userName->GetValue(), email->GetValue(),
            phone->GetEnteredText(), typeToWrite, locationId, 0, forceChange->GetValue() ? 1 : 0,
            XmlFragment{ProfileAttribute()}, XmlFragment{ServiceAttribute()}, changeCounter) +
        lists + "</OPERATOR_EDYTUJ>";
    // The first function reloads the record and the second gives the values on screen, both for
    // the case where the edit is not simply accepted. False leaves the dialog open.
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(operatorId); }, [this] { return ShownValues(); }))
        return;
    if (rightsControlNow)
    {
        // Concerns an operator moved from a profile to individual rights. The window opens when
        // the rights were read and none is granted yet; individual rights already present are left
        // as they are.
        if (ProfileShowsIndividual() && loadedProfileId != 0)
        {
            TRights individual;
            if (individual.LoadForOperator(operatorId) && individual.granted.empty())
                OpenIndividualRights();
        }
        if (operatorId == SessionOperator.id)
        {
            // loadedProfileId still holds the profile from before this save. When editors change
            // their own profile from 12 to 15, the reloaded session reports 15, the two differ,
            // and the restart notice appears.
            const long profileBefore = loadedProfileId;
            LoadOperatorSession(SessionOperator.userName, operatorId);
            LoadPupilBookList();
            if (SessionOperator.rightsProfile != profileBefore)
                wxMessageBox(_(L"Zmiana widoczności opcji nastąpi po ponownym uruchomieniu systemu"),
                             _("Informacja"), wxOK | wxICON_INFORMATION, this);
        }
    }
    EndDialogWith(*this, wxID_OK);
}

std::vector<TShownValue> TFOperator::ShownValues() const
{
    // Each entry joins the engine's field name, the label the user sees and the text now in the
    // control. The phone is taken as OnOk sends it, so both see the same value.
    return {{"IMIE", _(L"Imię"), firstName->GetValue()},
            {"NAZWISKO", _("Nazwisko"), lastName->GetValue()},
            {"USER_NAME", _("Identyfikator"), userName->GetValue()},
            {"E_MAIL", _("Adres e-mail"), email->GetValue()},
            {"TEL_KOM", _(L"Telefon komórkowy"), phone->GetEnteredText()}};
}

void TFOperator::OpenIndividualRights()
{
    // The window is reached through a hook; when none is set, nothing opens and saving goes on.
    if (IndividualRightsHook().IsSet())
        IndividualRightsHook()(this, operatorId);
}

void TFOperator::OnLocation(wxCommandEvent&)
{
    // The program's group picker, filled with the group tree.
    TWyborGrupy* picker = GroupPickerInstance();
    // The picker is one instance shared by the program, so the mode is set before each showing and
    // not taken from its last use.
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (locationId != 0)
        picker->SelectGroup(locationId);
    // Only the id is taken from the picker. SetLocation reads the path for it, so the label comes
    // from the same query as after loading.
    if (picker->ShowModal() == wxID_OK)
        SetLocation(picker->GetSelectedId());
}

void TFOperator::OnPupilBooksChoice(wxCommandEvent&)
{
    // The ticks survive a switch to all and back. While all is selected, BuildPupilBooksXml leaves
    // them out of the command.
    books->Enable(booksChoice->GetSelection() == SZK_LOCAL::ChoiceSelected);
}

void TFOperator::OnServedDirectionsChoice(wxCommandEvent&)
{
    const bool selected = directionsChoice->GetSelection() == SZK_LOCAL::ChoiceSelected;
    if (!selected)
    {
        // The rows and ids are dropped at once, since saving writes directionIds without looking
        // at the radio box. Switching back therefore starts with an empty list.
        directions->Clear();
        directionIds.clear();
    }
    directionsPanel->Enable(selected);
}

void TFOperator::AddDirection(long categoryId)
{
    // Compares ids, not paths, so a direction can stand on the list once.
    if (std::find(directionIds.begin(), directionIds.end(), categoryId) != directionIds.end())
    {
        wxMessageBox(_(L"Wybrany kierunek/grupa jest już na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    TEngineQuery q;
    wxString path;
    if (q.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", categoryId)))
        path = q.GetField("SCIEZKA");
    // The row is added even if its path could not be read, and then appears blank. Row and id are
    // appended together to keep the indexes equal.
    directions->Append(path);
    directionIds.push_back(categoryId);
}

void TFOperator::OnAddDirection(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        AddDirection(picker->GetSelectedId());
}

void TFOperator::OnRemoveDirection(wxCommandEvent&)
{
    const int i = directions->GetSelection();
    if (i == wxNOT_FOUND)
    {
        wxMessageBox(_(L"Nie wybrano pozycji listy do usunięcia"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć z listy wybrany kierunek?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The same index goes from both lists. With ids 4, 9, 13, removing row 1 leaves 4 and 13
    // beside their own rows; erasing from one list alone would shift the pairs that follow.
    directions->Delete(unsigned(i));
    directionIds.erase(directionIds.begin() + i);
}
} // namespace szk
