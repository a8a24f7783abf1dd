/*
 * Answers, from the rights an operator holds, whether he may run or read a template and whether he
 * may print a given client, group or operator record. The Require functions throw on refusal and
 * return silently otherwise, while the others report their finding and leave the refusal to the
 * caller. Questions about the logged-in operator go through Checked first; TemplateLocked takes an
 * operator id and does not, so its callers decide whether rights control applies. The table
 * kKindItems serves two purposes: the items that run a kind also grant printing the records that
 * kind is filled for.
 */
#include "templates/TemplateAccess.h"

#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "templates/TemplateData.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace szk::engine
{

namespace
{

// One template key with the right numbers of its side-tree items; holding either item is enough. A
// 0 marks an unused place.
struct KindItems
{
    std::string_view key;
    TemplateKindItems items;
};

// The side-tree items under which the templates of a kind are offered.
constexpr KindItems kKindItems[] = {
    {"u.uczen", {1328, 0}},
    {"u.nauczyciel", {1329, 0}},
    {"u.operator", {1330, 0}},
    {"u.grupa", {1331, 1338}},
    {"u.raport", {1219, 0}},
    {"u.swiadectwa", {1461, 1459}},
    {"u.mieszkaniec", {1851, 0}},
    {"s.uczen", {1332, 0}},
    {"s.grupa", {1332, 0}},
    {"u.arkusz_ocen", {kRightPupilGradeSheet, kRightGroupGradeSheet}},
    {"t.dane_maszynowe", {kRightCutDataReports, 0}},
};

// The test for 0 keeps an unused place of kKindItems from being asked as a right: "u.uczen" is
// {1328, 0}, so its second item answers false without a lookup.
bool Holds(Context& ctx, std::int64_t op, std::int64_t right)
{
    return right != 0 && OperatorHasRight(ctx, op, right);
}

// False means "let it pass": callers return early with permission when this is false.
bool Checked(Context& ctx)
{
    return !IsAdministrator(ctx.session()) && RightsControlOn(ctx);
}

namespace SZK_LOCAL
{
// Stops at the first right held; an empty list gives false.
bool HoldsAny(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    const std::int64_t op = ctx.session().operatorId;
    for (std::int64_t right : rights)
        if (OperatorHasRight(ctx, op, right))
            return true;
    return false;
}

// An item that runs a template of one of the kinds.
bool HoldsKindItem(Context& ctx, std::initializer_list<std::string_view> keys)
{
    // A key without a row in kKindItems contributes nothing here, although RequireTemplateRun lets
    // such a key run.
    const std::int64_t op = ctx.session().operatorId;
    for (std::string_view key : keys)
        for (const KindItems& k : kKindItems)
            if (k.key == key && (Holds(ctx, op, k.items.first) || Holds(ctx, op, k.items.second)))
                return true;
    return false;
}

bool HoldsPupilList(Context& ctx)
{
    const std::int64_t op = ctx.session().operatorId;
    for (std::int64_t right : kRightsPupilLists)
        if (OperatorHasRight(ctx, op, right))
            return true;
    return false;
}
} // namespace SZK_LOCAL

} // namespace

TemplateKindItems TemplateKindRights(std::string_view key)
{
    // Keys are compared whole, not by prefix. An unlisted key gives {0, 0}, which
    // RequireTemplateRun takes as "no item needed".
    for (const KindItems& k : kKindItems)
        if (k.key == key)
            return k.items;
    return {};
}

TemplateRecord ReadTemplate(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ID_WZORZEC, NAZWA, OPIS, FORMAT, TEKST, POLA, WARUNEK, HISTORIA, ID_WZORZEC_SER, "
                 "ID_PRZEDM_LISTA, STATUS FROM WZORZEC WHERE ID_WZORZEC = ?");
    q.bind(1, id);
    // An id of 0 or below is refused before the query runs, with the same message as a missing
    // row.
    if (id <= 0 || !q.step())
        throw EngineError(kMsgNotFound);
    TemplateRecord t;
    t.id = q.integer("ID_WZORZEC");
    t.key = q.text("NAZWA");
    t.description = q.text("OPIS");
    t.format = int(q.integer("FORMAT"));
    if (t.format == 0)
        t.format = 1;
    t.text = q.text("TEKST");
    t.fields = q.text("POLA");
    t.condition = q.text("WARUNEK");
    t.history = q.integer("HISTORIA");
    t.serialOf = q.integer("ID_WZORZEC_SER");
    t.subjectList = q.integer("ID_PRZEDM_LISTA");
    t.status = q.integer("STATUS");
    return t;
}

std::int64_t TemplateSubjectList(Context& ctx, const TemplateRecord& t)
{
    if (t.key != "u.swiadectwa" && t.key != "u.arkusz_ocen")
        return 0;
    // A list named by the template wins over one it owns.
    if (t.subjectList != 0)
        return t.subjectList;
    // In lists of TYP 6, ID_KLIENT holds the id of the owning template. With active lists 12 and
    // 15 the higher id, 15, is taken.
    Query q(ctx, "SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = 6 AND STATUS = 1 "
                 "ORDER BY ID_PRZEDM_LISTA DESC");
    q.bind(1, t.id);
    return q.step() ? q.integer("ID_PRZEDM_LISTA") : 0;
}

