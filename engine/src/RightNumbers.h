// Numbers of the rights the engine checks itself (the numbers of the
// client's commands that allow the same operations).
#pragma once

#include <cstdint>

namespace szk::engine
{
inline constexpr std::int64_t kRightWordForms = 62;
inline constexpr std::int64_t kRightGroupAttributes = 1503;
inline constexpr std::int64_t kRightOperatorMailSettings = 1733;
inline constexpr std::int64_t kRightERegister = 1889;
// System options: opening and saving them, and switching off rights
// control, the log-in history or the lock-out after failed log-ins.
inline constexpr std::int64_t kRightSystemOptions = 1246;
// The operator may change his own date format.
inline constexpr std::int64_t kRightDateFormatChange = 1768;
// Imports of the territorial register's files.
inline constexpr std::int64_t kRightImportSimc = 1481;
inline constexpr std::int64_t kRightImportTerc = 1482;
inline constexpr std::int64_t kRightImportUlic = 1483;
inline constexpr std::int64_t kRightImportWmrodz = 1484;

inline constexpr std::int64_t kRightDatabaseBackup = 1248;
inline constexpr std::int64_t kRightDatabaseRestore = 1249;
inline constexpr std::int64_t kRightDatabaseSettings = 1394;
inline constexpr std::int64_t kRightAdditionalDatabases = 1395;

// Rights lists.
inline constexpr std::int64_t kRightOperatorOwnRights = 1165; // "Prawa indywidualne"
inline constexpr std::int64_t kRightRightsProfiles = 1340;    // "Profile praw"
inline constexpr std::int64_t kRightRightsLocks = 1719;       // "Blokady praw"
inline constexpr std::int64_t kRightAllRightsProfiles = 1467; // "Dostęp do wszystkich profili praw"

// "Plik" and "POMOC": every list holds them, the main window shows them to all.
inline constexpr std::int64_t kAlwaysHeldRights[] = {41, 51};

// A stored right's value: the section code in bits 8 to 15, bit 0 marks it.
inline constexpr std::int64_t kRightSectionMask = 0xFF00;
// Rows of this section lock user-defined printouts; they never grant.
inline constexpr std::int64_t kPrintoutLockSection = 4352;

// Administration levels: stored 0 to 100; an administrator stands above them.
inline constexpr std::int64_t kMaxAdminLevel = 100;
inline constexpr std::int64_t kTopAdminLevel = 101;

inline constexpr std::int64_t kRightTaskMonitoring = 1895;
// Register lists: editing, deleting and restoring a class register of an
// earlier period, and a second occurrence of a person on one.
inline constexpr std::int64_t kRightEditHistoricalRegister = 1699;
inline constexpr std::int64_t kRightDeleteHistoricalRegister = 1700;
inline constexpr std::int64_t kRightRestoreDeletedRegister = 1701;
inline constexpr std::int64_t kRightSecondOccurrence = 1721;

// Subject lists of groups.
inline constexpr std::int64_t kRightSubjectListPeriodChange =
    1758; // "Zmiana okresu szkolnego istniejącej listy"
inline constexpr std::int64_t kRightSubjectOutsideCurriculum =
    1759; // "Dodanie przedmiotu poza planem nauczania"
inline constexpr std::int64_t kRightHistoricalSubjectListDelete = 1762; // "Usunięcie listy historycznej"
inline constexpr std::int64_t kRightCopyAcrossCurricula = 1763;

// A group's grade lists ("Wyniki nauczania": of the current period, historical).
inline constexpr std::int64_t kRightCurrentGradeLists = 1441;
inline constexpr std::int64_t kRightHistoricalGradeLists = 1442;

// Curricula of the menu "Ustawienia".
inline constexpr std::int64_t kRightCurricula = 53;         // "Plany nauczania"
inline constexpr std::int64_t kRightTradeCurricula = 89;    // "Plany nauczania-szkoły branżowe"
inline constexpr std::int64_t kRightTradeSubjectLists = 90; // "Listy przedmiotów-szkoły branżowe"

// Recruitment periods ("Nabory" of the menu "Ustawienia").
inline constexpr std::int64_t kRightRecruitmentPeriods = 60;
// Settlement accounts and instalment schedules of learners (side-tree items).
inline constexpr std::int64_t kRightAccountStateView = 1038;     // "Przegląd"
inline constexpr std::int64_t kRightAccountStateNew = 1039;      // "Nowe"
inline constexpr std::int64_t kRightAccountStateEdit = 1040;     // "Edycja"
inline constexpr std::int64_t kRightAccountStateNewTwin = 1553;  // "Nowe" of the second branch
inline constexpr std::int64_t kRightAccountStateEditTwin = 1554; // "Edycja" of the second branch
// "Przypisanie konta rozliczeniowego" in the four group branches.
inline constexpr std::int64_t kRightsGroupScheduleAssign[] = {1282, 1317, 1642, 1686};
// "Import płatności": payment files and bank statements.
inline constexpr std::int64_t kRightImportPayments = 28;

// Pupils' payments and the cash desk (the side-tree items of the same numbers).
inline constexpr std::int64_t kRightCashPayment = 1035;     // "Wpłata do kasy"
inline constexpr std::int64_t kRightTransferPayment = 1036; // "Wpłata przelewem"
inline constexpr std::int64_t kRightArrearsEntry = 1042;    // "Wpisanie zaległości w płatnościach"
inline constexpr std::int64_t kRightBalanceCarry = 1044;    // "Przeniesienie salda z ubiegłego roku"
inline constexpr std::int64_t kRightArrearsWriteOff = 1045; // "Umorzenie zaległości"
inline constexpr std::int64_t kRightCashIncome = 1188;      // "Wpłata" of a cash desk
inline constexpr std::int64_t kRightCashPayout = 1324;      // "Wypłata" of a cash desk
// A pupil's settlement state read: "Przegląd" (the account card) and
// "Analiza stanu płatności" under "Płatności", each with its twin item.
inline constexpr std::int64_t kRightPupilAccountCard = 1032;
inline constexpr std::int64_t kRightPupilAccountCardTwin = 1548;
inline constexpr std::int64_t kRightPupilAccountAnalysis = 1033;
inline constexpr std::int64_t kRightPupilAccountAnalysisTwin = 1561;
// The organisation sheet's definition (TEKST of kind 3) is written with it.
inline constexpr std::int64_t kRightOrganisationSheetDefinition = 1452;
// Grade sheets: "Wydruk arkusza ocen" of a pupil and "Arkusz ocen" of a group.
inline constexpr std::int64_t kRightPupilGradeSheet = 1517;
inline constexpr std::int64_t kRightGroupGradeSheet = 1751;

// The school's matura subjects and languages ("Przedmioty do wyboru na maturze").
inline constexpr std::int64_t kRightMaturaSubjects = 61;
// A group's non-promotion marks ("Definicja promocji" of both group branches).
inline constexpr std::int64_t kRightsNonPromotion[] = {1397, 1401};
// A pupil's matura declaration (its form).
inline constexpr std::int64_t kRightMaturaDeclaration = 1030;
// Accounting: cancelling a booked cash document ("Stornowanie dokumentu"),
// a pupil's overpayment paid out ("Wypłata"), arrears of earlier years
// carried for a pupil and for a group (its four branches), and the
// statements of financial operations (the school's, an operator's and the
// groups' items).
inline constexpr std::int64_t kRightDocumentReversal = 37;
inline constexpr std::int64_t kRightOverpaymentPayout = 1034;
inline constexpr std::int64_t kRightPupilArrearsCarry = 1043;
inline constexpr std::int64_t kRightsGroupArrearsCarry[] = {1284, 1319, 1644, 1688};
inline constexpr std::int64_t kRightsOperationStatements[] = {
    1171, 1172, 1173, 1174, 1175, 1193, 1194, 1195, 1198, 1199, 1200, 1263, 1264, 1265,
    1266, 1299, 1300, 1301, 1302, 1627, 1628, 1629, 1630, 1668, 1669, 1670, 1671};

// Tables of the generic layer.
// Records of persons (side-tree items "Przegląd" and "Edycja").
inline constexpr std::int64_t kRightPupilDataView = 1004;
inline constexpr std::int64_t kRightPupilDataEdit = 1008;
inline constexpr std::int64_t kRightPupilAdditionalView = 1006;
inline constexpr std::int64_t kRightPupilAdditionalEdit = 1009;
inline constexpr std::int64_t kRightWardDataView = 1526;
inline constexpr std::int64_t kRightWardDataEdit = 1528;
inline constexpr std::int64_t kRightGuardianDataView = 1576;
inline constexpr std::int64_t kRightGuardianDataEdit = 1577;
inline constexpr std::int64_t kRightResidentDataView = 1842;
inline constexpr std::int64_t kRightResidentDataEdit = 1843;
inline constexpr std::int64_t kRightTeacherDataNew = 7; // "Nowy nauczyciel" of the menu
inline constexpr std::int64_t kRightTeacherDataView = 1096;
inline constexpr std::int64_t kRightTeacherDataEdit = 1098;
inline constexpr std::int64_t kRightTeacherWorkPlan = 1694;
inline constexpr std::int64_t kRightOperatorDataView = 1161;
inline constexpr std::int64_t kRightOperatorDataEdit = 1163;
// Histories of the side-tree branches and "Historia za okres" of printouts.
inline constexpr std::int64_t kRightPupilHistory = 1010;
inline constexpr std::int64_t kRightPupilAdditionalHistory = 1011;
inline constexpr std::int64_t kRightTeacherHistory = 1099;
inline constexpr std::int64_t kRightOperatorHistory = 1164;
inline constexpr std::int64_t kRightGroupHistory = 1361;
inline constexpr std::int64_t kRightPrintoutHistory = 1220;
// Windows of the menu.
inline constexpr std::int64_t kRightParameterListsMenu = 16; // "Listy parametrów"
inline constexpr std::int64_t kRightSchoolUnits = 18;        // "Jednostki"
inline constexpr std::int64_t kRightCashDeskList = 63;       // "Lista kas"
inline constexpr std::int64_t kRightChartOfAccounts = 64;    // "Plan kont"
inline constexpr std::int64_t kRightCostDocumentList = 83;   // "Dokumenty kosztowe"
inline constexpr std::int64_t kRightCostDocumentReport = 84;
inline constexpr std::int64_t kRightContractorList = 85;           // "Kontrahenci"
inline constexpr std::int64_t kRightMailAccountList = 91;          // "Konta mail"
inline constexpr std::int64_t kRightAccommodationPlaceList = 1872; // "Miejsca zakwaterowania"
inline constexpr std::int64_t kRightReminderMenu = 33;
// Side-tree items: a cash desk's state, print templates, reminders, cases,
// promotions and the marketing promotions.
inline constexpr std::int64_t kRightCashDeskState = 1322;
inline constexpr std::int64_t kRightPrintTemplates = 1245; // "Wzorce wydruku"
inline constexpr std::int64_t kRightReminderAdd = 1082;
inline constexpr std::int64_t kRightReminderManage = 1083;
inline constexpr std::int64_t kRightReminderShortAdd = 1224;
inline constexpr std::int64_t kRightReminderShortManage = 1225;
inline constexpr std::int64_t kRightReminderCurrent = 1375;
inline constexpr std::int64_t kRightCaseAdd = 1085;
inline constexpr std::int64_t kRightCaseManage = 1086;
inline constexpr std::int64_t kRightCaseList = 1087;
inline constexpr std::int64_t kRightCaseReport = 1215;
inline constexpr std::int64_t kRightPromotionSave = 1230;         // "Zapis promocji" of the administration
inline constexpr std::int64_t kRightGroupPromotionSave = 1402;    // "Zapis promocji" of a group
inline constexpr std::int64_t kRightPupilPromotionHistory = 1488; // "Historia promocji"
inline constexpr std::int64_t kRightLaptopPromotion = 1446;
inline constexpr std::int64_t kRightLaptopPromotionView = 1447;
inline constexpr std::int64_t kRightFriendsPromotion = 1520;
inline constexpr std::int64_t kRightFriendsPromotionView = 1521;
inline constexpr std::int64_t kRightFriendsPromotionStatement = 1724;
} // namespace szk::engine
