// Operations on the records of learners: the admission of a candidate with
// its register-book number, moving learners into another register book,
// deleting learners' data for good and merging the duplicate personal-data
// records of one person.
#include "core/BookNumber.h"
#include "core/RightNumbers.h"
#include "enrolment/StatusChangeSupport.h"
#include "people/ClientKindReads.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kCandidate = Code(LearnerStatus::Candidate);
constexpr std::int64_t kActive = Code(LearnerStatus::Active);
// Person-data records of more persons than this are never merged at once.
constexpr std::size_t kMaxMergedRecords = 50;

constexpr const char* kMsgNotLearner = "Operacja dotyczy tylko uczniów i wychowanków";
constexpr const char* kMsgNotCandidate = "Osoba nie jest kandydatem";
constexpr const char* kMsgNoDate = "Nie określona data";
constexpr const char* kMsgBadDate = "Niepoprawna data";
constexpr const char* kMsgNoGroup = "Kandydat nie jest przypisany do grupy";
constexpr const char* kMsgBadGroup = "Nie znaleziono grupy";
constexpr const char* kMsgNoSymbol = "Podaj symbol księgi uczniów";
constexpr const char* kMsgSymbolSeparator = "Symbol księgi nie może zawierać znaku \"_\"";
constexpr const char* kMsgNobody = "Nie zaznaczono żadnej osoby na liście";
constexpr const char* kMsgHasMoney = "Osoba ma zapisy finansowe - usunięcie jej danych nie jest możliwe";
constexpr const char* kMsgMergeNoFilter = "Brak warunku wyszukania danych do scalenia";
constexpr const char* kMsgMergeNoPesel = "Brak numeru PESEL";
constexpr const char* kMsgMergeNoSurname = "Brak nazwiska";
constexpr const char* kMsgMergeNoBirth = "Brak daty urodzenia";
constexpr const char* kMsgMergeSurvivor = "Wybrane dane osobowe nie należą do wyszukanych wystąpień osoby";
constexpr const char* kMsgMergeOthers =
    "Warunek scalenia obejmuje dane osobowe innych osób - scalenie nie jest możliwe";
constexpr const char* kMsgMergeNothing = "Tylko jedne dane osobowe. Scalanie danych jest zbędne";
constexpr const char* kMsgMergeTooMany = "Zbyt wiele danych osobowych do scalenia";

std::string Trimmed(std::string_view text)
{
    const std::size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos)
        return {};
    const std::size_t to = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(from, to - from + 1));
}

// The clients of LISTA/KLIENT ID_KLIENT, each once, in order.
std::vector<std::int64_t> ListedClients(const Request& req)
{
    std::vector<std::int64_t> out;
    for (const Request& list : req.children("LISTA"))
        for (const Request& k : list.children("KLIENT"))
        {
            const std::int64_t id = k.attrInt("ID_KLIENT");
            if (id != 0 && std::find(out.begin(), out.end(), id) == out.end())
                out.push_back(id);
        }
    return out;
}

