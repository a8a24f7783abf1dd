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
// "Zmiana naboru" of a learner's side tree.
inline constexpr std::int64_t kRightRecruitmentChange = 1425;
// "Maksymalna ilość uczniów dla grupy według ścieżki": the pupil limits per path.
inline constexpr std::int64_t kRightMaxPupilsPerPath = 1870;
// Marketing information: its definitions ("Ustawienia/Informacje
// marketingowe"), the professions per city ("Ustawienia/Zawody dla miasta"),
// the statistics of restricted items and the reports of the side tree.
inline constexpr std::int64_t kRightMarketingInfo = 54;
inline constexpr std::int64_t kRightCityProfessions = 87;
inline constexpr std::int64_t kRightAllStatistics = 1409; // "Dostęp do wszystkich statystyk"
inline constexpr std::int64_t kRightMarketingVotes = 1373;
inline constexpr std::int64_t kRightMarketingVotesGroup = 1374;
inline constexpr std::int64_t kRightMarketingVotesFlat = 1412;
inline constexpr std::int64_t kRightMarketingVotesFlatGroup = 1415;
inline constexpr std::int64_t kRightMarketingChosenItem = 1413;
inline constexpr std::int64_t kRightMarketingSurveyDefinition = 1417;
inline constexpr std::int64_t kRightMarketingSurveyList = 1393;
// Settlement accounts and instalment schedules of learners (side-tree items).
inline constexpr std::int64_t kRightAccountStateView = 1038;     // "Przegląd"
inline constexpr std::int64_t kRightAccountStateNew = 1039;      // "Nowe"
inline constexpr std::int64_t kRightAccountStateEdit = 1040;     // "Edycja"
inline constexpr std::int64_t kRightAccountStateNewTwin = 1553;  // "Nowe" of the second branch
inline constexpr std::int64_t kRightAccountStateEditTwin = 1554; // "Edycja" of the second branch
// "Przypisanie konta rozliczeniowego" in the four group branches.
inline constexpr std::int64_t kRightsGroupScheduleAssign[] = {1282, 1317, 1642, 1686};
// The side-tree items of the statements: the school's "Czesne", "Czesne za
// okres", "Wpłaty czesnego" and "Plan wpłat czesnego", and the same four of
// the group branches (group, with subgroups, kindergarten group, with
// subgroups).
inline constexpr std::int64_t kRightSchoolTuition = 1202;
inline constexpr std::int64_t kRightSchoolTuitionForPeriod = 1203;
inline constexpr std::int64_t kRightSchoolTuitionPayments = 1204;
inline constexpr std::int64_t kRightSchoolTuitionPlan = 1205;
inline constexpr std::int64_t kRightsGroupTuition[] = {1277, 1304, 1632, 1673};
inline constexpr std::int64_t kRightsGroupTuitionForPeriod[] = {1278, 1305, 1633, 1674};
inline constexpr std::int64_t kRightsGroupTuitionPayments[] = {1279, 1306, 1634, 1675};
inline constexpr std::int64_t kRightsGroupTuitionPlan[] = {1280, 1307, 1635, 1676};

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

// People, companies and enrolment.
// The choosers of the menus (Operacje) that reach a person's windows.
inline constexpr std::int64_t kRightPupilOperations = 2;
inline constexpr std::int64_t kRightWardOperations = 73;
inline constexpr std::int64_t kRightGuardianOperations = 76;
inline constexpr std::int64_t kRightResidentOperations = 103;
inline constexpr std::int64_t kRightTeacherOperations = 8;
inline constexpr std::int64_t kRightOperatorOperations = 4;
inline constexpr std::int64_t kRightEmployerOperations = 9;
inline constexpr std::int64_t kRightGroupOperations = 11;
inline constexpr std::int64_t kRightKindergartenGroupOperations = 78;
inline constexpr std::int64_t kRightAccommodationOperations = 110;
// The windows that show a group's learners: its page, reached by choosing
// a group or an element.
inline constexpr std::int64_t kRightsGroupWindows[] = {
    kRightGroupOperations, kRightKindergartenGroupOperations, kRightAccommodationOperations};
inline constexpr std::int64_t kRightGroupTree = 14;
inline constexpr std::int64_t kRightActiveMainBranches = 82;
inline constexpr std::int64_t kRightPupilSearchByEmail = 97;
// The pupil lists of the menus (the choosers, a group's or an element's
// persons, the search by e-mail, the payments' import): searches and record
// reads of learners need one of them.
inline constexpr std::int64_t kRightsPupilLists[] = {kRightPupilOperations,
                                                     kRightWardOperations,
                                                     kRightGuardianOperations,
                                                     kRightGroupOperations,
                                                     kRightKindergartenGroupOperations,
                                                     kRightAccommodationOperations,
                                                     kRightPupilSearchByEmail,
                                                     kRightImportPayments};
