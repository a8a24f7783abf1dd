// POLACZENIE TYP_AKCJI="LISTA": the links of one record. Files sent with a
// record from outside (TYP 8, under their rights) come as FILEID and FILEURL, deposits (TYP 3)
// with their document's name and days; an operator's allowed addresses
// (TYP 10) with their period in the operator's date format; the other kinds
// as the link's own columns.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

// DepositHandlers.cpp: the deposits of a person, with the document's name.
Answer DepositList(Context& ctx, const Request& req);

namespace
{

constexpr std::int64_t kSentFiles = 8;
constexpr std::int64_t kDeposits = 3;
constexpr std::int64_t kAllowedAddresses = 10;
constexpr std::int64_t kRightAllowedAddresses = 1882;

// POLACZENIE TYP_AKCJI="LISTA" TYP ID_ELEMENT1 [ID_ELEMENT2] [STATUS=1].
Answer PolaczenieLista(Context& ctx, const Request& req)
{
    std::int64_t kind = req.attrInt("TYP");
    if (kind == kDeposits)
        return DepositList(ctx, req);
    if (kind == kAllowedAddresses && req.attrInt("ID_ELEMENT1") != ctx.session().operatorId)
        RequireOperatorRight(ctx, kRightAllowedAddresses);
    // The files sent with a record: "Przesłane dokumenty" or the candidates' files.
    const Session& s = ctx.session();
    if (kind == kSentFiles && !IsAdministrator(s) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, s.operatorId, kRightPupilSentDocuments) &&
        !OperatorHasRight(ctx, s.operatorId, kRightCandidateFiles))
        throw EngineError(kMsgNoRight);
    std::string columns = kind == kSentFiles ? "ID_ELEMENT2 AS FILEID, OPIS AS FILEURL"
                                             : "ID_POLACZENIE, ID_ELEMENT1, ID_ELEMENT2, CZAS1, CZAS2, OPIS";
    Query q(ctx,
            "SELECT " + columns +
                " FROM POLACZENIE WHERE TYP = ?1 AND ID_ELEMENT1 = ?2 AND (?3 IS NULL OR ID_ELEMENT2 = ?3) "
                "AND STATUS = ?4 ORDER BY ID_POLACZENIE");
    q.bind(1, kind).bind(2, req.attrInt("ID_ELEMENT1"));
    if (req.has("ID_ELEMENT2"))
        q.bind(3, req.attrInt("ID_ELEMENT2"));
    else
        q.bindNull(3);
    q.bind(4, req.attrInt("STATUS", 1));
    if (kind == kAllowedAddresses)
        return TableWithOperatorDays(ctx, q, {"CZAS1", "CZAS2"});
    return TableFromQuery(q);
}

const Handler kLinkHandlers[] = {
    {"POLACZENIE", "LISTA", &PolaczenieLista, kRead | AnyOperator()},
};

const Registrar kLinkRegistrar(kLinkHandlers);

} // namespace

} // namespace szk::engine
