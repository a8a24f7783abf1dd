// SMS sent by the engine through the school's gateways: the persons of a
// group, of an accommodation group or the parents of a group that may be
// texted (one pass: offered or skipped with why), the send itself (SMS
// WYSLIJ: number and consent read here for every recipient, never the
// number sent; the gateway of the recipient's group, else the school's;
// queued in the outbox one row per recipient and posted after the commit,
// each result recorded as it comes, a killed send resumed without posting
// anyone twice; a pupil's or a leaver's message for the school's
// application goes with its priority and title) and the reports of what
// was sent.
#include "messaging/MailRules.h"
#include "messaging/PersonMessageRights.h"
#include "messaging/SmsGateway.h"
#include "messaging/SmsRules.h"

#include "core/DomainCodes.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/Outbox.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"
#include "leavers/Leavers.h"
#include "web/SiteSettings.h"

#include "SmsLength.h"

#include <ctime>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

namespace szk::engine
{

namespace
{

using Json = nlohmann::json;

constexpr std::size_t kMostRecipients = 5000;
constexpr std::size_t kMostTitle = 100; // characters of a message's title
constexpr const char* kOutboxKind = "SMS";
constexpr const char* kMsgNoGateway = "Nie przypisano interfejsu SMS do grupy odbiorcy ani do szkoły";
constexpr std::int64_t kSent = 1;
constexpr std::int64_t kRefused = 2;

// Kinds of recipient as recorded (SMS_WYSLANY.TYP).
constexpr std::int64_t kToPerson = 1;
constexpr std::int64_t kToFather = 2;
constexpr std::int64_t kToMother = 3;
constexpr std::int64_t kToTeacher = 4;
constexpr std::int64_t kToOperator = 5;
constexpr std::int64_t kToResident = 8;
constexpr std::int64_t kToWebEnrolment = 9;
constexpr std::int64_t kToWebContact = 10;

constexpr std::int64_t kPersonRights[] = {kRightPupilSms, kRightWardSms, kRightGuardianSms,
                                          kRightResidentSms};
constexpr std::int64_t kGroupRights[] = {kRightGroupSms, kRightGroupSms2, kRightGroupSms3, kRightGroupSms4};
constexpr std::int64_t kParentsRights[] = {kRightGroupParentsSms};
constexpr std::int64_t kLeaverRights[] = {kRightLeavers, kRightLeaversCheck};
constexpr std::int64_t kAccommodationRights[] = {kRightAccommodationSms, kRightAccommodationSms2};
constexpr std::int64_t kTeacherRights[] = {kRightTeacherSms};
constexpr std::int64_t kOperatorRights[] = {kRightOperatorSms};
constexpr std::int64_t kWebEnrolmentRights[] = {kRightWebEnrolments};
constexpr std::int64_t kWebEnrolmentNumberRights[] = {kRightWebEnrolmentContactData};
constexpr std::int64_t kWebContactRights[] = {kRightWebContacts};
constexpr std::int64_t kWebContactNumberRights[] = {kRightWebContactContactData};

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

struct SmsRecipient
{
    std::int64_t client = 0, group = 0, kind = kToPerson;
    std::string surname, name, number, consent;
    SmsReach reach = SmsReach::NoNumber;
    SmsAudience audience = SmsAudience::Other;
    bool hideNumber = false; // a leaver's, for an operator who may not see it
    std::string label() const
    {
        std::string who = surname;
        if (!name.empty())
            who += (who.empty() ? "" : " ") + name;
        if (kind == kToFather)
            who = "Ojciec " + who;
        else if (kind == kToMother)
            who = "Matka " + who;
        return number.empty() || hideNumber ? who : who + " <" + number + ">";
    }
};

constexpr const char* kSelect =
    "SELECT k.ID_KLIENT, k.ID_KATEGORIA, o.NAZWISKO, o.IMIE, o.TEL_KOM, o.WYS_SMS, d.O_NAZWISKO, d.O_IMIE, "
    "d.O_TEL_KOM, d.O_WYS_SMS, d.M_NAZWISKO, d.M_IMIE, d.M_TEL_KOM, d.M_WYS_SMS, k.TYP "
    "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
    "LEFT JOIN DANE_DOD d ON d.ID_DANE_DOD = "
    "(SELECT min(x.ID_DANE_DOD) FROM DANE_DOD x WHERE x.ID_KLIENT = k.ID_KLIENT) ";

std::string Nullable(const Query& q, int at)
{
    return q.isNull(at) ? std::string() : q.text(at);
}

SmsRecipient FromRow(const Query& q, std::int64_t kind)
{
    SmsRecipient r;
    r.client = q.integer(0);
    r.group = q.integer(1);
    r.kind = kind;
    const int at = kind == kToFather ? 6 : kind == kToMother ? 10 : 2;
    r.surname = Nullable(q, at);
    r.name = Nullable(q, at + 1);
    r.number = Nullable(q, at + 2);
    r.consent = Nullable(q, at + 3);
    r.reach = ClassifySmsRecipient(r.number, r.consent);
    if (kind == kToPerson)
    {
        const std::int64_t type = q.integer(14);
        for (ClientKind k : kLearnerKinds)
            if (Code(k) == type)
                r.audience = SmsAudience::Pupil;
    }
    return r;
}

// One person of a kind; client 0 when there is no such person.
SmsRecipient PersonRecipient(Context& ctx, std::int64_t client, std::int64_t kind)
{
    Query q(ctx, std::string(kSelect) + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        return {};
    return FromRow(q, kind);
}

SmsRecipient OperatorRecipient(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT NAZWISKO, IMIE, TEL_KOM FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    SmsRecipient r;
    if (!q.step())
        return r;
    r.client = operatorId;
    r.kind = kToOperator;
    r.surname = q.text(0);
    r.name = q.text(1);
    r.number = q.text(2);
    r.consent = "1"; // an operator's work number
    r.reach = ClassifySmsRecipient(r.number, r.consent);
    return r;
}

// A web enrolment (TELEFON2, else TELEFON1) or enquiry (TELEFON) by its id:
// the person left the number on the site to be contacted on it. Its number
// is contact data the handling window shows only with its right.
SmsRecipient WebRecipient(Context& ctx, bool enrolment, std::int64_t id)
{
    RequireOneOf(ctx, enrolment ? kWebEnrolmentRights : kWebContactRights);
    RequireOneOf(ctx, enrolment ? kWebEnrolmentNumberRights : kWebContactNumberRights);
    SmsRecipient r;
    r.client = id;
    r.kind = enrolment ? kToWebEnrolment : kToWebContact;
    Query q(ctx, enrolment
                     ? "SELECT NAZWISKO, IMIE, CASE WHEN TELEFON2 <> '' THEN TELEFON2 ELSE TELEFON1 END "
                       "FROM ZAPIS WHERE ID_ZAPIS = ?"
                     : "SELECT NAZWISKO_IMIE, '', TELEFON FROM KONTAKT WHERE ID_KONTAKT = ?");
    q.bind(1, id);
    if (!q.step())
    {
        r.surname = (enrolment ? "ID_ZAPIS " : "ID_KONTAKT ") + std::to_string(id);
        return r;
    }
    r.surname = q.text(0);
    r.name = q.text(1);
    r.number = q.text(2);
    r.consent = "1";
    r.reach = ClassifySmsRecipient(r.number, r.consent);
    return r;
}

std::string KindsList(std::span<const ClientKind> kinds)
{
    std::string out;
    for (ClientKind k : kinds)
        out += (out.empty() ? "" : ", ") + std::to_string(Code(k));
    return out;
}

constexpr ClientKind kResidentKinds[] = {ClientKind::Resident};

// SMS TYP_AKCJI="ODBIORCY_GRUPY" ID_KATEGORIA STATUS [ID_OKRES] [RODZICE="1"
// | MIESZKANCY="1"] [DATA_ZMIANY_STATUSU POROWNANIE]: every learner (or
// parent) of the group, or resident of the accommodation element and its
// sub-elements, once, offered (OFEROWANY 1) or skipped with why, with the
// learner (UCZEN_NAZWISKO, UCZEN_IMIE) each is or is the parent of.
Answer OdbiorcyGrupy(Context& ctx, const Request& req)
{
    const bool parents = req.attrInt("RODZICE") != 0;
    const bool residents = req.attrInt("MIESZKANCY") != 0;
    if (parents)
        RequireOneOf(ctx, kParentsRights);
    else if (residents)
        RequireOneOf(ctx, kAccommodationRights);
    else
        RequireOneOf(ctx, kGroupRights);
    std::int64_t status = req.attrInt("STATUS", 1);
    if (status == 0)
        status = 1;
    // The group's index finds its clients ("+": not by status or kind); an
    // accommodation element's residents live in its sub-elements too.
    std::string sql =
        std::string(kSelect) +
        (residents ? "WHERE k.ID_KATEGORIA IN (WITH RECURSIVE sub(ID) AS (SELECT CAST(? AS BIGINT) "
                     "UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) "
                     "SELECT ID FROM sub)"
                   : "WHERE k.ID_KATEGORIA = ?") +
        " AND +k.STATUS = ? AND +k.TYP IN (" +
        KindsList(residents ? std::span<const ClientKind>(kResidentKinds)
                            : std::span<const ClientKind>(kLearnerKinds)) +
        ")";
    const std::int64_t recruitment = residents ? 0 : req.attrInt("ID_OKRES");
    if (recruitment != 0)
        sql += " AND k.ID_OKRES = ?";
    std::string day;
    if (!req.attr("DATA_ZMIANY_STATUSU").empty())
    {
        const auto iso = DayToIso(req.attr("DATA_ZMIANY_STATUSU"));
        const char* op = DateComparison(req.attr("POROWNANIE", "="));
        if (!iso || !op)
            throw EngineError("Niepoprawny warunek daty zmiany statusu");
        day = *iso;
        sql += std::string(" AND substr(k.DATA2, 1, 10) ") + op + " ?";
    }
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
    Query q(ctx, sql);
    int at = 0;
    q.bind(++at, req.attrInt("ID_KATEGORIA")).bind(++at, status);
    if (recruitment != 0)
        q.bind(++at, recruitment);
    if (!day.empty())
        q.bind(++at, day);
    std::vector<SmsRecipient> list;
    // The learner each row is or is the parent of (surname, name).
    std::vector<std::pair<std::string, std::string>> learners;
    while (q.step())
    {
        const std::pair<std::string, std::string> learner{Nullable(q, 2), Nullable(q, 3)};
        if (parents)
        {
            // A group's parent is offered only when named, whatever the number.
            for (const std::int64_t kind : {kToMother, kToFather})
            {
                SmsRecipient parent = FromRow(q, kind);
                if (NamesNobody(parent.surname, parent.name))
                    parent.reach = SmsReach::NoParent;
                list.push_back(std::move(parent));
                learners.push_back(learner);
            }
        }
        else
        {
            list.push_back(FromRow(q, residents ? kToResident : kToPerson));
            learners.push_back(learner);
        }
    }
    std::vector<Row> rows;
    rows.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const SmsRecipient& r = list[i];
        rows.push_back({std::to_string(r.client),
                        r.kind == kToMother   ? "MATKA"
                        : r.kind == kToFather ? "OJCIEC"
                                              : "",
                        r.surname, r.name, r.number, r.consent, r.reach == SmsReach::Offered ? "1" : "0",
                        SmsReachText(r.reach), learners[i].first, learners[i].second});
    }
    return Answer::Table({{"ID_KLIENT", kTypeInteger},
                          {"ROLA", kTypeText},
                          {"NAZWISKO", kTypeText},
                          {"IMIE", kTypeText},
                          {"TELEFON2", kTypeText},
                          {"WYS_SMS", kTypeText},
                          {"OFEROWANY", kTypeInteger},
                          {"POWOD", kTypeText},
                          {"UCZEN_NAZWISKO", kTypeText},
                          {"UCZEN_IMIE", kTypeText}},
                         rows);
}

// SMS TYP_AKCJI="ODBIORCY_OSOBY" ID_KLIENT: the person, the father and the
// mother (ROLA UCZEN, OJCIEC, MATKA) with their numbers and consents.
Answer OdbiorcyOsoby(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    RequirePersonMessageRight(ctx, client, MessageKind::Sms);
    std::vector<Row> rows;
    for (std::int64_t kind : {kToPerson, kToFather, kToMother})
    {
        const SmsRecipient r = PersonRecipient(ctx, client, kind);
        if (r.client == 0)
            throw EngineError(kMsgNotFound);
        rows.push_back({kind == kToPerson   ? "UCZEN"
                        : kind == kToFather ? "OJCIEC"
                                            : "MATKA",
                        r.surname, r.name, r.number, r.consent, r.reach == SmsReach::Offered ? "1" : "0",
                        SmsReachText(r.reach)});
    }
    return Answer::Table({{"ROLA", kTypeText},
                          {"NAZWISKO", kTypeText},
                          {"IMIE", kTypeText},
                          {"TELEFON2", kTypeText},
                          {"WYS_SMS", kTypeText},
                          {"OFEROWANY", kTypeInteger},
                          {"POWOD", kTypeText}},
                         rows);
}

// The gateway of a group, else the school's; 0 when none.
std::int64_t GatewayFor(Context& ctx, std::int64_t group)
{
    Query q(ctx, "SELECT p.ID_SMS_INTF FROM SMS_INTF_POLACZENIE p JOIN SMS_INTF i ON i.ID_SMS_INTF = "
                 "p.ID_SMS_INTF WHERE i.STATUS = 1 AND (p.ID_KATEGORIA = ? OR p.ID_KATEGORIA = 0) "
                 "ORDER BY p.ID_KATEGORIA DESC");
    q.bind(1, group);
    return q.step() ? q.integer(0) : 0;
}

SmsGatewayAccount LoadGateway(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ADRES, UZYTKOWNIK, NADAWCA, POLE_UZYTKOWNIK, POLE_HASLO, POLE_NADAWCA, POLE_NUMER, "
                 "POLE_TRESC, WYS_APLIKACJA, POLE_PRIORYTET, POLE_TYTUL, CA_PLIK FROM SMS_INTF "
                 "WHERE ID_SMS_INTF = ? AND STATUS = 1");
    q.bind(1, id);
    if (!q.step())
        throw EngineError("Nie znaleziono interfejsu SMS");
    SmsGatewayAccount a;
    a.address = q.text(0);
    a.user = q.text(1);
    a.sender = q.text(2);
    a.userField = q.text(3);
    a.passwordField = q.text(4);
    a.senderField = q.text(5);
    a.numberField = q.text(6);
    a.textField = q.text(7);
    a.application = q.integer(8) != 0;
    a.priorityField = q.text(9);
    a.titleField = q.text(10);
    a.caFile = q.text(11);
    a.password =
        SecretStore::GetFor(ctx, "SMS_INTF/" + std::to_string(id), SmsPasswordPeer(a.address, a.user));
    return a;
}

// A parameter of the school's application settings (SMS_APP); 0 when unset.
std::int64_t AppParameter(Context& ctx, const char* name)
{
    Query q(ctx, "SELECT WARTOSC_INT FROM PARAMETR WHERE GRUPA = 'SMS_APP' AND NAZWA = ? AND STATUS = 1 "
                 "ORDER BY ID_PARAMETR");
    q.bind(1, std::string(name));
    return q.step() && !q.isNull(0) ? q.integer(0) : 0;
}

// The priority of the send (0 when none); one other than the school's
// default needs the right to change it.
std::int64_t CheckPriority(Context& ctx, const Request& req)
{
    if (!req.has("PRIORYTET"))
        return 0;
    const std::int64_t priority = req.attrInt("PRIORYTET");
    if (priority < 0 || priority > 5)
        throw EngineError("Niepoprawny priorytet wiadomości");
    if (priority != 0 && priority != AppParameter(ctx, "PRIORYTET"))
    {
        const std::int64_t rights[] = {kRightSmsPriorityChange};
        RequireOneOf(ctx, rights);
    }
    return priority;
}

// The kind of a client a list names (-1: no client).
std::int64_t ListedKind(Context& ctx, std::int64_t client)
{
    Query kind(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    kind.bind(1, client);
    return kind.step() ? kind.integer(0) : -1;
}

// Refuses an operator under rights control.
void RequireUnchecked(Context& ctx)
{
    if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx))
        throw EngineError(kMsgNoRight);
}

