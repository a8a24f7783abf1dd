/*
 * Holds the main window's commands and the toolbar order as constant data and answers lookups by
 * linear search. A command's texts, art id and right sit in one row, while toolbar slots name
 * commands by id, so MainToolLayout goes from slot to row to right before it keeps a tool. The
 * right check comes from the caller as a function, so no session state is held here. The data does
 * not change after start-up, and the pointers and references handed out stay valid for the whole
 * run.
 */
#include "shell/MainCommandTable.h"

namespace szk
{
namespace
{
// Fields must be given in the order MainCommand declares them; left-out ones take the struct's
// defaults. CmdCloseWindow, with only an id and a caption, therefore has no help or icon and needs
// the right equal to its own id. Ids must be unique, because FindMainCommand stops at the first
// match. A row's position does not set its place in a menu: that comes from the entry table in
// shell/MainMenuBar.cpp.
const MainCommand MainCommandRows[] = {
    // File
    {.id = CmdNewWindow, .caption = L"Nowe okno", .help = L"Nowe okno", .icon = "wxART_NEW"},
    {.id = CmdCloneWindow, .caption = L"Klonuj okno", .help = L"Klonuj okno", .icon = "wxART_COPY"},
    {.id = CmdCloseWindow, .caption = L"Zamknij okno"},
    {.id = CmdPrint, .caption = L"Drukuj", .help = L"Drukuj zawartość głównego okna", .icon = "wxART_PRINT"},
    {.id = CmdSave,
     .caption = L"Zapisz",
     .help = L"Zapisz zawartość głównego okna do pliku",
     .icon = "wxART_FILE_SAVE"},
    {.id = CmdOpenInEditor,
     .caption = L"Otwórz w edytorze",
     .help = L"Otwórz zawartość głównego okna w edytorze tekstu",
     .icon = "wxART_NORMAL_FILE"},
    {.id = CmdOpenInSpreadsheet,
     .caption = L"Otwórz w arkuszu kalk.",
     .toolLabel = L"Otwórz w arkuszu",
     .help = L"Otwórz zawartość głównego okna w arkuszu kalkulacyjnym",
     .icon = "wxART_REPORT_VIEW"},
    {.id = CmdImportPupils, .caption = L"Import uczniów", .label = L"Menu górne- Plik/Import osób"},
    {.id = CmdImportTeachers, .caption = L"Import nauczycieli"},
    {.id = CmdImportTeacherPersonalData, .caption = L"Dane osobowe"},
    {.id = CmdImportTeacherStaffData, .caption = L"Dane kadrowe"},
    {.id = CmdImportTeacherEmail, .caption = L"Służbowy adres e-mail"},
    {.id = CmdImportPayments, .caption = L"Import płatności"},
    {.id = CmdImportEmployers,
     .caption = L"Import pracodawców",
     .label = L"Menu górne- Plik/Import pracodawców"},
    {.id = CmdChangeDatabase, .caption = L"Zmiana bazy danych"},
    {.id = CmdQuit, .caption = L"Zamknij", .right = MainCommandNoRight},
    // Edit
    {.id = CmdCopy, .caption = L"Kopiuj"},
    {.id = CmdCopyAll, .caption = L"Kopiuj wszystko"},
    {.id = CmdSelectAll, .caption = L"Zaznacz wszystko"},
    {.id = CmdSelectWord, .caption = L"Zaznacz wyraz", .label = L"Menu górne- Edycja/Zaznacz wyraz"},
    {.id = CmdSelectLine, .caption = L"Zaznacz wiersz", .label = L"Menu górne- Edycja/Zaznacz wiersz"},
    // Pupil
    {.id = CmdPupilOperations,
     .caption = L"Operacje",
     .toolLabel = L"Uczeń",
     .help = L"Operacje dotyczące uczniów",
     .icon = "wxART_HARDDISK",
     .label = L"Menu górne- Student/Operacje"},
    {.id = CmdPupilNew, .caption = L"Nowy", .label = L"Menu górne- Student/Nowy"},
    {.id = CmdPupilWebImport, .caption = L"Import ze strony WWW"},
    {.id = CmdPupilWebImportOld, .caption = L"Import ze strony WWW - stara wersja"},
    {.id = CmdPupilWebEnrolments, .caption = L"Obsługa zapisów ze strony WWW"},
    {.id = CmdPupilWebContacts, .caption = L"Obsługa kontaktów ze strony WWW"},
    {.id = CmdLeavingStudents, .caption = L"Obsługa odchodzących słuchaczy"},
    {.id = CmdLeavingStudentsCheck, .caption = L"Obsługa odchodzących słuchaczy-kontrola danych"},
    {.id = CmdStudentCountReport, .caption = L"Meldunek ilości słuchaczy"},
    {.id = CmdPupilSearchByEmail, .caption = L"Wyszukiwanie według e-mail"},
    // Teacher
    {.id = CmdTeacherOperations,
     .caption = L"Operacje",
     .toolLabel = L"Nauczyciel",
     .help = L"Operacje dotyczące nauczycieli",
     .icon = "wxART_FOLDER"},
    {.id = CmdTeacherNew, .caption = L"Nowy", .label = L"Menu górne- Nauczyciel/Nowy"},
    {.id = CmdTeacherList, .caption = L"Lista", .label = L"Menu górne- Nauczyciel/Lista"},
    // Operator
    {.id = CmdOperatorOperations,
     .caption = L"Operacje",
     .toolLabel = L"Operator",
     .help = L"Operacje dotyczące operatorów",
     .icon = "wxART_FIND"},
    {.id = CmdOwnOperator, .caption = L"Operacje własne"},
    {.id = CmdOperatorNew, .caption = L"Nowy"},
    {.id = CmdRelogin, .caption = L"Logowanie"},
    {.id = CmdControlLogin, .caption = L"Logowanie kontrolne"},
    // Group
    {.id = CmdGroupOperations,
     .caption = L"Operacje",
     .toolLabel = L"Grupa",
     .help = L"Operacje dotyczące grup",
     .icon = "wxART_LIST_VIEW"},
    {.id = CmdGroupTree, .caption = L"Lista &kierunków/grup"},
    {.id = CmdActiveMainBranches, .caption = L"Lista &aktywnych gałęzi głównych"},
    {.id = CmdGroupDataSummary, .caption = L"Zestawienie danych grup"},
    // Finance
    {.id = CmdCashOperations,
     .caption = L"Operacje kasowe",
     .toolLabel = L"KASA",
     .help = L"Operacje finansowe",
     .icon = "wxART_CDROM"},
    {.id = CmdCashDeskList, .caption = L"Lista kas"},
    {.id = CmdChartOfAccounts, .caption = L"Plan kont"},
    {.id = CmdBookingSchemes, .caption = L"Schematy księgowe"},
    {.id = CmdCostDocuments, .caption = L"Dokumenty kosztowe"},
    {.id = CmdCostDocumentsReport, .caption = L"Dokumenty kosztowe-raport"},
    {.id = CmdContractors, .caption = L"Kontrahenci", .label = L"Menu górne- Finanse/Kontrahenci"},
    // Report, reminders
    {.id = CmdReportOperations,
     .caption = L"Operacje",
     .toolLabel = L"Raport",
     .help = L"Wykonywanie raportów",
     .icon = "wxART_FILE_OPEN"},
    {.id = CmdReminderOperations,
     .caption = L"Operacje",
     .toolLabel = L"Przypomnienia",
     .help = L"Przypomnienia",
     .icon = "wxART_TIP"},
    {.id = CmdQuickMessage,
     .caption = L"Szybka wiadomość",
     .label = L"Menu górne- Przypomnienia/Szybka wiadmość"},
    // Settings
    {.id = CmdSchoolData, .caption = L"Dane szkoły"},
    {.id = CmdUnits, .caption = L"Jednostki"},
    {.id = CmdAccommodationPlaces, .caption = L"Miejsca zakwaterowania"},
    {.id = CmdAccommodationBodies, .caption = L"Organy prowadzące miejsca zakwaterowania"},
    {.id = CmdMarketingInfo,
     .caption = L"Informacje marketingowe",
     .label = L"Menu górne- Ustawienia/Informacje marketingowe"},
    {.id = CmdMailAccounts, .caption = L"Konta mail"},
    {.id = CmdParameterLists, .caption = L"Listy parametrów"},
    {.id = CmdSubjectList, .caption = L"Lista przedmiotów"},
    {.id = CmdInactiveSubjectList, .caption = L"Lista przedmiotów nieaktywnych"},
    {.id = CmdVocationalSubjectLists, .caption = L"Listy przedmiotów-szkoły branżowe"},
    {.id = CmdRecruitments, .caption = L"Nabory", .label = L"Menu górne- Ustawienia/Nabory"},
    {.id = CmdWordForms, .caption = L"Odmiana wyrazów"},
    {.id = CmdOptions, .caption = L"Opcje"},
    {.id = CmdTeachingPlans, .caption = L"Plany nauczania"},
    {.id = CmdVocationalTeachingPlans, .caption = L"Plany nauczania-szkoły branżowe"},
    {.id = CmdEmployers, .caption = L"Pracodawcy"},
    {.id = CmdMaturaSubjects, .caption = L"Przedmioty do wyboru na maturze"},
    {.id = CmdCityProfessions,
     .caption = L"Zawody dla miasta",
     .label = L"Menu górne- Ustawienia/Zawody dla miasta"},
    {.id = CmdSms, .caption = L"SMS"},
    {.id = CmdSmsInterfaces, .caption = L"Dane interfejsów"},
    {.id = CmdSmsSettings, .caption = L"Ustawienia aplikacji"},
    {.id = CmdStatementsByOperationDate, .caption = L"Zestawienia wg daty operacji"},
    // Administration, help
    {.id = CmdDayClosing, .caption = L"Zamknięcie dnia"},
    {.id = CmdDocumentReversal, .caption = L"Stornowanie dokumentu"},
    {.id = CmdSchoolYearChange, .caption = L"Zmiana roku szkolnego"},
    {.id = CmdAdministrationOperations,
     .caption = L"Operacje",
     .toolLabel = L"Administracja",
     .help = L"Operacje administracyjne",
     .icon = "wxART_EXECUTABLE_FILE"},
    {.id = CmdCutData, .caption = L"Dane maszynowe"},
    {.id = CmdCutDataImport, .caption = L"Import danych"},
    {.id = CmdCutDataFolders, .caption = L"Foldery"},
    {.id = CmdCutDataMail, .caption = L"Adresy e-mail"},
    {.id = CmdCutDataFieldSettings, .caption = L"Ustawienia pól"},
    {.id = CmdCutDataFieldDisplay, .caption = L"Wyświetlanie pól"},
    {.id = CmdCutDataFieldDictionary, .caption = L"Słownik pól"},
    {.id = CmdCutDataReports, .caption = L"Raporty tabelaryczne"},
    {.id = CmdAbout,
     .caption = L"O programie...",
     .label = L"Menu górne- Pomoc/O programie",
     .right = MainCommandNoRight},
    // Toolbar only
    {.id = CmdBack,
     .caption = L"Powrót",
     .help = L"Powrót do poprzedniej strony",
     .icon = "wxART_GO_BACK",
     .label = L"Menu górne- Powrót do poprzedniej strony",
     .right = MainCommandNoRight},
    {.id = CmdHelp, .caption = L"Pomoc", .help = L"Pomoc", .icon = "wxART_HELP", .right = MainCommandNoRight},
    // Under the pupil menu, before the guardians
    {.id = CmdWardOperations, .caption = L"Wychowankowie", .label = L"Menu górne- Wychowanek/Operacje"},
    {.id = CmdWardNew, .caption = L"Nowy wychowanek", .label = L"Menu górne- Wychowanek/Nowy"},
    // Under the pupil menu, after a separator
    {.id = CmdGuardianOperations, .caption = L"Opiekunowie", .label = L"Menu górne- Opiekun/Operacje"},
    {.id = CmdGuardianNew, .caption = L"Nowy opiekun", .label = L"Menu górne- Opiekun/Nowy"},
    // Under the pupil menu, after the guardians
    {.id = CmdResidentOperations, .caption = L"Mieszkańcy", .label = L"Menu górne- Mieszkaniec/Operacje"},
    {.id = CmdResidentNew, .caption = L"Nowy mieszkaniec", .label = L"Menu górne- Mieszkaniec/Nowy"},
    {.id = CmdResidentFromPupil,
     .caption = L"Nowy mieszkaniec spośród uczniów",
     .label = L"Menu górne- Mieszkaniec/Nowy"},
    // Employer
    {.id = CmdEmployerOperations, .caption = L"Operacje", .label = L"Menu górne- Pracodawca/Operacje"},
    {.id = CmdEmployerNew, .caption = L"Nowy", .label = L"Menu górne- Pracodawca/Nowy"},
    // Not on the menu bar yet
    {.id = CmdKindergartenGroupOperations,
     .caption = L"Operacje",
     .label = L"Menu górne- Grupa przedzkolna/Operacje"},
    {.id = CmdRichTextEditor, .caption = L"Edytor tekstu sformatowanego"},
    // Under the group menu, after a separator
    {.id = CmdAccommodationOperations,
     .caption = L"Zakwaterowanie",
     .label = L"Menu górne- Zakwaterowanie/Operacje"},
    {.id = CmdAccommodationStructure,
     .caption = L"Struktura zakwaterowania",
     .label = L"Menu górne- Zakwaterowanie/Struktura"},
};

// The full toolbar from left to right, before rights are applied. Each id needs a row in
// MainCommandRows, as MainToolLayout silently drops an id without one. CmdHelp stands last and
// needs no right, which keeps a filtered layout from ending in a separator; keep such a tool at
// the end when adding slots.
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

// Hands out the array with its length in rows, since its size cannot be seen from outside. The
// storage is static and must not be freed.
const MainCommand* MainCommands(size_t& count)
{
    count = std::size(MainCommandRows);
    return MainCommandRows;
}

// Turns the marker MainCommandOwnRight (-1) into a real right number; other values pass through,
// so 0 stays MainCommandNoRight. Command ids double as right numbers here, so renumbering a
// command also changes the right it asks for. Read rights through this function and not from
// row.right, or -1 would be looked up as a right.
long MainCommandRight(const MainCommand& row)
{
    return row.right == MainCommandOwnRight ? static_cast<long>(row.id) : row.right;
}

// Returns a pointer into the static table, which may be kept but not freed. An id without a row is
// a normal outcome, so test for nullptr before reading a field.
const MainCommand* FindMainCommand(long id)
{
    for (const MainCommand& row : MainCommandRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Gives the unfiltered slots without a copy. The vector is filled during start-up, so do not read
// it from a static initializer in another source file, which may run earlier.
const std::vector<long>& MainToolBarLayout()
{
    return MainToolBarSlots;
}

// Walks the slots once, with two numbers deciding whether a separator is due. Take rights checked
// and none held: CmdBack makes tools 1, the first separator passes as 1 > 0 and sets both numbers
// to 2, the other four fail on 2 > 2, and CmdHelp is added. The result is CmdBack, separator,
// CmdHelp. With rights not checked, all 21 slots come back unchanged.
std::vector<long> MainToolLayout(bool rightsControl, const std::function<bool(long)>& hasRight)
{
    std::vector<long> layout;
    // The value of tools just after the last separator; the two stay equal until another tool is
    // kept.
    size_t counter = 0;
    // Length of the layout so far, separators included.
    size_t tools = 0;
    for (long id : MainToolBarSlots)
    {
        if (id == MainToolSeparator)
        {
            // False at the start (0 > 0) and after a group whose tools were all refused, which
            // prevents a leading or doubled separator.
            if (tools > counter)
            {
                layout.push_back(MainToolSeparator);
                // Counts the separator before recording the number. With tools++ instead, counter
                // would lag by one and the next separator would pass with no tool in between.
                counter = ++tools;
            }
            continue;
        }
        const MainCommand* row = FindMainCommand(id);
        // Without a row there is no right to test, so the slot is dropped before row is
        // dereferenced.
        if (!row)
            continue;
        const long right = MainCommandRight(*row);
        // Refuses only when the command needs a right, rights are checked and the right is not
        // held. An empty hasRight counts as not held; testing it first avoids the exception that
        // calling an empty std::function throws.
        if (right != MainCommandNoRight && rightsControl && !(hasRight && hasRight(right)))
            continue;
        layout.push_back(id);
        ++tools;
    }
    return layout;
}
} // namespace szk
