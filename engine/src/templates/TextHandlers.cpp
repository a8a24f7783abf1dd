// TEKST: text records attached to an element. ID finds the active text of a
// kind on an element (0 when it has none), DANE reads one, LISTA lists an
// element's texts, ZAPIS writes them (TextRecordWrite.h). Pupil-number
// statements (kind 1) have rights and fields of their own (PupilStatements.h).
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "finance/CostDocuments.h"
#include "reports/PupilStatements.h"
#include "reports/QuantityDefinitions.h"
#include "templates/TextRecordWrite.h"

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// "Wzorce wydruku": the road to editing templates and their help texts.
constexpr std::int64_t kRightTemplateList = 1245;
// A template's printout lock is the right number 20000 + its id.
constexpr std::int64_t kTemplateLockBase = 20000;
// A lock row counts only when its WARTOSC equals this whole value, since HoldsTemplateLock
// compares with = and not bit by bit.
constexpr std::int64_t kPrintoutLockMark = kPrintoutLockSection | 1;

constexpr const char* kMsgBadKind = "Nieobsługiwany rodzaj tekstu";
constexpr const char* kMsgNoElement = "Pomoc: id_element nie określone";
constexpr const char* kMsgOtherElement = "Tekst należy do innego elementu";
constexpr const char* kMsgNoTemplate = "Wzorzec wydruku nie istnieje";