// The recipients a send names, with the rights their kind needs.
std::vector<SmsRecipient> Recipients(Context& ctx, const Request& req)
{
    std::vector<SmsRecipient> out;
    const auto person = [&](std::int64_t client, std::int64_t kind)
    {
        SmsRecipient r = PersonRecipient(ctx, client, kind);
        if (r.client == 0)
        {
            r.client = client;
            r.kind = kind;
            r.surname = "ID_KLIENT " + std::to_string(client);
            r.reach = SmsReach::NoNumber;
        }
        out.push_back(std::move(r));
    };
    if (const Request list = req.child("LISTA"); list.valid())
    {
        const bool residents = req.attrInt("TYP") == kToResident;
        for (const Request& item : list.children())
        {
            if (out.size() >= kMostRecipients)
                throw EngineError("Za dużo odbiorców jednej wiadomości");
            if (item.name() == "KLIENT")
            {
                // A group's list reaches learners, an accommodation's residents,
                // whichever the send names; a client of another kind, or an id
                // of none, is refused alike.
                const std::int64_t client = item.attrInt("ID_KLIENT");
                const std::int64_t type = ListedKind(ctx, client);
                const bool resident = type == Code(ClientKind::Resident) || (type < 0 && residents);
                RequireOneOf(ctx, resident ? std::span<const std::int64_t>(kAccommodationRights)
                                           : std::span<const std::int64_t>(kGroupRights));
                if (type < 0 || (!resident && !Contains(kLearnerKinds, type)))
                    RequireUnchecked(ctx);
                person(client, residents ? kToResident : kToPerson);
            }
            else if (item.name() == "ZAPIS" || item.name() == "KONTAKT")
                out.push_back(WebRecipient(ctx, item.name() == "ZAPIS", item.attrInt("ID")));
            else if (item.name() == "KL_RODZIC")
            {
                RequireOneOf(ctx, kParentsRights);
                // The parents a group's list offers are its learners'.
                if (!Contains(kLearnerKinds, ListedKind(ctx, item.attrInt("ID_KLIENT"))))
                    RequireUnchecked(ctx);
                const std::string role = item.attr("TYP");
                if (role != "MATKA" && role != "OJCIEC")
                    throw EngineError("Niepoprawna rola odbiorcy");
                person(item.attrInt("ID_KLIENT"), role == "MATKA" ? kToMother : kToFather);
            }
            else if (item.name() == "ODCHODZACY")
            {
                // A leaver by its record: the number and consent are the person's.
                RequireOneOf(ctx, kLeaverRights);
                person(LeaverClient(ctx, item.attrInt("ID")), kToPerson);
                out.back().hideNumber = !MaySeeLeaverContact(ctx);
                out.back().audience = SmsAudience::Leaver;
            }
            else
                throw EngineError("Niepoprawny odbiorca SMS: " + std::string(item.name()));
        }
        return out;
    }
    const std::int64_t client = req.attrInt("ID_KLIENT");
    for (const Request& item : req.children())
    {
        const std::string_view name = item.name();
        if (name == "TRESC" || name == "TYTUL")
            continue;
        if (name == "UCZEN" || name == "OJCIEC" || name == "MATKA")
        {
            RequireOneOf(ctx, kPersonRights);
            // The person's own window: of her kind.
            RequirePersonMessageRight(ctx, client, MessageKind::Sms);
            person(client, name == "UCZEN" ? kToPerson : name == "OJCIEC" ? kToFather : kToMother);
        }
        else if (name == "NAUCZYCIEL")
        {
            RequireOneOf(ctx, kTeacherRights);
            Query teacher(ctx, "SELECT 1 FROM NAUCZYCIEL WHERE ID_KLIENT = ?");
            teacher.bind(1, client);
            if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx) && !teacher.step())
                throw EngineError(kMsgNoRight);
            person(client, kToTeacher);
        }
        else if (name == "OPERATOR")
        {
            RequireOneOf(ctx, kOperatorRights);
            SmsRecipient r = OperatorRecipient(ctx, req.attrInt("ID_OPERATOR"));
            if (r.client == 0)
                throw EngineError(kMsgNotFound);
            out.push_back(std::move(r));
        }
        else
            throw EngineError("Niepoprawny odbiorca SMS: " + std::string(name));
    }
    return out;
}

