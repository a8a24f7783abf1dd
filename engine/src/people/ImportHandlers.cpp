// IMPORT TYP="UCZEN" and TYP="NAUCZYCIEL" (and NAUCZYCIEL_KADRY for a
// teacher not in the register yet): one line of a pupils' or
// teachers' file, read by the file's header (NAGLOWEK) into a new person and
// a new pupil of the chosen group, or a new teacher serving it. Fields
// are separated by ";", a tab or "," (the header decides) and may be quoted
// with doubled quotes inside. The answer says, for every line, who it was
// (DANE), "OK" or "BŁĄD" (WYNIK) and why (OPIS); a refused line writes
// nothing, and a PESEL on the black list records the attempt in the entry's
// history.
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kPupil = 3;
constexpr std::int64_t kTeacher = 0;

// What one kind of import makes of a line.
struct ImportKind
{
    std::int64_t right;
    const char* twin;    // another active one with the number
    const char* history; // the new client's history entry
    const char* done;
    bool teacher;
};
constexpr ImportKind kPupils = {27, "uczeń o tym numerze PESEL już istnieje", "Import danych ucznia",
                                "dodano ucznia", false};
constexpr ImportKind kTeachers = {55, "nauczyciel o tym numerze PESEL już istnieje",
                                  "Import danych nauczyciela", "dodano nauczyciela", true};
constexpr std::size_t kMaxFields = 200;
constexpr std::size_t kMaxValue = 255;
constexpr const char* kRefused = "BŁĄD";

// Header names as the files write them, and the person columns they fill.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"IMIĘ", "IMIE"},
    {"IMIę", "IMIE"},
    {"DRUGIE_IMIĘ", "IMIE2"},
    {"DRUGIE_IMIę", "IMIE2"},
    {"DRUGIE_IMIE", "IMIE2"},
    {"KOD_POCZTOWY", "A_KOD"},
    {"KOD", "A_KOD"},
    {"MIEJSCOWOŚĆ", "A_MIEJSCOWOSC"},
    {"MIEJSCOWOść", "A_MIEJSCOWOSC"},
    {"MIEJSCOWOSC", "A_MIEJSCOWOSC"},
    {"ULICA", "A_ULICA"},
    {"NAZWISKO_RODOWE", "NAZWISKO_PANIENSKIE"},
};

struct LineError
{
    std::string text;
};

// Upper-cased (ASCII letters), blanks as "_", trimmed.
std::string HeaderName(std::string_view raw)
{
    std::size_t b = raw.find_first_not_of(" \t\r\n\"");
    std::size_t e = raw.find_last_not_of(" \t\r\n\"");
    std::string out;
    if (b == std::string_view::npos)
        return out;
    for (char c : raw.substr(b, e - b + 1))
        out += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [alias, column] : kAliases)
    {
        if (out == alias)
            return std::string(column);
    }
    return out;
}

char Separator(std::string_view header)
{
    std::size_t semicolons = std::count(header.begin(), header.end(), ';');
    std::size_t tabs = std::count(header.begin(), header.end(), '\t');
    std::size_t commas = std::count(header.begin(), header.end(), ',');
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0)
        return ';';
    return tabs >= commas && tabs > 0 ? '\t' : ',';
}

// The fields of a line; a quote opens a quoted field, "" inside is a quote.
std::vector<std::string> SplitLine(std::string_view line, char separator)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        char c = line[i];
        if (quoted)
        {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        }
        else if (c == '"' && fields.back().find_first_not_of(" \t") == std::string::npos)
        {
            fields.back().clear();
            quoted = true;
        }
        else if (c == separator)
        {
            if (fields.size() >= kMaxFields)
                throw LineError{"zbyt wiele pól w linii"};
            fields.emplace_back();
        }
        else
            fields.back() += c;
    }
    if (quoted)
        throw LineError{"niezamknięty cudzysłów"};
    for (std::string& f : fields)
    {
        std::size_t b = f.find_first_not_of(" \t");
        std::size_t e = f.find_last_not_of(" \t");
        f = b == std::string::npos ? std::string() : f.substr(b, e - b + 1);
    }
    return fields;
}

