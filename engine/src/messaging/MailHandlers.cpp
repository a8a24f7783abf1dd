// E-mail sent by the engine through the school's outgoing-mail accounts:
// the persons of a group or of one record that may be written to, the
// account that serves a group or a person, and the send itself (MAIL
// WYSLIJ): one SMTP connection, one transaction per recipient, the result
// of each answered as a log row and each accepted one recorded.
#include "messaging/MailRecipients.h"
#include "messaging/MailRules.h"
#include "messaging/SmtpConnection.h"

#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"

#include "core/Crypto.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kKindMail = 1;
constexpr std::size_t kMostRecipients = 5000;
constexpr std::size_t kMostSubject = 500;
constexpr std::size_t kMostBody = 4 * 1024 * 1024;
constexpr const char* kResultOk = "OK";
constexpr const char* kResultFailed = "BŁĄD";
constexpr const char* kResultSkipped = "POMINIĘTO";

constexpr std::int64_t kPersonMailRights[] = {kRightPupilMail, kRightWardMail, kRightGuardianMail,
                                              kRightResidentMail};
constexpr std::int64_t kGroupMailRights[] = {
    kRightGroupMail,        kRightGroupMail2,        kRightGroupMail3, kRightGroupMail4,
    kRightGroupParentsMail, kRightAccommodationMail, kRightRoomMail,   kRightRoomParentsMail};
constexpr std::int64_t kResidentsMailRights[] = {kRightAccommodationMail, kRightRoomMail};
constexpr std::int64_t kResidentsParentsMailRights[] = {kRightRoomParentsMail};

void RequireOneOf(Context& ctx, std::span<const std::int64_t> rights)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    for (std::int64_t r : rights)
    {
        if (OperatorHasRight(ctx, s.operatorId, r))
            return;
    }
    throw EngineError(kMsgNoRight);
}

char RoleOf(const std::string& text)
{
    if (text.empty() || text == "U")
        return 'U';
    if (text == "O" || text == "M")
        return text[0];
    throw EngineError("Niepoprawna rola odbiorcy");
}

Answer RecipientTable(const std::vector<MailRecipient>& list)
{
    const std::vector<Column> columns = {{"ID_KLIENT", kTypeInteger},   {"ROLA", kTypeText},
                                         {"NAZWISKO", kTypeText},       {"IMIE", kTypeText},
                                         {"E_MAIL", kTypeText},         {"WYS_MAIL", kTypeText},
                                         {"OFEROWANY", kTypeInteger},   {"POWOD", kTypeText},
                                         {"UCZEN_NAZWISKO", kTypeText}, {"UCZEN_IMIE", kTypeText}};
    std::vector<Row> rows;
    rows.reserve(list.size());
    for (const MailRecipient& r : list)
        rows.push_back({std::to_string(r.client), std::string(1, r.role), r.surname, r.name, r.address,
                        r.consent, r.reach == Reach::Offered ? "1" : "0", ReachText(r.reach), r.childSurname,
                        r.childName});
    return Answer::Table(columns, rows);
}

// MAIL TYP_AKCJI="ODBIORCY_GRUPY" ID_KATEGORIA STATUS [ID_OKRES] [RODZICE="1"]
// [DATA_ZMIANY_STATUSU POROWNANIE]: every learner (or parent) of the group
// once, offered (OFEROWANY 1) or skipped with why, with the learner
// (UCZEN_NAZWISKO, UCZEN_IMIE) each is or is the parent of.
Answer OdbiorcyGrupy(Context& ctx, const Request& req)
{
    GroupFilter f;
    f.group = req.attrInt("ID_KATEGORIA");
    f.status = req.attrInt("STATUS", 1);
    if (f.status == 0)
        f.status = 1;
    f.recruitment = req.attrInt("ID_OKRES");
    f.parents = req.attrInt("RODZICE") != 0;
    ReadStatusChangeCondition(req, f);
    return RecipientTable(GroupRecipients(ctx, f));
}