// The recipient's part of a queued SMS (the outbox's DANE).
struct QueuedSms
{
    std::int64_t kind = kToPerson, group = 0, gateway = 0;
    bool application = false;
};

std::string DataOf(const QueuedSms& q)
{
    return Json{{"typ", q.kind}, {"grupa", q.group}, {"bramka", q.gateway}, {"aplikacja", q.application}}
        .dump();
}

QueuedSms QueuedOf(const std::string& data)
{
    QueuedSms q;
    const Json j = Json::parse(data, nullptr, false);
    if (!j.is_object())
        return q;
    q.kind = j.value("typ", kToPerson);
    q.group = j.value("grupa", std::int64_t(0));
    q.gateway = j.value("bramka", std::int64_t(0));
    q.application = j.value("aplikacja", false);
    return q;
}

// Whether a gateway offers the school's application.
bool GatewayApplication(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT WYS_APLIKACJA FROM SMS_INTF WHERE ID_SMS_INTF = ?");
    q.bind(1, id);
    return q.step() && q.integer(0) != 0;
}

// The delivery of one SMS message (the outbox's kind "SMS"): each recipient
// posted to his gateway under the message's key and his number in it, the
// result kept in SMS_WYSLANY in the write that records it.
class SmsSender : public OutboxSender
{
public:
    SmsSender(Context& ctx, const OutboxMessage& message)
        : ctx_(ctx), key_(message.key), deadline_(message.deadline)
    {
        operator_ = message.operatorId;
        const Json j = Json::parse(message.payload, nullptr, false);
        if (!j.is_object())
            throw EngineError("Niepoprawna wiadomość SMS do wysłania");
        text_ = j.value("tresc", std::string());
        push_.title = j.value("tytul", std::string());
        push_.priority = j.value("priorytet", 0LL);
        parts_ = j.value("czesci", std::int64_t(1));
        stamp_ = j.value("data", std::string());
    }

