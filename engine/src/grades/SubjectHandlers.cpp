// Subjects: the elements of the category space "PRZEDMIOT". Adding one under
// another subject (or at the top) and renaming one; moving and deleting go
// through the general category writes.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "templates/ShippedTemplates.h"

namespace szk::engine
{

namespace
{

constexpr const char* kSubjectSpace = "PRZEDMIOT";

constexpr const char* kMsgSubjectParentMissing = "Element nadrzędny nie istnieje";
constexpr const char* kMsgSubjectOtherSpace = "Element nadrzędny należy do innej struktury";
constexpr const char* kMsgNotSubjectSpace = "Polecenie dotyczy tylko listy przedmiotów";
constexpr const char* kMsgSubjectNameRequired = "Pole <Nazwa> jest wymagane i musi być wypełnione";

struct SubjectPlace
{
    std::int64_t branch = 0;
    std::int64_t level = 0;
    std::string space;
};

bool ReadSubjectPlace(Context& ctx, std::int64_t id, SubjectPlace& out)
{
    Query q(ctx, "SELECT GALAZ, POZIOM, PRZESTRZEN FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, id);
    if (id <= 0 || !q.step())
        return false;
    out = {q.integer("GALAZ"), q.integer("POZIOM"), q.text("PRZESTRZEN")};
    return true;
}

// The name as given; refused when it is empty or only blanks.
std::string RequireSubjectName(const Request& req)
{
    std::string name = req.attr("NAZWA");
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        throw EngineError(kMsgSubjectNameRequired);
    RequireTextFits("KATEGORIA", "NAZWA", name);
    return name;
}

// PRZEDMIOT_NOWY WYZEJ NAZWA PRZESTRZEN: a subject under WYZEJ (0: at the
// top, its own branch); answers its id.
Answer PrzedmiotNowy(Context& ctx, const Request& req)
{
    const std::string space = req.attr("PRZESTRZEN");
    if (!space.empty() && space != kSubjectSpace)
        throw EngineError(kMsgNotSubjectSpace);
    const std::string name = RequireSubjectName(req);
    const std::int64_t parentId = req.attrInt("WYZEJ");
    SubjectPlace parent;
    if (parentId != 0)
    {
        if (!ReadSubjectPlace(ctx, parentId, parent))
            throw EngineError(kMsgSubjectParentMissing);
        if (parent.space != kSubjectSpace)
            throw EngineError(kMsgSubjectOtherSpace);
    }

    Query insert(ctx, "INSERT INTO KATEGORIA (WYZEJ, PRZESTRZEN, NAZWA) VALUES (?, ?, ?)");
    insert.bind(1, parentId).bind(2, kSubjectSpace).bind(3, name);
    insert.exec();
    const std::int64_t id = ctx.db().lastInsertId();
    Query place(ctx, "UPDATE KATEGORIA SET GALAZ = ?, POZIOM = ? WHERE ID_KATEGORIA = ?");
    place.bind(1, parentId == 0 ? id : parent.branch)
        .bind(2, parentId == 0 ? std::int64_t(1) : parent.level + 1)
        .bind(3, id);
    place.exec();
    AddToShippedSubjectLists(ctx, id);
    return Answer::Id(id);
}

// PRZEDMIOT_EDYTUJ ID_KATEGORIA NAZWA: the subject's new name.
Answer PrzedmiotEdytuj(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_KATEGORIA");
    SubjectPlace subject;
    if (!ReadSubjectPlace(ctx, id, subject))
        throw EngineError(kMsgNotFound);
    if (subject.space != kSubjectSpace)
        throw EngineError(kMsgNotSubjectSpace);
    const std::string name = RequireSubjectName(req);
    Query q(ctx, "UPDATE KATEGORIA SET NAZWA = ? WHERE ID_KATEGORIA = ?");
    q.bind(1, name).bind(2, id);
    q.exec();
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"PRZEDMIOT_NOWY", nullptr, &PrzedmiotNowy,
     kWrite | RightOf(kRightSubjectList, kRightEditSubjectsWhileChoosing)},
    {"PRZEDMIOT_EDYTUJ", nullptr, &PrzedmiotEdytuj,
     kWrite | Counted(RightOf(kRightSubjectList, kRightEditSubjectsWhileChoosing), "KATEGORIA")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
