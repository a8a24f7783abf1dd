// TRANSAKCJA TYP="PRZYPISZ_PLEC": every person with a valid PESEL gets the
// sex (the PLEC parameter of own id 1 "Kobieta" for an even tenth digit, 2
// "Mężczyzna" for an odd one) and the birth day the number encodes; the
// answer is a page with the counts. While rights control is on, an operator
// who is not an administrator needs the right of the side-tree item.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kRightAssignFromPesel = 1376;

std::int64_t SexParameter(Context& ctx, int ownId)
{
    Query q(ctx, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC' AND ID_WLASNE = ? AND STATUS = 1 "
                 "ORDER BY ID_PARAMETR");
    q.bind(1, std::int64_t(ownId));
    return q.step() ? q.integer("ID_PARAMETR") : 0;
}

Answer PrzypiszPlec(Context& ctx, const Request&)
{
    if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, ctx.session().operatorId, kRightAssignFromPesel))
        throw EngineError(kMsgNoRight);
    const std::int64_t female = SexParameter(ctx, 1);
    const std::int64_t male = SexParameter(ctx, 2);
    struct Change
    {
        std::int64_t id;
        std::int64_t sex;
        std::string born;
    };
    std::vector<Change> changes;
    std::int64_t checked = 0, invalid = 0;
    Query q(ctx, "SELECT ID_OSOBA, PESEL, PLEC, DATA_URODZENIA FROM OSOBA WHERE PESEL <> ''");
    while (q.step())
    {
        ++checked;
        const std::string pesel = q.text("PESEL");
        const std::string born = PeselBirthDay(pesel);
        if (born.empty())
        {
            ++invalid;
            continue;
        }
        const std::int64_t sex = (pesel[9] - '0') % 2 == 1 ? male : female;
        const std::int64_t newSex = sex != 0 ? sex : q.integer("PLEC");
        if (newSex != q.integer("PLEC") || born != q.text("DATA_URODZENIA"))
            changes.push_back({q.integer("ID_OSOBA"), newSex, born});
    }
    Query update(ctx, "UPDATE OSOBA SET PLEC = ?, DATA_URODZENIA = ? WHERE ID_OSOBA = ?");
    for (const Change& c : changes)
    {
        update.statement().reset();
        update.bind(1, c.sex).bind(2, c.born).bind(3, c.id);
        update.exec();
    }
    const std::string body = "<p>Sprawdzono osób z numerem PESEL: " + std::to_string(checked) +
                             "</p><p>Zmieniono dane osób: " + std::to_string(changes.size()) +
                             "</p><p>Niepoprawne numery PESEL (dane bez zmian): " + std::to_string(invalid) +
                             "</p>";
    return Answer::Html(HtmlPage("Przypisanie płci i daty urodzenia wg numeru PESEL", body));
}

const Handler kHandlers[] = {
    {"TRANSAKCJA", "PRZYPISZ_PLEC", &PrzypiszPlec,
     kWrite | ReadsInsideWrite(RightOf(kRightAssignSexFromPesel))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