    OutboxOutcome deliver(const OutboxItem& item) override
    {
        const QueuedSms q = QueuedOf(item.data);
        SmsGateway* gateway = nullptr;
        try
        {
            auto& kept = gateways_[q.gateway];
            if (!kept)
            {
                Engine& engine = ctx_.engine();
                kept = std::make_unique<SmsGateway>(LoadGateway(ctx_, q.gateway),
                                                    [&engine] { return engine.stopRequested(); });
                kept->setDeadline(static_cast<std::time_t>(deadline_));
            }
            gateway = kept.get();
        }
        catch (const EngineError& e)
        {
            return {OutboxOutcome::Refused, e.what(), {}};
        }
        std::string peerId;
        const std::string why = gateway->send(item.recipient, text_, q.application ? &push_ : nullptr,
                                              key_ + "-" + std::to_string(item.number), &peerId);
        // Stopped or out of time while posted: not recorded as refused; one
        // out of time waits for a later delivery under the same key.
        if (gateway->stopped())
            return {OutboxOutcome::Cancelled, why, {}};
        if (gateway->late())
            return {OutboxOutcome::Later, why, {}};
        if (!why.empty())
            return {OutboxOutcome::Refused, why, {}};
        return {OutboxOutcome::Delivered,
                q.application ? std::string("Wysłano przez aplikację (priorytet: ") +
                                    SmsPriorityName(push_.priority) + ")"
                              : std::string("Wysłano"),
                peerId};
    }