std::string ElementText(const Request& req, std::string_view name)
{
    Request child = req.child(name);
    return child.valid() ? child.text() : req.attr(name);
}

// The outcome of one line.
Answer Result(std::string who, std::string outcome, std::string why)
{
    return Answer::Record({{"DANE", std::move(who)}, {"WYNIK", std::move(outcome)}, {"OPIS", std::move(why)}},
                          "IMPORT");
}

// The header's column names and the line's values; the refusal of a line
// that does not fit its header.
std::optional<Answer> ReadFields(const Request& req, std::vector<std::string>& names,
                                 std::vector<std::string>& values)
{
    std::string header = ElementText(req, "NAGLOWEK");
    char separator = Separator(header);
    try
    {
        for (const std::string& n : SplitLine(header, separator))
            names.push_back(HeaderName(n));
        values = SplitLine(ElementText(req, "LINIA"), separator);
    }
    catch (const LineError& e)
    {
        return Result({}, kRefused, e.text);
    }
    if (values.size() != names.size())
        return Result({}, kRefused,
                      "liczba pól (" + std::to_string(values.size()) + ") różni się od nagłówka (" +
                          std::to_string(names.size()) + ")");
    return std::nullopt;
}

// A new person and client of the kind from one line; admitted is the
// admission day as sent (empty: refused).
Answer ImportPerson(Context& ctx, const Request& req, const ImportKind& kind, const std::string& admittedText)
{
    const Session& s = ctx.session();
    RequireOperatorRight(ctx, kind.right);
    std::vector<std::string> names, values;
    if (std::optional<Answer> refused = ReadFields(req, names, values))
        return *refused;

    // The person's columns the header names; the others are left out.
    const std::vector<ColumnInfo>& columns = ctx.table("OSOBA");
    std::vector<std::pair<std::string, std::string>> person;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        bool known =
            std::any_of(columns.begin(), columns.end(),
                        [&](const ColumnInfo& c)
                        { return c.name == names[i] && c.kind == ColumnKind::Text && c.name != "STATUS"; });
        if (!known || names[i].rfind("ID_", 0) == 0 ||
            std::any_of(person.begin(), person.end(), [&](const auto& p) { return p.first == names[i]; }))
            continue;
        if (Utf8Chars(values[i]) > kMaxValue)
            return Result({}, kRefused, "wartość pola " + names[i] + " jest za długa");
        person.emplace_back(names[i], values[i]);
    }
    auto value = [&](std::string_view column)
    {
        for (const auto& [n, v] : person)
        {
            if (n == column)
                return v;
        }
        return std::string();
    };
    std::string who = value("NAZWISKO");
    if (!value("IMIE").empty())
        who += (who.empty() ? "" : " ") + value("IMIE");
    if (value("NAZWISKO").empty() || value("IMIE").empty())
        return Result(who, kRefused, "brak nazwiska lub imienia");

    std::string pesel = value("PESEL");
    if (!pesel.empty())
    {
        std::string born = PeselBirthDay(pesel);
        if (born.empty())
            return Result(who, kRefused, "niepoprawny numer PESEL");
        if (value("DATA_URODZENIA").empty())
            person.emplace_back("DATA_URODZENIA", born);
        Query black(
            ctx, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'CZARNA_LST' AND NAZWA = ? AND STATUS = 1");
        black.bind(1, pesel);
        if (black.step())
        {
            Query note(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, DATA_WPISU, WPISAL, OPIS, OPIS_D) "
                            "VALUES ('CZARNA_LST', ?, ?, ?, 'Próba zapisu osoby (import)', ?)");
            note.bind(1, black.integer(0)).bind(2, NowText()).bind(3, s.operatorId).bind(4, who).exec();
            return Result(who, kRefused, "osoba znajduje się na czarnej liście");
        }
        Query twin(ctx, kind.teacher ? "SELECT 1 FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE "
                                       "o.PESEL = ?1 AND k.STATUS = 1 AND EXISTS (SELECT 1 FROM NAUCZYCIEL n "
                                       "WHERE n.ID_KLIENT = k.ID_KLIENT)"
                                     : "SELECT 1 FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE "
                                       "o.PESEL = ?1 AND k.TYP = ?2 AND k.STATUS = 1");
        twin.bind(1, pesel);
        if (!kind.teacher)
            twin.bind(2, kPupil);
        if (twin.step())
            return Result(who, kRefused, kind.twin);
    }
    if (std::string born = value("DATA_URODZENIA"); !born.empty())
    {
        std::optional<std::string> day = ImportedDayToIso(born);
        if (!day)
            return Result(who, kRefused,
                          "niepoprawna data urodzenia \"" + born + "\" (oczekiwano " + kDayForms + ")");
        for (auto& [n, v] : person)
            v = n == "DATA_URODZENIA" ? *day : v;
    }

    std::int64_t group = TextToInt(ElementText(req, "GRUPA"));
    Query category(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    category.bind(1, group);
    if (group == 0 || !category.step())
        return Result(who, kRefused, "nie wybrano grupy");
    std::optional<std::string> admitted = ImportedDayToIso(admittedText);
    if (!admitted)
        return Result(who, kRefused, "niepoprawna data przyjęcia");

    for (const auto& [n, v] : person)
        if (std::string refusal = TextFitRefusal("OSOBA", n, v); !refusal.empty())
            return Result(who, kRefused, refusal);
    std::string columnList, marks;
    for (const auto& [n, v] : person)
    {
        columnList += (columnList.empty() ? "" : ", ") + n;
        marks += marks.empty() ? "?" : ", ?";
    }
    Query addPerson(ctx, "INSERT INTO OSOBA (" + columnList + ") VALUES (" + marks + ")");
    int at = 1;
    for (const auto& [n, v] : person)
        addPerson.bind(at++, v);
    addPerson.exec();
    std::int64_t personId = ctx.db().lastInsertId();
    // A pupil belongs to the group; a teacher serves it.
    Query add(ctx, "INSERT INTO KLIENT (ID_DANE, TYP, STATUS, ID_KATEGORIA, ID_OKRES, DATA1) "
                   "VALUES (?, ?, 1, ?, ?, ?)");
    add.bind(1, personId)
        .bind(2, kind.teacher ? kTeacher : kPupil)
        .bind(3, kind.teacher ? 0 : group)
        .bind(4, kind.teacher ? 0 : TextToInt(ElementText(req, "ID_OKRES")))
        .bind(5, *admitted)
        .exec();
    std::int64_t client = ctx.db().lastInsertId();
    if (kind.teacher)
    {
        Query teacher(ctx, "INSERT INTO NAUCZYCIEL (ID_KLIENT, DATA_ZATRUDNIENIA) VALUES (?, ?)");
        teacher.bind(1, client).bind(2, *admitted).exec();
        Query serves(ctx, "INSERT INTO KLIENT_GRUPA (ID_KLIENT, ID_KATEGORIA, DATA_OD) VALUES (?, ?, ?)");
        serves.bind(1, client).bind(2, group).bind(3, *admitted).exec();
    }
    Query history(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS) "
                       "VALUES ('KLIENT', ?, ?, ?, ?, ?)");
    history.bind(1, client)
        .bind(2, group)
        .bind(3, NowText())
        .bind(4, s.operatorId)
        .bind(5, kind.history)
        .exec();
    ctx.rememberId("ID_KLIENT", client);
    return Result(who, "OK", kind.done);
}

