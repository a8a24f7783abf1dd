/*
 * Edits one list of numbered rights, belonging to an operator, a profile or a city lock, with a
 * notebook page for each catalogue section. The constructor builds the pages without loading a
 * list; LoadOperator, LoadProfile, LoadCityLock or StartNew must follow, setting the mode, filling
 * the printouts page and, for a stored list, marking its rights. They leave kind, keyName, listId,
 * listCounter and editing for BuildSaveContent, which turns them and the marks into the save
 * command. Save validates, sends it and ends a modal dialog on success.
 */
#include "admin/rights/TFPrawa.h"
#include "admin/rights/RightsCatalogue.h"
#include "admin/rights/RightsControlNote.h"
#include "admin/rights/TRightsList.h"
#include "controls/TCheckListModel.h"
#include "controls/TCheckListView.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowFit.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/PrintTemplateKey.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "lists/TPrawaToolbar.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int CityButtonId = 1001;

// Headings of the printouts page: one per template kind that has a heading.
struct PrintoutHeading
{
    // The heading row's own number in the rights list; templateKind selects the templates placed
    // under it. The first entry puts row 1735 above the templates of kind 29.
    long number;
    const char* label;
    int templateKind;
};

constexpr PrintoutHeading PrintoutHeadings[] = {
    {1735, "Uczeń", 29},    {1736, "Grupa", 30},  {1737, "Nauczyciel", 31},
    {1738, "Operator", 32}, {1740, "Raport", 34}, {1741, "Kasa", 35},
};

// Decides whether a catalogue item gets a row in this session. An item left out has no row, so
// later steps that walk the rows do not meet it.
bool ItemListed(const RightsCatalogueItem& item)
{
    switch (item.condition)
    {
    case RightCondition::SecondEngine:
        return IsSecondEngineLoaded();
    case RightCondition::ServiceOperator:
        return SessionOperator.IsServiceOperator();
    case RightCondition::Always:
        break;
    }
    return true;
}

// The highest level the logged-in operator may give: below his own.
int HighestLevelToGive()
{
    if (SessionOperator.IsAdministrator())
        return int(AdminLevelMax);
    // Level 3 may give up to 2. Level 0 would yield -1, which the clamp raises to 0, so the spin
    // control keeps a valid range.
    return int(std::clamp(SessionRights.adminLevel - 1, 0L, AdminLevelMax));
}

// The logged-in operator changes only what he holds himself.
bool EditorLimited()
{
    // With rights control off nobody is limited, whatever rights the session holds.
    return RightsControl && !SessionOperator.IsAdministrator();
}
} // namespace SZK_LOCAL
} // namespace

