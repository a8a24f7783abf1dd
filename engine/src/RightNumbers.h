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

// Grades and register lists.
// Nodes of the side tree: their items show only to an operator who holds
// the node's right too, so a node stands for all of its items.
inline constexpr std::int64_t kRightGroupRegisterListsNode = 1434;   // group: "Listy dziennikowe"
inline constexpr std::int64_t kRightGroupLearningResultsNode = 1440; // group: "Wyniki nauczania"
// Kindergarten group: "Listy dziennikowe"; pupil: "Płatności".
inline constexpr std::int64_t kRightWardGroupRegisterListsNode = 1617;
inline constexpr std::int64_t kRightPupilPaymentsNode = 1031;
// A group's subject lists: current and final of both branches.
inline constexpr std::int64_t kRightGroupSubjectListCurrent = 1256;
inline constexpr std::int64_t kRightSubgroupsSubjectListCurrent = 1192;
inline constexpr std::int64_t kRightGroupSubjectListFinal = 1540;
inline constexpr std::int64_t kRightSubgroupsSubjectListFinal = 1538;
// Register lists of a group: current, historical, their summaries, a pupil's.
inline constexpr std::int64_t kRightGroupRegisterListsCurrent = 1435;
inline constexpr std::int64_t kRightGroupRegisterListsHistorical = 1439;
inline constexpr std::int64_t kRightSubgroupsRegisterListsSummary = 1494;
inline constexpr std::int64_t kRightWardGroupRegisterListsCurrent = 1618;
inline constexpr std::int64_t kRightWardGroupRegisterListsHistorical = 1621;
inline constexpr std::int64_t kRightWardSubgroupsRegisterListsSummary = 1662;
inline constexpr std::int64_t kRightPupilRegisterLists = 1731;
inline constexpr std::int64_t kRightRegisterListNew = 1437;
inline constexpr std::int64_t kRightRegisterListOpenCurrent = 1438;
// Daily and monthly attendance: current period and historical lists.
inline constexpr std::int64_t kRightDailyAttendance = 1705;
inline constexpr std::int64_t kRightDailyAttendanceHistory = 1706;
inline constexpr std::int64_t kRightMonthlyAttendance = 1891;
inline constexpr std::int64_t kRightMonthlyAttendanceHistory = 1892;
// Results sheets of both group branches, the organisation sheet, a pupil's
// learning results history and a teacher's work plan.
inline constexpr std::int64_t kRightGroupResultsSheet = 1457;
inline constexpr std::int64_t kRightSubgroupsResultsSheet = 1458;
inline constexpr std::int64_t kRightOrganisationSheet = 1451;
inline constexpr std::int64_t kRightPupilLearningResultsHistory = 1502;
inline constexpr std::int64_t kRightTeacherWorkPlan = 1694;
// Subjects ("Lista przedmiotów" of the menu, editing it while choosing).
inline constexpr std::int64_t kRightSubjectList = 15;
inline constexpr std::int64_t kRightEditSubjectsWhileChoosing = 1490;
// The group tree and the editing of its elements.
inline constexpr std::int64_t kRightGroupTree = 14;
inline constexpr std::int64_t kRightGroupEdit = 1360;
inline constexpr std::int64_t kRightSubgroupsEdit = 1365;
inline constexpr std::int64_t kRightWardGroupEdit = 1606;
inline constexpr std::int64_t kRightWardSubgroupsEdit = 1651;
inline constexpr std::int64_t kRightGroupEditSubgroups = 1377;
inline constexpr std::int64_t kRightWardGroupEditSubgroups = 1692;
inline constexpr std::int64_t kRightAccommodationStructure = 111;
inline constexpr std::int64_t kRightAccommodationElementEdit = 1811;
inline constexpr std::int64_t kRightAccommodationRoomEdit = 1829;
inline constexpr std::int64_t kRightGroupDataSummary = 88;
inline constexpr std::int64_t kRightCheckGroupHasChildren = 1407;
inline constexpr std::int64_t kRightZrqExport = 1723;
// Promotion: the start of its period, the saves, the undo, reports and tables.
inline constexpr std::int64_t kRightPromotionStart = 1406;
inline constexpr std::int64_t kRightSchoolPromotionSave = 1230;
inline constexpr std::int64_t kRightGroupPromotionSave = 1402;
inline constexpr std::int64_t kRightSubgroupsPromotionSave = 1399;
inline constexpr std::int64_t kRightPupilPromotionUndo = 1489;
inline constexpr std::int64_t kRightPupilPromotionHistory = 1488;
inline constexpr std::int64_t kRightGroupPromotionReport = 1403;
inline constexpr std::int64_t kRightSubgroupsPromotionReport = 1404;
inline constexpr std::int64_t kRightSchoolPromotionTable = 1233;
inline constexpr std::int64_t kRightSubgroupsPromotionTable = 1398;
inline constexpr std::int64_t kRightRetentionReport = 1465;
// Moves of learners to another group (both branches and their hidden twins).
inline constexpr std::int64_t kRightGroupMovePupils = 1286;
inline constexpr std::int64_t kRightGroupMovePupilsHidden = 1321;
inline constexpr std::int64_t kRightWardGroupMoveWards = 1609;
inline constexpr std::int64_t kRightWardGroupMoveWardsHidden = 1693;
// Marketing promotions of a pupil: "Laptop", bring-a-friend and its statement.
inline constexpr std::int64_t kRightPromotionLaptop = 1446;
inline constexpr std::int64_t kRightPromotionFriends = 1520;
inline constexpr std::int64_t kRightPromotionStatement = 1724;
// Matura declarations: a pupil's page and the lists of the school and groups.
inline constexpr std::int64_t kRightMaturaDeclarationPage = 1029;
inline constexpr std::int64_t kRightSchoolMaturaDeclarations = 1213;
inline constexpr std::int64_t kRightGroupMaturaDeclarations = 1271;
inline constexpr std::int64_t kRightSubgroupsMaturaDeclarations = 1312;
// Certificates of a person: "Wydanie" of the ordinary, ZUS and WKU ones.
inline constexpr std::int64_t kRightCertificateIssue = 1024;
inline constexpr std::int64_t kRightZusCertificateIssue = 1501;
inline constexpr std::int64_t kRightWkuCertificateIssue = 1022;
// Group reports: curriculum arrears, graduates, professions (all branches).
inline constexpr std::int64_t kRightSchoolCurriculumArrears = 1212;
inline constexpr std::int64_t kRightGroupCurriculumArrears = 1270;
inline constexpr std::int64_t kRightSubgroupsCurriculumArrears = 1311;
inline constexpr std::int64_t kRightSchoolGraduates = 1214;
inline constexpr std::int64_t kRightGroupGraduates = 1274;
inline constexpr std::int64_t kRightSubgroupsGraduates = 1315;
inline constexpr std::int64_t kRightGroupProfessions = 1275;
inline constexpr std::int64_t kRightSubgroupsProfessions = 1316;
// Instalment schedules: for every learner, the arrears reports and the lists
// of learners without an account (all group branches).
inline constexpr std::int64_t kRightScheduleForAllLearners = 1228;
inline constexpr std::int64_t kRightSchoolArrears = 1201;
inline constexpr std::int64_t kRightsGroupArrears[] = {1276, 1303, 1631, 1672};
inline constexpr std::int64_t kRightsGroupWithoutAccount[] = {1283, 1318, 1643, 1687};
} // namespace szk::engine
