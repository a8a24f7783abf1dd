// Outgoing-mail accounts (MAIL_KONTO) and their assignments to groups (TYP
// 1) and operators (TYP 2). The account's password is kept in the secret
// store and never answered: a read says only whether one is stored, and an
// edit without a password keeps it while the server, port, encryption and
// user stay; a change of one of them drops it. Accounts are written by
// administrators and by operators holding the right of the operator's mail
// settings, each only the accounts MailAccountAccess lets her edit;
// assignments and deletes only by administrators.
#include "core/ChangeCounters.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"

#include "core/EmailAddress.h"

#include "messaging/MailAccountAccess.h"
#include "messaging/SmtpConnection.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kToGroup = 1;
constexpr std::int64_t kToOperator = 2;
constexpr const char* kMsgAdminOnly = "Tylko Administrator może wykonać taką operację";

// Goes through MailAccountSecretName so that the secret written here is the one StoredMailPassword
// looks up; a second spelling of the name would part them.
std::string SecretName(std::int64_t account)
{
    return MailAccountSecretName(account);
}

// Judges by the session, and comes first in the handlers that use it, so a refused operator learns
// nothing about which ids exist.
void RequireAdministrator(Context& ctx)
{
    if (!IsAdministrator(ctx.session()))
        throw EngineError(kMsgAdminOnly);
}

// The statement must hold exactly one placeholder, which receives the id. A row of any content
// counts as existing, so callers select the constant 1.
bool Exists(Context& ctx, const char* sql, std::int64_t id)
{
    Query q(ctx, sql);
    q.bind(1, id);
    return q.step();
}

struct TextField
{
    const char* name;
    // The limit in characters, compared with Utf8Length and not with the byte size.
    std::size_t most;
    const char* missing; // required when not null
};

// Each name serves both as the request attribute and as the column, and it is pasted into the text
// of the INSERT and the UPDATE. It must therefore stay a fixed column name and never come from a
// request. The order here also settles which message the user gets when several fields are wrong.
constexpr TextField kTexts[] = {
    {"ADRES_E_MAIL", 100, "Podaj adres e-mail"},
    {"NAZWA_KONTA", 255, "Podaj nazwę konta"},
    {"ADRES_SERWERA", 100, "Podaj adres serwera"},
    {"UZYTKOWNIK", 100, "Podaj nazwę użytkownika"},
    {"DO_WIADOMOSCI", 1000, nullptr},
    {"DO_WIADOMOSCI_UKRYTE", 1000, nullptr},
};

// 1,048,576 bytes, measured on the encoded text and not in characters; a signature of exactly that
// size still passes.
constexpr std::size_t kMostSignatureBytes = 1u << 20;

// Counts the bytes that begin a character and skips the continuation bytes, whose top two bits are
// 10. The letter ż is C5 BC: C5 is counted, BC is not, so it measures 1. Malformed text is not
// detected, only measured.
std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The account's values as they will be stored, checked.
struct AccountValues
{
    // Column name and value in the order they are bound; the INSERT and the UPDATE both build
    // their placeholders by walking this list, so the two stay in step.
    std::vector<std::pair<std::string, Value>> columns;
    // Kept apart from the columns because it goes to the secret store and must not end up in the
    // MAIL_KONTO row. Empty means none was typed.
    std::string password;
};