// The title and size arguments are ignored: the dialog starts with its own title and size, and
// SetMode changes the title for a city lock. The pages must be built before rights are disabled or
// a page is shown, since both steps work on the finished sections.
TFPrawa::TFPrawa(wxWindow* parent, wxWindowID id, const wxString& /*title*/, const wxPoint& pos,
                 const wxSize& /*size*/, long style)
    : wxDialog(parent, id, _("Prawa operatora"), pos, wxSize(1000, 600), style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    toolbar = new TPrawaToolbar(this, wxID_ANY);
    toolbar->Realize();
    sizer->Add(toolbar, 0, wxEXPAND);

    auto* row = new wxStaticBoxSizer(wxHORIZONTAL, this);
    caption = new wxStaticText(row->GetStaticBox(), wxID_ANY, _("Operator"));
    description = new wxTextCtrl(row->GetStaticBox(), wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    // Stays read-only for an operator and for a city, whose name comes from a choice list; SetMode
    // enables it for a profile.
    description->Disable();
    restricted = new wxCheckBox(row->GetStaticBox(), wxID_ANY, _(L"Ograniczony dostęp"));
    restricted->Hide();
    cityButton = new wxButton(row->GetStaticBox(), SZK_LOCAL::CityButtonId, _(L"Wybór"));
    cityButton->Hide();
    auto* levelLabel = new wxStaticText(row->GetStaticBox(), wxID_ANY, _("Poziom praw administracyjnych"));
    // The upper limit keeps the user from choosing a level equal to or above his own, unless he is
    // an administrator.
    level = new wxSpinCtrl(row->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, 0, SZK_LOCAL::HighestLevelToGive(), 0);
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(description, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(restricted, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 50);
    row->Add(cityButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(levelLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(level, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    AddRightsControlNote(this, sizer);

    notebook = new wxNotebook(this, wxID_ANY);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(sizer);
    CentreOnParent();

    BuildSectionPages();
    // The printouts page still has no rows at this point, so FillPrintoutsPage repeats the step
    // for them.
    if (SZK_LOCAL::EditorLimited())
        DisableRightsNotHeld();
    // A page's list control is made when the page is first shown.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TFPrawa::OnPageChanged, this);
    // The pages were added before the handler was bound, so the first page needs this direct call
    // to get its control.
    ShowPageControl(notebook->GetSelection());
    // The toolkit sizes the notebook's pages only once shown: the shown page
    // is laid out at the notebook's width now, else its list's columns look
    // wider than the list and the window would grow to the display's width.
    Layout();
    if (wxWindow* page = notebook->GetCurrentPage())
    {
        page->SetSize(notebook->GetClientSize());
        page->Layout();
    }

    Bind(wxEVT_BUTTON, &TFPrawa::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFPrawa::OnChooseCity, this, SZK_LOCAL::CityButtonId);
    toolbar->Bind(wxEVT_TOOL, &TFPrawa::OnTool, this);
    // A refused save lists only the rights changed since the list was read.
    KeepValuesAsRead(this, [this] { return ShownRights(); });
}

// Defined here, where TRightsList is a complete type, as destroying the owned lists requires.
TFPrawa::~TFPrawa() = default;

void TFPrawa::BuildSectionPages()
{
    wxWindowUpdateLocker noRedraw(notebook);
    for (const RightsSection& section : RightsSections())
    {
        TRightsList* list = AddSectionPage(wxString::FromUTF8(section.caption), section.code);
        if (section.code == RightsSectionPrintoutLocks)
        {
            // Remembered for FillPrintoutsPage, which adds the rows from the engine's templates
            // once a load or StartNew asks for them.
            printouts = list;
            continue;
        }
        for (const RightsCatalogueItem& item : section.items)
        {
            if (!SZK_LOCAL::ItemListed(item))
                continue;
            list->AddRight(wxString::FromUTF8(item.label), item.number, item.level);
            if (!item.locked)
                continue;
            // AddRight appends, so the last index is the row just added. The lock setters take a
            // row index, not the right's number.
            const long index = list->GetItemCount() - 1;
            if (item.number == 41)
                list->SetFirstLock(index);
            else
                list->SetSecondLock(index);
            // Marks the row at once, so a new list starts with its locked rights already held.
            list->CheckAndLock(index);
        }
    }
}

// Adds the list and its notebook page together, so both have the same index; ShowPageControl and
// CurrentList rely on this. The returned pointer stays valid while sections grows, because the
// vector moves the owning pointers and not the lists.
TRightsList* TFPrawa::AddSectionPage(const wxString& pageCaption, int code)
{
    auto* panel = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    sections.push_back(std::make_unique<TRightsList>(panel, code));
    notebook->AddPage(panel, pageCaption, false);
    return sections.back().get();
}

void TFPrawa::ShowPageControl(int page)
{
    // The selection is -1 when the notebook has no page, hence the test before the conversion to
    // size_t. GetControl is called for its effect of creating the control.
    if (page >= 0 && size_t(page) < sections.size())
        sections[size_t(page)]->GetControl();
}

void TFPrawa::OnPageChanged(wxBookCtrlEvent& event)
{
    ShowPageControl(event.GetSelection());
    event.Skip();
}

// Gives nullptr when no page has the code, so callers must test the result.
TRightsList* TFPrawa::FindSection(int code) const
{
    for (const auto& list : sections)
        if (list->GetSectionCode() == code)
            return list.get();
    return nullptr;
}

// Disables the rows the editor may not change. The printouts page needs the opposite test: its
// numbers stand for locks, so a row is disabled when the editor is locked out of that template,
// while elsewhere it is disabled when he lacks the right.
void TFPrawa::DisableRightsNotHeld()
{
    for (const auto& list : sections)
    {
        if (list.get() == printouts)
            list->DisableWhere([](long number) { return IsPrintoutLocked(SessionRights, number); });
        else
            list->DisableWhere([](long number) { return !HasRight(SessionRights, number); });
    }
}

// Must run before ReadList, which uses kind and keyName. A kind other than operator or city lock
// becomes the profile mode, where the check box tells a restricted profile from an ordinary one.
// Controls are shown here but not hidden again, so a dialog should keep to one mode.
void TFPrawa::SetMode(int newKind)
{
    if (newKind == RightsKindOperator)
    {
        // The constructor already set up the caption, the title and the disabled description for
        // this mode.
        kind = RightsKindOperator;
        keyName = "ID_OPERATOR";
        return;
    }
    keyName = "ID_PRAWA";
    if (newKind == RightsKindCityLock)
    {
        kind = RightsKindCityLock;
        caption->SetLabel(_("Miasto"));
        cityButton->Show();
        SetTitle(_("Blokada praw dla miasta"));
    }
    else
    {
        kind = RightsKindProfile;
        description->Enable();
        caption->SetLabel(_("Profil"));
        // A new profile may be restricted as well as an edited one.
        restricted->Show();
    }
    // Grown to the shown controls before the toolkit first places them: a
    // row squeezed below its controls' least width makes it warn.
    FitWindowToContent(this);
}

// The name is read from the operator's record, because ReadList fills the description for profiles
// and city locks but not for operators.
bool TFPrawa::LoadOperator(long operatorId)
{
    SetMode(RightsKindOperator);
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId)))
        return false;
    description->SetValue(query.GetField("IMIE") + " " + query.GetField("NAZWISKO"));
    return Load(operatorId);
}

// Reads no stored list, so the rows keep the marks the constructor gave them.
bool TFPrawa::StartNew(int newKind)
{
    SetMode(newKind);
    return FillPrintoutsPage();
}

bool TFPrawa::LoadProfile(long id)
{
    SetMode(RightsKindProfile);
    return Load(id);
}

bool TFPrawa::LoadCityLock(long id)
{
    SetMode(RightsKindCityLock);
    return Load(id);
}

bool TFPrawa::Load(long id)
{
    // The order matters: stored rights can mark just the rows that exist, so the templates must be
    // added first. If that fails, the list is not read.
    return FillPrintoutsPage() && ReadList(id);
}

// Reads the header and then the rights of the list. Save calls it again after a refused save,
// without FillPrintoutsPage, which would add the template rows a second time.
bool TFPrawa::ReadList(long id)
{
    TEngineQuery query;
    listCounter.clear();
    if (kind == RightsKindOperator)
    {
        // The operator's stored level stays unless the user changes it.
        TEngineQuery own;
        // A failure here does not stop the load. The level stays as it is and the counter stays
        // empty, in which case BuildSaveContent sends no ZMIANA_NR.
        if (own.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" TYP=\"%d\"/>", id,
                                      int(RightsKindOperator)),
                        false))
        {
            level->SetValue(int(own.GetFieldLongOrZero("POZIOM_ADM")));
            listCounter = own.GetField("ZMIANA_NR");
        }
    }
    else
    {
        if (!query.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"%ld\"/>", id)))
            return false;
        description->SetValue(query.GetField("OPIS"));
        restricted->SetValue(query.GetFieldLong("TYP") == RightsKindRestrictedProfile);
        level->SetValue(int(query.GetFieldLong("POZIOM_ADM")));
        // In a city lock the ID_OPERATOR field holds the city's id, and BuildSaveContent writes it
        // back under the same name.
        if (kind == RightsKindCityLock)
            cityId = query.GetFieldLong("ID_OPERATOR");
        listCounter = query.GetField("ZMIANA_NR");
    }
    const int readKind = kind == RightsKindCityLock ? int(RightsKindCityLock) : kind;
    // The mode supplies the attribute's name: id 7 is sent as ID_OPERATOR="7" for an operator and
    // as ID_PRAWA="7" for a profile or city lock.
    if (!query.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" %s=\"%ld\" TYP=\"%d\"/>",
                                     XmlFragment{keyName}, id, readKind)))
        return false;
    // Set after both reads have succeeded, so a failed read leaves the earlier id in place.
    listId = id;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    rows.First();
    // An operator without stored rights returns no rows; editing is then false and the save
    // creates his list instead of changing one.
    editing = !rows.Eof();
    if (editing)
    {
        const auto stored = TRightsList::ReadStoredRights(rows);
        for (const auto& list : sections)
            list->ApplyStoredRights(stored);
    }
    return true;
}