// TRANSAKCJA TYP="PRZYJECIE_UCZNIA" ID_KLIENT DATA2 INDEKS3 ID_KATEGORIA (0:
// the own group): the candidate becomes an active learner from DATA2, its
// admission day; a non-empty INDEKS3 is its book number, which no other
// person holds. A status change like any other, so that its undo puts back
// the date, the number and the group.
Answer PrzyjecieUcznia(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    Query read(
        ctx,
        "SELECT STATUS, DATA2, STAT_OPIS, ID_KATEGORIA, TYP, DATA1, INDEKS3 FROM KLIENT WHERE ID_KLIENT = ?");
    read.bind(1, client);
    if (!read.step())
        throw EngineError(kMsgNotFound);
    const StatusState before{read.integer("STATUS"), read.text("DATA2"), read.integer("STAT_OPIS")};
    const std::int64_t ownGroup = read.integer("ID_KATEGORIA");
    const std::string admitted = read.text("DATA1"), oldNumber = read.text("INDEKS3");
    if (!Contains(kLearnerKinds, read.integer("TYP")))
        RefuseOtherKind(ctx, kMsgNotLearner);
    if (before.status != kCandidate)
        throw EngineError(kMsgNotCandidate);
    if (req.attr("DATA2").empty())
        throw EngineError(kMsgNoDate);
    const std::optional<std::string> date = DayToIso(req.attr("DATA2"));
    if (!date)
        throw EngineError(kMsgBadDate);
    std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group == 0)
        group = ownGroup;
    if (group == 0)
        throw EngineError(kMsgNoGroup);
    Query isGroup(ctx,
                  "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA' AND WYZEJ <> 0");
    isGroup.bind(1, group);
    if (!isGroup.step())
        throw EngineError(kMsgBadGroup);
    const std::string number = req.attr("INDEKS3");
    RequireFreeBookNumber(ctx, number, client);

    const std::string path = CategoryPathText(ctx, group);
    const std::string text = StatusStateText(ctx, kActive, *date) +
                             " (poprzednio: " + StatusStateText(ctx, before.status, before.date) +
                             "), przyjęcie do: " + path;
    const std::int64_t entry = AddStatusEntry(ctx, client, group, text);
    const std::int64_t change =
        RecordStatusChange(ctx, client, before, kActive, *date, 0, std::string(), entry);
    Query kept(ctx, "INSERT INTO SZK_PRZYJECIE_MIESZKANCA (ID_SZK_ZMIANA_STATUSU, ID_KLIENT, DATA1_POPRZ, "
                    "INDEKS3_POPRZ, ID_KATEGORIA_POPRZ) VALUES (?, ?, ?, ?, ?)");
    kept.bind(1, change).bind(2, client).bind(3, admitted).bind(4, oldNumber).bind(5, ownGroup).exec();
    Query q(ctx, "UPDATE KLIENT SET STATUS = ?, DATA2 = ?, DATA1 = ?, STAT_OPIS = 0, ID_KATEGORIA = ?, "
                 "INDEKS3 = CASE WHEN ? = '' THEN INDEKS3 ELSE ? END WHERE ID_KLIENT = ?");
    q.bind(1, kActive)
        .bind(2, *date)
        .bind(3, *date)
        .bind(4, group)
        .bind(5, number)
        .bind(6, number)
        .bind(7, client);
    q.exec();
    return Answer::Info("Przyjęto do: " + path);
}

// TRANSAKCJA TYP="ZM_KS_UCZNIOW" SYMBOL_KSIEGI with LISTA/KLIENT ID_KLIENT:
// the learners' book numbers move into the book of that symbol; a number
// taken there refuses the whole move.
Answer ZmianaKsiegiUczniow(Context& ctx, const Request& req)
{
    const std::string symbol = Trimmed(req.attr("SYMBOL_KSIEGI"));
    if (symbol.empty())
        throw EngineError(kMsgNoSymbol);
    if (symbol.find('_') != std::string::npos)
        throw EngineError(kMsgSymbolSeparator);
    const std::vector<std::int64_t> clients = ListedClients(req);
    if (clients.empty())
        throw EngineError(kMsgNobody);
    std::vector<std::pair<std::int64_t, std::string>> moved;
    for (std::int64_t client : clients)
    {
        Query q(ctx, "SELECT TYP, INDEKS3 FROM KLIENT WHERE ID_KLIENT = ?");
        q.bind(1, client);
        if (!q.step())
            throw EngineError(kMsgNotFound);
        if (!Contains(kLearnerKinds, q.integer("TYP")))
            RefuseOtherKind(ctx, kMsgNotLearner);
        const std::string number = SplitBookNumber(q.text("INDEKS3")).number;
        const std::string renumbered = number.empty() ? std::string() : symbol + "_" + number;
        Query set(ctx, "UPDATE KLIENT SET INDEKS3 = ? WHERE ID_KLIENT = ?");
        set.bind(1, renumbered).bind(2, client).exec();
        moved.emplace_back(client, renumbered);
    }
    for (const auto& [client, number] : moved)
        RequireFreeBookNumber(ctx, number, client);
    return Answer::Ok();
}