bool TemplateLocked(Context& ctx, std::int64_t operatorId, std::int64_t templateId)
{
    Query op(ctx, "SELECT PROFIL_PRAW, ID_KATEGORIA FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, operatorId);
    // An operator without a record counts as locked out.
    if (!op.step())
        return true;
    // A template that belongs to another operator is his alone; the
    // template editor's right manages every operator's.
    Query owner(ctx, "SELECT ID_OPERATOR FROM WZORZEC WHERE ID_WZORZEC = ?");
    owner.bind(1, templateId);
    // Owner 0 means the template belongs to nobody in particular, so it goes on to the lock query
    // like the operator's own.
    if (owner.step() && owner.integer(0) != 0 && owner.integer(0) != operatorId &&
        !OperatorHasRight(ctx, operatorId, kRightTemplateEditor))
        return true;
    // The operator's profile (or own list), and the locks of his unit.
    Query q(ctx, "SELECT 1 FROM PRAWO p JOIN PRAWA l ON l.ID_PRAWA = p.ID_PRAWA "
                 "WHERE p.ID_PRAWO = ?1 AND p.WARTOSC = ?4 AND l.STATUS = 1 AND "
                 "((CASE WHEN ?2 <> 0 THEN l.ID_PRAWA = ?2 ELSE l.TYP = 1 AND l.ID_OPERATOR = ?3 END) "
                 "OR (?5 <> 0 AND l.TYP = -1 AND l.ID_OPERATOR = ?5))");
    // A matching row denies. Template 37 is looked up as right 20037. When PROFIL_PRAW is not 0
    // that profile replaces the operator's own list (TYP 1) instead of adding to it; the unit's
    // locks (TYP -1, with the unit's id in ID_OPERATOR) count in both cases.
    q.bind(1, kTemplateLockBase + templateId)
        .bind(2, op.integer("PROFIL_PRAW"))
        .bind(3, operatorId)
        .bind(4, kPrintoutLockSection | 1)
        .bind(5, op.integer("ID_KATEGORIA"));
    return q.step();
}

void RequireTemplateRun(Context& ctx, const TemplateRecord& t)
{
    if (!Checked(ctx))
        return;
    const std::int64_t op = ctx.session().operatorId;
    // The lock is tested before the items, so holding the kind's item does not lift it.
    if (TemplateLocked(ctx, op, t.id))
        throw EngineError(kMsgNoRight);
    const TemplateKindItems items = TemplateKindRights(t.key);
    // Without an item of its own the kind is governed by the lock alone.
    if (items.first == 0)
        return;
    if (!Holds(ctx, op, items.first) && !Holds(ctx, op, items.second))
        throw EngineError(kMsgNoRight);
}

void RequireTemplateRead(Context& ctx, const TemplateRecord& t)
{
    // The editor's right is enough for reading even a locked template; running it still goes
    // through the lock.
    if (!Checked(ctx) || OperatorHasRight(ctx, ctx.session().operatorId, kRightTemplateEditor))
        return;
    RequireTemplateRun(ctx, t);
}

namespace
{
namespace SZK_LOCAL
{
// Whether the operator may print a client of the kind (a teacher by his
// teacher's record), each kind's rights read once.
class PrintableClients
{
public:
    explicit PrintableClients(Context& ctx) : ctx_(ctx) {}

    bool allows(std::int64_t kind, bool teacher)
    {
        // Kind and teacher flag share one key: kind 3 gives 6 for a plain client and 7 for a
        // teacher. The placeholder false is replaced at once when the pair is new.
        const auto [it, added] = known_.emplace(kind * 2 + (teacher ? 1 : 0), false);
        if (added)
            it->second = decide(kind, teacher);
        return it->second;
    }

private:
    bool decide(std::int64_t kind, bool teacher)
    {
        // The order of these tests matters. A ward not granted here goes on to the tests below
        // instead of being refused at once.
        if (kind == Code(ClientKind::Ward) &&
            SZK_LOCAL::HoldsAny(ctx_, {kRightWardDataView, kRightWardDataEdit, kRightWardOperations}))
            return true;
        if (Contains(kLearnerKinds, kind))
            return SZK_LOCAL::HoldsPupilList(ctx_) ||
                   SZK_LOCAL::HoldsAny(ctx_, {kRightPupilDataView, kRightPupilDataEdit}) ||
                   SZK_LOCAL::HoldsKindItem(ctx_, {"u.uczen", "u.swiadectwa", "s.uczen", "u.arkusz_ocen"});
        if (kind == Code(ClientKind::Guardian))
            return SZK_LOCAL::HoldsAny(
                ctx_, {kRightGuardianDataView, kRightGuardianDataEdit, kRightGuardianOperations});
        if (kind == Code(ClientKind::Resident))
            return SZK_LOCAL::HoldsAny(
                       ctx_, {kRightResidentDataView, kRightResidentDataEdit, kRightResidentOperations}) ||
                   SZK_LOCAL::HoldsKindItem(ctx_, {"u.mieszkaniec"});
        // Reached after the learner, guardian and resident kinds, so a client of those kinds is
        // judged by his kind even when he has a teacher's record.
        if (teacher)
            return SZK_LOCAL::HoldsAny(
                       ctx_, {kRightTeacherDataView, kRightTeacherDataEdit, kRightTeacherOperations}) ||
                   SZK_LOCAL::HoldsKindItem(ctx_, {"u.nauczyciel"});
        return true;
    }

    Context& ctx_;
    // Answers live as long as the object, so a change of rights is seen only by a new one.
    std::map<std::int64_t, bool> known_;
};

// The caller appends "= ?" or an IN list. Rows are read by position: id, kind, teacher flag.
constexpr const char* kClientKindSql =
    "SELECT k.ID_KLIENT, k.TYP, EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) "
    "FROM KLIENT k WHERE k.ID_KLIENT ";
} // namespace SZK_LOCAL
} // namespace

bool MayPrintClient(Context& ctx, std::int64_t client)
{
    if (!Checked(ctx))
        return true;
    Query q(ctx, std::string(SZK_LOCAL::kClientKindSql) + "= ?");
    q.bind(1, client);
    // An id without a KLIENT row has no kind to judge and is not refused here.
    if (!q.step())
        return true;
    return SZK_LOCAL::PrintableClients(ctx).allows(q.integer(1), q.integer(2) != 0);
}

std::set<std::int64_t> ClientsNotPrinted(Context& ctx, const std::vector<std::int64_t>& clients)
{
    std::set<std::int64_t> refused;
    if (!Checked(ctx))
        return refused;
    SZK_LOCAL::PrintableClients printable(ctx);
    // Bounds the placeholders in one statement: 900 clients go as 400, 400 and 100. The answers in
    // printable are shared by the chunks.
    constexpr std::size_t kChunk = 400;
    for (std::size_t at = 0; at < clients.size(); at += kChunk)
    {
        const std::size_t n = std::min(kChunk, clients.size() - at);
        std::string marks;
        for (std::size_t i = 0; i < n; ++i)
            marks += i ? ", ?" : "?";
        Query q(ctx, std::string(SZK_LOCAL::kClientKindSql) + "IN (" + marks + ")");
        for (std::size_t i = 0; i < n; ++i)
            q.bind(int(i + 1), clients[at + i]);
        while (q.step())
            if (!printable.allows(q.integer(1), q.integer(2) != 0))
                refused.insert(q.integer(0));
    }
    return refused;
}

void RequirePrintedClients(Context& ctx, const std::vector<std::int64_t>& clients)
{
    // One refused client stops the whole printout; use ClientsNotPrinted to leave out some and
    // print the rest.
    if (!ClientsNotPrinted(ctx, clients).empty())
        throw EngineError(kMsgNoRight);
}

void RequireGroupPupilsPrint(Context& ctx)
{
    if (!Checked(ctx) || SZK_LOCAL::HoldsPupilList(ctx) ||
        SZK_LOCAL::HoldsAny(ctx, {kRightPupilDataView, kRightPupilDataEdit}) ||
        SZK_LOCAL::HoldsKindItem(ctx, {"u.grupa", "s.grupa", "u.arkusz_ocen"}))
        return;
    throw EngineError(kMsgNoRight);
}

void RequirePrintedElement(Context& ctx, std::string_view key, std::int64_t element)
{
    // An element of 0 or below stands for no record, so there is nothing to protect.
    if (element <= 0 || !Checked(ctx))
        return;
    switch (tpl::RecordKindOf(key))
    {
    case tpl::RecordKind::Person:
    case tpl::RecordKind::Teacher:
        if (!MayPrintClient(ctx, element))
            throw EngineError(kMsgNoRight);
        break;
    case tpl::RecordKind::Group:
        RequireGroupPupilsPrint(ctx);
        break;
    // His own record passes without any right.
    case tpl::RecordKind::Operator:
        if (element != ctx.session().operatorId &&
            !SZK_LOCAL::HoldsAny(ctx, {kRightOperatorDataView, kRightOperatorDataEdit}) &&
            !SZK_LOCAL::HoldsKindItem(ctx, {"u.operator"}))
            throw EngineError(kMsgNoRight);
        break;
    case tpl::RecordKind::Company:
    case tpl::RecordKind::None:
        break;
    }
}

void RequireTemplateHistoryRead(Context& ctx, std::string_view table)
{
    // Accepts exactly "W" and five digits: "W00037" is the history of template 37. The digit test
    // comes before TextToInt, so the conversion gets digits alone.
    if (table.size() != 6 || table[0] != 'W' ||
        table.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
        return;
    const std::int64_t id = TextToInt(table.substr(1));
    Query q(ctx, "SELECT 1 FROM WZORZEC WHERE ID_WZORZEC = ?");
    q.bind(1, id);
    // ReadTemplate throws when the row is absent, hence the query first: a table whose template no
    // longer exists passes instead of failing.
    if (q.step())
        RequireTemplateRun(ctx, ReadTemplate(ctx, id));
}

} // namespace szk::engine
