/*
 * Builds the main window's menu bar from two constant tables, the menus and a flat list of their
 * entries, and works out the path text logged for a command. BuildMainMenuBar takes each title,
 * picks its entries and tests them against MainMenuRules; captions, help and item rights come from
 * the command table. SessionMenuRules supplies the rules for the logged-in operator. Rights are
 * applied only during a build, so a change of rights shows after the next one. MainMenuLabel reads
 * the same entries but ignores rights.
 */
#include "shell/MainMenuBar.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "shell/MainCommandTable.h"
#include <vector>
#include <wx/intl.h>
#include <wx/menu.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Row order is the order on the bar. The right gates the whole menu before its entries are looked
// at: with rights checked, CmdCopy needs both right 42 and its own. Titles must differ from each
// other, since FindMainMenu searches by them.
const MainMenuTitle MainMenuBarTitles[] = {
    {MainMenu::File, L"&Plik", MainMenuRightNone},
    {MainMenu::Edit, L"&Edycja", MainMenuRightEdit},
    {MainMenu::Pupil, L"&Uczeń", MainMenuRightPupil},
    {MainMenu::Teacher, L"&Nauczyciel", MainMenuRightTeacher},
    {MainMenu::Operator, L"&Operator", MainMenuRightOperator},
    {MainMenu::Employer, L"Pr&acodawca", MainMenuRightNone},
    {MainMenu::Group, L"&Grupa", MainMenuRightGroup},
    {MainMenu::Finance, L"&Finanse", MainMenuRightFinance},
    {MainMenu::Report, L"&Raport", MainMenuRightReport},
    {MainMenu::Reminders, L"&Przypomnienia", MainMenuRightReminders},
    {MainMenu::Settings, L"&Ustawienia", MainMenuRightSettings},
    {MainMenu::Administration, L"&Administracja", MainMenuRightAdministration},
    {MainMenu::Help, L"Po&moc", MainMenuRightNone},
};

// The item needs the right of its command row when rights are checked.
constexpr unsigned R = MainMenuRights;
// As R, and the second engine must be loaded too.
constexpr unsigned W = MainMenuRights | MainMenuSecondEngine;

