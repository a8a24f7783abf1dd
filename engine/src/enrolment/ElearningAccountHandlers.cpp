// Accounts of the e-learning platform for a learner or a teacher: a name
// made of the person's first name and surname in plain Latin letters,
// unique over all accounts, recorded with the person's name of that day.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "people/ClientKindReads.h"

#include <utility>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoClient = "Nie znaleziono osoby";
constexpr const char* kMsgNotLearnerOrTeacher =
    "Konto dla platformy e-learning ma tylko uczeń lub nauczyciel";
constexpr const char* kMsgNoName = "Osoba nie ma imienia i nazwiska, z których powstaje nazwa konta";
constexpr const char* kMsgBadAction = "Nieznana operacja konta e-learning";
constexpr std::size_t kMaxNamePart = 40;
constexpr int kMaxSuffix = 100000;

namespace SZK_LOCAL
{
struct Person
{
    std::string firstName, surname;
    bool teacher = false;
};

// The learner's or teacher's current name; throws for any other client.
Person ReadPerson(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT k.TYP, coalesce(o.IMIE, '') AS IMIE, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
                 "EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) AS NAUCZYCIEL "
                 "FROM KLIENT k LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        throw EngineError(kMsgNoClient);
    Person p{q.text("IMIE"), q.text("NAZWISKO"), q.integer("NAUCZYCIEL") != 0};
    // Another kind answers as a missing client to an operator who reads not
    // every kind.
    if (!p.teacher && !Contains(kLearnerKinds, q.integer("TYP")))
        throw EngineError(ReadsEveryKind(ctx) ? kMsgNotLearnerOrTeacher : kMsgNoClient);
    return p;
}

// Lower-case Latin letters and digits of a name: Polish letters without
// their marks, anything else left out.
std::string PlainPart(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kPolish[] = {
        {"ą", 'a'}, {"Ą", 'a'}, {"ć", 'c'}, {"Ć", 'c'}, {"ę", 'e'}, {"Ę", 'e'},
        {"ł", 'l'}, {"Ł", 'l'}, {"ń", 'n'}, {"Ń", 'n'}, {"ó", 'o'}, {"Ó", 'o'},
        {"ś", 's'}, {"Ś", 's'}, {"ź", 'z'}, {"Ź", 'z'}, {"ż", 'z'}, {"Ż", 'z'}};
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < kMaxNamePart;)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            if (c >= 'A' && c <= 'Z')
                out += char(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                out += char(c);
            ++i;
            continue;
        }
        bool matched = false;
        for (const auto& [letter, plain] : kPolish)
        {
            if (text.substr(i).starts_with(letter))
            {
                out += plain;
                i += letter.size();
                matched = true;
                break;
            }
        }
        if (!matched)
        {
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

bool AccountTaken(Context& ctx, const std::string& name)
{
    Query q(ctx, "SELECT 1 FROM KONTO_ELEARNING WHERE KONTO = ?");
    q.bind(1, name);
    return q.step();
}

// "imie.nazwisko", then "imie.nazwisko2", "imie.nazwisko3"... the first free.
std::string FreeAccountName(Context& ctx, const Person& p)
{
    const std::string first = PlainPart(p.firstName);
    const std::string last = PlainPart(p.surname);
    if (first.empty() || last.empty())
        throw EngineError(kMsgNoName);
    const std::string base = first + "." + last;
    if (!AccountTaken(ctx, base))
        return base;
    for (int n = 2; n < kMaxSuffix; ++n)
    {
        std::string name = base + std::to_string(n);
        if (!AccountTaken(ctx, name))
            return name;
    }
    throw EngineError(kMsgNoName);
}

// The person's last account was made under the same first name and surname.
bool SameNameAsLastAccount(Context& ctx, std::int64_t client, const Person& p)
{
    Query q(ctx, "SELECT IMIE, NAZWISKO FROM KONTO_ELEARNING WHERE ID_KLIENT = ? "
                 "ORDER BY ID_KONTO_ELEARNING DESC");
    q.bind(1, client);
    return q.step() && q.text("IMIE") == p.firstName && q.text("NAZWISKO") == p.surname;
}
} // namespace SZK_LOCAL

// TRANSAKCJA TYP="STUDENT_NOWE_KONTO" AKCJA="SPRAWDZ" | "GENERUJ" ID_KLIENT
// (AKCJA is the request's action, so the two are rows of their own): the
// person, who must be a learner or a teacher; a teacher needs the teacher's
// item's right, a learner the pupil's.
std::int64_t AccountHolder(Context& ctx, const Request& req, SZK_LOCAL::Person& person)
{
    if (req.attr("TYP") != "STUDENT_NOWE_KONTO")
        throw EngineError(kMsgBadAction);
    const std::int64_t client = req.attrInt("ID_KLIENT");
    person = SZK_LOCAL::ReadPerson(ctx, client);
    // The other item's person answers as a missing one to an operator who
    // reads not every kind.
    if (!OperatorHoldsAnyRight(
            ctx, {person.teacher ? kRightTeacherElearningAccount : kRightPupilElearningAccount}))
        throw EngineError(ReadsEveryKind(ctx) ? kMsgNoRight : kMsgNoClient);
    return client;
}

// SPRAWDZ: WYNIK 1 when the person's last account was made under the name
// the person has now.
Answer SprawdzKonto(Context& ctx, const Request& req)
{
    SZK_LOCAL::Person person;
    const std::int64_t client = AccountHolder(ctx, req, person);
    return Answer::Record({{"WYNIK", SZK_LOCAL::SameNameAsLastAccount(ctx, client, person) ? "1" : "0"}});
}

// GENERUJ: a new account; its name answered in KONTO.
Answer GenerujKonto(Context& ctx, const Request& req)
{
    SZK_LOCAL::Person person;
    const std::int64_t client = AccountHolder(ctx, req, person);
    const std::string name = SZK_LOCAL::FreeAccountName(ctx, person);
    Query add(ctx, "INSERT INTO KONTO_ELEARNING (ID_KLIENT, KONTO, IMIE, NAZWISKO, CZAS, ID_OPERATOR) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
    add.bind(1, client)
        .bind(2, name)
        .bind(3, person.firstName)
        .bind(4, person.surname)
        .bind(5, NowText())
        .bind(6, ctx.session().operatorId)
        .exec();
    return Answer::Record({{"KONTO", name}});
}

constexpr AccessRule kAccountRule = RightOf(kRightPupilElearningAccount, kRightTeacherElearningAccount);

const Handler kHandlers[] = {
    {"TRANSAKCJA", "SPRAWDZ", &SprawdzKonto, kRead | kAccountRule},
    {"TRANSAKCJA", "GENERUJ", &GenerujKonto, kWrite | ReadsInsideWrite(kAccountRule)},
};

// The accounts are read and written only by the commands above.
const FamilyRule kFamilies[] = {{"KONTO_ELEARNING", AdminOnly(), AdminOnly()}};
const Registrar kFamilyRegistrar(kFamilies);

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
