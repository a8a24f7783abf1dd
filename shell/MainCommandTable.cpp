#include "shell/MainCommandTable.h"
#include "shell/TMain.h"

namespace szk
{
namespace
{
const MainCommand MainCommandRows[] = {
    // File
    {.id = CmdNewWindow,
     .caption = L"Nowe okno",
     .help = L"Nowe okno",
     .icon = "wxART_NEW",
     .handler = &TMain::OnNewWindow,
     .right = CmdNewWindow},
    {.id = CmdCloneWindow,
     .caption = L"Klonuj okno",
     .help = L"Klonuj okno",
     .icon = "wxART_COPY",
     .handler = &TMain::OnCloneWindow,
     .right = CmdCloneWindow},
    {.id = CmdCloseWindow,
     .caption = L"Zamknij okno",
     .handler = &TMain::OnCloseWindow,
     .right = CmdCloseWindow},
    {.id = CmdPrint,
     .caption = L"Drukuj",
     .help = L"Drukuj zawartość głównego okna",
     .icon = "wxART_PRINT",
     .handler = &TMain::OnPrint,
     .right = CmdPrint},
    {.id = CmdSave,
     .caption = L"Zapisz",
     .help = L"Zapisz zawartość głównego okna do pliku",
     .icon = "wxART_FILE_SAVE",
     .handler = &TMain::OnSave,
     .right = CmdSave},
    {.id = CmdOpenInEditor,
     .caption = L"Otwórz w edytorze",
     .help = L"Otwórz zawartość głównego okna w edytorze tekstu",
     .icon = "wxART_NORMAL_FILE",
     .handler = &TMain::OnOpenInEditor,
     .right = CmdOpenInEditor},
    {.id = CmdOpenInSpreadsheet,
     .caption = L"Otwórz w arkuszu kalk.",
     .toolLabel = L"Otwórz w arkuszu",
     .help = L"Otwórz zawartość głównego okna w arkuszu kalkulacyjnym",
     .icon = "wxART_REPORT_VIEW",
     .handler = &TMain::OnOpenInSpreadsheet,
     .right = CmdOpenInSpreadsheet},
    {.id = CmdImportPupils,
     .caption = L"Import uczniów",
     .label = L"Menu górne- Plik/Import osób",
     .right = CmdImportPupils},
    {.id = CmdImportTeachers, .caption = L"Import nauczycieli", .right = CmdImportTeachers},
    {.id = CmdImportTeacherPersonalData, .caption = L"Dane osobowe", .right = CmdImportTeacherPersonalData},
    {.id = CmdImportTeacherStaffData, .caption = L"Dane kadrowe", .right = CmdImportTeacherStaffData},
    {.id = CmdImportTeacherEmail, .caption = L"Służbowy adres e-mail", .right = CmdImportTeacherEmail},
    {.id = CmdImportPayments, .caption = L"Import płatności", .right = CmdImportPayments},
    {.id = CmdImportEmployers,
     .caption = L"Import pracodawców",
     .label = L"Menu górne- Plik/Import pracodawców",
     .right = CmdImportEmployers},
    {.id = CmdChangeDatabase, .caption = L"Zmiana bazy danych", .right = CmdChangeDatabase},
    {.id = CmdQuit, .caption = L"Zamknij", .handler = &TMain::OnQuit},
    // Edit
    {.id = CmdCopy, .caption = L"Kopiuj", .handler = &TMain::OnCopy, .right = CmdCopy},
    {.id = CmdCopyAll, .caption = L"Kopiuj wszystko", .handler = &TMain::OnCopyAll, .right = CmdCopyAll},
    {.id = CmdSelectAll,
     .caption = L"Zaznacz wszystko",
     .handler = &TMain::OnSelectAll,
     .right = CmdSelectAll},
    {.id = CmdSelectWord,
     .caption = L"Zaznacz wyraz",
     .handler = &TMain::OnSelectWord,
     .label = L"Menu górne- Edycja/Zaznacz wyraz",
     .right = CmdSelectWord},
    {.id = CmdSelectLine,
     .caption = L"Zaznacz wiersz",
     .handler = &TMain::OnSelectLine,
     .label = L"Menu górne- Edycja/Zaznacz wiersz",
     .right = CmdSelectLine},
    // Pupil
    {.id = CmdPupilOperations,
     .caption = L"Operacje",
     .toolLabel = L"Uczeń",
     .help = L"Operacje dotyczące uczniów",
     .icon = "wxART_HARDDISK",
     .handler = &TMain::OnPersonSearch,
     .label = L"Menu górne- Student/Operacje",
     .right = CmdPupilOperations},
    {.id = CmdPupilNew, .caption = L"Nowy", .label = L"Menu górne- Student/Nowy", .right = CmdPupilNew},
    {.id = CmdPupilWebImport, .caption = L"Import ze strony WWW", .right = CmdPupilWebImport},
    {.id = CmdPupilWebImportOld,
     .caption = L"Import ze strony WWW - stara wersja",
     .right = CmdPupilWebImportOld},
    {.id = CmdPupilWebEnrolments,
     .caption = L"Obsługa zapisów ze strony WWW",
     .right = CmdPupilWebEnrolments},
    {.id = CmdPupilWebContacts, .caption = L"Obsługa kontaktów ze strony WWW", .right = CmdPupilWebContacts},
    {.id = CmdLeavingStudents, .caption = L"Obsługa odchodzących słuchaczy", .right = CmdLeavingStudents},
    {.id = CmdLeavingStudentsCheck,
     .caption = L"Obsługa odchodzących słuchaczy-kontrola danych",
     .right = CmdLeavingStudentsCheck},
    {.id = CmdStudentCountReport, .caption = L"Meldunek ilości słuchaczy", .right = CmdStudentCountReport},
    {.id = CmdPupilSearchByEmail, .caption = L"Wyszukiwanie według e-mail", .right = CmdPupilSearchByEmail},
    // Teacher
    {.id = CmdTeacherOperations,
     .caption = L"Operacje",
     .toolLabel = L"Nauczyciel",
     .help = L"Operacje dotyczące nauczycieli",
     .icon = "wxART_FOLDER",
     .handler = &TMain::OnPersonSearch,
     .right = CmdTeacherOperations},
    {.id = CmdTeacherNew,
     .caption = L"Nowy",
     .label = L"Menu górne- Nauczyciel/Nowy",
     .right = CmdTeacherNew},
    {.id = CmdTeacherList,
     .caption = L"Lista",
     .label = L"Menu górne- Nauczyciel/Lista",
     .right = CmdTeacherList},
    // Operator
    {.id = CmdOperatorOperations,
     .caption = L"Operacje",
     .toolLabel = L"Operator",
     .help = L"Operacje dotyczące operatorów",
     .icon = "wxART_FIND",
     .handler = &TMain::OnPersonSearch,
     .right = CmdOperatorOperations},
    {.id = CmdOwnOperator,
     .caption = L"Operacje własne",
     .handler = &TMain::OnOwnOperator,
     .right = CmdOwnOperator},
    {.id = CmdOperatorNew, .caption = L"Nowy", .right = CmdOperatorNew},
    {.id = CmdRelogin, .caption = L"Logowanie", .handler = &TMain::OnRelogin, .right = CmdRelogin},
    {.id = CmdControlLogin,
     .caption = L"Logowanie kontrolne",
     .handler = &TMain::OnControlLogin,
     .right = CmdControlLogin},
    // Group
    {.id = CmdGroupOperations,
     .caption = L"Operacje",
     .toolLabel = L"Grupa",
     .help = L"Operacje dotyczące grup",
     .icon = "wxART_LIST_VIEW",
     .handler = &TMain::OnElementChoice,
     .right = CmdGroupOperations},
    {.id = CmdGroupTree, .caption = L"Lista &kierunków/grup", .right = CmdGroupTree},
    {.id = CmdActiveMainBranches,
     .caption = L"Lista &aktywnych gałęzi głównych",
     .right = CmdActiveMainBranches},
    {.id = CmdGroupDataSummary,
     .caption = L"Zestawienie danych grup",
     .handler = &TMain::OnGroupDataStatement,
     .right = CmdGroupDataSummary},
    // Finance
    {.id = CmdCashOperations,
     .caption = L"Operacje kasowe",
     .toolLabel = L"KASA",
     .help = L"Operacje finansowe",
     .icon = "wxART_CDROM",
     .right = CmdCashOperations},
    {.id = CmdCashDeskList, .caption = L"Lista kas", .right = CmdCashDeskList},
    {.id = CmdChartOfAccounts, .caption = L"Plan kont", .right = CmdChartOfAccounts},
    {.id = CmdBookingSchemes, .caption = L"Schematy księgowe", .right = CmdBookingSchemes},
    {.id = CmdCostDocuments, .caption = L"Dokumenty kosztowe", .right = CmdCostDocuments},
    {.id = CmdCostDocumentsReport, .caption = L"Dokumenty kosztowe-raport", .right = CmdCostDocumentsReport},
    {.id = CmdContractors,
     .caption = L"Kontrahenci",
     .label = L"Menu górne- Finanse/Kontrahenci",
     .right = CmdContractors},
    // Report, reminders
    {.id = CmdReportOperations,
     .caption = L"Operacje",
     .toolLabel = L"Raport",
     .help = L"Wykonywanie raportów",
     .icon = "wxART_FILE_OPEN",
     .handler = &TMain::OnArea,
     .right = CmdReportOperations},
    {.id = CmdReminderOperations,
     .caption = L"Operacje",
     .toolLabel = L"Przypomnienia",
     .help = L"Przypomnienia",
     .icon = "wxART_TIP",
     .handler = &TMain::OnArea,
     .right = CmdReminderOperations},
    {.id = CmdQuickMessage, .caption = L"Szybka wiadomość", .right = CmdQuickMessage},
    // Settings
    {.id = CmdSchoolData, .caption = L"Dane szkoły", .right = CmdSchoolData},
    {.id = CmdUnits, .caption = L"Jednostki", .right = CmdUnits},
    {.id = CmdAccommodationPlaces, .caption = L"Miejsca zakwaterowania", .right = CmdAccommodationPlaces},
    {.id = CmdAccommodationBodies,
     .caption = L"Organy prowadzące miejsca zakwaterowania",
     .right = CmdAccommodationBodies},
    {.id = CmdMarketingInfo, .caption = L"Informacje marketingowe", .right = CmdMarketingInfo},
    {.id = CmdMailAccounts, .caption = L"Konta mail", .right = CmdMailAccounts},
    {.id = CmdParameterLists, .caption = L"Listy parametrów", .right = CmdParameterLists},
    {.id = CmdSubjectList, .caption = L"Lista przedmiotów", .right = CmdSubjectList},
    {.id = CmdInactiveSubjectList,
     .caption = L"Lista przedmiotów nieaktywnych",
     .right = CmdInactiveSubjectList},
    {.id = CmdVocationalSubjectLists,
     .caption = L"Listy przedmiotów-szkoły branżowe",
     .right = CmdVocationalSubjectLists},
    {.id = CmdRecruitments, .caption = L"Nabory", .right = CmdRecruitments},
    {.id = CmdWordForms, .caption = L"Odmiana wyrazów", .right = CmdWordForms},
    {.id = CmdOptions, .caption = L"Opcje", .right = CmdOptions},
    {.id = CmdTeachingPlans, .caption = L"Plany nauczania", .right = CmdTeachingPlans},
    {.id = CmdVocationalTeachingPlans,
     .caption = L"Plany nauczania-szkoły branżowe",
     .right = CmdVocationalTeachingPlans},
    {.id = CmdEmployers, .caption = L"Pracodawcy", .right = CmdEmployers},
    {.id = CmdMaturaSubjects, .caption = L"Przedmioty do wyboru na maturze", .right = CmdMaturaSubjects},
    {.id = CmdCityProfessions, .caption = L"Zawody dla miasta", .right = CmdCityProfessions},
    {.id = CmdSms, .caption = L"SMS", .right = CmdSms},
    {.id = CmdSmsInterfaces, .caption = L"Dane interfejsów", .right = CmdSmsInterfaces},
    {.id = CmdSmsSettings, .caption = L"Ustawienia aplikacji", .right = CmdSmsSettings},
    {.id = CmdStatementsByOperationDate,
     .caption = L"Zestawienia wg daty operacji",
     .handler = &TMain::OnStatementsMode,
     .right = CmdStatementsByOperationDate},
    // Administration, help
    {.id = CmdDayClosing,
     .caption = L"Zamknięcie dnia",
     .handler = &TMain::OnDayClosing,
     .right = CmdDayClosing},
    {.id = CmdDocumentReversal, .caption = L"Stornowanie dokumentu", .right = CmdDocumentReversal},
    {.id = CmdSchoolYearChange, .caption = L"Zmiana roku szkolnego", .right = CmdSchoolYearChange},
    {.id = CmdAdministrationOperations,
     .caption = L"Operacje",
     .toolLabel = L"Administracja",
     .help = L"Operacje administracyjne",
     .icon = "wxART_EXECUTABLE_FILE",
     .handler = &TMain::OnArea,
     .right = CmdAdministrationOperations},
    {.id = CmdAbout,
     .caption = L"O programie...",
     .handler = &TMain::OnAbout,
     .label = L"Menu górne- Pomoc/O programie"},
    // Toolbar only
    {.id = CmdBack,
     .caption = L"Powrót",
     .help = L"Powrót do poprzedniej strony",
     .icon = "wxART_GO_BACK",
     .handler = &TMain::OnBack,
     .label = L"Menu górne- Powrót do poprzedniej strony"},
    {.id = CmdHelp, .caption = L"Pomoc", .help = L"Pomoc", .icon = "wxART_HELP"},
    // Under the pupil menu, before the guardians
    {.id = CmdWardOperations,
     .caption = L"Wychowankowie",
     .handler = &TMain::OnPersonSearch,
     .label = L"Menu górne- Wychowanek/Operacje",
     .right = CmdWardOperations},
    {.id = CmdWardNew,
     .caption = L"Nowy wychowanek",
     .label = L"Menu górne- Wychowanek/Nowy",
     .right = CmdWardNew},
    // Under the pupil menu, after a separator
    {.id = CmdGuardianOperations,
     .caption = L"Opiekunowie",
     .handler = &TMain::OnPersonSearch,
     .label = L"Menu górne- Opiekun/Operacje",
     .right = CmdGuardianOperations},
    {.id = CmdGuardianNew,
     .caption = L"Nowy opiekun",
     .label = L"Menu górne- Opiekun/Nowy",
     .right = CmdGuardianNew},
    // Under the pupil menu, after the guardians
    {.id = CmdResidentOperations,
     .caption = L"Mieszkańcy",
     .handler = &TMain::OnPersonSearch,
     .label = L"Menu górne- Mieszkaniec/Operacje",
     .right = CmdResidentOperations},
    {.id = CmdResidentNew,
     .caption = L"Nowy mieszkaniec",
     .label = L"Menu górne- Mieszkaniec/Nowy",
     .right = CmdResidentNew},
    {.id = CmdResidentFromPupil,
     .caption = L"Nowy mieszkaniec spośród uczniów",
     .label = L"Menu górne- Mieszkaniec/Nowy",
     .right = CmdResidentFromPupil},
    // Not on the menu bar yet
    {.id = CmdEmployerOperations,
     .caption = L"Operacje",
     .handler = &TMain::OnPersonSearch,
     .label = L"Menu górne- Pracodawca/Operacje",
     .right = CmdEmployerOperations},
    {.id = CmdKindergartenGroupOperations,
     .caption = L"Operacje",
     .handler = &TMain::OnElementChoice,
     .label = L"Menu górne- Grupa przedzkolna/Operacje",
     .right = CmdKindergartenGroupOperations},
    // Under the group menu, after a separator
    {.id = CmdAccommodationOperations,
     .caption = L"Zakwaterowanie",
     .handler = &TMain::OnElementChoice,
     .label = L"Menu górne- Zakwaterowanie/Operacje",
     .right = CmdAccommodationOperations},
    {.id = CmdAccommodationStructure,
     .caption = L"Struktura zakwaterowania",
     .label = L"Menu górne- Zakwaterowanie/Struktura",
     .right = CmdAccommodationStructure},
};

const std::vector<long> MainToolBarSlots = {
    CmdBack,
    CmdNewWindow,
    CmdCloneWindow,
    MainToolSeparator,
    CmdSave,
    CmdPrint,
    CmdOpenInEditor,
    CmdOpenInSpreadsheet,
    MainToolSeparator,
    CmdPupilOperations,
    CmdTeacherOperations,
    CmdOperatorOperations,
    CmdGroupOperations,
    MainToolSeparator,
    CmdReportOperations,
    MainToolSeparator,
    CmdCashOperations,
    MainToolSeparator,
    CmdReminderOperations,
    CmdAdministrationOperations,
    CmdHelp,
};
} // namespace

const MainCommand* MainCommands(size_t& count)
{
    count = std::size(MainCommandRows);
    return MainCommandRows;
}

const MainCommand* FindMainCommand(long id)
{
    for (const MainCommand& row : MainCommandRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

const std::vector<long>& MainToolBarLayout()
{
    return MainToolBarSlots;
}

std::vector<long> MainToolLayout(bool rightsControl, const std::function<bool(long)>& hasRight)
{
    std::vector<long> layout;
    size_t counter = 0;
    size_t tools = 0;
    for (long id : MainToolBarSlots)
    {
        if (id == MainToolSeparator)
        {
            if (tools > counter)
            {
                layout.push_back(MainToolSeparator);
                counter = ++tools;
            }
            continue;
        }
        const MainCommand* row = FindMainCommand(id);
        if (!row)
            continue;
        if (row->right != 0 && rightsControl && !(hasRight && hasRight(row->right)))
            continue;
        layout.push_back(id);
        ++tools;
    }
    return layout;
}
} // namespace szk