// Each MainMenuSubStart needs its MainMenuSubEnd in the same menu, and submenus must not be
// nested, because the builder holds one open submenu at a time. Separators belong outside
// submenus, as they are added to the top menu. Condition 0 builds an item without a check, which
// suits CmdQuit and CmdAbout, whose rows carry MainCommandNoRight.
const MainMenuEntry MainMenuBarEntries[] = {
    {MainMenu::File, MainMenuItem, CmdNewWindow, R},
    {MainMenu::File, MainMenuItem, CmdCloneWindow, R},
    {MainMenu::File, MainMenuItem, CmdCloseWindow, R},
    {MainMenu::File, MainMenuSeparator, 0, 0},
    {MainMenu::File, MainMenuItem, CmdPrint, R},
    {MainMenu::File, MainMenuItem, CmdSave, R},
    {MainMenu::File, MainMenuItem, CmdOpenInEditor, R},
    {MainMenu::File, MainMenuItem, CmdOpenInSpreadsheet, R},
    {MainMenu::File, MainMenuSeparator, 0, 0},
    {MainMenu::File, MainMenuItem, CmdImportPupils, R},
    {MainMenu::File, MainMenuSubStart, CmdImportTeachers, R},
    {MainMenu::File, MainMenuItem, CmdImportTeacherPersonalData, R},
    {MainMenu::File, MainMenuItem, CmdImportTeacherStaffData, R},
    {MainMenu::File, MainMenuItem, CmdImportTeacherEmail, R},
    {MainMenu::File, MainMenuSubEnd, 0, 0},
    {MainMenu::File, MainMenuItem, CmdImportPayments, R},
    {MainMenu::File, MainMenuItem, CmdImportEmployers, R},
    {MainMenu::File, MainMenuSeparator, 0, 0},
    {MainMenu::File, MainMenuItem, CmdChangeDatabase, R},
    {MainMenu::File, MainMenuSeparator, 0, 0},
    {MainMenu::File, MainMenuItem, CmdQuit, 0},
    {MainMenu::Edit, MainMenuItem, CmdCopy, R},
    {MainMenu::Edit, MainMenuItem, CmdCopyAll, R},
    {MainMenu::Edit, MainMenuSeparator, 0, 0},
    {MainMenu::Edit, MainMenuItem, CmdSelectAll, R},
    {MainMenu::Pupil, MainMenuItem, CmdPupilOperations, R},
    {MainMenu::Pupil, MainMenuItem, CmdPupilNew, R},
    {MainMenu::Pupil, MainMenuItem, CmdPupilWebImport, W},
    {MainMenu::Pupil, MainMenuItem, CmdPupilWebImportOld, W},
    {MainMenu::Pupil, MainMenuItem, CmdPupilWebEnrolments, W},
    {MainMenu::Pupil, MainMenuItem, CmdPupilWebContacts, W},
    {MainMenu::Pupil, MainMenuItem, CmdLeavingStudents, W},
    {MainMenu::Pupil, MainMenuItem, CmdLeavingStudentsCheck, W},
    {MainMenu::Pupil, MainMenuItem, CmdStudentCountReport, W},
    {MainMenu::Pupil, MainMenuItem, CmdPupilSearchByEmail, R},
    {MainMenu::Pupil, MainMenuSeparator, 0, 0},
    {MainMenu::Pupil, MainMenuItem, CmdWardOperations, R},
    {MainMenu::Pupil, MainMenuItem, CmdWardNew, R},
    {MainMenu::Pupil, MainMenuSeparator, 0, 0},
    {MainMenu::Pupil, MainMenuItem, CmdGuardianOperations, R},
    {MainMenu::Pupil, MainMenuItem, CmdGuardianNew, R},
    {MainMenu::Pupil, MainMenuSeparator, 0, 0},
    {MainMenu::Pupil, MainMenuItem, CmdResidentOperations, R},
    {MainMenu::Pupil, MainMenuItem, CmdResidentNew, R},
    {MainMenu::Pupil, MainMenuItem, CmdResidentFromPupil, R},
    {MainMenu::Teacher, MainMenuItem, CmdTeacherOperations, R},
    {MainMenu::Teacher, MainMenuItem, CmdTeacherNew, R},
    {MainMenu::Teacher, MainMenuItem, CmdTeacherList, R},
    {MainMenu::Operator, MainMenuItem, CmdOperatorOperations, R},
    {MainMenu::Operator, MainMenuItem, CmdOwnOperator, R},
    {MainMenu::Operator, MainMenuItem, CmdOperatorNew, R},
    {MainMenu::Operator, MainMenuSeparator, 0, 0},
    {MainMenu::Operator, MainMenuItem, CmdRelogin, R},
    {MainMenu::Operator, MainMenuItem, CmdControlLogin, R},
    {MainMenu::Employer, MainMenuItem, CmdEmployerOperations, R},
    {MainMenu::Employer, MainMenuItem, CmdEmployerNew, R},
    {MainMenu::Group, MainMenuItem, CmdGroupOperations, R},
    {MainMenu::Group, MainMenuItem, CmdGroupTree, R},
    {MainMenu::Group, MainMenuItem, CmdActiveMainBranches, R},
    {MainMenu::Group, MainMenuItem, CmdGroupDataSummary, R},
    {MainMenu::Group, MainMenuSeparator, 0, 0},
    {MainMenu::Group, MainMenuItem, CmdAccommodationOperations, R},
    {MainMenu::Group, MainMenuItem, CmdAccommodationStructure, R},
    {MainMenu::Finance, MainMenuItem, CmdCashOperations, R},
    {MainMenu::Finance, MainMenuItem, CmdCashDeskList, R},
    {MainMenu::Finance, MainMenuItem, CmdChartOfAccounts, R},
    {MainMenu::Finance, MainMenuItem, CmdBookingSchemes, R},
    {MainMenu::Finance, MainMenuItem, CmdCostDocuments, R},
    {MainMenu::Finance, MainMenuItem, CmdCostDocumentsReport, R},
    {MainMenu::Finance, MainMenuItem, CmdContractors, R},
    {MainMenu::Report, MainMenuItem, CmdReportOperations, R},
    {MainMenu::Reminders, MainMenuItem, CmdReminderOperations, R},
    {MainMenu::Reminders, MainMenuItem, CmdQuickMessage, R},
    {MainMenu::Settings, MainMenuItem, CmdSchoolData, R},
    {MainMenu::Settings, MainMenuItem, CmdUnits, R},
    {MainMenu::Settings, MainMenuItem, CmdAccommodationPlaces, R},
    {MainMenu::Settings, MainMenuItem, CmdAccommodationBodies, R},
    {MainMenu::Settings, MainMenuItem, CmdMarketingInfo, R},
    {MainMenu::Settings, MainMenuItem, CmdMailAccounts, R},
    {MainMenu::Settings, MainMenuItem, CmdParameterLists, R},
    {MainMenu::Settings, MainMenuItem, CmdSubjectList, R},
    {MainMenu::Settings, MainMenuItem, CmdInactiveSubjectList, R},
    {MainMenu::Settings, MainMenuItem, CmdVocationalSubjectLists, R},
    {MainMenu::Settings, MainMenuItem, CmdRecruitments, R},
    {MainMenu::Settings, MainMenuItem, CmdWordForms, R},
    {MainMenu::Settings, MainMenuItem, CmdOptions, R},
    {MainMenu::Settings, MainMenuItem, CmdTeachingPlans, R},
    {MainMenu::Settings, MainMenuItem, CmdVocationalTeachingPlans, R},
    {MainMenu::Settings, MainMenuItem, CmdEmployers, R},
    {MainMenu::Settings, MainMenuItem, CmdMaturaSubjects, R},
    {MainMenu::Settings, MainMenuItem, CmdCityProfessions, R},
    {MainMenu::Settings, MainMenuSubStart, CmdSms, MainMenuRightAlways},
    {MainMenu::Settings, MainMenuItem, CmdSmsInterfaces, R},
    {MainMenu::Settings, MainMenuItem, CmdSmsSettings, R},
    {MainMenu::Settings, MainMenuSubEnd, 0, 0},
    {MainMenu::Settings, MainMenuSeparator, 0, 0},
    {MainMenu::Settings, MainMenuCheck, CmdStatementsByOperationDate, R},
    {MainMenu::Administration, MainMenuItem, CmdDayClosing, R},
    {MainMenu::Administration, MainMenuItem, CmdDocumentReversal, R},
    {MainMenu::Administration, MainMenuItem, CmdSchoolYearChange, R},
    {MainMenu::Administration, MainMenuSubStart, CmdCutData, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataImport, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataFolders, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataMail, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataFieldSettings, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataFieldDisplay, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataFieldDictionary, R},
    {MainMenu::Administration, MainMenuItem, CmdCutDataReports, R},
    {MainMenu::Administration, MainMenuSubEnd, 0, 0},
    {MainMenu::Administration, MainMenuSeparator, 0, 0},
    {MainMenu::Administration, MainMenuItem, CmdAdministrationOperations, R},
    {MainMenu::Help, MainMenuItem, CmdAbout, 0},
};