    void recorded(Context& ctx, const OutboxItem& item, const OutboxOutcome& outcome) override
    {
        if (outcome.result == OutboxOutcome::Cancelled)
            return;
        const QueuedSms q = QueuedOf(item.data);
        Query rec(ctx,
                  "INSERT INTO SMS_WYSLANY (DATA, ID_OPERATOR, TYP, ID_KLIENT, ID_KATEGORIA, ID_SMS_INTF, "
                  "ODBIORCA, TEL, TRESC, CZESCI, WYNIK, OPIS, PRIORYTET, TYTUL, APLIKACJA) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        rec.bind(1, stamp_).bind(2, operator_).bind(3, q.kind).bind(4, item.element);
        rec.bind(5, q.group).bind(6, q.gateway).bind(7, item.label).bind(8, item.recipient).bind(9, text_);
        rec.bind(10, parts_).bind(11, outcome.result == OutboxOutcome::Delivered ? kSent : kRefused);
        rec.bind(12, outcome.result == OutboxOutcome::Delivered ? std::string() : outcome.text);
        rec.bind(13, std::int64_t(push_.priority)).bind(14, push_.title);
        rec.bind(15, std::int64_t(q.application));
        rec.exec();
    }

private:
    Context& ctx_;
    std::string key_, text_, stamp_;
    SmsPush push_;
    std::int64_t parts_ = 1, operator_ = 0, deadline_ = 0;
    std::map<std::int64_t, std::unique_ptr<SmsGateway>> gateways_;
};

std::unique_ptr<OutboxSender> OpenSms(Context& ctx, const OutboxMessage& message)
{
    return std::make_unique<SmsSender>(ctx, message);
}

const OutboxKindRegistrar kSmsKind({kOutboxKind, &OpenSms});

// SMS TYP_AKCJI="WYSLIJ" [PRIORYTET] [TYP="8"] with TRESC, [TYTUL] and the
// recipients: ID_KLIENT with UCZEN, OJCIEC, MATKA or NAUCZYCIEL; ID_OPERATOR
// with OPERATOR; or a LISTA of KLIENT ID_KLIENT / KL_RODZIC ID_KLIENT TYP /
// ZAPIS ID / KONTAKT ID (web enrolments and enquiries) / ODCHODZACY ID (a
// leaver record).
// A TEL given is not used. The message and one row per recipient are
// written first (the outbox); the posts follow the commit, each result
// recorded as it comes. A STOP ends the send, a hanging post too; what is
// not sent within the workstation's time for one send (SMS_LIMIT of
// BAZA_OTWORZ) waits for a later delivery and says so.
Answer SmsWyslij(Context& ctx, const Request& req)
{
    const std::string text = req.childValue("TRESC");
    const std::u32string chars = Utf32(text);
    if (chars.empty())
        throw EngineError("Treść SMS jest pusta");
    const wire::SmsMeasure measure = wire::MeasureSms(chars, chars.size());
    if (measure.length > measure.most)
        throw EngineError("Treść SMS jest za długa");
    const SmsPush push{CheckPriority(ctx, req), req.childValue("TYTUL")};
    if (Utf32(push.title).size() > kMostTitle)
        throw EngineError("Tytuł wiadomości jest za długi");
    const SmsAppChoice app{AppParameter(ctx, "UCZEN") != 0, AppParameter(ctx, "ODCHODZACY") != 0};
    const std::vector<SmsRecipient> recipients = Recipients(ctx, req);
    if (recipients.empty())
        throw EngineError("Nie wybrano osoby do której ma być wysłany SMS");

    std::map<std::int64_t, bool> applicationOf;
    std::vector<Outbox::Recipient> queued;
    queued.reserve(recipients.size());
    for (const SmsRecipient& r : recipients)
    {
        Outbox::Recipient q;
        q.label = r.label();
        q.element = r.client;
        if (r.reach != SmsReach::Offered)
        {
            q.state = Outbox::kSkipped;
            q.result = SmsReachText(r.reach);
            queued.push_back(std::move(q));
            continue;
        }
        QueuedSms sms{r.kind, r.group, GatewayFor(ctx, r.group), false};
        if (sms.gateway == 0)
        {
            q.state = Outbox::kRefused;
            q.result = kMsgNoGateway;
            queued.push_back(std::move(q));
            continue;
        }
        if (!applicationOf.contains(sms.gateway))
            applicationOf[sms.gateway] = GatewayApplication(ctx, sms.gateway);
        sms.application = GoesThroughApplication(r.audience, app, applicationOf[sms.gateway], push.priority);
        q.recipient = NormalisedNumber(r.number);
        q.data = DataOf(sms);
        queued.push_back(std::move(q));
    }
    const Json payload = {{"tresc", text},
                          {"tytul", push.title},
                          {"priorytet", push.priority},
                          {"czesci", std::int64_t(measure.cost)},
                          {"data", LocalStamp()}};
    // The write's own message: sent again under its key, it is delivered on.
    const std::string key = Outbox::KeyOfWrite(ctx);
    Outbox::Queue(ctx, kOutboxKind, key, payload.dump(), queued);
    Outbox::DeliverAfterCommit(ctx, key, static_cast<int>(web::CurrentSiteSettings().smsSendSeconds));
    return Answer::Ok();
}

// SMS TYP_AKCJI="ODBIORCY" with the recipients as SMS WYSLIJ takes them:
// who the send would go to, as it would find them (DANE the person with
// his number, OFEROWANY 1, else POWOD why he would not get it: no
// consent or number, or no gateway for his group).
Answer SmsOdbiorcy(Context& ctx, const Request& req)
{
    std::vector<Row> rows;
    std::map<std::int64_t, std::int64_t> gatewayOf;
    for (const SmsRecipient& r : Recipients(ctx, req))
    {
        std::string why;
        if (r.reach != SmsReach::Offered)
            why = SmsReachText(r.reach);
        else
        {
            if (!gatewayOf.contains(r.group))
                gatewayOf[r.group] = GatewayFor(ctx, r.group);
            if (gatewayOf[r.group] == 0)
                why = kMsgNoGateway;
        }
        rows.push_back({r.label(), why.empty() ? "1" : "0", why});
    }
    return Answer::Table({{"DANE", kTypeText}, {"OFEROWANY", kTypeInteger}, {"POWOD", kTypeText}}, rows);
}

struct ReportFilter
{
    std::string where;
    std::vector<Value> values;
};

ReportFilter ReportConditions(const Request& req)
{
    ReportFilter f;
    f.where = "1 = 1";
    const auto add = [&f](const std::string& sql, Value v)
    {
        f.where += " AND " + sql;
        f.values.push_back(std::move(v));
    };
    for (const char* end : {"DATA_OD", "DATA_DO"})
    {
        if (req.attr(end).empty())
            continue;
        const auto iso = DayToIso(req.attr(end));
        if (!iso)
            throw EngineError("Niepoprawna data w warunkach raportu");
        add(std::string("substr(s.DATA, 1, 10) ") + (end[5] == 'O' ? ">=" : "<=") + " ?", Value(*iso));
    }
    if (req.attrInt("ID_SMS_INTF") != 0)
        add("s.ID_SMS_INTF = ?", Value(req.attrInt("ID_SMS_INTF")));
    if (req.attrInt("ID_KATEGORIA") != 0)
        add("s.ID_KATEGORIA = ?", Value(req.attrInt("ID_KATEGORIA")));
    if (const std::int64_t result = req.attrInt("WYNIK_WYSLANIA"); result == kSent || result == kRefused)
        add("s.WYNIK = ?", Value(result));
    if (req.attrInt("TYP") == kToOperator)
    {
        add("s.TYP = ?", Value(kToOperator));
        add("s.ID_KLIENT = ?", Value(req.attrInt("ID_KLIENT")));
    }
    else if (!req.attr("ID_KLIENT").empty())
    {
        // A person's: to him and, for a pupil, to his parents.
        add("s.TYP <> ?", Value(kToOperator));
        add("s.ID_KLIENT = ?", Value(req.attrInt("ID_KLIENT")));
    }
    return f;
}

constexpr std::int64_t kOperatorHistoryRights[] = {kRightOperatorSmsHistory};
constexpr std::int64_t kPersonHistoryRights[] = {kRightSmsHistory, kRightPupilSmsHistory,
                                                 kRightTeacherSmsHistory, kRightResidentSmsHistory};
constexpr std::int64_t kGroupHistoryRights[] = {kRightSmsHistory, kRightGroupSmsHistory,
                                                kRightGroupSmsHistory2, kRightElementSmsHistory,
                                                kRightRoomSmsHistory};
constexpr std::int64_t kWholeHistoryRights[] = {kRightSmsHistory};

// The history asked for needs the right of the item that shows it: an
// operator's, a person's, a group's, or all messages.
// A person's by the item of her kind (a learner's, a teacher's, a
// resident's), or by the whole history's.
void RequirePersonHistoryRight(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT k.TYP, EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) FROM "
                 "KLIENT k WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        return RequireOneOf(ctx, kPersonHistoryRights);
    static constexpr std::int64_t kTeachers[] = {kRightSmsHistory, kRightTeacherSmsHistory};
    static constexpr std::int64_t kResidents[] = {kRightSmsHistory, kRightResidentSmsHistory};
    static constexpr std::int64_t kLearners[] = {kRightSmsHistory, kRightPupilSmsHistory};
    if (q.integer(1) != 0)
        return RequireOneOf(ctx, kTeachers);
    if (q.integer(0) == Code(ClientKind::Resident))
        return RequireOneOf(ctx, kResidents);
    if (Contains(kLearnerKinds, q.integer(0)))
        return RequireOneOf(ctx, kLearners);
    RequireOneOf(ctx, kPersonHistoryRights);
}

