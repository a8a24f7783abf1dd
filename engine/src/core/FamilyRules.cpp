// Who reads and who writes each table through the generic layer
// (FAMILY_DANE, FAMILY_LISTA, FAMILY_NOWY, ..., FAMILY TYP_AKCJI="ZAPIS").
// A read names the windows that show the table's records; a write the
// windows that send it through the generic layer, or the administrator
// when every window writes the table through its own commands. A handler
// that hands its command on to the generic layer answers to its own row.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{
namespace
{

// The records of learners, wards, guardians and residents.
constexpr AccessRule PersonRecords()
{
    return RightOf(kRightPupilDataView, kRightPupilDataEdit, kRightWardDataView, kRightWardDataEdit,
                   kRightGuardianDataView, kRightGuardianDataEdit, kRightResidentDataView,
                   kRightResidentDataEdit);
}

// A learner's settlement accounts, their states and schedules.
constexpr AccessRule SettlementAccounts()
{
    return RightOf(kRightAccountStateView, kRightAccountStateNew, kRightAccountStateEdit,
                   kRightAccountStateNewTwin, kRightAccountStateEditTwin, kRightPupilAccountCard,
                   kRightPupilAccountCardTwin, kRightPupilAccountAnalysis);
}

// Cash and cost documents with their bookings.
constexpr AccessRule CashAndCostDocuments()
{
    return RightOf(kRightCostDocumentList, kRightCostDocumentReport, kRightCashDeskList, kRightCashDeskState,
                   kRightPupilAccountCard, kRightPupilAccountCardTwin);
}

constexpr AccessRule Promotions()
{
    return RightOf(kRightLaptopPromotion, kRightLaptopPromotionView, kRightFriendsPromotion,
                   kRightFriendsPromotionView, kRightFriendsPromotionStatement);
}

constexpr AccessRule MailAccounts()
{
    return RightOf(kRightMailAccountList, kRightOperatorMailSettings);
}

const FamilyRule kFamilies[] = {
    // Operators, their sessions, rights and options. An operator writes
    // only the harmless fields of his own record (the rights hook checks
    // which).
    {"OPERATOR", RightOf(kRightOperatorDataView, kRightOperatorDataEdit), OwnRecord()},
    {"SESJA", AdminOnly(), AdminOnly()},
    {"PRAWA", AdminOnly(), AdminOnly()},
    {"PRAWO", AdminOnly(), AdminOnly()},
    {"PRAWO_POLECENIA", AdminOnly(), AdminOnly()},
    {"SZYBKA_WIADOMOSC", AdminOnly(), AdminOnly()},
    {"OPCJA", AdminOnly(), AdminOnly()},
    {"OPCJA_DOMYSLNA", RightOf(kRightSystemOptions), AdminOnly()},
    {"WERSJA", AnyOperator(), AdminOnly()},
    // Parameters (the database settings among them) and their lists.
    {"PARAMETR", RightOf(kRightParameterListsMenu, kRightDatabaseSettings, kRightAdditionalDatabases),
     AdminOnly()},
    {"PARAM_LISTA", AnyOperator(), AdminOnly()},
    {"PARAM_LISTA_POZ", AnyOperator(), AdminOnly()},
    {"NABOR", AnyOperator(), AdminOnly()},
    {"ANKIETA_DZIEN", AnyOperator(), AdminOnly()},
    {"ODMIANA", AnyOperator(), AdminOnly()},
    {"TEKST_ID", AnyOperator(), AdminOnly()},
    // The category tree and its lists.
    {"KATEGORIA", AnyOperator(), AdminOnly()},
    {"KTG_LISTA", AnyOperator(), AdminOnly()},
    {"KTG_LISTA_POZ", AnyOperator(), AdminOnly()},
    // Clients and persons: contractors are deleted from their lists.
    {"KLIENT", PersonRecords(),
     RightOf(kRightContractorList, kRightSchoolUnits, kRightAccommodationPlaceList)},
    {"OSOBA", PersonRecords(), AdminOnly()},
    {"DANE_DOD",
     RightOf(kRightPupilDataView, kRightPupilDataEdit, kRightPupilAdditionalView, kRightPupilAdditionalEdit,
             kRightWardDataView, kRightWardDataEdit, kRightResidentDataView, kRightResidentDataEdit),
     AdminOnly()},
    {"KL_POLACZENIE", PersonRecords(), AdminOnly()},
    {"KLIENT_ZDJECIE", PersonRecords(), AdminOnly()},
    // Who belongs to a group (and a learner's alternative group): the
    // windows that show a group's learners.
    {"KLIENT_GRUPA", RightOf(kRightsGroupWindows), AdminOnly()},
    {"GRUPA_ALTERNATYWNA", RightOf(kRightsGroupWindows), AdminOnly()},
    {"DANE_FIRMA", AnyOperator(), AdminOnly()},
    {"NAUCZYCIEL", RightOf(kRightTeacherDataView, kRightTeacherDataEdit),
     RightOf(kRightTeacherDataNew, kRightTeacherDataEdit)},
    {"NAUCZYCIEL_PLAN", RightOf(kRightTeacherWorkPlan), AdminOnly()},
    // History entries and reminders are read by their own commands, which
    // check the record each belongs to (a person's by her kind).
    {"HISTORIA", AdminOnly(), AdminOnly()},
    // Deposits, files sent from outside and allowed addresses are read by
    // POLACZENIE LISTA and DANE under each kind's rights.
    {"POLACZENIE", AdminOnly(), AdminOnly()},
    // Cases are read by SPRAWA DANE and HLISTA under their person's kind;
    // the generic reads answer every person's, as the cases report does.
    {"SPRAWA", RightOf(kRightCaseReport), AdminOnly()},
    {"INFO", AdminOnly(), AdminOnly()},
    // Subject lists and curricula, promotions.
    {"PRZEDM_LISTA", AnyOperator(), AdminOnly()},
    {"PRZEDM_LISTA_POZ", AnyOperator(), AdminOnly()},
    {"PROMOCJA_PRZEJSCIE",
     RightOf(kRightPromotionSave, kRightGroupPromotionSave, kRightPupilPromotionHistory), AdminOnly()},
    {"UMOWA_PROMOCYJNA", Promotions(), AdminOnly()},
    {"OSWIADCZENIE_PROMOCYJNE", Promotions(), AdminOnly()},
    // Money: settlement accounts, cash and cost documents, the chart of
    // accounts.
    {"RACHUNEK", SettlementAccounts(), AdminOnly()},
    {"STAN", SettlementAccounts(), AdminOnly()},
    {"TERMINARZ", SettlementAccounts(), AdminOnly()},
    {"OPERACJA", CashAndCostDocuments(), AdminOnly()},
    {"DEKRET", CashAndCostDocuments(), AdminOnly()},
    {"KONTO", RightOf(kRightChartOfAccounts), AdminOnly()},
    // Printouts, logs, mail, server tools.
    {"WYDRUK_UST", AnyOperator(), AdminOnly()},
    {"WZORZEC", RightOf(kRightPrintTemplates), AdminOnly()},
    {"LOG_ZAPIS", AdminOnly(), AdminOnly()},
    {"WIDOK_USUNIETE", AdminOnly(), AdminOnly()},
    // An account's server and log-in: the operator's own settings read hers
    // through MAIL_KONTO DANE only.
    {"MAIL_KONTO", RightOf(kRightMailAccountList), AdminOnly()},
    {"MAIL_KONTO_POLACZENIE", MailAccounts(), AdminOnly()},
    {"MONITORING", RightOf(kRightTaskMonitoring), AdminOnly()},
    // The territorial register and the copies its imports fill.
    {"TERYT_SIMC", AnyOperator(), AdminOnly()},
    {"TERYT_SIMC_NOWE", AnyOperator(), AdminOnly()},
    {"TERYT_TERC", AnyOperator(), AdminOnly()},
    {"TERYT_TERC_NOWE", AnyOperator(), AdminOnly()},
    {"TERYT_ULIC", AnyOperator(), AdminOnly()},
    {"TERYT_ULIC_NOWE", AnyOperator(), AdminOnly()},
    {"TERYT_WMRODZ", AnyOperator(), AdminOnly()},
    {"TERYT_WMRODZ_NOWE", AnyOperator(), AdminOnly()},
};

const Registrar kReg(kFamilies);

} // namespace
} // namespace szk::engine