// New persons: the menu "Nowy" and the items "Nowy ..." of the short branches.
inline constexpr std::int64_t kRightPupilNewMenu = 1;
inline constexpr std::int64_t kRightPupilNew = 1007;
inline constexpr std::int64_t kRightWardNew = 1527;
inline constexpr std::int64_t kRightResidentNew = 112;
inline constexpr std::int64_t kRightResidentFromPupil = 104;
inline constexpr std::int64_t kRightTeacherNew = 7;
inline constexpr std::int64_t kRightTeacherNewShort = 1097;
// A person's record: "Przegląd", "Edycja" and its additional data.
inline constexpr std::int64_t kRightPupilEdit = 1008;
inline constexpr std::int64_t kRightPupilAdditionalEdit = 1009;
inline constexpr std::int64_t kRightPupilDataHistory = 1462; // "Zapisy historyczne"
inline constexpr std::int64_t kRightPupilGroupHistory = 1780;
inline constexpr std::int64_t kRightPupilMerge = 1479;
inline constexpr std::int64_t kRightWardDataHistory = 1541;
inline constexpr std::int64_t kRightWardMerge = 1543;
inline constexpr std::int64_t kRightGuardianDataHistory = 1579;
inline constexpr std::int64_t kRightResidentDataHistory = 1845;
inline constexpr std::int64_t kRightGuardianMerge = 1580;
inline constexpr std::int64_t kRightWardEdit = 1528;
inline constexpr std::int64_t kRightGuardianEdit = 1577;
inline constexpr std::int64_t kRightGuardianWards = 1601;
inline constexpr std::int64_t kRightResidentEdit = 1843;
inline constexpr std::int64_t kRightResidentProxies = 1848;
inline constexpr std::int64_t kRightTeacherOverview = 1096;
inline constexpr std::int64_t kRightTeacherEdit = 1098;
inline constexpr std::int64_t kRightTeacherDeleteData = 1388;
inline constexpr std::int64_t kRightTeacherWorkPlan = 1694;
inline constexpr std::int64_t kRightTeacherList = 100;
inline constexpr std::int64_t kRightOperatorOverview = 1161;
// The operator branch's "Dane" node: its items show only under it.
inline constexpr std::int64_t kRightOperatorDataNode = 1159;
// Status changes of a person and of a group's persons.
inline constexpr std::int64_t kRightPupilStatusChange = 1026;
inline constexpr std::int64_t kRightWardStatusChange = 1530;
inline constexpr std::int64_t kRightGuardianStatusChange = 1596;
inline constexpr std::int64_t kRightResidentStatusChange = 1864;
inline constexpr std::int64_t kRightsGroupStatusChange[] = {1363, 1474, 1610, 1654};
inline constexpr std::int64_t kRightElementResidentsStatus = 1814;
// Enrolment runs of the group branches and of an accommodation element.
inline constexpr std::int64_t kRightsAdmitCandidates[] = {1372, 1611, 1475, 1655};
inline constexpr std::int64_t kRightElementAdmitCandidates = 1815;
inline constexpr std::int64_t kRightsChangeRegisterBook[] = {1347, 1345, 1647, 1691};
// Deleting records for good: the learners' (a group's pupils or wards) and
// the residents' (the boarding house's list, one resident's record).
inline constexpr std::int64_t kRightDeletePupilsData = 1358;
inline constexpr std::int64_t kRightDeleteWardsData = 1648;
inline constexpr std::int64_t kRightDeleteResidentsData = 1893;
inline constexpr std::int64_t kRightDeleteResidentData = 1894;
inline constexpr std::int64_t kRightsDeletePupilsData[] = {
    kRightDeletePupilsData, kRightDeleteWardsData, kRightDeleteResidentsData, kRightDeleteResidentData};