void RequireHistoryRight(Context& ctx, const Request& req)
{
    if (req.attrInt("TYP") == kToOperator)
        RequireOneOf(ctx, kOperatorHistoryRights);
    else if (!req.attr("ID_KLIENT").empty())
        RequirePersonHistoryRight(ctx, req.attrInt("ID_KLIENT"));
    else if (req.attrInt("ID_KATEGORIA") != 0)
        RequireOneOf(ctx, kGroupHistoryRights);
    else
        RequireOneOf(ctx, kWholeHistoryRights);
}

// SMS TYP_AKCJI="HISTORIA" [ID_SMS_INTF] [ID_KATEGORIA] [WYNIK_WYSLANIA]
// [DATA_OD] [DATA_DO] [NR_SZABLONU] | ID_KLIENT TYP="5" (an operator's) |
// ID_KLIENT (a pupil's, a teacher's or a resident's): an HTML page of the
// messages sent, newest first.
Answer SmsHistoria(Context& ctx, const Request& req)
{
    RequireHistoryRight(ctx, req);
    const ReportFilter f = ReportConditions(req);
    Query q(ctx,
            "SELECT s.DATA, s.ODBIORCA, s.TEL, s.TRESC, s.CZESCI, s.WYNIK, s.OPIS, coalesce(i.NAZWA, ''), "
            "s.ID_OPERATOR, s.TYTUL, s.PRIORYTET, s.APLIKACJA FROM SMS_WYSLANY s LEFT JOIN SMS_INTF i ON "
            "i.ID_SMS_INTF = s.ID_SMS_INTF WHERE " +
                f.where + " ORDER BY s.DATA DESC, s.ID_SMS_WYSLANY DESC LIMIT 10000");
    for (std::size_t i = 0; i < f.values.size(); ++i)
        q.bind(static_cast<int>(i + 1), f.values[i]);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back(
            {DayForOperator(ctx, q.text(0)) + q.text(0).substr(std::min<std::size_t>(10, q.text(0).size())),
             q.text(1), q.text(2), q.text(9), q.text(3), q.text(4), SmsPriorityName(q.integer(10)),
             q.integer(5) != kSent ? "Odrzucony"
             : q.integer(11) != 0  ? "Wysłany przez aplikację"
                                   : "Wysłany",
             q.text(6), q.text(7), OperatorName(ctx, q.integer(8))});
    const std::vector<Column> columns = {
        {"Data", kTypeText},  {"Odbiorca", kTypeText},  {"Numer", kTypeText},     {"Tytuł", kTypeText},
        {"Treść", kTypeText}, {"Części", kTypeText},    {"Priorytet", kTypeText}, {"Wynik", kTypeText},
        {"Opis", kTypeText},  {"Interfejs", kTypeText}, {"Operator", kTypeText}};
    std::string body;
    if (req.attrInt("ID_KATEGORIA") != 0)
        body += "<p>" + HtmlEscape(CategoryPathText(ctx, req.attrInt("ID_KATEGORIA"))) + "</p>";
    body += rows.empty() ? "<p>Brak wysłanych wiadomości</p>" : HtmlTable(columns, rows);
    return Answer::Html(HtmlPage("Historia SMS", body));
}

