#include "shell/MainMenuBar.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "shell/MainCommandTable.h"
#include <vector>
#include <wx/menu.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const MainMenuTitle MainMenuBarTitles[] = {
    {L"&Plik", 0},           {L"&Edycja", 42},     {L"&Uczeń", 43},         {L"&Nauczyciel", 44},
    {L"&Operator", 45},      {L"&Grupa", 52},      {L"&Finanse", 46},       {L"&Raport", 47},
    {L"&Przypomnienia", 48}, {L"&Ustawienia", 49}, {L"&Administracja", 50}, {L"Po&moc", 0},
};

constexpr unsigned R = MainMenuRights;
constexpr unsigned W = MainMenuRights | MainMenuSecondEngine;

const MainMenuEntry MainMenuBarEntries[] = {
    {0, MainMenuItem, CmdNewWindow, R},
    {0, MainMenuItem, CmdCloneWindow, R},
    {0, MainMenuItem, CmdCloseWindow, R},
    {0, MainMenuSeparator, 0, 0},
    {0, MainMenuItem, CmdPrint, R},
    {0, MainMenuItem, CmdSave, R},
    {0, MainMenuItem, CmdOpenInEditor, R},
    {0, MainMenuItem, CmdOpenInSpreadsheet, R},
    {0, MainMenuSeparator, 0, 0},
    {0, MainMenuItem, CmdImportPupils, R},
    {0, MainMenuSubStart, CmdImportTeachers, R},
    {0, MainMenuItem, CmdImportTeacherPersonalData, R},
    {0, MainMenuItem, CmdImportTeacherStaffData, R},
    {0, MainMenuItem, CmdImportTeacherEmail, R},
    {0, MainMenuSubEnd, 0, 0},
    {0, MainMenuItem, CmdImportPayments, R},
    {0, MainMenuItem, CmdImportEmployers, R},
    {0, MainMenuSeparator, 0, 0},
    {0, MainMenuItem, CmdChangeDatabase, R},
    {0, MainMenuSeparator, 0, 0},
    {0, MainMenuItem, CmdQuit, 0},
    {1, MainMenuItem, CmdCopy, R},
    {1, MainMenuItem, CmdCopyAll, R},
    {1, MainMenuSeparator, 0, 0},
    {1, MainMenuItem, CmdSelectAll, R},
    {2, MainMenuItem, CmdPupilOperations, R},
    {2, MainMenuItem, CmdPupilNew, R},
    {2, MainMenuItem, CmdPupilWebImport, W},
    {2, MainMenuItem, CmdPupilWebImportOld, W},
    {2, MainMenuItem, CmdPupilWebEnrolments, W},
    {2, MainMenuItem, CmdPupilWebContacts, W},
    {2, MainMenuItem, CmdLeavingStudents, W},
    {2, MainMenuItem, CmdLeavingStudentsCheck, W},
    {2, MainMenuItem, CmdStudentCountReport, W},
    {2, MainMenuItem, CmdPupilSearchByEmail, R},
    {2, MainMenuSeparator, 0, 0},
    {2, MainMenuItem, CmdWardOperations, R},
    {2, MainMenuItem, CmdWardNew, R},
    {2, MainMenuSeparator, 0, 0},
    {2, MainMenuItem, CmdGuardianOperations, R},
    {2, MainMenuItem, CmdGuardianNew, R},
    {2, MainMenuSeparator, 0, 0},
    {2, MainMenuItem, CmdResidentOperations, R},
    {2, MainMenuItem, CmdResidentNew, R},
    {2, MainMenuItem, CmdResidentFromPupil, R},
    {3, MainMenuItem, CmdTeacherOperations, R},
    {3, MainMenuItem, CmdTeacherNew, R},
    {3, MainMenuItem, CmdTeacherList, R},
    {4, MainMenuItem, CmdOperatorOperations, R},
    {4, MainMenuItem, CmdOwnOperator, R},
    {4, MainMenuItem, CmdOperatorNew, R},
    {4, MainMenuSeparator, 0, 0},
    {4, MainMenuItem, CmdRelogin, R},
    {4, MainMenuItem, CmdControlLogin, R},
    {5, MainMenuItem, CmdGroupOperations, R},
    {5, MainMenuItem, CmdGroupTree, R},
    {5, MainMenuItem, CmdActiveMainBranches, R},
    {5, MainMenuItem, CmdGroupDataSummary, R},
    {5, MainMenuSeparator, 0, 0},
    {5, MainMenuItem, CmdAccommodationOperations, R},
    {5, MainMenuItem, CmdAccommodationStructure, R},
    {6, MainMenuItem, CmdCashOperations, R},
    {6, MainMenuItem, CmdCashDeskList, R},
    {6, MainMenuItem, CmdChartOfAccounts, R},
    {6, MainMenuItem, CmdBookingSchemes, R},
    {6, MainMenuItem, CmdCostDocuments, R},
    {6, MainMenuItem, CmdCostDocumentsReport, R},
    {6, MainMenuItem, CmdContractors, R},
    {7, MainMenuItem, CmdReportOperations, R},
    {8, MainMenuItem, CmdReminderOperations, R},
    {8, MainMenuItem, CmdQuickMessage, R},
    {9, MainMenuItem, CmdSchoolData, R},
    {9, MainMenuItem, CmdUnits, R},
    {9, MainMenuItem, CmdAccommodationPlaces, R},
    {9, MainMenuItem, CmdAccommodationBodies, R},
    {9, MainMenuItem, CmdMarketingInfo, R},
    {9, MainMenuItem, CmdMailAccounts, R},
    {9, MainMenuItem, CmdParameterLists, R},
    {9, MainMenuItem, CmdSubjectList, R},
    {9, MainMenuItem, CmdInactiveSubjectList, R},
    {9, MainMenuItem, CmdVocationalSubjectLists, R},
    {9, MainMenuItem, CmdRecruitments, R},
    {9, MainMenuItem, CmdWordForms, R},
    {9, MainMenuItem, CmdOptions, R},
    {9, MainMenuItem, CmdTeachingPlans, R},
    {9, MainMenuItem, CmdVocationalTeachingPlans, R},
    {9, MainMenuItem, CmdEmployers, R},
    {9, MainMenuItem, CmdMaturaSubjects, R},
    {9, MainMenuItem, CmdCityProfessions, R},
    {9, MainMenuSubStart, CmdSms, MainMenuRightAlways},
    {9, MainMenuItem, CmdSmsInterfaces, R},
    {9, MainMenuItem, CmdSmsSettings, R},
    {9, MainMenuSubEnd, 0, 0},
    {9, MainMenuSeparator, 0, 0},
    {9, MainMenuCheck, CmdStatementsByOperationDate, R},
    {10, MainMenuItem, CmdDayClosing, R},
    {10, MainMenuItem, CmdDocumentReversal, R},
    {10, MainMenuItem, CmdSchoolYearChange, R},
    {10, MainMenuSeparator, 0, 0},
    {10, MainMenuItem, CmdAdministrationOperations, R},
    {11, MainMenuItem, CmdAbout, 0},
};