inline constexpr std::int64_t kRightSchoolYearChange = 32;
inline constexpr std::int64_t kRightAdminSchoolYearChange = 1235;
// Cases of pupils and residents, and their report.
inline constexpr std::int64_t kRightPupilCaseNew = 1085;
inline constexpr std::int64_t kRightPupilCaseManage = 1086;
inline constexpr std::int64_t kRightPupilCaseList = 1087;
inline constexpr std::int64_t kRightResidentCaseNew = 1856;
inline constexpr std::int64_t kRightResidentCaseManage = 1857;
inline constexpr std::int64_t kRightResidentCaseList = 1858;
inline constexpr std::int64_t kRightCaseReport = 1215;
// Companies: the school, units, employers, contractors, accommodation.
inline constexpr std::int64_t kRightSchoolData = 17;
inline constexpr std::int64_t kRightUnits = 18;
inline constexpr std::int64_t kRightEmployers = 70;
inline constexpr std::int64_t kRightContractors = 85;
inline constexpr std::int64_t kRightAccommodationPlaces = 1872;
inline constexpr std::int64_t kRightAccommodationBodies = 1871;
inline constexpr std::int64_t kRightCostDocuments = 83;
inline constexpr std::int64_t kRightCostDocumentsReport = 84;
// Imports of the menu "Plik".
inline constexpr std::int64_t kRightImportPupils = 27;
inline constexpr std::int64_t kRightImportTeachers = 95;
inline constexpr std::int64_t kRightImportTeacherPersonalData = 55;
inline constexpr std::int64_t kRightImportTeacherStaffData = 96;
inline constexpr std::int64_t kRightImportTeacherEmail = 101;
inline constexpr std::int64_t kRightImportEmployers = 29;
// PESEL tools and the parameter windows that write parameters.
inline constexpr std::int64_t kRightAssignSexFromPesel = 1376;
inline constexpr std::int64_t kRightPeselExceptions = 1513;
inline constexpr std::int64_t kRightPeselBlackList = 1752;
// "Czarna lista-próby zapisu osób": the refused saves of black-listed persons.
inline constexpr std::int64_t kRightBlackListAttempts = 1753;
inline constexpr std::int64_t kRightParameterLists = 16;
inline constexpr std::int64_t kRightMailAccounts = 91;
// Register lists of a pupil ("Listy dziennikowe") and of the group branches.
inline constexpr std::int64_t kRightRegisterListsOfPupil = 1731;
inline constexpr std::int64_t kRightsGroupRegisterLists[] = {1435, 1439, 1618, 1621, 1477, 1478, 1616};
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
// The register lists' windows that write (and delete) a list.
inline constexpr std::int64_t kRightsRegisterListWrites[] = {
    kRightGroupRegisterListsCurrent,     kRightGroupRegisterListsHistorical,
    kRightWardGroupRegisterListsCurrent, kRightWardGroupRegisterListsHistorical,
    kRightGroupLearningResultsNode,      kRightRegisterListNew,
    kRightRegisterListOpenCurrent};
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
// Exam statistics, the exam protocol by credit papers and the credit-paper
// control of both group branches.
inline constexpr std::int64_t kRightMaturaStatistics = 1463;
inline constexpr std::int64_t kRightVocationalExamStatistics = 1464;
inline constexpr std::int64_t kRightGroupExamProtocol = 1450;
inline constexpr std::int64_t kRightSubgroupsExamProtocol = 1456;
inline constexpr std::int64_t kRightGroupCreditControl = 1453;
inline constexpr std::int64_t kRightSubgroupsCreditControl = 1455;
// Subjects ("Lista przedmiotów" of the menu, editing it while choosing).
inline constexpr std::int64_t kRightSubjectList = 15;
inline constexpr std::int64_t kRightEditSubjectsWhileChoosing = 1490;
// The group tree and the editing of its elements.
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
// "Przepisanie salda z ubiegłego roku" of the four group branches.
inline constexpr std::int64_t kRightsGroupBalanceCarry[] = {1285, 1320, 1645, 1689};
// Finance and accounting.
inline constexpr std::int64_t kRightCashOperations = 13; // menu "Operacje kasowe"
// "Lista kas", "Plan kont", "Schematy księgowe": the administrator's windows.
inline constexpr std::int64_t kRightCashDeskList = 63;
inline constexpr std::int64_t kRightChartOfAccounts = 64;
inline constexpr std::int64_t kRightBookingSchemes = 65;
inline constexpr std::int64_t kRightTeacherStaffImport = 96; // menu import of teachers' staff data
inline constexpr std::int64_t kRightPupilPayments = 1031;    // node "Płatności" of a pupil
inline constexpr std::int64_t kRightAccountStateViewTwin = 1552;
inline constexpr std::int64_t kRightOperatorCashDesk = 1184; // node "Kasa" of an operator
inline constexpr std::int64_t kRightCashDeskState = 1322;    // "Stan kasy"
inline constexpr std::int64_t kRightCashDeskStateAlias = 1185;
inline constexpr std::int64_t kRightOperatorCashToday = 1186;    // operations "Z bieżącego dnia"
inline constexpr std::int64_t kRightOperatorCashForDates = 1187; // operations "Z wybranego dnia"
inline constexpr std::int64_t kRightDeskCashToday = 1325;
inline constexpr std::int64_t kRightDeskCashForDates = 1326;
inline constexpr std::int64_t kRightOperatorCashReport = 1190; // "Raport" of a desk
inline constexpr std::int64_t kRightDeskCashReport = 1323;
// The "Zestawienia"/"Finansowe" nodes holding the statements of operations:
// an operator's, the school's and the two group branches'.
inline constexpr std::int64_t kRightOperatorStatements = 1170;
inline constexpr std::int64_t kRightSchoolFinanceStatements = 1196;
inline constexpr std::int64_t kRightGroupFinanceStatements = 1262;
inline constexpr std::int64_t kRightSubgroupFinanceStatements = 1298;
inline constexpr std::int64_t kRightKindergartenFinanceStatements = 1626;
inline constexpr std::int64_t kRightKindergartenSubgroupFinanceStatements = 1667;
// A pupil's deposited documents: the list, adding, changing, removing, giving back.
inline constexpr std::int64_t kRightPupilDeposits = 1745;
inline constexpr std::int64_t kRightDepositAdd = 1746;
inline constexpr std::int64_t kRightDepositEdit = 1747;
inline constexpr std::int64_t kRightDepositDelete = 1748;
inline constexpr std::int64_t kRightDepositRelease = 1749;
// An operator's allowed addresses: the list, adding, changing, removing.
inline constexpr std::int64_t kRightOperatorAllowedAddresses = 1882;
inline constexpr std::int64_t kRightAllowedAddressAdd = 1883;
inline constexpr std::int64_t kRightAllowedAddressEdit = 1884;
inline constexpr std::int64_t kRightAllowedAddressDelete = 1885;
// The new pupil's window prints his deposited documents.
inline constexpr std::int64_t kRightPupilNewItem = 1007;
// Numbering counters ("Liczniki" of the administration branch).
inline constexpr std::int64_t kRightCounters = 1341;
// Administration, session, server tools, templates and printouts.
inline constexpr std::int64_t kRightChangeDatabase = 57; // "Zmiana bazy danych"
// "Zamknięcie dnia": a booking date other than today.
inline constexpr std::int64_t kRightDayClosing = 30;
inline constexpr std::int64_t kRightReminders = 33;          // "Przypomnienia"
inline constexpr std::int64_t kRightOperatorEdit = 1163;     // "Edycja" of an operator
inline constexpr std::int64_t kRightLoginHistory = 1342;     // "Historia logowania"
inline constexpr std::int64_t kRightLastLogin = 1730;        // "Ostatnie logowanie operatora"
inline constexpr std::int64_t kRightUnassignedPupils = 1222; // "Uczniowie nieprzypisani do grupy"
inline constexpr std::int64_t kRightRepeatedActivePupils =
    1423; // "Wielokrotne wystąpienia aktywnych uczniów"