// SMS TYP_AKCJI="RAPORT_SUMY" [ID_SMS_INTF] [ID_KATEGORIA] POZIOM_ROZW
// [DATA_OD] [DATA_DO]: messages and their parts, sent and refused, by
// gateway (level 1) and by gateway and group (level 2 and more).
Answer SmsRaportSumy(Context& ctx, const Request& req)
{
    std::int64_t level = 0;
    if (!ParseStrictInteger(req.attr("POZIOM_ROZW"), level) || level < 1)
        throw EngineError("Poziom rozwinięcia musi być większy od zera");
    const ReportFilter f = ReportConditions(req);
    const bool byGroup = level > 1;
    Query q(ctx,
            std::string("SELECT coalesce(i.NAZWA, ''), ") + (byGroup ? "s.ID_KATEGORIA" : "0") +
                ", sum(CASE WHEN s.WYNIK = 1 THEN 1 ELSE 0 END), sum(CASE WHEN s.WYNIK = 1 THEN s.CZESCI "
                "ELSE 0 END), sum(CASE WHEN s.WYNIK = 2 THEN 1 ELSE 0 END) FROM SMS_WYSLANY s LEFT JOIN "
                "SMS_INTF i ON i.ID_SMS_INTF = s.ID_SMS_INTF WHERE " +
                f.where + " GROUP BY coalesce(i.NAZWA, '')" + (byGroup ? ", s.ID_KATEGORIA" : "") +
                " ORDER BY 1, 2");
    for (std::size_t i = 0; i < f.values.size(); ++i)
        q.bind(static_cast<int>(i + 1), f.values[i]);
    std::vector<Row> rows;
    while (q.step())
    {
        Row row = {q.text(0)};
        if (byGroup)
            row.push_back(q.integer(1) == 0 ? std::string("-") : CategoryPathText(ctx, q.integer(1)));
        row.insert(row.end(), {q.text(2), q.text(3), q.text(4)});
        rows.push_back(std::move(row));
    }
    std::vector<Column> columns = {{"Interfejs", kTypeText}};
    if (byGroup)
        columns.push_back({"Grupa", kTypeText});
    columns.insert(columns.end(), {{"Wysłane", kTypeText}, {"Części", kTypeText}, {"Odrzucone", kTypeText}});
    std::string body = rows.empty() ? "<p>Brak wysłanych wiadomości</p>" : HtmlTable(columns, rows);
    return Answer::Html(HtmlPage("Raport sumujący SMS", body));
}