// MAIL TYP_AKCJI="ODBIORCY_MIESZKANCOW" ID_KATEGORIA STATUS [RODZICE="1"]
// [DATA_ZMIANY_STATUSU POROWNANIE]:
// the residents of an accommodation element (its sub-elements included),
// or their parents, each once.
Answer OdbiorcyMieszkancow(Context& ctx, const Request& req)
{
    GroupFilter f;
    f.parents = req.attrInt("RODZICE") != 0;
    RequireOneOf(ctx, f.parents ? std::span<const std::int64_t>(kResidentsParentsMailRights)
                                : std::span<const std::int64_t>(kResidentsMailRights));
    f.group = req.attrInt("ID_KATEGORIA");
    f.status = req.attrInt("STATUS", 1);
    if (f.status == 0)
        f.status = 1;
    f.residents = true;
    ReadStatusChangeCondition(req, f);
    return RecipientTable(GroupRecipients(ctx, f));
}

// MAIL TYP_AKCJI="ODBIORCY_OSOBY" ID_KLIENT: the person, the father and the mother.
Answer OdbiorcyOsoby(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    std::vector<MailRecipient> list;
    for (char role : {'U', 'O', 'M'})
    {
        MailRecipient r = PersonRecipient(ctx, client, role);
        if (r.client == 0)
            throw EngineError(kMsgNotFound);
        list.push_back(std::move(r));
    }
    return RecipientTable(list);
}

// The account that serves a group, else the operator's own, else the
// school's first active account; 0 when there is none.
std::int64_t ServingAccount(Context& ctx, std::int64_t group)
{
    if (group != 0)
    {
        Query q(ctx,
                "SELECT p.ID_MAIL_KONTO FROM MAIL_KONTO_POLACZENIE p JOIN MAIL_KONTO k ON "
                "k.ID_MAIL_KONTO = p.ID_MAIL_KONTO WHERE p.TYP = 1 AND p.ID_KATEGORIA = ? AND k.STATUS = 1");
        q.bind(1, group);
        if (q.step())
            return q.integer(0);
    }
    {
        Query q(ctx,
                "SELECT p.ID_MAIL_KONTO FROM MAIL_KONTO_POLACZENIE p JOIN MAIL_KONTO k ON "
                "k.ID_MAIL_KONTO = p.ID_MAIL_KONTO WHERE p.TYP = 2 AND p.ID_OPERATOR = ? AND k.STATUS = 1");
        q.bind(1, ctx.session().operatorId);
        if (q.step())
            return q.integer(0);
    }
    Query q(ctx, "SELECT ID_MAIL_KONTO FROM MAIL_KONTO WHERE STATUS = 1 ORDER BY ID_MAIL_KONTO");
    return q.step() ? q.integer(0) : 0;
}

// MAIL TYP_AKCJI="KONTO" [ID_KATEGORIA | ID_KLIENT]: the sending account as
// the compose window shows it (no server, no password).
Answer MailKonto(Context& ctx, const Request& req)
{
    std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group == 0 && req.attrInt("ID_KLIENT") != 0)
    {
        Query k(ctx, "SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = ?");
        k.bind(1, req.attrInt("ID_KLIENT"));
        if (k.step())
            group = k.integer(0);
    }
    const std::int64_t account = ServingAccount(ctx, group);
    if (account == 0)
        throw EngineError("Nie określono konta mail do wysyłania wiadomości");
    Query q(ctx, "SELECT ID_MAIL_KONTO, NAZWA_KONTA, ADRES_E_MAIL, PODPIS, ODBIORCY FROM MAIL_KONTO "
                 "WHERE ID_MAIL_KONTO = ?");
    q.bind(1, account);
    return RecordFromQuery(q, "MAIL_KONTO");
}

struct Account
{
    MailServer server;
    MailContent content;
    std::string copies, blindCopies;
};