inline constexpr std::int64_t kRightGroupRepeatedPupils = 1424; // the group's "Wielokrotne wystąpienia ..."
inline constexpr std::int64_t kRightWardGroupRepeated =
    1680; // "Wielokrotne wystąpienia aktywnych wychowanków"
// "Uczniowie powtarzający semestr/rok" (promotion, statements, the two
// group branches) and "Przedłużenia sesji" (statements, group branches).
inline constexpr std::int64_t kRightsRepeaters[] = {1231, 1327, 1272, 1313};
inline constexpr std::int64_t kRightsSessionExtensions[] = {1232, 1273, 1314};
// "Eksport danych": "Definicja drzewa kierunków i grup", "Definicja informacji
// marketingowych".
inline constexpr std::int64_t kRightGroupTreeExport = 1391;
inline constexpr std::int64_t kRightMarketingDefinitionExport = 1392;
// "Definicja typów grup" of the group and the kindergarten group branches.
inline constexpr std::int64_t kRightGroupTypeCheck = 1600;
inline constexpr std::int64_t kRightKindergartenGroupTypeCheck = 1681;
inline constexpr std::int64_t kRightSendVersion = 1241; // "Wyślij wersję"
inline constexpr std::int64_t kRightSendFile = 1238;    // "Wyślij plik"
inline constexpr std::int64_t kRightFetchFile = 1239;   // "Pobierz plik"
inline constexpr std::int64_t kRightSemesterSettlements = 1244;
inline constexpr std::int64_t kRightSqlQuery = 1243; // "Zapytanie SQL"
inline constexpr std::int64_t kRightRemoteConsole = 1251;
inline constexpr std::int64_t kRightServerActivity = 1382; // "Aktywność serwera"
inline constexpr std::int64_t kRightActiveOperations = 1383;
inline constexpr std::int64_t kRightConnectionList = 1384;
inline constexpr std::int64_t kRightOperationsLog = 1410; // "Przegląd logu operacji"
// "Koperta" of a pupil, ward, guardian and resident, and "Koperty" of the
// four group branches.
inline constexpr std::int64_t kRightsEnvelopes[] = {1051, 1545, 1582, 1850, 1420, 1419, 1640, 1684};
// The template list and editor ("Wzorce wydruku").
inline constexpr std::int64_t kRightPrintTemplates = 1245;
// Tables of the generic layer.
// Records of persons (side-tree items "Przegląd" and "Edycja").
inline constexpr std::int64_t kRightPupilDataView = 1004;
inline constexpr std::int64_t kRightPupilDataEdit = 1008;
inline constexpr std::int64_t kRightPupilAdditionalView = 1006;
inline constexpr std::int64_t kRightWardDataView = 1526;
inline constexpr std::int64_t kRightWardDataEdit = 1528;
inline constexpr std::int64_t kRightGuardianDataView = 1576;
inline constexpr std::int64_t kRightGuardianDataEdit = 1577;
inline constexpr std::int64_t kRightResidentDataView = 1842;
inline constexpr std::int64_t kRightResidentDataEdit = 1843;
inline constexpr std::int64_t kRightTeacherDataNew = 7; // "Nowy nauczyciel" of the menu
inline constexpr std::int64_t kRightTeacherDataView = 1096;
inline constexpr std::int64_t kRightTeacherDataEdit = 1098;
inline constexpr std::int64_t kRightOperatorDataView = 1161;
inline constexpr std::int64_t kRightOperatorDataEdit = 1163;
// Histories of the side-tree branches and "Historia za okres" of printouts.
inline constexpr std::int64_t kRightPupilHistory = 1010;
inline constexpr std::int64_t kRightWardHistory = 1529;     // "Wychowanek: Historia"
inline constexpr std::int64_t kRightGuardianHistory = 1578; // "Opiekun: Historia"
inline constexpr std::int64_t kRightResidentHistory = 1844; // the resident's "Historia"
inline constexpr std::int64_t kRightPupilAdditionalHistory = 1011;
inline constexpr std::int64_t kRightTeacherHistory = 1099;
inline constexpr std::int64_t kRightOperatorHistory = 1164;
inline constexpr std::int64_t kRightOperatorStatusChange = 1166; // "Zmiana statusu" of an operator
inline constexpr std::int64_t kRightOperatorPasswordChange = 1167;
// "Nowe konto e-learning" of the pupil's and the teacher's branches.
inline constexpr std::int64_t kRightPupilElearningAccount = 1777;
inline constexpr std::int64_t kRightTeacherElearningAccount = 1778;
inline constexpr std::int64_t kRightGroupHistory = 1361;
inline constexpr std::int64_t kRightPrintoutHistory = 1220;
// Windows of the menu.
inline constexpr std::int64_t kRightParameterListsMenu = 16; // "Listy parametrów"
inline constexpr std::int64_t kRightSchoolUnits = 18;        // "Jednostki"
inline constexpr std::int64_t kRightCostDocumentList = 83;   // "Dokumenty kosztowe"
inline constexpr std::int64_t kRightCostDocumentReport = 84;
inline constexpr std::int64_t kRightContractorList = 85;           // "Kontrahenci"
inline constexpr std::int64_t kRightMailAccountList = 91;          // "Konta mail"
inline constexpr std::int64_t kRightAccommodationPlaceList = 1872; // "Miejsca zakwaterowania"
inline constexpr std::int64_t kRightReminderMenu = 33;
// Side-tree items: a cash desk's state, print templates, reminders, cases,
// promotions and the marketing promotions.
inline constexpr std::int64_t kRightReminderAdd = 1082;
inline constexpr std::int64_t kRightReminderManage = 1083;
inline constexpr std::int64_t kRightReminderShortAdd = 1224;
inline constexpr std::int64_t kRightReminderShortManage = 1225;
inline constexpr std::int64_t kRightReminderCurrent = 1375;
inline constexpr std::int64_t kRightCaseAdd = 1085;
inline constexpr std::int64_t kRightCaseManage = 1086;
inline constexpr std::int64_t kRightCaseList = 1087;
inline constexpr std::int64_t kRightPromotionSave = 1230; // "Zapis promocji" of the administration
inline constexpr std::int64_t kRightLaptopPromotion = 1446;
inline constexpr std::int64_t kRightLaptopPromotionView = 1447;
inline constexpr std::int64_t kRightFriendsPromotion = 1520;
inline constexpr std::int64_t kRightFriendsPromotionView = 1521;
// "Kontrolne": the certificates of the Laptop and bring-a-friend promotions.
inline constexpr std::int64_t kRightLaptopPromotionReport = 1448;
inline constexpr std::int64_t kRightFriendsPromotionReport = 1522;
inline constexpr std::int64_t kRightFriendsPromotionStatement = 1724;
// Employers and their practical training: the menu "Pracodawca" (Nowy),
// the employer page's items, the items "Zajęcia praktyczne" of a pupil, of
// the two group branches and of "Zestawienia", and the page's add and delete.
inline constexpr std::int64_t kRightEmployerNew = 10;
inline constexpr std::int64_t kRightEmployerTreeNew = 1109;
inline constexpr std::int64_t kRightEmployerTreeEdit = 1110;
inline constexpr std::int64_t kRightEmployerOverview = 1108;
inline constexpr std::int64_t kRightEmployerHistory = 1111;
inline constexpr std::int64_t kRightPupilPracticalTraining = 1516;
inline constexpr std::int64_t kRightGroupPracticalTraining = 1886;
inline constexpr std::int64_t kRightGroupWithSubgroupsPracticalTraining = 1887;
inline constexpr std::int64_t kRightPracticalTrainingStatement = 1888;
inline constexpr std::int64_t kRightPracticalTrainingAdd = 15701;
inline constexpr std::int64_t kRightPracticalTrainingDelete = 15703;
// E-mail: sending straight from the program, and the "Wyślij e-mail"
// items of the side tree (a pupil, a ward, a guardian, a resident, the four
// group branches and the parents of a group).
inline constexpr std::int64_t kRightSendMailDirect = 1729;
inline constexpr std::int64_t kRightPupilMail = 1089;
inline constexpr std::int64_t kRightWardMail = 1532;
inline constexpr std::int64_t kRightGuardianMail = 1592;
inline constexpr std::int64_t kRightResidentMail = 1860;
inline constexpr std::int64_t kRightGroupMail = 1259;
inline constexpr std::int64_t kRightGroupMail2 = 1294;
inline constexpr std::int64_t kRightGroupMail3 = 1623;
inline constexpr std::int64_t kRightGroupMail4 = 1664;
inline constexpr std::int64_t kRightGroupParentsMail = 1742;
// "Zadania terminowe" of the side tree, and adding, editing and deleting
// its tasks.
inline constexpr std::int64_t kRightScheduledTasks = 1771;
inline constexpr std::int64_t kRightScheduledTaskAdd = 15201;
inline constexpr std::int64_t kRightScheduledTaskEdit = 15202;
inline constexpr std::int64_t kRightScheduledTaskDelete = 15203;
// "Wyślij e-mail" of an accommodation element's and of a room's branch.
inline constexpr std::int64_t kRightAccommodationMail = 1821;
inline constexpr std::int64_t kRightRoomMail = 1835;
// "Wyślij e-mail do rodziców" of a room's branch.
inline constexpr std::int64_t kRightRoomParentsMail = 1837;
// SMS: the gateways and their assignments (an administrator's window), the
// application settings, changing the default priority, the "Wyślij SMS"
// items of the side tree (a pupil, a ward, a guardian, a resident, a
// teacher, an operator, the four group branches, the parents of a group,
// the two accommodation branches) and the SMS reports and histories.
inline constexpr std::int64_t kRightSmsInterfaces = 1772;
inline constexpr std::int64_t kRightSmsAppSettings = 1773;
inline constexpr std::int64_t kRightSmsPriorityChange = 1774;
inline constexpr std::int64_t kRightPupilSms = 1090;
inline constexpr std::int64_t kRightWardSms = 1533;
inline constexpr std::int64_t kRightGuardianSms = 1593;
inline constexpr std::int64_t kRightResidentSms = 1861;
inline constexpr std::int64_t kRightTeacherSms = 1103;
inline constexpr std::int64_t kRightOperatorSms = 1180;
inline constexpr std::int64_t kRightOperatorMail = 1179;
inline constexpr std::int64_t kRightSioDataCheck = 1378;
inline constexpr std::int64_t kRightGroupSioDataCheck = 1380;
inline constexpr std::int64_t kRightGroupSioMissingPromotion = 1492;
inline constexpr std::int64_t kRightGroupKestrio = 1485;
inline constexpr std::int64_t kRightGroupOccurrenceAnalysis = 1515;
inline constexpr std::int64_t kRightGroupSms = 1260;
inline constexpr std::int64_t kRightGroupSms2 = 1295;
inline constexpr std::int64_t kRightGroupSms3 = 1624;
inline constexpr std::int64_t kRightGroupSms4 = 1665;
inline constexpr std::int64_t kRightGroupParentsSms = 1743;
inline constexpr std::int64_t kRightAccommodationSms = 1822;
inline constexpr std::int64_t kRightAccommodationSms2 = 1836;
inline constexpr std::int64_t kRightSmsHistory = 1216;
inline constexpr std::int64_t kRightSmsSummary = 1496;
inline constexpr std::int64_t kRightOperatorSmsHistory = 1181;
inline constexpr std::int64_t kRightGroupSmsHistory = 1754;
inline constexpr std::int64_t kRightGroupSmsHistory2 = 1755;
inline constexpr std::int64_t kRightElementSmsHistory = 1823;
inline constexpr std::int64_t kRightRoomSmsHistory = 1839;
// "Historia SMS" of a pupil's, a teacher's and a resident's branch.
inline constexpr std::int64_t kRightPupilSmsHistory = 1091;
inline constexpr std::int64_t kRightTeacherSmsHistory = 1104;
inline constexpr std::int64_t kRightResidentSmsHistory = 1862;
// The web site: "Uczeń/Import ze strony WWW" (the current site and its old
// version).
inline constexpr std::int64_t kRightWebImport = 56;
inline constexpr std::int64_t kRightWebImportOld = 67;
// "Obsługa przesłanych przez kandydatów plików": the files a candidate sent
// with a web enrolment, linked to the learner made of it; "Przesłane
// dokumenty" of a pupil lists them.
inline constexpr std::int64_t kRightCandidateFiles = 1798;
inline constexpr std::int64_t kRightPupilSentDocuments = 1797;
// The handling windows of the site's enrolments and enquiries, their
// downloads and the rights to see the persons' contact data in them.
inline constexpr std::int64_t kRightWebEnrolments = 68;
inline constexpr std::int64_t kRightWebContacts = 99;
inline constexpr std::int64_t kRightWebEnrolmentsDownload = 1508;
inline constexpr std::int64_t kRightWebContactsDownload = 1794;
inline constexpr std::int64_t kRightWebEnrolmentContactData = 1720;
inline constexpr std::int64_t kRightWebContactContactData = 1791;
// Calls through the softphone from the handling windows ("Zadzwoń").
inline constexpr std::int64_t kRightWebEnrolmentCall = 1727;
inline constexpr std::int64_t kRightWebContactCall = 1792;
// "Kontrola zmiany statusu leadu": status changes checked against the calls.
inline constexpr std::int64_t kRightWebStatusChangeControl = 1786;
// The handling reports of the "Zestawienia" branch: one operator's work,
// all operators' activity (enrolments, leavers, enquiries) and the
// effectiveness of the enrolments.
inline constexpr std::int64_t kRightWebEnrolmentOperatorReport = 1511;
inline constexpr std::int64_t kRightWebEnrolmentActivityReport = 1512;
inline constexpr std::int64_t kRightWebEnrolmentEffectivenessReport = 1696;
inline constexpr std::int64_t kRightLeaverOperatorReport = 1784;
inline constexpr std::int64_t kRightLeaverActivityReport = 1785;
inline constexpr std::int64_t kRightWebContactOperatorReport = 1795;
inline constexpr std::int64_t kRightWebContactActivityReport = 1796;
// The spreadsheet analyses of the "Zestawienia" branch: the contacts of a
// sheet and the VoIP calls of a sheet against the records.
inline constexpr std::int64_t kRightContactsSheetAnalysis = 1702;
inline constexpr std::int64_t kRightVoipSheetAnalysis = 1722;
// "Lista błędów SALESmanago": the marketing service's errors in the history.
inline constexpr std::int64_t kRightMarketingServiceErrors = 1728;
// The leavers window ("Uczeń/Obsługa odchodzących słuchaczy", its control
// form), its status list and its quick-notification settings; the contact
// data and calls of leavers follow the web enrolments' rights (1720, 1727).
inline constexpr std::int64_t kRightLeavers = 86;
inline constexpr std::int64_t kRightLeaversCheck = 92;
inline constexpr std::int64_t kRightLeaverStatuses = 1510;
inline constexpr std::int64_t kRightLeaverNotifications = 1703;
inline constexpr std::int64_t kRightLeaverContactData = kRightWebEnrolmentContactData;
inline constexpr std::int64_t kRightLeaverCall = kRightWebEnrolmentCall;
// The definable report ("Raport definiowany") and its marketing columns.
inline constexpr std::int64_t kRightDefinableReport = 1217;
inline constexpr std::int64_t kRightDefinableReportMarketing = 1421;
// Its money columns need one of the rights that read learners' settlement
// accounts (the rule of RACHUNEK and STAN), its practical-training columns
// one of those that read practical training (the rule of PRAKTYKA).
inline constexpr std::int64_t kRightsSettlementRead[] = {
    kRightAccountStateView,     kRightAccountStateNew,      kRightAccountStateEdit,
    kRightAccountStateNewTwin,  kRightAccountStateEditTwin, kRightPupilAccountCard,
    kRightPupilAccountCardTwin, kRightPupilAccountAnalysis};