// Looks for the lock in one set of rights only. An operator with a profile is judged by the
// profile's set, and rows in the operator's own set are then ignored; without a profile the own
// set (TYP 1) decides. For template 12 the row sought has ID_PRAWO 20012. Sets whose STATUS is not
// 1 do not count.
bool HoldsTemplateLock(Context& ctx, std::int64_t templateId)
{
    const std::int64_t self = ctx.session().operatorId;
    Query op(ctx, "SELECT PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, self);
    // A missing operator row gives 0, the same as having no profile, so the CASE below turns to
    // the operator's own set.
    const std::int64_t profile = op.step() ? op.integer("PROFIL_PRAW") : 0;
    Query q(ctx, "SELECT 1 FROM PRAWO p JOIN PRAWA l ON l.ID_PRAWA = p.ID_PRAWA "
                 "WHERE p.ID_PRAWO = ?1 AND p.WARTOSC = ?4 AND l.STATUS = 1 AND "
                 "(CASE WHEN ?2 <> 0 THEN l.ID_PRAWA = ?2 ELSE l.TYP = 1 AND l.ID_OPERATOR = ?3 END)");
    // The placeholders are numbered because the profile appears twice in the SQL; the bind
    // positions follow those numbers, not the order in the text.
    q.bind(1, kTemplateLockBase + templateId).bind(2, profile).bind(3, self).bind(4, kPrintoutLockMark);
    return q.step();
}

struct StoredText
{
    std::int64_t kind = 0;
    std::int64_t element = 0;
    std::string text;
};

// Reads only an active text and throws otherwise, so editing or deleting a text that is already
// deleted ends in kMsgNotFound.
StoredText ReadText(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT TYP, ID_ELEMENT, TEKST FROM SZK_TEKST WHERE ID_TEKST = ? AND STATUS = ?");
    q.bind(1, id).bind(2, kTextActive);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return {q.integer("TYP"), q.integer("ID_ELEMENT"), q.text("TEKST")};
}

// The gate for kinds that can be written through WriteTextRecord and RequireTextRight. A kind
// added here also needs its own branch in RequireTextRight, which treats whatever is left at its
// end as a template's help, and in RequireElement, which would otherwise accept any positive id
// for it.
bool KnownKind(std::int64_t kind)
{
    return kind == kTextTemplateHelp || kind == kTextOrganisationSheet || kind == kTextQuantityGrouping ||
           kind == kTextPupilStatement;
}

// TEKST_SKASUJ is the statements' list's name of TEKST_USUN.
bool IsDelete(std::string_view name)
{
    return name == "TEKST_USUN" || name == "TEKST_SKASUJ";
}

// The element a text of the kind belongs to must exist.
void RequireElement(Context& ctx, std::int64_t kind, std::int64_t element)
{
    // Tested before the lookups, so an absent or zero element is reported as not given rather than
    // not found.
    if (element <= 0)
        throw EngineError(kMsgNoElement);
    if (kind == kTextTemplateHelp)
    {
        Query q(ctx, "SELECT 1 FROM WZORZEC WHERE ID_WZORZEC = ?");
        q.bind(1, element);
        if (!q.step())
            throw EngineError(kMsgNoTemplate);
    }
    // Both kinds hang on a group, so an id that exists in KATEGORIA under another PRZESTRZEN is
    // refused too.
    if (kind == kTextOrganisationSheet || kind == kTextPupilStatement)
    {
        Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
        q.bind(1, element);
        if (!q.step())
            throw EngineError(kMsgNotFound);
    }
    if (kind == kTextQuantityGrouping)
        RequireQuantityDefinition(ctx, element);
}

constexpr std::size_t kMaxGroupingName = 255;
constexpr const char* kMsgNoGroupingName = "Podaj nazwę grupy danych";

// A grouping carries its name as OPIS and a DEFINICJA the reports can read.
void CheckGrouping(const Request& item)
{
    const std::string name = item.attr("OPIS");
    // The search returns npos for an empty name as well as for one made of blanks only. A length
    // of exactly 255 passes and 256 is refused, with the same message as a missing name.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos || Utf8Chars(name) > kMaxGroupingName)
        throw EngineError(kMsgNoGroupingName);
    CheckGroupingDefinition(item.childValue("TEKST"));
}

// storedText: the text before an edit (empty for a new one).
void WriteFields(Context& ctx, const Request& item, std::int64_t id, std::int64_t kind,
                 const std::string& storedText)
{
    // All checks stand before the UPDATE, so a refusal leaves an edited row as it was. For a new
    // text the bare row has already been inserted by WriteTextRecord, and only rolling back the
    // caller's transaction removes it.
    if (kind == kTextQuantityGrouping)
        CheckGrouping(item);
    // The statement check also supplies the day stored in DATA; the other kinds store an empty
    // DATA.
    const std::string day = kind == kTextPupilStatement ? CheckStatementWrite(ctx, item, storedText) : "";
    // Groupings and statements send their name as OPIS, the others as NAZWA. Both end in the NAZWA
    // column, so the length check and the bind below must choose the attribute the same way.
    const bool named = kind == kTextQuantityGrouping || kind == kTextPupilStatement;
    RequireTextFits("SZK_TEKST", "NAZWA", item.attr(named ? "OPIS" : "NAZWA"));
    RequireTextFits("SZK_TEKST", "SEKCJA", item.attr("SEKCJA"));
    // Every column listed is overwritten, so an edit has to send all its fields: one left out does
    // not keep its stored value. TYP, ID_ELEMENT, ID_OKRES and STATUS are not in the list and
    // survive an edit. ID_OPERATOR and DATA_WPISU name the last writer, not the first.
    Query q(ctx, "UPDATE SZK_TEKST SET TEKST = ?, TEKST_HTML = ?, NAZWA = ?, SEKCJA = ?, TYP_INT = ?, "
                 "ID_OPERATOR = ?, DATA_WPISU = ?, DATA = ? WHERE ID_TEKST = ?");
    q.bind(1, item.childValue("TEKST"))
        .bind(2, item.childValue("TEKST_HTML"))
        .bind(3, item.attr(named ? "OPIS" : "NAZWA"))
        .bind(4, item.attr("SEKCJA"))
        .bind(5, item.attrInt("TYP_INT"))
        .bind(6, ctx.session().operatorId)
        .bind(7, NowText())
        .bind(8, day)
        .bind(9, id)
        .exec();
}

// A statement as its dialog reads it: its day in the operator's format, the
// day and time of its entry apart and the operator who entered it.
Answer StatementData(Context& ctx, std::int64_t id)
{
    RequireStatementReadRight(ctx);
    Query q(ctx, "SELECT ID_TEKST, TYP, ID_ELEMENT, NAZWA, DATA, TEKST, STATUS, ID_OPERATOR, DATA_WPISU, "
                 "ZMIANA_NR FROM SZK_TEKST WHERE ID_TEKST = ? AND STATUS = ?");
    q.bind(1, id).bind(2, kTextActive);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    // Split by position: "2024-03-05 14:07:31" gives the day from characters 0 to 9 and the time
    // from 11 on. The size test below keeps substr from throwing on a value shorter than 11
    // characters, which gets an empty time.
    const std::string entered = q.text("DATA_WPISU");
    return Answer::Record({{"ID_TEKST", std::to_string(q.integer("ID_TEKST"))},
                           {"TYP", std::to_string(q.integer("TYP"))},
                           {"ID_ELEMENT", std::to_string(q.integer("ID_ELEMENT"))},
                           {"DATA", DayForOperator(ctx, q.text("DATA"))},
                           {"OPIS", q.text("NAZWA")},
                           {"TEKST", q.text("TEKST")},
                           {"STATUS", std::to_string(q.integer("STATUS"))},
                           {"WPISAL", std::to_string(q.integer("ID_OPERATOR"))},
                           {"DATA_WPISU", DayForOperator(ctx, entered.substr(0, 10))},
                           {"CZAS_WPISU", entered.size() > 11 ? entered.substr(11) : std::string()},
                           {"ZMIANA_NR", std::to_string(q.integer("ZMIANA_NR"))}},
                          "REKORD");
}
} // namespace SZK_LOCAL