constexpr AccessRule kSenders =
    RightOf(kRightPupilSms, kRightWardSms, kRightGuardianSms, kRightResidentSms, kRightTeacherSms,
            kRightOperatorSms, kRightGroupSms, kRightGroupSms2, kRightGroupSms3, kRightGroupSms4,
            kRightGroupParentsSms, kRightAccommodationSms, kRightAccommodationSms2, kRightWebEnrolments,
            kRightWebContacts, kRightLeavers, kRightLeaversCheck);

const Handler kHandlers[] = {
    {"SMS", "ODBIORCY_GRUPY", &OdbiorcyGrupy,
     kRead | RightOf(kRightGroupSms, kRightGroupSms2, kRightGroupSms3, kRightGroupSms4, kRightGroupParentsSms,
                     kRightAccommodationSms, kRightAccommodationSms2)},
    {"SMS", "ODBIORCY_OSOBY", &OdbiorcyOsoby,
     kRead | RightOf(kRightPupilSms, kRightWardSms, kRightGuardianSms, kRightResidentSms)},
    {"SMS", "WYSLIJ", &SmsWyslij, kWrite | kOneWriter | kSenders},
    {"SMS", "ODBIORCY", &SmsOdbiorcy, kRead | kSenders},
    {"SMS", "HISTORIA", &SmsHistoria,
     kRead | RightOf(kRightSmsHistory, kRightGroupSmsHistory, kRightGroupSmsHistory2, kRightElementSmsHistory,
                     kRightRoomSmsHistory, kRightOperatorSmsHistory, kRightPupilSmsHistory,
                     kRightTeacherSmsHistory, kRightResidentSmsHistory)},
    {"SMS", "RAPORT_SUMY", &SmsRaportSumy, kRead | RightOf(kRightSmsSummary)},
};
const Registrar kRegistrar(kHandlers);

// The record of sent messages: written only by the send.
const FamilyRule kFamilies[] = {
    {"SMS_WYSLANY", AdminOnly(), AdminOnly()},
};
const Registrar kFamilyRegistrar(kFamilies);

} // namespace

} // namespace szk::engine