bool MainMenuBarAllowed(const MainMenuRules& rules, long right)
{
    return !rules.rightsControl || (rules.hasRight && rules.hasRight(right));
}

bool EntryBuilt(const MainMenuRules& rules, const MainMenuEntry& entry)
{
    if ((entry.condition & MainMenuSecondEngine) && !rules.secondEngine)
        return false;
    const MainCommand* row = FindMainCommand(entry.id);
    const long right = row ? row->right : entry.id;
    if (entry.condition & MainMenuRightAlways)
        return rules.hasRight && rules.hasRight(right);
    if (entry.condition & MainMenuRights)
        return MainMenuBarAllowed(rules, right);
    return true;
}

wxString MainMenuBarPlain(const wxString& caption)
{
    wxString text(caption);
    text.Replace("&", "");
    return text;
}

// The caption of the command's row, with its accelerator after a tab.
wxString MainMenuBarCaption(long id)
{
    const MainCommand* row = FindMainCommand(id);
    if (!row)
        return wxString();
    wxString caption(row->caption);
    if (row->accelerator)
        caption << "\t" << row->accelerator;
    return caption;
}

wxString Help(long id)
{
    const MainCommand* row = FindMainCommand(id);
    return row && row->help ? wxString(row->help) : wxString();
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

void BuildMainMenuBar(wxMenuBar* menuBar, const MainMenuRules& rules)
{
    while (menuBar->GetMenuCount() > 0)
        delete menuBar->Remove(menuBar->GetMenuCount() - 1);

    for (size_t m = 0; m < std::size(SZK_LOCAL::MainMenuBarTitles); ++m)
    {
        const MainMenuTitle& title = SZK_LOCAL::MainMenuBarTitles[m];
        if (title.right != 0 && !SZK_LOCAL::MainMenuBarAllowed(rules, title.right))
            continue;
        auto* menu = new wxMenu;
        wxMenu* target = menu;
        size_t counter = 0; // items of the target at its last separator
        bool skipSubmenu = false;
        wxMenu* submenu = nullptr;
        const MainMenuEntry* subEntry = nullptr;
        for (const MainMenuEntry& entry : SZK_LOCAL::MainMenuBarEntries)
        {
            if (entry.menu != static_cast<int>(m))
                continue;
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
                if (submenu)
                    menu->AppendSubMenu(submenu, SZK_LOCAL::MainMenuBarCaption(subEntry->id), wxString());
                submenu = nullptr;
                skipSubmenu = false;
                target = menu;
                break;
            case MainMenuSeparator:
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
        menuBar->Append(menu, title.title);
    }
    if (wxMenuItem* item = menuBar->FindItem(CmdStatementsByOperationDate))
        item->Check(rules.statementsMode == 2);
}

MainMenuRules SessionMenuRules()
{
    MainMenuRules rules;
    rules.rightsControl = ReadBoolField(SystemOptions, "BezpKontrolaPraw");
    rules.secondEngine = IsSecondEngineLoaded();
    rules.statementsMode = LocalSettings.statementsMode;
    rules.hasRight = [](long right) { return SessionHoldsRight(right); };
    return rules;
}

wxString MainMenuLabel(long id)
{
    if (const MainCommand* row = FindMainCommand(id))
        if (row->label)
            return row->label;
    int menu = -1;
    wxString path;
    const MainMenuEntry* sub = nullptr;
    for (const MainMenuEntry& entry : SZK_LOCAL::MainMenuBarEntries)
    {
        if (entry.row == MainMenuSubStart)
            sub = &entry;
        else if (entry.row == MainMenuSubEnd)
            sub = nullptr;
        else if ((entry.row == MainMenuItem || entry.row == MainMenuCheck) && entry.id == id)
        {
            menu = entry.menu;
            path = SZK_LOCAL::MainMenuBarPlain(SZK_LOCAL::MainMenuBarCaption(entry.id).BeforeFirst('\t'));
            if (sub)
                path = SZK_LOCAL::MainMenuBarPlain(SZK_LOCAL::MainMenuBarCaption(sub->id)) + "/" + path;
            break;
        }
    }
    if (menu < 0)
        return wxString();
    return wxString(L"Menu górne- ") + SZK_LOCAL::MainMenuBarPlain(SZK_LOCAL::MainMenuBarTitles[menu].title) +
           "/" + path;
}
} // namespace szk