// Checks everything before the caller writes, and throws at the first wrong value. An empty
// password is refused only for a new account; for an edit or a test it passes, and the caller
// decides what it means.
AccountValues CheckAccount(const Request& req, bool isNew)
{
    AccountValues v;
    for (const TextField& f : kTexts)
    {
        const std::string text = req.attr(f.name);
        if (f.missing && text.empty())
            throw EngineError(f.missing);
        if (Utf8Length(text) > f.most)
            throw EngineError("Wartość pola " + std::string(f.name) + " jest za długa");
        v.columns.emplace_back(f.name, Value(text));
    }
    if (!EmailValid(req.attr("ADRES_E_MAIL")))
        throw EngineError("Niepoprawny adres e-mail");
    std::int64_t port = 0;
    // The parse is tested first, so the range is only looked at for a real number: 1 and 65535
    // pass, 0 and 65536 are refused, and so is text that is no integer.
    if (!ParseStrictInteger(req.attr("PORT"), port) || port < 1 || port > 65535)
        throw EngineError("Podaj numer portu");
    v.columns.emplace_back("PORT", Value(port));
    std::int64_t security = 0;
    // A missing or empty value leaves security at 0; a given one must be 0, 1 or 2. An old client
    // that does not send the attribute is thus stored with 0 and not refused.
    if (req.has("SZYFROWANIE") && !req.attr("SZYFROWANIE").empty() &&
        (!ParseStrictInteger(req.attr("SZYFROWANIE"), security) || security < 0 || security > 2))
        throw EngineError("Niepoprawny rodzaj szyfrowania");
    v.columns.emplace_back("SZYFROWANIE", Value(security));
    // The signature's formatted text may embed images: bounded all the same.
    const std::string signature = req.childValue("PODPIS");
    if (signature.size() > kMostSignatureBytes)
        throw EngineError("Podpis jest za duży (najwyżej 1 MB)");
    v.columns.emplace_back("PODPIS", Value(signature));
    v.password = req.attr("HASLO");
    if (isNew && v.password.empty())
        throw EngineError("Podaj hasło");
    return v;
}

// Declared ahead because the add and edit handlers assign the account, while the definition stands
// further down beside CheckAssignment, which it calls.
void AssignToOperator(Context& ctx, std::int64_t account, std::int64_t operatorId);

// MAIL_KONTO TYP_AKCJI="DODAJ" ... [PRZYPISANIE_ID_OPERATOR] with a PODPIS child.
Answer MailKontoDodaj(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightOperatorMailSettings);
    // Asked before the values are checked: an operator may make an account for herself, or for the
    // school when she holds the right, and an administrator for anybody. The same attribute is
    // read again below for the assignment itself.
    RequireNewMailAccount(ctx, req.attrInt("PRZYPISANIE_ID_OPERATOR"));
    const AccountValues v = CheckAccount(req, true);
    std::string names, marks;
    // Builds the column list and an equally long list of placeholders; two columns A and B would
    // give "A, B" and "?, ?". Only the fixed names enter the SQL text, the values are bound.
    for (const auto& [column, value] : v.columns)
    {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    Query add(ctx, "INSERT INTO MAIL_KONTO (" + names + ") VALUES (" + marks + ")");
    int i = 0;
    for (const auto& c : v.columns)
        add.bind(++i, c.second);
    add.exec();
    // Taken straight after the INSERT, since a further insert on the connection, such as the
    // assignment below, would change what it returns.
    const std::int64_t id = ctx.db().lastInsertId();
    // The peer is read back from the row just inserted, not built from the request, so it is the
    // same string that later reads of the row will produce. The secret cannot be stored earlier,
    // because its name contains the new id.
    SecretStore::PutFor(ctx, SecretName(id), StoredMailPasswordPeer(ctx, id), v.password);
    // With 0 the account gets no assignment and is the school's. An operator who already has an
    // account assigned makes the assignment throw.
    if (const std::int64_t op = req.attrInt("PRZYPISANIE_ID_OPERATOR"); op != 0)
        AssignToOperator(ctx, id, op);
    ctx.rememberId("ID_MAIL_KONTO", id);
    return Answer::Id(id);
}