// With rights checking off, everything passes and hasRight is not called. With it on, an empty
// hasRight refuses.
bool MainMenuBarAllowed(const MainMenuRules& rules, long right)
{
    return !rules.rightsControl || (rules.hasRight && rules.hasRight(right));
}

// The engine test can only refuse, so a W entry still goes on to its right. MainMenuRightAlways
// ignores rightsControl: CmdSms is left out without its right even when rights are not checked.
// Unlike MainToolLayout, this gives MainCommandNoRight no special treatment, so such a command
// needs condition 0, or right 0 would be asked for.
bool EntryBuilt(const MainMenuRules& rules, const MainMenuEntry& entry)
{
    if ((entry.condition & MainMenuSecondEngine) && !rules.secondEngine)
        return false;
    const MainCommand* row = FindMainCommand(entry.id);
    // An id without a row serves as its own right number, the same result as MainCommandOwnRight.
    const long right = row ? MainCommandRight(*row) : entry.id;
    if (entry.condition & MainMenuRightAlways)
        return rules.hasRight && rules.hasRight(right);
    if (entry.condition & MainMenuRights)
        return MainMenuBarAllowed(rules, right);
    return true;
}

// Strips every "&" from a copy, so "Pr&acodawca" becomes "Pracodawca".
wxString MainMenuBarPlain(const wxString& caption)
{
    wxString text(caption);
    text.Replace("&", "");
    return text;
}