inline constexpr std::int64_t kRightsPracticalTrainingRead[] = {
    kRightPupilPracticalTraining, kRightGroupPracticalTraining, kRightGroupWithSubgroupsPracticalTraining,
    kRightPracticalTrainingStatement};
// Pupil counts by groups and by year of birth, the register book.
inline constexpr std::int64_t kRightPupilCountsByGroups = 1210;
inline constexpr std::int64_t kRightPupilCountsByBirthYear = 1211;
inline constexpr std::int64_t kRightPupilRegisterBook = 1767;
// The SIO reports: pupils and teachers, of the school ("Zestawienia") and of
// a group's branch ("SIO").
inline constexpr std::int64_t kRightSioPupilsSchool = 1368;
inline constexpr std::int64_t kRightSioPupilsGroup = 1369;
inline constexpr std::int64_t kRightSioTeachersSchool = 1443;
inline constexpr std::int64_t kRightSioTeachersGroup = 1444;
// Counts by recruitments ("Ilości uczniów/Wg naborów").
inline constexpr std::int64_t kRightPupilCountsByRecruitments = 1507;
// "Ilości uczniów/Przyjęcia po liceum".
inline constexpr std::int64_t kRightAdmissionsAfterSecondarySchool = 1716;
// "Ilości uczniów/Przyjęcia do szkoły" and "Porównanie ilości aktywnych".
inline constexpr std::int64_t kRightAdmissionsComparison = 1497;
inline constexpr std::int64_t kRightCountsComparison = 1718;
// "Raport wystąpień" of a group's branch.
inline constexpr std::int64_t kRightOccurrencesReport = 1695;
// "Deponowane dokumenty" of a group, of a group with subgroups and of the
// reports branch.
inline constexpr std::int64_t kRightGroupDepositedDocuments = 1764;
inline constexpr std::int64_t kRightSubgroupsDepositedDocuments = 1765;
inline constexpr std::int64_t kRightDepositedDocumentsReport = 1766;
// The attendance report of a group's branch ("Raport frekwencji").
inline constexpr std::int64_t kRightGroupAttendanceReport = 1707;
// The machine-data module (Administracja/Dane maszynowe): its submenu items.
inline constexpr std::int64_t kRightCutDataImport = 2401;          // "Import danych"
inline constexpr std::int64_t kRightCutDataFolders = 2402;         // "Foldery"
inline constexpr std::int64_t kRightCutDataMail = 2403;            // "Adresy e-mail"
inline constexpr std::int64_t kRightCutDataFieldSettings = 2404;   // "Ustawienia pól"
inline constexpr std::int64_t kRightCutDataFieldDisplay = 2405;    // "Wyświetlanie pól"
inline constexpr std::int64_t kRightCutDataFieldDictionary = 2406; // "Słownik pól"
inline constexpr std::int64_t kRightCutDataReports = 2407;         // "Raporty tabelaryczne"