Answer ImportPupil(Context& ctx, const Request& req)
{
    return ImportPerson(ctx, req, kPupils, ElementText(req, "DATA_PRZYJECIA"));
}

Answer ImportTeacher(Context& ctx, const Request& req)
{
    return ImportPerson(ctx, req, kTeachers, ElementText(req, "DATA_PRZYJECIA"));
}

// Header names of the work e-mail address.
constexpr std::string_view kMailNames[] = {"ZP_MAIL", "EMAIL", "E-MAIL", "E_MAIL", "MAIL", "ADRES_E-MAIL"};
constexpr std::int64_t kMailRight = 101;

// How a line names a teacher: PESEL, surname and first name.
struct TeacherNaming
{
    std::string pesel, surname, name;

    // Keeps the field when it is one of the three; false otherwise.
    bool take(const std::string& column, const std::string& value)
    {
        std::string* field = column == "PESEL"      ? &pesel
                             : column == "NAZWISKO" ? &surname
                             : column == "IMIE"     ? &name
                                                    : nullptr;
        if (field)
            *field = value;
        return field != nullptr;
    }
    // "Surname Name" as the line gives them.
    std::string who() const { return surname + (surname.empty() || name.empty() ? "" : " ") + name; }
    bool missing() const { return pesel.empty() && (surname.empty() || name.empty()); }
};