Account LoadAccount(Context& ctx, std::int64_t id)
{
    Query q(ctx,
            "SELECT ADRES_SERWERA, PORT, SZYFROWANIE, UZYTKOWNIK, ADRES_E_MAIL, NAZWA_KONTA, DO_WIADOMOSCI, "
            "DO_WIADOMOSCI_UKRYTE FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ? AND STATUS = 1");
    q.bind(1, id);
    if (!q.step())
        throw EngineError("Nie znaleziono konta mail");
    Account a;
    a.server.host = q.text(0);
    a.server.port = static_cast<long>(q.integer(1));
    a.server.security = static_cast<int>(q.integer(2));
    a.server.user = q.text(3);
    a.content.senderAddress = q.text(4);
    a.content.senderName = q.text(5);
    a.copies = q.text(6);
    a.blindCopies = q.text(7);
    a.server.password = SecretStore::Get(ctx, "MAIL_KONTO/" + std::to_string(id));
    return a;
}

std::string JoinHeader(const std::vector<std::string>& list)
{
    std::string out;
    for (const std::string& a : list)
        out += (out.empty() ? "" : ", ") + a;
    return out;
}

struct LogRow
{
    std::string who, result, description;
};

// MAIL TYP_AKCJI="WYSLIJ" ID_MAIL_KONTO with the children ODBIORCY,
// DO_WIADOMOSCI, DO_WIADOMOSCI_UKRYTE (address lists), TEMAT, TRESC (HTML),
// TRESC_TXT and OSOBA ID_KLIENT ROLA (persons, their address and consent
// read here). A STOP ends the send after the current recipient.
Answer MailWyslij(Context& ctx, const Request& req)
{
    Account account = LoadAccount(ctx, req.attrInt("ID_MAIL_KONTO"));
    MailContent& content = account.content;
    content.subject = req.childValue("TEMAT");
    content.html = req.childValue("TRESC");
    content.text = req.childValue("TRESC_TXT");
    if (content.subject.size() > kMostSubject)
        throw EngineError("Temat wiadomości jest za długi");
    if (content.html.size() + content.text.size() > kMostBody)
        throw EngineError("Treść wiadomości jest za długa");

    const std::vector<std::string> to = SplitAddresses(req.childValue("ODBIORCY"));
    const std::vector<std::string> cc = SplitAddresses(req.childValue("DO_WIADOMOSCI"));
    const std::vector<std::string> bcc = SplitAddresses(req.childValue("DO_WIADOMOSCI_UKRYTE"));
    const std::vector<Request> persons = req.children("OSOBA");
    if (!persons.empty())
    {
        std::vector<std::int64_t> rights(std::begin(kPersonMailRights), std::end(kPersonMailRights));
        rights.insert(rights.end(), std::begin(kGroupMailRights), std::end(kGroupMailRights));
        RequireOneOf(ctx, rights);
    }
    if (to.size() + cc.size() + bcc.size() + persons.size() > kMostRecipients)
        throw EngineError("Za dużo odbiorców jednej wiadomości");
    if (to.empty() && cc.empty() && bcc.empty() && persons.empty())
        throw EngineError("Wprowadź odbiorców wiadomości");
    if (content.subject.empty())
        throw EngineError("Wprowadź temat wiadomości");

    struct Target
    {
        std::string address, label;
        std::int64_t client = 0;
        bool ownHeader = false; // a person: only his own address in To
        std::string skipped;
    };
    std::vector<Target> targets;
    for (const auto* list : {&to, &cc, &bcc})
        for (const std::string& a : *list)
            targets.push_back({a, a, 0, false, EmailValid(a) ? "" : ReachText(Reach::BadAddress)});
    for (const Request& p : persons)
    {
        const MailRecipient r = PersonRecipient(ctx, p.attrInt("ID_KLIENT"), RoleOf(p.attr("ROLA")));
        if (r.client == 0)
            targets.push_back({"", "ID_KLIENT " + p.attr("ID_KLIENT"), 0, true, kMsgNotFound});
        else
            targets.push_back({r.address, r.label(), r.client, true, ReachText(r.reach)});
    }

    const std::string toHeader = JoinHeader(to), ccHeader = JoinHeader(cc);
    SmtpConnection smtp(account.server);
    std::vector<LogRow> log;
    bool anySent = false, stopped = false;
    const std::string stamp = LocalStamp();
    for (const Target& t : targets)
    {
        if (!t.skipped.empty())
        {
            log.push_back({t.label, kResultSkipped, t.skipped});
            continue;
        }
        if (stopped || ctx.engine().stopRequested())
        {
            stopped = true;
            log.push_back({t.label, kResultFailed, "Wysyłanie przerwane"});
            continue;
        }
        ctx.progress("Wysyłanie: " + t.label);
        const std::string why = smtp.send({t.address}, t.ownHeader ? t.address : toHeader,
                                          t.ownHeader ? std::string() : ccHeader, content);
        if (!why.empty())
        {
            log.push_back({t.label, kResultFailed, why});
            continue;
        }
        anySent = true;
        log.push_back({t.label, kResultOk, "Wysłano"});
        Query rec(ctx, "INSERT INTO WIADOMOSC_WYSLANA (RODZAJ, DATA, ID_OPERATOR, ID_KLIENT, ADRES, TEMAT, "
                       "ID_MAIL_KONTO) VALUES (?, ?, ?, ?, ?, ?, ?)");
        rec.bind(1, kKindMail).bind(2, stamp).bind(3, ctx.session().operatorId).bind(4, t.client);
        rec.bind(5, t.address).bind(6, content.subject).bind(7, req.attrInt("ID_MAIL_KONTO")).exec();
    }

    // The account's own copies: one per send.
    const std::vector<std::string> copies = SplitAddresses(account.copies);
    const std::vector<std::string> blind = SplitAddresses(account.blindCopies);
    std::vector<std::string> envelope;
    for (const auto* list : {&copies, &blind})
        for (const std::string& a : *list)
            if (EmailValid(a))
                envelope.push_back(a);
    if (anySent && !stopped && !envelope.empty())
    {
        const std::string why =
            smtp.send(envelope, copies.empty() ? toHeader : JoinHeader(copies), {}, content);
        log.push_back(
            {"Kopia konta", why.empty() ? kResultOk : kResultFailed, why.empty() ? "Wysłano" : why});
    }

    std::vector<Row> rows;
    for (const LogRow& l : log)
        rows.push_back({l.who, l.result, l.description});
    return Answer::Table({{"DANE", kTypeText}, {"WYNIK", kTypeText}, {"OPIS", kTypeText}}, rows);
}