// Call once per dialog, as the rows are appended. A failed query ends the method with false and
// leaves the rows added so far.
bool TFPrawa::FillPrintoutsPage()
{
    printouts->AddRight(_(L"Wzorce użytkownika"), 1734, 1);
    for (const SZK_LOCAL::PrintoutHeading& heading : SZK_LOCAL::PrintoutHeadings)
    {
        // The engine lists the templates of one kind at a time.
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"%s\" STATUS=\"%d\"/>",
                                         PrintTemplateKey(heading.templateKind), 1)))
            return false;
        TEngineRecordset templates;
        templates.AttachQuery(query);
        // The heading goes in before its templates, because sub-items follow their parent. A kind
        // without templates still shows its heading.
        printouts->AddRight(wxString::FromUTF8(heading.label), heading.number, 2);
        // The template's id is added to PrintoutLockBase, so template 25 gets the number
        // PrintoutLockBase + 25, and template numbers stay apart from each other.
        for (templates.First(); !templates.Eof(); templates.Next())
            printouts->AddRight(templates.GetField("OPIS"),
                                PrintoutLockBase + StrToLong(templates.GetField("ID_WZORZEC")), 3);
    }
    // The constructor's pass came before these rows existed.
    if (SZK_LOCAL::EditorLimited())
        printouts->DisableWhere([](long number) { return IsPrintoutLocked(SessionRights, number); });
    return true;
}