// The caption of the command's row as the table holds it (the last-menu
// label is logged untranslated).
wxString RawCaption(long id)
{
    const MainCommand* row = FindMainCommand(id);
    return row ? wxString(row->caption) : wxString();
}

// The caption of the command's row as shown, with its accelerator after a tab.
wxString MainMenuBarCaption(long id)
{
    const MainCommand* row = FindMainCommand(id);
    if (!row)
        return wxString();
    wxString caption = wxGetTranslation(row->caption);
    // wxWidgets reads the text after a tab as the accelerator. It is added after translation, so
    // the translated text is the caption alone.
    if (row->accelerator)
        caption << "\t" << row->accelerator;
    return caption;
}

// Empty without a row or help text; the test keeps a null pointer away from wxGetTranslation.
wxString Help(long id)
{
    const MainCommand* row = FindMainCommand(id);
    return row && row->help ? wxGetTranslation(row->help) : wxString();
}
} // namespace SZK_LOCAL
} // namespace

const MainMenuTitle* MainMenuTitles(size_t& count)
{
    count = std::size(SZK_LOCAL::MainMenuBarTitles);
    return SZK_LOCAL::MainMenuBarTitles;
}

const MainMenuEntry* MainMenuEntries(size_t& count)
{
    count = std::size(SZK_LOCAL::MainMenuBarEntries);
    return SZK_LOCAL::MainMenuBarEntries;
}

// Replaces the whole bar, so menu and item pointers taken earlier become invalid. menuBar must not
// be null.
void BuildMainMenuBar(wxMenuBar* menuBar, const MainMenuRules& rules)
{
    // Remove hands the menu over to the caller, so it must be deleted here.
    while (menuBar->GetMenuCount() > 0)
        delete menuBar->Remove(menuBar->GetMenuCount() - 1);

    for (const MainMenuTitle& title : SZK_LOCAL::MainMenuBarTitles)
    {
        if (title.right != 0 && !SZK_LOCAL::MainMenuBarAllowed(rules, title.right))
            continue;
        auto* menu = new wxMenu;
        // Where items go: the menu itself, or the submenu that is open.
        wxMenu* target = menu;
        size_t counter = 0; // items of the target at its last separator
        bool skipSubmenu = false;
        wxMenu* submenu = nullptr;
        const MainMenuEntry* subEntry = nullptr;
        for (const MainMenuEntry& entry : SZK_LOCAL::MainMenuBarEntries)
        {
            if (entry.menu != title.menu)
                continue;
            // Passes over the rows of a refused submenu. The end row must get through, as it
            // clears the flag.
            if (skipSubmenu && entry.row != MainMenuSubEnd)
                continue;
            switch (entry.row)
            {
            case MainMenuSubStart:
                if (!SZK_LOCAL::EntryBuilt(rules, entry))
                {
                    skipSubmenu = true;
                    break;
                }
                submenu = new wxMenu;
                subEntry = &entry;
                target = submenu;
                break;
            case MainMenuSubEnd:
                // Attaches the finished submenu, which menu then owns; after a refused start row
                // there is none. The entry gets an id chosen by wxWidgets, so FindItem cannot find
                // it by its command id, such as CmdSms.
                if (submenu)
                    menu->AppendSubMenu(submenu, SZK_LOCAL::MainMenuBarCaption(subEntry->id), wxString());
                submenu = nullptr;
                skipSubmenu = false;
                target = menu;
                break;
            case MainMenuSeparator:
                // GetMenuItemCount includes separators, so a second one needs a new item first.
                // With rights checked and none held, all four separators of the File menu are
                // dropped and CmdQuit stands alone.
                if (menu->GetMenuItemCount() > counter)
                {
                    menu->AppendSeparator();
                    counter = menu->GetMenuItemCount();
                }
                break;
            case MainMenuItem:
            case MainMenuCheck:
                if (SZK_LOCAL::EntryBuilt(rules, entry))
                    target->Append(static_cast<int>(entry.id), SZK_LOCAL::MainMenuBarCaption(entry.id),
                                   SZK_LOCAL::Help(entry.id),
                                   entry.row == MainMenuCheck ? wxITEM_CHECK : wxITEM_NORMAL);
                break;
            }
        }
        // A menu without a right of its own that has no item for the
        // operator is left out.
        if (title.right == 0 && menu->GetMenuItemCount() == 0)
        {
            // The bar does not own this menu yet. File and Help keep CmdQuit and CmdAbout, so this
            // concerns Employer when neither of its items passes.
            delete menu;
            continue;
        }
        menuBar->Append(menu, wxGetTranslation(title.title));
    }
    // The item is missing when its right or that of the Settings menu is refused. Check works only
    // on a check item, so its entry must stay a MainMenuCheck row.
    if (wxMenuItem* item = menuBar->FindItem(CmdStatementsByOperationDate))
        item->Check(rules.statementsMode == 2);
    // Must follow the loop, which has just given the item its table caption again.
    ShowDatabaseSwitchCaption(menuBar);
}