const Handler kHandlers[] = {
    {"MAIL", "ODBIORCY_GRUPY", &OdbiorcyGrupy,
     kRead | RightOf(kRightGroupMail, kRightGroupMail2, kRightGroupMail3, kRightGroupMail4,
                     kRightGroupParentsMail)},
    {"MAIL", "ODBIORCY_MIESZKANCOW", &OdbiorcyMieszkancow,
     kRead | RightOf(kRightAccommodationMail, kRightRoomMail, kRightRoomParentsMail)},
    {"MAIL", "ODBIORCY_OSOBY", &OdbiorcyOsoby,
     kRead | RightOf(kRightPupilMail, kRightWardMail, kRightGuardianMail, kRightResidentMail)},
    {"MAIL", "KONTO", &MailKonto, kRead | RightOf(kRightSendMailDirect)},
    {"MAIL", "WYSLIJ", &MailWyslij, kWrite | kOneWriter | RightOf(kRightSendMailDirect)},
};
const Registrar kRegistrar(kHandlers);

// The record of sent messages: written only by the send, read by an administrator.
const FamilyRule kFamilies[] = {
    {"WIADOMOSC_WYSLANA", AdminOnly(), AdminOnly()},
};
const Registrar kFamilyRegistrar(kFamilies);

} // namespace

} // namespace szk::engine