// TRANSAKCJA TYP="USUN_DANYCH_UCZNIOW" with LISTA/KLIENT ID_KLIENT: the
// learners' and residents' records go for good with what hangs on them (their
// additional data among it); their personal data too when no other record
// points to them. A person with financial records is refused.
Answer UsunDanychUczniow(Context& ctx, const Request& req)
{
    const std::vector<std::int64_t> clients = ListedClients(req);
    if (clients.empty())
        throw EngineError(kMsgNobody);
    for (std::int64_t client : clients)
    {
        ctx.checkStop();
        Query q(ctx, "SELECT TYP, ID_DANE, ID_RACHUNEK FROM KLIENT WHERE ID_KLIENT = ?");
        q.bind(1, client);
        if (!q.step())
            throw EngineError(kMsgNotFound);
        const std::int64_t kind = q.integer("TYP");
        const std::int64_t person = q.integer("ID_DANE");
        if (!Contains(kStatusHolderKinds, kind))
            RefuseOtherKind(ctx, kMsgNotLearner);
        // A resident's record goes by the residents' windows, a learner's by
        // the learners'.
        const bool resident = kind == Code(ClientKind::Resident);
        if (resident ? !OperatorHoldsAnyRight(ctx, {kRightDeleteResidentsData, kRightDeleteResidentData})
                     : !OperatorHoldsAnyRight(ctx, {kRightDeletePupilsData, kRightDeleteWardsData}))
            throw EngineError(kMsgNoRight);
        Query money(
            ctx, "SELECT 1 FROM OPERACJA WHERE ID_KLIENT = ?1 UNION ALL SELECT 1 FROM STAN s JOIN RACHUNEK r "
                 "ON r.RACHUNEK = s.RACHUNEK WHERE r.ID_KLIENT = ?1 AND s.SALDO <> 0");
        money.bind(1, client);
        if (money.step())
            throw EngineError(kMsgHasMoney);
        static const char* const kByClient[] = {
            "DELETE FROM SZK_PROMOCJA_KTG WHERE ID_SZK_PROMOCJA IN (SELECT ID_SZK_PROMOCJA FROM SZK_PROMOCJA "
            "WHERE ID_KLIENT = ?)",
            "DELETE FROM SZK_PROMOCJA WHERE ID_KLIENT = ?",
            "DELETE FROM SZK_ZMIANA_STATUSU_KTG WHERE ID_SZK_ZMIANA_STATUSU IN (SELECT ID_SZK_ZMIANA_STATUSU "
            "FROM "
            "SZK_ZMIANA_STATUSU WHERE ID_KLIENT = ?)",
            "DELETE FROM SZK_PRZYJECIE_MIESZKANCA WHERE ID_KLIENT = ?",
            "DELETE FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = ?",
            "DELETE FROM SPRAWA WHERE ID_KLIENT = ?",
            "DELETE FROM KLIENT_GRUPA WHERE ID_KLIENT = ?",
            "DELETE FROM INFO WHERE ID_KLIENT = ?",
            "DELETE FROM PARAM_LISTA WHERE ID_KLIENT = ?",
            "DELETE FROM HISTORIA WHERE TABELA = 'KLIENT' AND ID_ELEMENT = ?",
            "DELETE FROM STAN WHERE RACHUNEK IN (SELECT RACHUNEK FROM RACHUNEK WHERE ID_KLIENT = ?)",
            "DELETE FROM RACHUNEK WHERE ID_KLIENT = ?",
            "DELETE FROM SZK_KLIENT_KTG WHERE ID_KLIENT = ?",
            "DELETE FROM HISTORIA WHERE TABELA = 'DANE_DOD' AND ID_ELEMENT IN (SELECT ID_DANE_DOD FROM "
            "DANE_DOD "
            "WHERE ID_KLIENT = ?)",
            "DELETE FROM DANE_DOD WHERE ID_KLIENT = ?",
            "DELETE FROM KLIENT WHERE ID_KLIENT = ?",
        };
        for (const char* sql : kByClient)
        {
            Query d(ctx, sql);
            d.bind(1, client).exec();
        }
        Query orphan(ctx, "DELETE FROM OSOBA WHERE ID_OSOBA = ?1 AND NOT EXISTS (SELECT 1 FROM KLIENT WHERE "
                          "ID_DANE = ?1 AND TYP <> 2)");
        orphan.bind(1, person).exec();
    }
    return Answer::Ok();
}

struct MergeRecord
{
    std::int64_t person = 0;
    std::string pesel, surname, name, born;
};

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