void TFPrawa::SetCity(long id, const wxString& name)
{
    cityId = id;
    description->SetValue(name);
}

// Checks what the kind needs before anything is sent. Operators need no check; a profile needs a
// description; a city lock needs a city that has no other active lock list. A failed query counts
// as not valid and adds no message of its own here.
bool TFPrawa::Validate()
{
    if (kind == RightsKindProfile && description->GetValue().empty())
    {
        wxMessageBox(_("Podaj opis profilu praw"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    if (kind != RightsKindCityLock)
        return true;
    if (description->GetValue().empty())
    {
        wxMessageBox(_("Wybierz miasto"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" ID_OPERATOR=\"%ld\" TYP=\"%d\" STATUS=\"%d\"/>", cityId,
                          int(RightsKindCityLock), 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    rows.First();
    // The list being edited may find itself: editing list 12 passes when the answer names 12 and
    // is refused when it names 15.
    if (!rows.Eof() && StrToLong(rows.GetField("ID_PRAWA")) != listId)
    {
        wxMessageBox(_(L"Istnieje już lista blokad praw dla wybranego miasta"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

// Builds the header element, then the rights of all sections. The header is PRAWA_LISTA_NOWA or
// PRAWA_LISTA_EDYTUJ according to editing. For an operator both use listId as ID_OPERATOR, while a
// new profile or city lock carries no ID_PRAWA.
wxString TFPrawa::BuildSaveContent() const
{
    const int profileKind = restricted->GetValue() ? RightsKindRestrictedProfile : RightsKindProfile;
    const int levelValue = level->GetValue();
    const wxString text = description->GetValue();
    wxString content;
    if (!editing)
    {
        if (kind == RightsKindOperator)
            content = FormatCommand("<PRAWA_LISTA_NOWA  ID_OPERATOR=\"%ld\" TYP=\"%d\" POZIOM_ADM=\"%d\"/>",
                                    listId, int(RightsKindOperator), levelValue);
        else if (kind == RightsKindCityLock)
            content = FormatCommand(
                "<PRAWA_LISTA_NOWA TYP=\"%d\" ID_OPERATOR=\"%ld\" OPIS=\"%s\" POZIOM_ADM=\"%d\"/>",
                int(RightsKindCityLock), cityId, text, levelValue);
        else
            content = FormatCommand("<PRAWA_LISTA_NOWA TYP=\"%d\" OPIS=\"%s\" POZIOM_ADM=\"%d\"/>",
                                    profileKind, text, levelValue);
    }
    else if (kind == RightsKindOperator)
        content = FormatCommand("<PRAWA_LISTA_EDYTUJ ID_OPERATOR=\"%ld\" TYP=\"%d\" POZIOM_ADM=\"%d\"/>",
                                listId, int(RightsKindOperator), levelValue);
    else if (kind == RightsKindCityLock)
        content = FormatCommand("<PRAWA_LISTA_EDYTUJ ID_PRAWA=\"%ld\" TYP=\"%d\" ID_OPERATOR=\"%ld\" "
                                "OPIS=\"%s\" POZIOM_ADM=\"%d\"/>",
                                listId, int(RightsKindCityLock), cityId, text, levelValue);
    else
        content =
            FormatCommand("<PRAWA_LISTA_EDYTUJ ID_PRAWA=\"%ld\" TYP=\"%d\" OPIS=\"%s\" POZIOM_ADM=\"%d\"/>",
                          listId, profileKind, text, levelValue);
    // The header names the counter of the list read (the dialog's first element).
    if (!listCounter.empty())
        content.Replace("/>", FormatCommand(" ZMIANA_NR=\"%s\"/>", listCounter), false);
    // Pages that were never opened are included, since marks are read from the lists and not from
    // the controls on screen.
    for (const auto& list : sections)
        content += list->GetRightsXml();
    return content;
}

// Describes the dialog's present state as key, label and value, so that two states can be
// compared. The key joins section code and row index: the third row of section 256 is "256_2".
// Keys match across a reload because ReadList adds and removes no rows.
std::vector<TShownValue> TFPrawa::ShownRights() const
{
    std::vector<TShownValue> out{
        {"OPIS", _("Opis"), description->GetValue()},
        {"POZIOM_ADM", _(L"Poziom praw"), wxString::Format("%d", level->GetValue())}};
    for (const auto& list : sections)
    {
        for (long i = 0; i < list->GetItemCount(); ++i)
            out.push_back({wxString::Format("%d_%ld", list->GetSectionCode(), i),
                           list->GetModel().GetText(i, 1).Strip(wxString::both),
                           list->IsCheckedAt(i) ? _("Tak") : _("Nie")});
    }
    return out;
}

// Returns false and leaves the dialog open when validation fails or the save does not go through.
// The callbacks use this dialog's members, the first to read the list again and the second to
// describe what is shown.
bool TFPrawa::Save()
{
    if (!Validate())
        return false;
    if (!SaveEditOrOfferReload(
            this, "<PRAWA TYP_AKCJI=\"ZAPIS\">" + BuildSaveContent() + "</PRAWA>", nullptr,
            [this]
            {
                // Every row cleared, the ones the editor may not change too.
                for (const auto& list : sections)
                {
                    // ReadList applies no marks when the answer has no rows, so old ones would
                    // survive without this. The model is changed directly, which also reaches
                    // disabled rows; ReapplyLocks then restores the locked ones.
                    for (long i = 0; i < list->GetItemCount(); ++i)
                        list->GetModel().Check(i, false);
                    list->ReapplyLocks();
                }
                return ReadList(listId);
            },
            [this] { return ShownRights(); }))
        return false;
    // The list is already saved here; what follows just tells the user that an assigned profile
    // takes precedence over individual rights.
    if (kind == RightsKindOperator && ReadBoolField(SystemOptions, "BezpKontrolaPraw"))
    {
        long profile = 0;
        // The session already knows the profile of the logged-in operator; for another one it is
        // read. If that read fails, profile stays 0 and no message appears.
        if (listId == SessionOperator.id)
            profile = SessionOperator.rightsProfile;
        else
        {
            TEngineQuery op;
            if (op.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\" />", listId)))
                profile = op.GetFieldLongOrZero("PROFIL_PRAW");
        }
        if (profile != 0)
            wxMessageBox(
                _(L"Prawa indywidualne nie będą używane ponieważ operator ma przypisany profil praw"),
                _("Informacja"), wxOK | wxICON_INFORMATION, this);
    }
    // EndModal may be called only on a dialog shown with ShowModal. Otherwise the result is stored
    // and the window stays as it is.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
    return true;
}

void TFPrawa::OnOk(wxCommandEvent&)
{
    // The event is not skipped, so the toolkit's own handling of OK does not close the dialog
    // after a failed save.
    Save();
}

// Gives nullptr when no page is selected, which OnTool tests before each use.
TRightsList* TFPrawa::CurrentList() const
{
    const int page = notebook->GetSelection();
    return page >= 0 && size_t(page) < sections.size() ? sections[size_t(page)].get() : nullptr;
}

void TFPrawa::UncheckAllPages()
{
    for (const auto& list : sections)
        list->UncheckAll();
}

// The check and uncheck tools act on the shown page alone, while the import changes all pages.
// Unknown tools are skipped so that other handlers can take them.
void TFPrawa::OnTool(wxCommandEvent& event)
{
    TRightsList* list = CurrentList();
    switch (event.GetId())
    {
    case PrawaToolCheckAll:
        if (list)
            list->CheckAll();
        break;
    case PrawaToolUncheckAll:
        if (list)
            list->Reset();
        break;
    case PrawaToolCheckBranch:
        if (list)
            list->CheckSelectedBranch();
        break;
    case PrawaToolUncheckBranch:
        if (list)
            list->UncheckSelectedBranch();
        break;
    case PrawaToolImportProfile:
        OnImportFromProfile();
        break;
    default:
        event.Skip();
    }
}

void TFPrawa::OnImportFromProfile()
{
    TFXmlWybor chooser(this, wxID_ANY, wxEmptyString);
    chooser.SetColumns("OPIS");
    chooser.SetColumnWidths("OPIS:300");
    // The profiles of both kinds; a city's locks from other locks.
    const int sourceKind = kind == RightsKindCityLock ? kind : kEveryProfileKind;
    if (!chooser.LoadList(
            FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, sourceKind),
            "ID_PRAWA"))
        return;
    // The list was loaded with ID_PRAWA as its key, and the selected value is passed on as that
    // id. Cancelling changes nothing.
    if (chooser.ShowModal() == wxID_OK)
        ImportFrom(chooser.GetSelectedRow());
}

// Copies marks and nothing else: the description, level, listId, listCounter and editing stay, so
// a later save still writes to this dialog's own list and not to the source. A failed read returns
// before any mark is touched.
bool TFPrawa::ImportFrom(long sourceId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"%ld\"/>", sourceId)))
        return false;
    // Disabled items (the locked ones, rights the editor does not hold) keep
    // their marks; the others take the chosen list's.
    UncheckAllPages();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    const auto stored = TRightsList::ReadStoredRights(rows);
    for (const auto& list : sections)
    {
        // Holds the row index and mark of each disabled row while the source's rights are applied.
        // A disabled row that is checked here gets its check back even if the source list lacks
        // that right.
        std::vector<std::pair<long, bool>> kept;
        TCheckListModel& items = list->GetModel();
        for (long i = 0; i < items.GetCount(); ++i)
            if (!items.IsEnabled(i))
                kept.emplace_back(i, items.IsChecked(i));
        list->ApplyStoredRights(stored);
        for (const auto& [i, checked] : kept)
            items.Check(i, checked);
        list->ReapplyLocks();
    }
    return true;
}

// The description is disabled in city mode, so its text comes from this choice or from a loaded
// list; Validate can therefore take an empty text as no city chosen.
void TFPrawa::OnChooseCity(wxCommandEvent&)
{
    TFXmlWybor chooser(this, wxID_ANY, wxEmptyString);
    chooser.SetColumns("NAZWA");
    chooser.SetColumnWidths("NAZWA:300");
    if (!chooser.LoadList(
            FormatCommand("<KATEGORIA_LISTA PRZESTRZEN=\"GRUPA\" STATUS=\"%d\" WYZEJ=\"0\"/>", 1),
            "ID_KATEGORIA"))
        return;
    if (chooser.ShowModal() == wxID_OK)
        SetCity(chooser.GetSelectedRow(), chooser.GetSelectedField("NAZWA"));
}
} // namespace szk