inline constexpr std::int64_t kRightFriendsPromotionDelete = 1779;
// Setting the inactive status (code 3) of a web enrolment / enquiry.
inline constexpr std::int64_t kRightWebEnrolmentInactive = 1509;
inline constexpr std::int64_t kRightWebContactInactive = 1787;
// The quick notifications of the handling windows' "Ustawienia": the
// operators told per city ("Konfiguracja") and the options ("Opcje"); the
// leavers' recipients are kept under the enrolments' configuration right.
inline constexpr std::int64_t kRightWebEnrolmentNotifyRecipients = 1703;
inline constexpr std::int64_t kRightWebContactNotifyRecipients = 1789;
inline constexpr std::int64_t kRightWebEnrolmentNotifyOptions = 1776;
inline constexpr std::int64_t kRightWebContactNotifyOptions = 1790;
// The quick message and the resident's reminder items.
inline constexpr std::int64_t kRightQuickMessage = 81; // "Szybka wiadomość"
inline constexpr std::int64_t kRightResidentReminderAdd = 1853;
inline constexpr std::int64_t kRightResidentReminderManage = 1854;
// "Porównanie ilości aktywnych": its dialog keeps the quantity-report
// definitions and their data groupings.
inline constexpr std::int64_t kRightQuantityDefinitions = kRightCountsComparison;
// "Raport klasyfikacji" of a group and of a group with its subgroups: the
// promotion overview reads their class lists, subjects and grades.
inline constexpr std::int64_t kRightGroupPromotionOverview = 1769;
inline constexpr std::int64_t kRightSubgroupsPromotionOverview = 1770;
// Pupil-number statements: the menu's list, the side tree's review, the
// list's tools and the statement's lines.
inline constexpr std::int64_t kRightPupilStatements = 58;         // "Meldunek ilości słuchaczy"
inline constexpr std::int64_t kRightPupilStatementsReview = 1422; // "Przegląd meldunków ilości uczniów"
inline constexpr std::int64_t kRightPupilStatementNew = 1431;     // "Utworzenie nowego meldunku"
inline constexpr std::int64_t kRightPupilStatementEdit = 1432;    // "Edycja meldunku"
inline constexpr std::int64_t kRightPupilStatementDelete = 1433;  // "Usunięcie meldunku"
inline constexpr std::int64_t kRightPupilStatementStoredLines = 1428; // "Edycja dodanych wcześniej linii"
inline constexpr std::int64_t kRightPupilStatementAddLines = 1429;    // "Dodawanie linii"
inline constexpr std::int64_t kRightPupilStatementRemoveLines = 1430; // "Usuwanie linii"
} // namespace szk::engine