// TRANSAKCJA TYP="SCAL_DANE" PESEL ID_OSOBA with FILTR (PESEL, or _NAZWISKO,
// _IMIE and DATA_URODZENIA): the person records of the clients the filter
// finds are merged into ID_OSOBA: their clients point to it, the others go.
// Every value of the filter is compared whole (an empty first name finds
// only an empty one); a filter that finds records of another person (a
// different PESEL) or does not find ID_OSOBA is refused.
Answer ScalDane(Context& ctx, const Request& req)
{
    const Request filter = req.child("FILTR");
    if (!filter.valid())
        throw EngineError(kMsgMergeNoFilter);
    const std::int64_t survivor = req.attrInt("ID_OSOBA");
    const bool byPesel = filter.child("PESEL").valid();
    std::string sql =
        "SELECT DISTINCT o.ID_OSOBA AS ID_OSOBA, o.PESEL AS PESEL, o.NAZWISKO AS NAZWISKO, o.IMIE AS "
        "IMIE, o.DATA_URODZENIA AS DATA_URODZENIA FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
        "k.ID_DANE WHERE k.TYP <> 2 AND ";
    std::vector<Value> binds;
    if (byPesel)
    {
        const std::string pesel = Trimmed(filter.childValue("PESEL"));
        if (pesel.empty())
            throw EngineError(kMsgMergeNoPesel);
        sql += "o.PESEL = ?1";
        binds.push_back(Value(pesel));
    }
    else
    {
        if (!filter.child("_NAZWISKO").valid() && !filter.child("DATA_URODZENIA").valid())
            throw EngineError(kMsgMergeNoFilter);
        const std::string surname = Trimmed(filter.childValue("_NAZWISKO"));
        const std::string name = Trimmed(filter.childValue("_IMIE"));
        if (Trimmed(filter.childValue("DATA_URODZENIA")).empty())
            throw EngineError(kMsgMergeNoBirth);
        const std::optional<std::string> born = DayToIso(filter.childValue("DATA_URODZENIA"));
        if (!born)
            throw EngineError(kMsgBadDate);
        if (surname.empty())
            throw EngineError(kMsgMergeNoSurname);
        // Whole values, letter case aside; the birth day as stored.
        sql += "upper(o.NAZWISKO) = upper(?1) AND upper(o.IMIE) = upper(?2) AND substr(o.DATA_URODZENIA, 1, "
               "10) = ?3";
        binds.push_back(Value(surname));
        binds.push_back(Value(name));
        binds.push_back(Value(*born));
    }
    std::vector<MergeRecord> found;
    {
        Query q(ctx, sql + " ORDER BY o.ID_OSOBA");
        q.bindAll(binds);
        while (q.step())
        {
            found.push_back({q.integer("ID_OSOBA"), Trimmed(q.text("PESEL")),
                             Upper(Trimmed(q.text("NAZWISKO"))), Upper(Trimmed(q.text("IMIE"))),
                             q.text("DATA_URODZENIA").substr(0, 10)});
            if (found.size() > kMaxMergedRecords)
                throw EngineError(kMsgMergeTooMany);
        }
    }
    const auto kept = std::find_if(found.begin(), found.end(),
                                   [survivor](const MergeRecord& r) { return r.person == survivor; });
    if (kept == found.end())
        throw EngineError(kMsgMergeSurvivor);
    if (found.size() < 2)
        throw EngineError(kMsgMergeNothing);
    // One person: the PESEL numbers given agree, and records found by PESEL
    // carry the survivor's surname and birth day where they have them.
    std::set<std::string> pesels;
    for (const MergeRecord& r : found)
    {
        if (!r.pesel.empty())
            pesels.insert(r.pesel);
        if (byPesel && ((!r.born.empty() && !kept->born.empty() && r.born != kept->born)))
            throw EngineError(kMsgMergeOthers);
    }
    if (pesels.size() > 1)
        throw EngineError(kMsgMergeOthers);

    for (const MergeRecord& r : found)
    {
        if (r.person == survivor)
            continue;
        Query point(ctx, "UPDATE KLIENT SET ID_DANE = ? WHERE ID_DANE = ? AND TYP <> 2");
        point.bind(1, survivor).bind(2, r.person).exec();
        Query drop(ctx, "DELETE FROM OSOBA WHERE ID_OSOBA = ?");
        drop.bind(1, r.person).exec();
    }
    // A number one of the merged records had stays with the person.
    if (kept->pesel.empty() && !pesels.empty())
    {
        Query set(ctx, "UPDATE OSOBA SET PESEL = ? WHERE ID_OSOBA = ?");
        set.bind(1, *pesels.begin()).bind(2, survivor).exec();
    }
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"TRANSAKCJA", "PRZYJECIE_UCZNIA", &PrzyjecieUcznia,
     kWrite | ReadsInsideWrite(RightOf(kRightsAdmitCandidates[0], kRightsAdmitCandidates[1],
                                       kRightsAdmitCandidates[2], kRightsAdmitCandidates[3]))},
    {"TRANSAKCJA", "ZM_KS_UCZNIOW", &ZmianaKsiegiUczniow,
     kWrite | ReadsInsideWrite(RightOf(kRightsChangeRegisterBook[0], kRightsChangeRegisterBook[1],
                                       kRightsChangeRegisterBook[2], kRightsChangeRegisterBook[3]))},
    {"TRANSAKCJA", "USUN_DANYCH_UCZNIOW", &UsunDanychUczniow,
     kWrite | ReadsInsideWrite(RightOf(kRightsDeletePupilsData[0], kRightsDeletePupilsData[1],
                                       kRightsDeletePupilsData[2], kRightsDeletePupilsData[3]))},
    {"TRANSAKCJA", "SCAL_DANE", &ScalDane,
     kWrite | ReadsInsideWrite(RightOf(kRightPupilMerge, kRightWardMerge, kRightGuardianMerge))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