// The active teacher named by PESEL, or by surname and first name when
// that names exactly one.
struct FoundTeacher
{
    std::int64_t person = 0, client = 0;
    std::string who;     // as the register writes the name
    std::string refusal; // why none could be chosen; empty when found
};

FoundTeacher FindTeacher(Context& ctx, const TeacherNaming& naming)
{
    FoundTeacher found;
    Query find(ctx,
               "SELECT o.ID_OSOBA, o.NAZWISKO, o.IMIE, k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON "
               "o.ID_OSOBA = k.ID_DANE "
               "WHERE k.STATUS = 1 AND EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) "
               "AND (CASE WHEN ?1 <> '' THEN o.PESEL = ?1 ELSE o.NAZWISKO = ?2 AND o.IMIE = ?3 END) "
               "ORDER BY o.ID_OSOBA LIMIT 2");
    find.bind(1, naming.pesel).bind(2, naming.surname).bind(3, naming.name);
    if (!find.step())
    {
        found.refusal = "nie znaleziono nauczyciela";
        return found;
    }
    found.person = find.integer(0);
    found.who = find.text(1) + " " + find.text(2);
    found.client = find.integer(3);
    if (find.step())
        found.refusal = "więcej niż jeden nauczyciel o tym nazwisku i imieniu";
    return found;
}

bool LooksLikeMail(std::string_view text)
{
    std::size_t at = text.find('@');
    return at != std::string_view::npos && at > 0 && text.find('@', at + 1) == std::string_view::npos &&
           text.find('.', at + 2) != std::string_view::npos && text.back() != '.' &&
           text.find_first_of(" \t;,<>\"") == std::string_view::npos;
}

// IMPORT TYP="NAUCZYCIEL_MAIL": the work e-mail address of the active
// teacher the line names by PESEL, or by surname and first name when that
// names exactly one.
Answer ImportTeacherMail(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kMailRight);
    const std::vector<ColumnInfo>& columns = ctx.table("OSOBA");
    if (std::none_of(columns.begin(), columns.end(), [](const ColumnInfo& c) { return c.name == "ZP_MAIL"; }))
        throw EngineError("Baza danych nie ma pola adresu służbowego e-mail");
    std::vector<std::string> names, values;
    if (std::optional<Answer> refused = ReadFields(req, names, values))
        return *refused;
    TeacherNaming naming;
    std::string mail;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!naming.take(names[i], values[i]) &&
            std::find(std::begin(kMailNames), std::end(kMailNames), names[i]) != std::end(kMailNames))
            mail = values[i];
    std::string who = naming.who();
    if (mail.empty() || !LooksLikeMail(mail) || Utf8Chars(mail) > 60)
        return Result(who.empty() ? naming.pesel : who, kRefused, "niepoprawny adres e-mail");
    if (naming.missing())
        return Result(who, kRefused, "brak numeru PESEL lub nazwiska i imienia");
    FoundTeacher teacher = FindTeacher(ctx, naming);
    if (!teacher.refusal.empty())
        return Result(teacher.who.empty() ? (who.empty() ? naming.pesel : who) : teacher.who, kRefused,
                      teacher.refusal);
    Query set(ctx, "UPDATE OSOBA SET ZP_MAIL = ? WHERE ID_OSOBA = ?");
    set.bind(1, mail).bind(2, teacher.person).exec();
    return Result(teacher.who, "OK", "zapisano adres " + mail);
}

