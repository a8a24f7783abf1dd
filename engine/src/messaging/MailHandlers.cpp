// E-mail sent by the engine through the school's outgoing-mail accounts:
// the persons of a group or of one record that may be written to, the
// account that serves a group or a person, and the send itself (MAIL
// WYSLIJ): queued in the write, then sent after its commit over one SMTP
// connection, one transaction per recipient, the result of each answered
// as a log row and each accepted one recorded.
#include "messaging/MailAccountAccess.h"
#include "messaging/MailRecipients.h"
#include "messaging/MailRules.h"
#include "messaging/PersonMessageRights.h"
#include "messaging/SmtpConnection.h"

#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/Outbox.h"
#include "core/RightNumbers.h"

#include "core/EmailAddress.h"

#include <memory>
#include <sstream>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kKindMail = 1;
constexpr std::size_t kMostRecipients = 5000;
constexpr std::size_t kMostSubject = 500;
constexpr std::size_t kMostBody = 4 * 1024 * 1024;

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

// A person is written to through the items of her kind: her own window's,
// a group's list of learners or an accommodation's of residents.
void RequirePersonMailRight(Context& ctx, std::int64_t client)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    // A group's list holds learners, an accommodation's residents.
    Query kind(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    kind.bind(1, client);
    const std::int64_t type = kind.step() ? kind.integer(0) : -1;
    if (type == Code(ClientKind::Resident)
            ? OperatorHoldsAnyRight(ctx, {kRightAccommodationMail, kRightRoomMail, kRightRoomParentsMail})
            : Contains(kLearnerKinds, type) &&
                  OperatorHoldsAnyRight(ctx, {kRightGroupMail, kRightGroupMail2, kRightGroupMail3,
                                              kRightGroupMail4, kRightGroupParentsMail}))
        return;
    RequirePersonMessageRight(ctx, client, MessageKind::Mail);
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
    RequirePersonMessageRight(ctx, client, MessageKind::Mail);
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

// The account that serves a group or the nearest element above it (a
// boarding house's account serves its floors and rooms), else the
// operator's own, else the school's first active account (one that is no
// operator's own); 0 when there is none.
std::int64_t ServingAccount(Context& ctx, std::int64_t group)
{
    constexpr int kDeepest = 64; // a tree deeper than this is not walked further
    for (int depth = 0; group != 0 && depth < kDeepest; ++depth)
    {
        Query q(ctx,
                "SELECT p.ID_MAIL_KONTO FROM MAIL_KONTO_POLACZENIE p JOIN MAIL_KONTO k ON "
                "k.ID_MAIL_KONTO = p.ID_MAIL_KONTO WHERE p.TYP = 1 AND p.ID_KATEGORIA = ? AND k.STATUS = 1");
        q.bind(1, group);
        if (q.step())
            return q.integer(0);
        Query up(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        up.bind(1, group);
        const std::int64_t parent = up.step() ? up.integer(0) : 0;
        group = parent == group ? 0 : parent;
    }
    {
        Query q(ctx,
                "SELECT p.ID_MAIL_KONTO FROM MAIL_KONTO_POLACZENIE p JOIN MAIL_KONTO k ON "
                "k.ID_MAIL_KONTO = p.ID_MAIL_KONTO WHERE p.TYP = 2 AND p.ID_OPERATOR = ? AND k.STATUS = 1");
        q.bind(1, ctx.session().operatorId);
        if (q.step())
            return q.integer(0);
    }
    // Another operator's own account is never the school's.
    Query q(ctx,
            "SELECT k.ID_MAIL_KONTO FROM MAIL_KONTO k WHERE k.STATUS = 1 AND NOT EXISTS "
            "(SELECT 1 FROM MAIL_KONTO_POLACZENIE p WHERE p.TYP = 2 AND p.ID_MAIL_KONTO = k.ID_MAIL_KONTO) "
            "ORDER BY k.ID_MAIL_KONTO");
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

Account LoadAccount(Context& ctx, std::int64_t id, bool withPassword)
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
    if (withPassword)
        a.server.password = StoredMailPassword(ctx, id, a.server);
    return a;
}

std::string JoinHeader(const std::vector<std::string>& list)
{
    std::string out;
    for (const std::string& a : list)
        out += (out.empty() ? "" : ", ") + a;
    return out;
}

// An address as a refusal names it: line breaks and other control
// characters shown, not obeyed.
std::string Shown(std::string_view address)
{
    std::string out;
    for (char c : address.substr(0, 120))
    {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += '?';
        else
            out += c;
    }
    return out;
}

void RequireAddresses(const std::vector<std::string>& list, const char* what)
{
    for (const std::string& a : list)
        if (!EmailValid(a))
            throw EngineError(std::string(what) + " \"" + Shown(a) + "\". Wiadomość nie została wysłana.");
}

namespace SZK_LOCAL
{
// ZALACZNIKI ZALACZNIK NAZWA (a file's bytes in Base64): the files of the
// message, their names kept without a path; too many or too large together
// refuse the send, naming the file that goes past the limit.
std::vector<MailAttachment> ReadSentFiles(const Request& req)
{
    const std::vector<Request> sent = req.child("ZALACZNIKI").children("ZALACZNIK");
    if (sent.size() > kMostAttachments)
        throw EngineError("Za dużo załączników jednej wiadomości (najwyżej " +
                          std::to_string(kMostAttachments) + "). Wiadomość nie została wysłana.");
    std::vector<MailAttachment> files;
    std::size_t total = 0;
    for (const Request& f : sent)
    {
        MailAttachment file{AttachmentName(f.attr("NAZWA")), {}};
        const std::string text = f.text();
        const auto tooLarge = [&file]
        {
            return EngineError("Załącznik \"" + file.name +
                               "\" przekracza dopuszczalny rozmiar załączników wiadomości (łącznie " +
                               std::to_string(kMostAttachmentBytes / (1024 * 1024)) +
                               " MB). Wiadomość nie została wysłana.");
        };
        // Base64 is a third longer than its bytes: a text far past the limit is not decoded.
        if (text.size() / 4 * 3 > 2 * kMostAttachmentBytes)
            throw tooLarge();
        if (!Base64Bytes(text, file.bytes))
            throw EngineError("Załącznik \"" + file.name +
                              "\" nie jest poprawnie zakodowany. Wiadomość nie została wysłana.");
        if (total + file.bytes.size() > kMostAttachmentBytes)
            throw tooLarge();
        total += file.bytes.size();
        files.push_back(std::move(file));
    }
    return files;
}
} // namespace SZK_LOCAL

// A recipient's DANE: a person gets a message with his own address in To,
// a typed address one with the typed To and Cc; a copy's DANE is its To.
constexpr const char* kPersonTarget = "OSOBA";
constexpr const char* kMailOutbox = "MAIL";

// The message as its delivery reads it (SZK_WYSYLKA.TRESC).
std::string MailPayload(std::int64_t account, const MailContent& c, const std::string& to,
                        const std::string& cc)
{
    pugi::xml_document doc;
    pugi::xml_node m = doc.append_child("MAIL");
    m.append_attribute("ID_MAIL_KONTO") = static_cast<long long>(account);
    m.append_child("TEMAT").text() = c.subject.c_str();
    m.append_child("TRESC").text() = c.html.c_str();
    m.append_child("TRESC_TXT").text() = c.text.c_str();
    m.append_child("DO").text() = to.c_str();
    m.append_child("DW").text() = cc.c_str();
    // The files once for every recipient.
    WriteAttachments(m, c.attachments);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

// Sends the recipients of one MAIL message over one connection.
class MailSender : public OutboxSender
{
public:
    MailSender(Context& ctx, const OutboxMessage& message) : message_(message)
    {
        pugi::xml_document doc;
        if (!doc.load_string(message.payload.c_str()))
            throw EngineError("Uszkodzona wiadomość do wysłania");
        const pugi::xml_node m = doc.child("MAIL");
        account_ = m.attribute("ID_MAIL_KONTO").as_llong();
        Account a = LoadAccount(ctx, account_, true);
        content_ = a.content;
        content_.subject = m.child("TEMAT").text().get();
        content_.html = m.child("TRESC").text().get();
        content_.text = m.child("TRESC_TXT").text().get();
        to_ = m.child("DO").text().get();
        cc_ = m.child("DW").text().get();
        content_.attachments = ReadAttachments(m);
        smtp_ = std::make_unique<SmtpConnection>(a.server);
        Engine& engine = ctx.engine();
        smtp_->setStop([&engine] { return engine.stopRequested(); });
        smtp_->setDeadline(message.deadline);
        const auto at = content_.senderAddress.rfind('@');
        domain_ = at == std::string::npos ? "localhost" : content_.senderAddress.substr(at + 1);
    }

    OutboxOutcome deliver(const OutboxItem& item) override
    {
        const std::vector<std::string> envelope = SplitAddresses(item.recipient);
        const bool person = item.data == kPersonTarget;
        const std::string to = item.afterOthers ? item.data : person ? item.recipient : to_;
        const std::string cc = item.afterOthers || person ? std::string() : cc_;
        // The same recipient of the same message always has the same id.
        const std::string id = "<" + message_.key + "." + std::to_string(item.number) + "@" + domain_ + ">";
        return smtp_->outcome(smtp_->send(envelope, to, cc, content_, id), id);
    }

    // The sender's account is checked again: it may have been given since
    // to another operator.
    std::string refusal(Context& ctx, const OutboxItem&) override
    {
        return SendingRefusal(ctx, message_.operatorId, account_);
    }

    void recorded(Context& ctx, const OutboxItem& item, const OutboxOutcome& outcome) override
    {
        if (outcome.result != OutboxOutcome::Delivered || item.afterOthers)
            return;
        Query rec(ctx, "INSERT INTO WIADOMOSC_WYSLANA (RODZAJ, DATA, ID_OPERATOR, ID_KLIENT, ADRES, TEMAT, "
                       "ID_MAIL_KONTO) VALUES (?, ?, ?, ?, ?, ?, ?)");
        rec.bind(1, kKindMail).bind(2, LocalStamp()).bind(3, message_.operatorId).bind(4, item.element);
        rec.bind(5, item.recipient).bind(6, content_.subject).bind(7, account_).exec();
    }

private:
    OutboxMessage message_;
    std::int64_t account_ = 0;
    MailContent content_;
    std::string to_, cc_, domain_;
    std::unique_ptr<SmtpConnection> smtp_;
};

std::unique_ptr<OutboxSender> OpenMail(Context& ctx, const OutboxMessage& message)
{
    return std::make_unique<MailSender>(ctx, message);
}

const OutboxKindRegistrar kMailKind({kMailOutbox, &OpenMail});

// MAIL TYP_AKCJI="WYSLIJ" ID_MAIL_KONTO with the children ODBIORCY,
// DO_WIADOMOSCI, DO_WIADOMOSCI_UKRYTE (address lists), TEMAT, TRESC (HTML),
// TRESC_TXT, OSOBA ID_KLIENT ROLA (persons, their address and consent
// read here) and ZALACZNIKI (the files, sent with every message). Each
// recipient is queued in the write, then sent after its commit
// (core/Outbox.h) and answered as a log row. A typed address or one of the
// account's copies that is no address refuses the whole send. A STOP ends
// the send after the current recipient.
Answer MailWyslij(Context& ctx, const Request& req)
{
    const std::int64_t accountId = req.attrInt("ID_MAIL_KONTO");
    RequireMailAccountUse(ctx, accountId, MailAccountUse::Send);
    Account account = LoadAccount(ctx, accountId, false);
    MailContent& content = account.content;
    content.subject = req.childValue("TEMAT");
    content.html = req.childValue("TRESC");
    content.text = req.childValue("TRESC_TXT");
    if (content.subject.size() > kMostSubject)
        throw EngineError("Temat wiadomości jest za długi");
    if (content.html.size() + content.text.size() > kMostBody)
        throw EngineError("Treść wiadomości jest za długa");
    content.attachments = SZK_LOCAL::ReadSentFiles(req);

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
    // The typed addresses stand in the headers of every message: each must be one.
    for (const auto* list : {&to, &cc, &bcc})
        RequireAddresses(*list, "Niepoprawny adres e-mail odbiorcy");
    const std::vector<std::string> copies = SplitAddresses(account.copies);
    const std::vector<std::string> blind = SplitAddresses(account.blindCopies);
    RequireAddresses(copies, "Niepoprawny adres kopii w koncie mail");
    RequireAddresses(blind, "Niepoprawny adres kopii ukrytej w koncie mail");
    // A server the account names wrongly refuses the send before it is queued.
    SmtpConnection::CheckServer(account.server);

    std::vector<Outbox::Recipient> recipients;
    for (const auto* list : {&to, &cc, &bcc})
        for (const std::string& a : *list)
            recipients.push_back({a, a, {}, 0, false, Outbox::kWaiting, {}});
    for (const Request& p : persons)
    {
        RequirePersonMailRight(ctx, p.attrInt("ID_KLIENT"));
        const MailRecipient r = PersonRecipient(ctx, p.attrInt("ID_KLIENT"), RoleOf(p.attr("ROLA")));
        if (r.client == 0)
            recipients.push_back(
                {"", "ID_KLIENT " + p.attr("ID_KLIENT"), {}, 0, false, Outbox::kSkipped, kMsgNotFound});
        else if (r.reach != Reach::Offered)
            recipients.push_back(
                {r.address, r.label(), kPersonTarget, r.client, false, Outbox::kSkipped, ReachText(r.reach)});
        else
            recipients.push_back(
                {r.address, r.label(), kPersonTarget, r.client, false, Outbox::kWaiting, {}});
    }
    // The account's own copies: one per send, after the others.
    std::vector<std::string> envelope = copies;
    envelope.insert(envelope.end(), blind.begin(), blind.end());
    const std::string toHeader = JoinHeader(to);
    if (!envelope.empty())
        recipients.push_back({JoinHeader(envelope),
                              "Kopia konta",
                              copies.empty() ? toHeader : JoinHeader(copies),
                              0,
                              true,
                              Outbox::kWaiting,
                              {}});

    const std::string key = Outbox::KeyOfWrite(ctx);
    Outbox::Queue(ctx, kMailOutbox, key, MailPayload(accountId, content, toHeader, JoinHeader(cc)),
                  recipients);
    Outbox::DeliverAfterCommit(ctx, key);
    return Answer::Ok();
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
    // Queues its message in its write and sends it after the commit.
    {"MAIL", "WYSLIJ", &MailWyslij, kWrite | RightOf(kRightSendMailDirect)},
};
const Registrar kRegistrar(kHandlers);

// The record of sent messages: written only by the send, read by an administrator.
const FamilyRule kFamilies[] = {
    {"WIADOMOSC_WYSLANA", AdminOnly(), AdminOnly()},
};
const Registrar kFamilyRegistrar(kFamilies);

} // namespace

} // namespace szk::engine