// Where several active texts match, as groupings and statements allow, the descending order makes
// the newest id the answer.
Answer TekstId(Context& ctx, const Request& req)
{
    if (req.attrInt("TYP", kTextTemplateHelp) == kTextPupilStatement)
        RequireStatementReadRight(ctx);
    // ID_OKRES narrows to the texts of a period (kind 3).
    Query q(ctx, "SELECT ID_TEKST FROM SZK_TEKST WHERE TYP = ? AND ID_ELEMENT = ? AND STATUS = ? "
                 "AND (? = 0 OR ID_OKRES = ?) ORDER BY ID_TEKST DESC");
    // The period is bound twice, once for the test against 0 that switches the filter off and once
    // for the comparison. Without ID_OKRES a text of any period can be returned.
    q.bind(1, req.attrInt("TYP", kTextTemplateHelp))
        .bind(2, req.attrInt("ID_ELEMENT"))
        .bind(3, kTextActive)
        .bind(4, req.attrInt("ID_OKRES"))
        .bind(5, req.attrInt("ID_OKRES"));
    return Answer::Id(q.step() ? q.integer("ID_TEKST") : 0);
}

Answer TekstDane(Context& ctx, const Request& req)
{
    {
        // Looks up the kind without regard to STATUS, so a deleted statement also goes to
        // StatementData, where the read right is checked before the text is reported as not found.
        // An unknown id falls through to the query below, which throws.
        Query kind(ctx, "SELECT TYP FROM SZK_TEKST WHERE ID_TEKST = ?");
        kind.bind(1, req.attrInt("ID_TEKST"));
        if (kind.step() && kind.integer(0) == kTextPupilStatement)
            return SZK_LOCAL::StatementData(ctx, req.attrInt("ID_TEKST"));
    }
    Query q(
        ctx,
        "SELECT ID_TEKST, TYP, TYP_INT, ID_ELEMENT, NAZWA, NAZWA AS OPIS, SEKCJA, TEKST, TEKST_HTML, STATUS, "
        "ID_OPERATOR, DATA_WPISU, ZMIANA_NR FROM SZK_TEKST WHERE ID_TEKST = ? AND STATUS = ?");
    q.bind(1, req.attrInt("ID_TEKST")).bind(2, kTextActive);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    // The document a text belongs to is known only once the row is read, so this right is checked
    // here, before anything is returned.
    if (q.integer("TYP") == costdocs::kCostDocumentImageText)
        RequireCostDocumentRead(ctx, q.integer("ID_ELEMENT"));
    return Answer::Record(q, "REKORD");
}

Answer TekstLista(Context& ctx, const Request& req)
{
    if (req.attrInt("TYP") == costdocs::kCostDocumentImageText)
        return CostDocumentImageList(ctx, req.attrInt("ID_ELEMENT"));
    if (req.attrInt("TYP", kTextTemplateHelp) == kTextPupilStatement)
        RequireStatementReadRight(ctx);
    // TEKST and TEKST_HTML are left out of the list; a caller gets a text's content through DANE.
    Query q(
        ctx,
        "SELECT ID_TEKST, TYP, TYP_INT, ID_ELEMENT, NAZWA, NAZWA AS OPIS, SEKCJA, ID_OPERATOR, DATA_WPISU "
        "FROM SZK_TEKST WHERE TYP = ? AND ID_ELEMENT = ? AND STATUS = ? ORDER BY ID_TEKST");
    q.bind(1, req.attrInt("TYP", kTextTemplateHelp)).bind(2, req.attrInt("ID_ELEMENT")).bind(3, kTextActive);
    return TableWithOperatorDays(ctx, q, {"DATA_WPISU"});
}