// MAIL_KONTO TYP_AKCJI="EDYTUJ" ID_MAIL_KONTO ZMIANA_NR ...: an empty HASLO
// keeps the stored password only for the server, port, encryption and user
// it was stored with.
Answer MailKontoEdytuj(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightOperatorMailSettings);
    const std::int64_t id = req.attrInt("ID_MAIL_KONTO");
    Query stored(
        ctx, "SELECT ADRES_SERWERA, PORT, SZYFROWANIE, UZYTKOWNIK FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ?");
    stored.bind(1, id);
    // Existence comes before the access check: a missing id has no owners as a rule and would be
    // answered with the refusal for the school's account instead of not found.
    if (!stored.step())
        throw EngineError(kMsgNotFound);
    RequireMailAccountUse(ctx, id, MailAccountUse::Edit);
    const std::int64_t op = req.attrInt("PRZYPISANIE_ID_OPERATOR");
    // Being allowed to edit the account does not allow giving it to somebody else: an operator who
    // is no administrator may name only herself here. With 0 nothing is asked, and existing
    // assignments stay as they are.
    if (op != 0 && !IsAdministrator(ctx.session()))
        RequireNewMailAccount(ctx, op);
    const AccountValues v = CheckAccount(req, false);
    // The server settings as they stood before the UPDATE, kept for the comparison that decides
    // whether the password survives.
    MailServer was;
    was.host = stored.text(0);
    was.port = static_cast<long>(stored.integer(1));
    was.security = static_cast<int>(stored.integer(2));
    was.user = stored.text(3);
    std::string sets;
    for (const auto& c : v.columns)
        sets += (sets.empty() ? "" : ", ") + c.first + " = ?";
    Query u(ctx, "UPDATE MAIL_KONTO SET " + sets + " WHERE ID_MAIL_KONTO = ?");
    int i = 0;
    for (const auto& c : v.columns)
        u.bind(++i, c.second);
    // The id takes the placeholder after the last column: with the nine columns CheckAccount
    // fills, the values are 1 to 9 and the id is 10.
    u.bind(++i, id).exec();
    // Runs after the UPDATE, so a new password is stored for the new settings. Without one,
    // changing port 587 to 465 drops the secret, while changing only the account's name keeps it.
    if (!v.password.empty())
        SecretStore::PutFor(ctx, SecretName(id), StoredMailPasswordPeer(ctx, id), v.password);
    else if (req.attr("ADRES_SERWERA") != was.host || req.attrInt("PORT") != was.port ||
             req.attrInt("SZYFROWANIE") != was.security || req.attr("UZYTKOWNIK") != was.user)
        SecretStore::Remove(ctx, SecretName(id)); // never given to another server
    if (op != 0)
    {
        // Looks for an assignment of this operator to any account, not just to this one. Saving
        // again with the same operator therefore adds nothing and does not run into the duplicate
        // check in AssignToOperator; an operator assigned to a different account keeps that
        // assignment.
        Query has(ctx, "SELECT 1 FROM MAIL_KONTO_POLACZENIE WHERE TYP = ? AND ID_OPERATOR = ?");
        has.bind(1, kToOperator).bind(2, op);
        if (!has.step())
            AssignToOperator(ctx, id, op);
    }
    ctx.rememberId("ID_MAIL_KONTO", id);
    return Answer::Id(id);
}