// Staff-data columns of a teacher the header may name, and whether each
// holds a number or a day.
struct StaffColumn
{
    std::string_view name;
    enum Kind
    {
        Text,
        Number,
        Day
    } kind;
};
constexpr StaffColumn kStaffColumns[] = {
    {"STOPIEN_AWANSU", StaffColumn::Number},
    {"WYKSZTALCENIE", StaffColumn::Text},
    {"SPECJALNOSC", StaffColumn::Text},
    {"DATA_ZATRUDNIENIA", StaffColumn::Day},
    {"ZATRUDNIENIE", StaffColumn::Number},
    {"DODATKOWE_KWAL", StaffColumn::Text},
    {"UWAGI", StaffColumn::Text},
};
constexpr std::int64_t kStaffRight = 96;

// A header name with its Polish letters as their plain upper-case letters
// ("STOPIEń_AWANSU" -> "STOPIEN_AWANSU").
std::string PlainHeaderName(std::string name)
{
    static constexpr std::pair<std::string_view, char> kLetters[] = {
        {"ą", 'A'}, {"Ą", 'A'}, {"ć", 'C'}, {"Ć", 'C'}, {"ę", 'E'}, {"Ę", 'E'},
        {"ł", 'L'}, {"Ł", 'L'}, {"ń", 'N'}, {"Ń", 'N'}, {"ó", 'O'}, {"Ó", 'O'},
        {"ś", 'S'}, {"Ś", 'S'}, {"ź", 'Z'}, {"Ź", 'Z'}, {"ż", 'Z'}, {"Ż", 'Z'},
    };
    for (const auto& [letter, plain] : kLetters)
        for (std::size_t at = name.find(letter); at != std::string::npos; at = name.find(letter, at + 1))
            name.replace(at, letter.size(), 1, plain);
    return name;
}
constexpr ImportKind kStaffTeachers = {kStaffRight, "nauczyciel o tym numerze PESEL już istnieje",
                                       "Import danych kadrowych nauczyciela", "dodano nauczyciela", true};

// IMPORT TYP="NAUCZYCIEL_KADRY": one row of teachers' staff data. The
// teacher the row names by PESEL (or by surname and first name naming
// exactly one) gets the staff columns of the row and serves the group of
// the row's cost centre (GRUPA); a teacher not found is added to it,
// employed on DATA_ZATRUDNIENIA (today when the row has none).
Answer ImportTeacherStaff(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kStaffRight);
    std::vector<std::string> names, values;
    if (std::optional<Answer> refused = ReadFields(req, names, values))
        return *refused;
    TeacherNaming naming;
    std::vector<std::pair<const StaffColumn*, std::string>> staff;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (naming.take(names[i], values[i]))
            continue;
        for (const StaffColumn& c : kStaffColumns)
            if (PlainHeaderName(names[i]) == c.name &&
                std::none_of(staff.begin(), staff.end(), [&](const auto& s) { return s.first == &c; }))
                staff.emplace_back(&c, values[i]);
    }
    std::string who = naming.who().empty() ? naming.pesel : naming.who();
    for (auto& [column, value] : staff)
    {
        if (Utf8Chars(value) > kMaxValue)
            return Result(who, kRefused, "wartość pola " + std::string(column->name) + " jest za długa");
        if (value.empty())
            continue;
        std::int64_t number = 0;
        if (column->kind == StaffColumn::Number && !ParseStrictInteger(value, number))
            return Result(who, kRefused, "niepoprawna wartość pola " + std::string(column->name));
        if (column->kind == StaffColumn::Day)
        {
            std::optional<std::string> day = ImportedDayToIso(value);
            if (!day)
                return Result(who, kRefused,
                              "niepoprawna data zatrudnienia \"" + value + "\" (oczekiwano " + kDayForms +
                                  ")");
            value = *day;
        }
    }
    std::int64_t group = TextToInt(ElementText(req, "GRUPA"));
    Query category(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    category.bind(1, group);
    if (group == 0 || !category.step())
        return Result(who, kRefused, "nie wybrano grupy");
    if (naming.missing())
        return Result(who, kRefused, "brak numeru PESEL lub nazwiska i imienia");

    std::string employed = TodayText();
    for (const auto& [column, value] : staff)
        if (column->kind == StaffColumn::Day && !value.empty())
            employed = value;
    FoundTeacher teacher = FindTeacher(ctx, naming);
    std::string done = "zaktualizowano dane kadrowe";
    if (teacher.person == 0 && teacher.who.empty())
    {
        // Not in the register yet: a new teacher serving the group.
        Answer added = ImportPerson(ctx, req, kStaffTeachers, employed);
        if (ctx.createdId("ID_KLIENT") == 0)
            return added;
        teacher = FindTeacher(ctx, naming);
        done = kStaffTeachers.done;
    }
    if (!teacher.refusal.empty())
        return Result(teacher.who.empty() ? who : teacher.who, kRefused, teacher.refusal);
    for (const auto& [column, value] : staff)
    {
        if (value.empty())
            continue;
        // The column's name comes from the fixed list above, never from the file.
        Query set(ctx, "UPDATE NAUCZYCIEL SET " + std::string(column->name) + " = ? WHERE ID_KLIENT = ?");
        if (column->kind == StaffColumn::Number)
            set.bind(1, TextToInt(value));
        else
            set.bind(1, value);
        set.bind(2, teacher.client).exec();
    }
    Query serves(ctx, "SELECT 1 FROM KLIENT_GRUPA WHERE ID_KLIENT = ? AND ID_KATEGORIA = ? AND DATA_DO = ''");
    serves.bind(1, teacher.client).bind(2, group);
    if (!serves.step())
    {
        Query add(ctx, "INSERT INTO KLIENT_GRUPA (ID_KLIENT, ID_KATEGORIA, DATA_OD) VALUES (?, ?, ?)");
        add.bind(1, teacher.client).bind(2, group).bind(3, TodayText()).exec();
    }
    if (done != kStaffTeachers.done)
    {
        Query history(ctx,
                      "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS) "
                      "VALUES ('KLIENT', ?, ?, ?, ?, ?)");
        history.bind(1, teacher.client)
            .bind(2, group)
            .bind(3, NowText())
            .bind(4, ctx.session().operatorId)
            .bind(5, kStaffTeachers.history)
            .exec();
    }
    return Result(teacher.who, "OK", done);
}