Answer TekstZapis(Context& ctx, const Request& req)
{
    // Rights first, for every text the write names, then the write.
    for (const Request& item : req.children())
    {
        // A name that matches neither branch passes this loop unchecked and is refused by
        // WriteTextRecord, which throws on unknown commands.
        const std::string_view name = item.name();
        if (name == "TEKST_NOWY")
        {
            // A new text has no stored row, so its kind comes from the request, with the same
            // default as in WriteTextRecord; the two must agree, or the right checked would be
            // that of another kind than the one written.
            const std::int64_t kind = item.attrInt("TYP", kTextTemplateHelp);
            if (kind == kTextPupilStatement)
                RequireStatementWriteRight(ctx, StatementWrite::New);
            else
                RequireTextRight(ctx, kind, item.attrInt("ID_ELEMENT"));
            // WriteTextRecord itself only asks for a positive element id; that the element exists
            // is established here.
            SZK_LOCAL::RequireElement(ctx, kind, item.attrInt("ID_ELEMENT"));
        }
        else if (name == "TEKST_EDYTUJ" || SZK_LOCAL::IsDelete(name))
        {
            // The kind and element come from the stored row, not from the request, so a TYP sent
            // with the item cannot choose which right is checked.
            const SZK_LOCAL::StoredText stored = SZK_LOCAL::ReadText(ctx, item.attrInt("ID_TEKST"));
            if (stored.kind == kTextPupilStatement)
                RequireStatementWriteRight(ctx, name == "TEKST_EDYTUJ" ? StatementWrite::Edit
                                                                       : StatementWrite::Delete);
            else
                RequireTextRight(ctx, stored.kind, stored.element);
        }
    }
    // No element is passed, so each item names its own through ID_ELEMENT or ID_TEKST.
    const std::int64_t id = WriteTextRecord(ctx, req);
    // A write made up of deletions alone has no id to give and answers Ok.
    return id != 0 ? Answer::Id(id) : Answer::Ok();
}

// The reads are registered for any operator, so the narrower tests for statements and cost
// documents sit inside the handlers. ZAPIS names the rights of several kinds together, and
// TekstZapis then checks the one that fits each item.
const Handler kHandlers[] = {
    {"TEKST", "ID", &TekstId, kRead | AnyOperator()},
    {"TEKST", "DANE", &TekstDane, kRead | AnyOperator()},
    {"TEKST", "LISTA", &TekstLista, kRead | AnyOperator()},
    {"TEKST", "ZAPIS", &TekstZapis,
     kWrite | Counted(RightOf(kRightPrintTemplates, kRightOrganisationSheetDefinition, kRightCostDocuments,
                              kRightQuantityDefinitions, kRightPupilStatementNew, kRightPupilStatementEdit,
                              kRightPupilStatementDelete),
                      "SZK_TEKST")},
};

// Must stay below kHandlers: objects in one source file are initialised in order of definition, so
// the table is filled before it is handed over.
const Registrar kRegistrar(kHandlers);

} // namespace

