// Boarding-house residents: the admission of a candidate (status 11) as an
// active resident of the group it is assigned to, or of a given
// accommodation element. The admission is a status change like any other
// (SZK_ZMIANA_STATUSU with its "Status" entry), so KLIENT_COFNIJ_ZMIEN_STATUS
// takes it back; the admission date, book number and group it replaced are
// kept in SZK_PRZYJECIE_MIESZKANCA, which the undo puts back.
#include "core/RightNumbers.h"
#include "enrolment/StatusChangeSupport.h"
#include "people/ClientKindReads.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kCandidateStatus = Code(LearnerStatus::Candidate);
constexpr std::int64_t kActiveStatus = Code(LearnerStatus::Active);

constexpr const char* kMsgResidentNoDate = "Nie określona data";
constexpr const char* kMsgResidentBadDate = "Niepoprawna data";
constexpr const char* kMsgNotResident = "Przyjęcie dotyczy tylko kandydatów do internatu";
constexpr const char* kMsgNotCandidate = "Osoba nie jest kandydatem";
constexpr const char* kMsgNoGroup = "Kandydat nie jest przypisany do grupy";
constexpr const char* kMsgBadPlace = "Nie znaleziono miejsca zakwaterowania";

struct ResidentState
{
    StatusState status;
    std::int64_t category = 0, kind = 0;
    std::string admitted, bookNumber; // DATA1, INDEKS3
};

ResidentState LoadResident(Context& ctx, std::int64_t client)
{
    Query q(
        ctx,
        "SELECT STATUS, DATA2, STAT_OPIS, ID_KATEGORIA, TYP, DATA1, INDEKS3 FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return {{q.integer("STATUS"), q.text("DATA2"), q.integer("STAT_OPIS")},
            q.integer("ID_KATEGORIA"),
            q.integer("TYP"),
            q.text("DATA1"),
            q.text("INDEKS3")};
}

bool IsAccommodationElement(Context& ctx, std::int64_t category)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'ZAKWATER'");
    q.bind(1, category);
    return q.step();
}

// TRANSAKCJA TYP="MIESZKANIEC_PRZYJECIE" ID_KLIENT DATA2 [INDEKS3]
// [ID_KATEGORIA]: the candidate becomes an active resident from DATA2 (also
// its admission date), in ID_KATEGORIA or, for 0, in its own group; a
// non-empty INDEKS3 is its book number. Answers the group's path as DESC.
Answer MieszkaniecPrzyjecie(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    const ResidentState now = LoadResident(ctx, client);
    if (now.kind != Code(ClientKind::Resident))
        RefuseOtherKind(ctx, kMsgNotResident);
    if (now.status.status != kCandidateStatus)
        throw EngineError(kMsgNotCandidate);
    if (req.attr("DATA2").empty())
        throw EngineError(kMsgResidentNoDate);
    const std::optional<std::string> date = DayToIso(req.attr("DATA2"));
    if (!date)
        throw EngineError(kMsgResidentBadDate);
    std::int64_t category = req.attrInt("ID_KATEGORIA");
    if (category != 0 && !IsAccommodationElement(ctx, category))
        throw EngineError(kMsgBadPlace);
    if (category == 0)
        category = now.category;
    if (category == 0)
        throw EngineError(kMsgNoGroup);
    const std::string bookNumber = req.attr("INDEKS3");

    const std::string path = CategoryPathText(ctx, category);
    std::string text = StatusStateText(ctx, kActiveStatus, *date) +
                       " (poprzednio: " + StatusStateText(ctx, now.status.status, now.status.date) + ")";
    if (!path.empty())
        text += ", przyjęcie do: " + path;
    const std::int64_t entry = AddStatusEntry(ctx, client, category, text);
    const std::int64_t change =
        RecordStatusChange(ctx, client, now.status, kActiveStatus, *date, 0, std::string(), entry);
    Query kept(ctx, "INSERT INTO SZK_PRZYJECIE_MIESZKANCA (ID_SZK_ZMIANA_STATUSU, ID_KLIENT, DATA1_POPRZ, "
                    "INDEKS3_POPRZ, ID_KATEGORIA_POPRZ) VALUES (?, ?, ?, ?, ?)");
    kept.bind(1, change).bind(2, client).bind(3, now.admitted).bind(4, now.bookNumber).bind(5, now.category);
    kept.exec();

    Query q(ctx, "UPDATE KLIENT SET STATUS = ?, DATA2 = ?, DATA1 = ?, STAT_OPIS = 0, ID_KATEGORIA = ?, "
                 "INDEKS3 = CASE WHEN ? = '' THEN INDEKS3 ELSE ? END WHERE ID_KLIENT = ?");
    q.bind(1, kActiveStatus)
        .bind(2, *date)
        .bind(3, *date)
        .bind(4, category)
        .bind(5, bookNumber)
        .bind(6, bookNumber)
        .bind(7, client)
        .exec();
    return Answer::Info("Przyjęto do: " + (path.empty() ? std::to_string(category) : path));
}

const Handler kHandlers[] = {
    {"TRANSAKCJA", "MIESZKANIEC_PRZYJECIE", &MieszkaniecPrzyjecie,
     kWrite | ReadsInsideWrite(RightOf(kRightElementAdmitCandidates))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