// Header names of a company file (Polish letters as plain ones, the
// company window's captions too) and the company data columns they fill.
// The window shows the telephones TELEFON1..3, so a "Telefon" goes there.
constexpr std::pair<std::string_view, std::string_view> kCompanyColumns[] = {
    {"NAZWA", "NAZWA1"},
    {"NAZWA1", "NAZWA1"},
    {"NAZWA2", "NAZWA2"},
    {"NAZWA3", "NAZWA3"},
    {"SKROT", "SKROT"},
    {"SKROT_NAZWY", "SKROT"},
    {"NAZWA_KROTKA", "NAZWA_KROTKA"},
    {"NIP", "NIP"},
    {"REGON", "REGON"},
    {"A_KOD", "A_KOD"},
    {"A_MIEJSCOWOSC", "A_MIEJSCOWOSC"},
    {"MIEJSCOWOSC/POCZTA", "A_MIEJSCOWOSC"},
    {"A_ULICA", "A_ULICA"},
    {"A_INNE", "A_INNE"},
    {"INNE", "A_INNE"},
    {"TELEFON", "TELEFON1"},
    {"TEL", "TELEFON1"},
    {"TEL.", "TELEFON1"},
    {"TEL.1", "TELEFON1"},
    {"TELEFON1", "TELEFON1"},
    {"TEL.2", "TELEFON2"},
    {"TELEFON2", "TELEFON2"},
    {"TEL.3", "TELEFON3"},
    {"TELEFON3", "TELEFON3"},
    {"E_MAIL", "E_MAIL"},
    {"EMAIL", "E_MAIL"},
    {"E-MAIL", "E_MAIL"},
    {"ADRES_E-MAIL", "E_MAIL"},
    {"OPIS", "OPIS"},
    {"REPREZENTANT", "REPREZENTANT"},
};
constexpr std::int64_t kCompanyRight = 29;
constexpr std::int64_t kCompanyKind = 2;
constexpr std::int64_t kEmployer = 1;