// Items run in order and each sees the effect of those before it. Deleting a template's help and
// then adding a new one in the same write passes, while two new ones for the same template fail at
// the second.
std::int64_t WriteTextRecord(Context& ctx, const Request& zapis, std::int64_t element)
{
    std::int64_t last = 0;
    for (const Request& item : zapis.children())
    {
        const std::string_view name = item.name();
        if (name == "TEKST_NOWY")
        {
            const std::int64_t kind = item.attrInt("TYP", kTextTemplateHelp);
            // Statements can be added only when no element is given by the caller; a save that
            // nests texts under its own element is refused one.
            if (!SZK_LOCAL::KnownKind(kind) || (kind == kTextPupilStatement && element != 0))
                throw EngineError(SZK_LOCAL::kMsgBadKind);
            // The caller's element wins over the ID_ELEMENT sent with the item.
            const std::int64_t owner = element != 0 ? element : item.attrInt("ID_ELEMENT");
            if (owner <= 0)
                throw EngineError(SZK_LOCAL::kMsgNoElement);
            // One active text of a kind per element (and period): a new one
            // where another workstation wrote one since the window read none
            // is refused, so that the window reads it again.
            const std::int64_t period = kind == kTextOrganisationSheet ? item.attrInt("ID_OKRES") : 0;
            Query old(ctx, "SELECT 1 FROM SZK_TEKST WHERE TYP = ? AND ID_ELEMENT = ? AND STATUS = ? "
                           "AND ID_OKRES = ?");
            old.bind(1, kind).bind(2, owner).bind(3, kTextActive).bind(4, period);
            // The query is stepped only for kinds limited to one text, as groupings and statements
            // may repeat. A sheet for group 40 and period 2 does not block one for period 3, but a
            // second one for period 2 is refused.
            if (kind != kTextQuantityGrouping && kind != kTextPupilStatement && old.step())
                throw EngineError(kMsgChangedByAnother);
            Query q(ctx, "INSERT INTO SZK_TEKST (TYP, ID_ELEMENT, STATUS, ID_OKRES) VALUES (?, ?, ?, ?)");
            q.bind(1, kind).bind(2, owner).bind(3, kTextActive).bind(4, period).exec();
            // Read straight after the INSERT, before another statement can add a row and change
            // it.
            last = ctx.db().lastInsertId();
            SZK_LOCAL::WriteFields(ctx, item, last, kind, {});
            ctx.rememberId("ID_TEKST", last);
        }
        else if (name == "TEKST_EDYTUJ" || SZK_LOCAL::IsDelete(name))
        {
            const std::int64_t id = item.attrInt("ID_TEKST");
            const SZK_LOCAL::StoredText stored = SZK_LOCAL::ReadText(ctx, id);
            // Guards nested writes: a save of one element cannot edit or delete the text of
            // another.
            if (element != 0 && stored.element != element)
                throw EngineError(SZK_LOCAL::kMsgOtherElement);
            // TYP is optional on an edit or deletion, but if sent it must match the stored kind;
            // it never converts a text.
            if (item.has("TYP") && item.attrInt("TYP") != stored.kind)
                throw EngineError(SZK_LOCAL::kMsgBadKind);
            if (SZK_LOCAL::IsDelete(name))
            {
                Query q(ctx, "UPDATE SZK_TEKST SET STATUS = ? WHERE ID_TEKST = ?");
                q.bind(1, kTextDeleted).bind(2, id).exec();
                // Skips the assignment to last, so a deletion after an edit still leaves the
                // edited text's id as the result.
                continue;
            }
            SZK_LOCAL::WriteFields(ctx, item, id, stored.kind, stored.text);
            last = id;
        }
        else
            throw EngineError("Nieznane polecenie: " + std::string(name));
    }
    return last;
}

// Touches active rows only, over all periods, and finding none is not an error. It checks no
// rights, so the caller must have done so.
void DeleteElementTexts(Context& ctx, std::int64_t kind, std::int64_t element)
{
    Query q(ctx, "UPDATE SZK_TEKST SET STATUS = ? WHERE TYP = ? AND ID_ELEMENT = ? AND STATUS = ?");
    q.bind(1, kTextDeleted).bind(2, kind).bind(3, element).bind(4, kTextActive).exec();
}

void RequireTextRight(Context& ctx, std::int64_t kind, std::int64_t element)
{
    // Statements are turned away because TekstZapis sends them to RequireStatementWriteRight
    // instead.
    if (!SZK_LOCAL::KnownKind(kind) || kind == kTextPupilStatement)
        throw EngineError(SZK_LOCAL::kMsgBadKind);
    // Ends the test before the printout lock too: a lock does not bind an administrator, nor
    // anyone while rights control is off.
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    if (kind == kTextQuantityGrouping)
    {
        RequireQuantityDefinitionRight(ctx);
        return;
    }
    if (kind == kTextOrganisationSheet)
    {
        if (!OperatorHasRight(ctx, ctx.session().operatorId, kRightOrganisationSheetDefinition))
            throw EngineError(kMsgNoRight);
        return;
    }
    // Only a template's help text gets this far, the other accepted kinds having returned above.
    if (!OperatorHasRight(ctx, ctx.session().operatorId, SZK_LOCAL::kRightTemplateList))
        throw EngineError(kMsgNoRight);
    // Unlike the other rights, this one forbids when held. Without a positive element there is no
    // template to test, and the lookup would ask for the bare base number 20000.
    if (element > 0 && SZK_LOCAL::HoldsTemplateLock(ctx, element))
        throw EngineError(kMsgNoRight);
}

} // namespace szk::engine