// Accepts a null bar and a missing item. SetItemLabel replaces the whole label, so the normal text
// comes from MainMenuBarCaption, which restores any accelerator too.
void ShowDatabaseSwitchCaption(wxMenuBar* menuBar)
{
    if (wxMenuItem* item = menuBar ? menuBar->FindItem(CmdChangeDatabase) : nullptr)
        item->SetItemLabel(AdditionalDatabaseDescription.empty()
                               ? SZK_LOCAL::MainMenuBarCaption(CmdChangeDatabase)
                               : _(L"Powrót do bazy głównej"));
}

// Returns a reference, so an unmatched value gets the first row, File.
const MainMenuTitle& FindMainMenuTitle(MainMenu menu)
{
    for (const MainMenuTitle& title : SZK_LOCAL::MainMenuBarTitles)
        if (title.menu == menu)
            return title;
    return SZK_LOCAL::MainMenuBarTitles[0];
}

// Searches by title because positions shift with rights: Pupil has index 2 on a full bar but 1
// when Edit is left out. The title is translated as in the build, so a language change needs a
// rebuild before this finds the menu again.
wxMenu* FindMainMenu(wxMenuBar* menuBar, MainMenu menu)
{
    const int index = menuBar->FindMenu(wxGetTranslation(FindMainMenuTitle(menu).title));
    return index == wxNOT_FOUND ? nullptr : menuBar->GetMenu(static_cast<size_t>(index));
}

// The three plain values are a snapshot, while hasRight asks the session at each call. Fetch new
// rules for each build.
MainMenuRules SessionMenuRules()
{
    MainMenuRules rules;
    rules.rightsControl = ReadBoolField(SystemOptions, "BezpKontrolaPraw");
    rules.secondEngine = IsSecondEngineLoaded();
    rules.statementsMode = LocalSettings.statementsMode;
    rules.hasRight = [](long right) { return SessionHoldsRight(right); };
    return rules;
}

// The path is made of untranslated texts, so it does not vary with the language:
// CmdImportTeacherEmail gives "Menu górne- Plik/Import nauczycieli/Służbowy adres e-mail". The
// result is also empty for a command with a row but no label or menu item, such as CmdHelp, and
// for CmdSms, which only opens a submenu.
wxString MainMenuLabel(long id)
{
    if (const MainCommand* row = FindMainCommand(id))
        if (row->label)
            return row->label;
    const MainMenuTitle* menu = nullptr;
    wxString path;
    const MainMenuEntry* sub = nullptr;
    // One pass over all menus, with sub as the open submenu; a missing end row would put its
    // caption into the paths of later items.
    for (const MainMenuEntry& entry : SZK_LOCAL::MainMenuBarEntries)
    {
        if (entry.row == MainMenuSubStart)
            sub = &entry;
        else if (entry.row == MainMenuSubEnd)
            sub = nullptr;
        else if ((entry.row == MainMenuItem || entry.row == MainMenuCheck) && entry.id == id)
        {
            menu = &FindMainMenuTitle(entry.menu);
            path = SZK_LOCAL::MainMenuBarPlain(SZK_LOCAL::RawCaption(entry.id));
            if (sub)
                path = SZK_LOCAL::MainMenuBarPlain(SZK_LOCAL::RawCaption(sub->id)) + "/" + path;
            break;
        }
    }
    if (!menu)
        return wxString();
    return wxString(L"Menu górne- ") + SZK_LOCAL::MainMenuBarPlain(menu->title) + "/" + path;
}
} // namespace szk