// IMPORT TYP="FIRMA": one line of an employers' file into a new company
// client (kind 2, subkind 1) with its company data.
Answer ImportCompany(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kCompanyRight);
    std::vector<std::string> names, values;
    if (std::optional<Answer> refused = ReadFields(req, names, values))
        return *refused;
    std::vector<std::pair<std::string, std::string>> company;
    // Header columns that fill nothing, named in the answer: a value the
    // file holds is never dropped unsaid.
    std::string skipped;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::string plain = PlainHeaderName(names[i]);
        bool known = false;
        for (const auto& entry : kCompanyColumns)
        {
            const auto& name = entry.first;
            const auto& column = entry.second;
            if (plain != name)
                continue;
            known = true;
            if (std::any_of(company.begin(), company.end(), [&](const auto& c) { return c.first == column; }))
                continue;
            if (Utf8Chars(values[i]) > kMaxValue)
                return Result({}, kRefused, "wartość pola " + names[i] + " jest za długa");
            company.emplace_back(column, values[i]);
        }
        if (!known && !names[i].empty())
            skipped += (skipped.empty() ? "" : ", ") + plain;
    }
    auto value = [&](std::string_view column)
    {
        for (const auto& [n, v] : company)
        {
            if (n == column)
                return v;
        }
        return std::string();
    };
    std::string who = value("NAZWA1").empty() ? value("SKROT") : value("NAZWA1");
    if (who.empty())
        return Result(who, kRefused, "brak nazwy firmy");
    std::string nip = value("NIP");
    if (!nip.empty())
    {
        if (!NipValid(nip))
            return Result(who, kRefused, "niepoprawny numer NIP");
        // The same number however its digits are grouped.
        std::string digits;
        for (char c : nip)
            if (c >= '0' && c <= '9')
                digits += c;
        Query twin(ctx, "SELECT 1 FROM KLIENT k JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = k.ID_DANE "
                        "WHERE replace(replace(d.NIP, '-', ''), ' ', '') = ? AND k.TYP = ? AND k.PODTYP = ? "
                        "AND k.STATUS = 1");
        twin.bind(1, digits).bind(2, kCompanyKind).bind(3, kEmployer);
        if (twin.step())
            return Result(who, kRefused, "firma o tym numerze NIP już istnieje");
    }
    std::string columnList = "TYP, DATA_AKT", marks = "?, ?";
    for (const auto& [n, v] : company)
    {
        columnList += ", " + n;
        marks += ", ?";
    }
    Query addData(ctx, "INSERT INTO DANE_FIRMA (" + columnList + ") VALUES (" + marks + ")");
    addData.bind(1, kCompanyKind).bind(2, TodayText());
    int at = 3;
    for (const auto& [n, v] : company)
        addData.bind(at++, v);
    addData.exec();
    std::int64_t dataId = ctx.db().lastInsertId();
    Query add(ctx, "INSERT INTO KLIENT (ID_DANE, TYP, PODTYP, STATUS, NAZWA1) VALUES (?, ?, ?, 1, ?)");
    add.bind(1, dataId).bind(2, kCompanyKind).bind(3, kEmployer).bind(4, who).exec();
    ctx.rememberId("ID_KLIENT", ctx.db().lastInsertId());
    return Result(who, "OK",
                  skipped.empty() ? std::string("dodano firmę")
                                  : "dodano firmę; pominięto kolumny: " + skipped);
}

const Handler kHandlers[] = {
    {"IMPORT", "FIRMA", &ImportCompany, kWrite | ReadsInsideWrite(RightOf(kRightImportEmployers))},
    {"IMPORT", "UCZEN", &ImportPupil, kWrite | ReadsInsideWrite(RightOf(kRightImportPupils))},
    {"IMPORT", "NAUCZYCIEL", &ImportTeacher,
     kWrite | ReadsInsideWrite(RightOf(kRightImportTeachers, kRightImportTeacherPersonalData))},
    {"IMPORT", "NAUCZYCIEL_MAIL", &ImportTeacherMail,
     kWrite | ReadsInsideWrite(RightOf(kRightImportTeacherEmail))},
    {"IMPORT", "NAUCZYCIEL_KADRY", &ImportTeacherStaff,
     kWrite | ReadsInsideWrite(RightOf(kRightImportTeacherStaffData))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