// MAIL_KONTO TYP_AKCJI="DANE" ID_MAIL_KONTO: the account without its
// password; of an account the operator may not edit only its name and
// address (as the account choosers show it).
Answer MailKontoDane(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_MAIL_KONTO");
    Query q(ctx,
            "SELECT ID_MAIL_KONTO, ADRES_E_MAIL, NAZWA_KONTA, ADRES_SERWERA, PORT, SZYFROWANIE, UZYTKOWNIK, "
            "DO_WIADOMOSCI, DO_WIADOMOSCI_UKRYTE, PODPIS, ODBIORCY, STATUS, ZMIANA_NR FROM MAIL_KONTO "
            "WHERE ID_MAIL_KONTO = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const Session& s = ctx.session();
    // Decides between the full record and the short one. The session test spares an administrator
    // the queries of MayUseMailAccount.
    const bool whole = IsAdministrator(s) || MayUseMailAccount(ctx, s.operatorId, id, MailAccountUse::Edit);
    Fields fields;
    // Filters by column name, so a column added to the SELECT stays hidden from an operator
    // without edit access until it is named in the condition below.
    for (int c = 0; c < q.columns(); ++c)
    {
        const std::string name = q.name(c);
        if (whole || name == "ID_MAIL_KONTO" || name == "ADRES_E_MAIL" || name == "NAZWA_KONTA" ||
            name == "STATUS" || name == kChangeCounter)
            fields.emplace_back(name, q.text(c));
    }
    // Tells only whether a secret exists, as 1 or 0, and says even that just to those who may edit
    // the account.
    if (whole)
        fields.emplace_back("HASLO_ZAPISANE", SecretStore::Has(ctx, SecretName(id)) ? "1" : "0");
    return Answer::Record(fields, "MAIL_KONTO");
}

// MAIL_KONTO TYP_AKCJI="USUN" ID_MAIL_KONTO: only an account nothing is
// assigned to.
Answer MailKontoUsun(Context& ctx, const Request& req)
{
    RequireAdministrator(ctx);
    const std::int64_t id = req.attrInt("ID_MAIL_KONTO");
    // Assignments of both types block the delete; otherwise rows of MAIL_KONTO_POLACZENIE would be
    // left pointing at an account that is gone.
    if (Exists(ctx, "SELECT 1 FROM MAIL_KONTO_POLACZENIE WHERE ID_MAIL_KONTO = ?", id))
        throw EngineError("Konta nie można usunąć - jest przypisane do grupy lub operatora");
    Query q(ctx, "DELETE FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ?");
    q.bind(1, id);
    q.exec();
    // The count belongs to the last statement, so it is read before anything else runs. With no
    // row deleted the handler throws and the secret is not touched.
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    SecretStore::Remove(ctx, SecretName(id));
    return Answer::Ok();
}

// One assignment per group and per operator.
void CheckAssignment(Context& ctx, std::int64_t type, std::int64_t account, std::int64_t target,
                     std::int64_t self)
{
    // Account and target are looked up before the duplicate search, so a wrong id gets its own
    // message. The self parameter is the assignment being edited, or 0 for a new one.
    if (!Exists(ctx, "SELECT 1 FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ?", account))
        throw EngineError("Konto mail nie jest określone");
    if (type == kToGroup && !Exists(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?", target))
        throw EngineError("Grupa nie jest określona");
    if (type == kToOperator && !Exists(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?", target))
        throw EngineError("Użytkownik nie jest określony");
    // The search ignores the account, which is what limits a group or an operator to a single one:
    // if operator 5 has account 3, assigning account 4 to him is refused. Leaving out the row self
    // lets assignment 7 be saved again without colliding with itself. An account may still have
    // several operators.
    Query q(ctx, type == kToGroup ? "SELECT 1 FROM MAIL_KONTO_POLACZENIE WHERE TYP = ? AND ID_KATEGORIA = ? "
                                    "AND ID_MAIL_KONTO_POLACZENIE <> ?"
                                  : "SELECT 1 FROM MAIL_KONTO_POLACZENIE WHERE TYP = ? AND ID_OPERATOR = ? "
                                    "AND ID_MAIL_KONTO_POLACZENIE <> ?");
    q.bind(1, type).bind(2, target).bind(3, self);
    if (q.step())
        throw EngineError(type == kToGroup
                              ? "Istnieje już przypisanie do konta mail dla wybranej grupy"
                              : "Istnieje już przypisanie do konta mail dla wybranego operatora");
}

// The path for an assignment made along with an account. It repeats the checks of the
// administrators' handler but asks for no right, so the caller must have settled beforehand who
// may assign whom.
void AssignToOperator(Context& ctx, std::int64_t account, std::int64_t operatorId)
{
    CheckAssignment(ctx, kToOperator, account, operatorId, 0);
    Query q(ctx, "INSERT INTO MAIL_KONTO_POLACZENIE (TYP, ID_MAIL_KONTO, ID_OPERATOR, ZMIANA_NR) "
                 "VALUES (?, ?, ?, ?)");
    q.bind(1, kToOperator).bind(2, account).bind(3, operatorId);
    q.bind(4, NextChangeNumber(ctx, "MAIL_KONTO_POLACZENIE")).exec();
}

// Returns 1 or 2 and nothing else; the callers rely on it when they treat everything that is not a
// group as an operator.
std::int64_t AssignmentType(const Request& req)
{
    const std::int64_t type = req.attrInt("TYP");
    if (type != kToGroup && type != kToOperator)
        throw EngineError("Niepoprawny rodzaj przypisania konta mail");
    return type;
}

// MAIL_KONTO TYP_AKCJI="PRZYPISANIE_NOWE" TYP ID_MAIL_KONTO ID_KATEGORIA|ID_OPERATOR.
Answer PrzypisanieNowe(Context& ctx, const Request& req)
{
    RequireAdministrator(ctx);
    const std::int64_t type = AssignmentType(req);
    // Only the attribute that fits the type is read; an id sent for the other kind is ignored.
    const std::int64_t target = req.attrInt(type == kToGroup ? "ID_KATEGORIA" : "ID_OPERATOR");
    CheckAssignment(ctx, type, req.attrInt("ID_MAIL_KONTO"), target, 0);
    Query q(ctx,
            "INSERT INTO MAIL_KONTO_POLACZENIE (TYP, ID_MAIL_KONTO, ID_KATEGORIA, ID_OPERATOR, ZMIANA_NR) "
            "VALUES (?, ?, ?, ?, ?)");
    q.bind(1, type).bind(2, req.attrInt("ID_MAIL_KONTO"));
    // The column of the other kind is written as 0: group 12 gives ID_KATEGORIA 12 and ID_OPERATOR
    // 0.
    q.bind(3, type == kToGroup ? target : 0).bind(4, type == kToOperator ? target : 0);
    q.bind(5, NextChangeNumber(ctx, "MAIL_KONTO_POLACZENIE")).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_MAIL_KONTO_POLACZENIE", id);
    return Answer::Id(id);
}

// MAIL_KONTO TYP_AKCJI="PRZYPISANIE_EDYTUJ" ID_MAIL_KONTO_POLACZENIE ZMIANA_NR
// TYP ID_MAIL_KONTO ID_KATEGORIA|ID_OPERATOR: the dispatcher compares the
// counter; the edit moves it on.
Answer PrzypisanieEdytuj(Context& ctx, const Request& req)
{
    RequireAdministrator(ctx);
    const std::int64_t id = req.attrInt("ID_MAIL_KONTO_POLACZENIE");
    const std::int64_t type = AssignmentType(req);
    if (!Exists(ctx, "SELECT 1 FROM MAIL_KONTO_POLACZENIE WHERE ID_MAIL_KONTO_POLACZENIE = ?", id))
        throw EngineError(kMsgNotFound);
    const std::int64_t target = req.attrInt(type == kToGroup ? "ID_KATEGORIA" : "ID_OPERATOR");
    // Passes its own id so that the row under edit is not taken for a duplicate of itself.
    CheckAssignment(ctx, type, req.attrInt("ID_MAIL_KONTO"), target, id);
    Query q(ctx,
            "UPDATE MAIL_KONTO_POLACZENIE SET TYP = ?, ID_MAIL_KONTO = ?, ID_KATEGORIA = ?, ID_OPERATOR = ?, "
            "ZMIANA_NR = ? WHERE ID_MAIL_KONTO_POLACZENIE = ?");
    q.bind(1, type).bind(2, req.attrInt("ID_MAIL_KONTO"));
    // Both targets are written each time, so turning a group assignment into an operator's also
    // clears the group; leaving the old id behind would make the row name two targets.
    q.bind(3, type == kToGroup ? target : 0).bind(4, type == kToOperator ? target : 0);
    q.bind(5, NextChangeNumber(ctx, "MAIL_KONTO_POLACZENIE")).bind(6, id).exec();
    return Answer::Id(id);
}

Answer PrzypisanieUsun(Context& ctx, const Request& req)
{
    RequireAdministrator(ctx);
    Query q(ctx, "DELETE FROM MAIL_KONTO_POLACZENIE WHERE ID_MAIL_KONTO_POLACZENIE = ?");
    q.bind(1, req.attrInt("ID_MAIL_KONTO_POLACZENIE"));
    q.exec();
    // An unknown id deletes nothing and is reported as not found instead of passing for a success.
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Ok();
}

// PRZYPISANIE_LISTA_ROZW TYP: the assignments of a kind with the account's
// name and address and the group's path or the operator's names.
Answer PrzypisanieListaRozw(Context& ctx, const Request& req)
{
    const std::int64_t type = AssignmentType(req);
    // The account is joined strictly, so an assignment without its account is not listed. The
    // operator is joined loosely, because group assignments have none and would otherwise vanish
    // from the list. The id as second sort key keeps accounts of equal name in a steady order.
    Query q(ctx, "SELECT p.ID_MAIL_KONTO_POLACZENIE, k.NAZWA_KONTA, k.ADRES_E_MAIL, p.ID_MAIL_KONTO, "
                 "p.ID_KATEGORIA, p.ID_OPERATOR, o.USER_NAME, o.IMIE, o.NAZWISKO "
                 "FROM MAIL_KONTO_POLACZENIE p JOIN MAIL_KONTO k ON k.ID_MAIL_KONTO = p.ID_MAIL_KONTO "
                 "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = p.ID_OPERATOR "
                 "WHERE p.TYP = ? ORDER BY k.NAZWA_KONTA COLLATE PL, p.ID_MAIL_KONTO_POLACZENIE");
    q.bind(1, type);
    std::vector<Column> columns = {{"ID_MAIL_KONTO_POLACZENIE", kTypeInteger},
                                   {"NAZWA_KONTA", kTypeText},
                                   {"ADRES_E_MAIL", kTypeText},
                                   {"ID_MAIL_KONTO", kTypeInteger}};
    // The four leading columns are common to both kinds, and the rest depends on the type. The
    // rows below are filled by position, so a change here must be repeated there in the same
    // order.
    if (type == kToGroup)
    {
        columns.push_back({"SCIEZKA", kTypeText});
        columns.push_back({"ID_KATEGORIA", kTypeInteger});
    }
    else
    {
        columns.push_back({"USER_NAME", kTypeText});
        columns.push_back({"IMIE", kTypeText});
        columns.push_back({"NAZWISKO", kTypeText});
        columns.push_back({"ID_OPERATOR", kTypeInteger});
    }
    std::vector<Row> rows;
    while (q.step())
    {
        Row row = {q.text(0), q.text(1), q.text(2), q.text(3)};
        if (type == kToGroup)
        {
            // The path is worked out for each row from the group's id, as the query itself brings
            // only that id.
            row.push_back(CategoryPathText(ctx, q.integer(4)));
            row.push_back(q.text(4));
        }
        else
        {
            row.push_back(q.text(6));
            row.push_back(q.text(7));
            row.push_back(q.text(8));
            row.push_back(q.text(5));
        }
        rows.push_back(std::move(row));
    }
    return Answer::Table(columns, rows);
}

// The server is greeted, the connection secured as the account says and
// the log-in tried; no mail is sent. An operator tests a stored account (its
// host, user and password); only an administrator tries typed settings.
Answer MailKontoTest(Context& ctx, const Request& req)
{
    // The account is read in a short read; the server is asked with nothing
    // of the database held (the command fetches first).
    Transaction read(ctx, Transaction::kReadTx);
    RequireOperatorRight(ctx, kRightOperatorMailSettings);
    const std::int64_t id = req.attrInt("ID_MAIL_KONTO");
    MailServer server;
    // An administrator tests what stands in the form, even before it is saved. For anybody else
    // the typed settings are ignored and the stored row is used, so a stored password cannot be
    // sent to a host typed into the request.
    if (IsAdministrator(ctx.session()))
    {
        // Called for its checks alone, the result is dropped. Passing false allows an empty
        // password, which may then be filled in from the store.
        CheckAccount(req, false);
        server.host = req.attr("ADRES_SERWERA");
        server.port = static_cast<long>(req.attrInt("PORT"));
        server.security = static_cast<int>(req.attrInt("SZYFROWANIE"));
        server.user = req.attr("UZYTKOWNIK");
        server.password = req.attr("HASLO");
        // A stored password goes only to the server it was stored for.
        if (server.password.empty() && id != 0)
            server.password = StoredMailPassword(ctx, id, server);
    }
    else
    {
        Query q(
            ctx,
            "SELECT ADRES_SERWERA, PORT, SZYFROWANIE, UZYTKOWNIK FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ?");
        q.bind(1, id);
        if (!q.step())
            throw EngineError("Zapisz konto przed sprawdzeniem połączenia");
        RequireMailAccountUse(ctx, id, MailAccountUse::Edit);
        server.host = q.text(0);
        server.port = static_cast<long>(q.integer(1));
        server.security = static_cast<int>(q.integer(2));
        server.user = q.text(3);
        // Comes after the four assignments above, because the peer is built from those very
        // fields; asked earlier, it would not match the one the password was stored with.
        server.password = SecretStore::GetFor(ctx, SecretName(id), MailPasswordPeer(server));
    }
    // Ends the read before the connection is made, so a slow or silent server does not keep a
    // database transaction open.
    read.commit();
    // The log-in itself is tried, over the encryption the account names
    // (STARTTLS whenever the server offers it).
    SmtpConnection smtp(server);
    Engine& engine = ctx.engine();
    // Set before the check, so that a test waiting on the server can notice the engine being
    // stopped. The engine is captured by reference and has to outlive the connection object.
    smtp.setStop([&engine] { return engine.stopRequested(); });
    // An empty text means success; anything else is the reason, passed on to the user as it is.
    if (const std::string why = smtp.check(); !why.empty())
        throw EngineError(why);
    std::string how;
    if (smtp.startedTls())
        how = "STARTTLS";
    // Joins only the parts that apply: with STARTTLS and user jan the answer ends in "(STARTTLS,
    // zalogowano jako jan)", without STARTTLS in "(zalogowano jako jan)", and with neither there
    // are no brackets.
    if (!server.user.empty())
        how += (how.empty() ? "" : ", ") + std::string("zalogowano jako ") + server.user;
    return Answer::Info("Połączenie z serwerem poczty " + server.host + " działa" +
                        (how.empty() ? std::string() : " (" + how + ")"));
}

// MAIL_KONTO TYP_AKCJI="LISTA_DLA_OPERATORA" [STATUS]: the accounts offered
// to the operator, those he may send through (an administrator every one):
// his own and the school's, never another operator's.
Answer MailKontoListaDlaOperatora(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_MAIL_KONTO, NAZWA_KONTA, ADRES_E_MAIL FROM MAIL_KONTO "
                 "WHERE (?1 IS NULL OR STATUS = ?1) ORDER BY NAZWA_KONTA COLLATE PL, ID_MAIL_KONTO");
    // The numbered parameter stands twice in the query but is bound once. Without STATUS it is
    // NULL, which makes the condition true for every row, removed accounts included.
    if (req.has("STATUS"))
        q.bind(1, req.attrInt("STATUS"));
    else
        q.bindNull(1);
    struct Item
    {
        std::int64_t id;
        std::string name, address;
    };
    // The rows are gathered first and filtered afterwards, so the queries of MayUseMailAccount do
    // not run while this one is still being stepped. The order of the query is kept.
    std::vector<Item> items;
    while (q.step())
        items.push_back({q.integer(0), q.text(1), q.text(2)});
    const Session& s = ctx.session();
    const bool every = IsAdministrator(s);
    std::vector<Row> rows;
    for (const Item& i : items)
        if (every || MayUseMailAccount(ctx, s.operatorId, i.id, MailAccountUse::Send))
            rows.push_back({std::to_string(i.id), i.name, i.address});
    return Answer::Table(
        {{"ID_MAIL_KONTO", kTypeInteger}, {"NAZWA_KONTA", kTypeText}, {"ADRES_E_MAIL", kTypeText}}, rows);
}

// Always throws. It is the target of the table rows below that have no action name.
Answer MailKontoRefused(Context&, const Request&)
{
    throw EngineError("Nieznane polecenie rodziny MAIL_KONTO");
}

// Ties each command to its function, its kind of access and the right it needs. MailKontoDane and
// the two list functions do not test a right in their own bodies, so the entry here is where their
// requirement is set. Counted names the table whose change counter guards an edit against
// overwriting someone else's.
const Handler kHandlers[] = {
    {"MAIL_KONTO", "DODAJ", &MailKontoDodaj, kWrite | RightOf(kRightOperatorMailSettings)},
    {"MAIL_KONTO", "EDYTUJ", &MailKontoEdytuj,
     kWrite | Counted(RightOf(kRightOperatorMailSettings), "MAIL_KONTO")},
    {"MAIL_KONTO", "USUN", &MailKontoUsun, kWrite | AdminOnly()},
    {"MAIL_KONTO", "TEST", &MailKontoTest, kRead | kFetchesFirst | RightOf(kRightOperatorMailSettings)},
    // Also read by the account choosers of scheduled and monitored tasks.
    {"MAIL_KONTO", "DANE", &MailKontoDane,
     kRead | RightOf(kRightOperatorMailSettings, kRightScheduledTasks, kRightTaskMonitoring)},
    {"MAIL_KONTO", "PRZYPISANIE_NOWE", &PrzypisanieNowe, kWrite | AdminOnly()},
    {"MAIL_KONTO", "PRZYPISANIE_EDYTUJ", &PrzypisanieEdytuj,
     kWrite | Counted(AdminOnly(), "MAIL_KONTO_POLACZENIE")},
    {"MAIL_KONTO", "PRZYPISANIE_USUN", &PrzypisanieUsun, kWrite | AdminOnly()},
    {"MAIL_KONTO", "PRZYPISANIE_LISTA_ROZW", &PrzypisanieListaRozw,
     kRead | RightOf(kRightOperatorMailSettings)},
    // The account choosers and the list of the mail settings.
    {"MAIL_KONTO", "LISTA_DLA_OPERATORA", &MailKontoListaDlaOperatora,
     kRead |
         RightOf(kRightOperatorMailSettings, kRightMailAccounts, kRightScheduledTasks, kRightTaskMonitoring)},
    {"MAIL_KONTO", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_NOWY", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_EDYTUJ", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_USUN", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_SKASUJ", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_POLACZENIE_NOWY", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_POLACZENIE_EDYTUJ", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_POLACZENIE_USUN", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
    {"MAIL_KONTO_POLACZENIE_SKASUJ", nullptr, &MailKontoRefused, kWrite | AdminOnly()},
};

// In the first query a given account wins and lists its assignments of both types, whatever the
// operator. Without an account only operator assignments are searched, the literal 2 having to
// agree with kToOperator; with neither given the comparison with NULL yields no rows. The second
// query also returns ZMIANA_NR, which the edit of an assignment sends back.
const NamedQuery kQueries[] = {
    // By account or by operator; the row count tells whether there is one.
    {"MAIL_KONTO", "PRZYPISANIE_LISTA", Shape::Table,
     "SELECT ID_MAIL_KONTO_POLACZENIE, TYP, ID_MAIL_KONTO, ID_KATEGORIA, ID_OPERATOR FROM "
     "MAIL_KONTO_POLACZENIE "
     "WHERE (:ID_MAIL_KONTO IS NOT NULL AND ID_MAIL_KONTO = :ID_MAIL_KONTO) OR "
     "(:ID_MAIL_KONTO IS NULL AND TYP = 2 AND ID_OPERATOR = :ID_OPERATOR) ORDER BY ID_MAIL_KONTO_POLACZENIE",
     kRead | RightOf(kRightOperatorMailSettings), "MAIL_KONTO_POLACZENIE"},
    {"MAIL_KONTO", "PRZYPISANIE_DANE", Shape::Record,
     "SELECT ID_MAIL_KONTO_POLACZENIE, TYP, ID_MAIL_KONTO, ID_KATEGORIA, ID_OPERATOR, ZMIANA_NR FROM "
     "MAIL_KONTO_POLACZENIE "
     "WHERE ID_MAIL_KONTO_POLACZENIE = :ID_MAIL_KONTO_POLACZENIE",
     kRead | RightOf(kRightOperatorMailSettings), "MAIL_KONTO"},
};

// Built during static initialization from both tables. Objects in one source file are initialized
// in the order they are defined, so this has to stay below them.
const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
