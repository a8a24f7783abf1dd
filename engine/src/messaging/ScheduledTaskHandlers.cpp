// Scheduled report tasks (HARMONOGRAM): stored by their dialog, listed by
// their page, and run by WYKONAJ, which every workstation's main window
// sends each minute: each due task is claimed by one conditional update, so
// that of several workstations one runs it; its report is built with the
// rights of the operator who last changed what it sends and to whom, and
// its mail to its operators (the report as an attached file) queued in the
// same write, sent after the commit. A task is changed by its owner or an administrator only.
#include "messaging/MailAccountAccess.h"
#include "messaging/ScheduleRules.h"
#include "messaging/SmtpConnection.h"

#include "core/Crypto.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/Outbox.h"
#include "core/RightNumbers.h"
#include "templates/TemplateAccess.h"
#include "templates/TemplateData.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace szk::engine
{

namespace
{

// POLACZENIE TYP of a task's recipients.
constexpr std::int64_t kRecipientLink = 7;
constexpr std::int64_t kStateWaiting = 0;
constexpr std::int64_t kStateDone = -1;
constexpr std::size_t kMostName = 255;
constexpr std::size_t kMostText = 64 * 1024;
constexpr std::int64_t kMostRepeat = 9999;
constexpr std::int64_t kMailKind = 1;
constexpr const char* kMsgOthersTaskEdit = "Zadanie może zmienić tylko jego właściciel lub Administrator";
constexpr const char* kMsgOthersTaskDelete = "Zadanie może usunąć tylko jego właściciel lub Administrator";
// How long a run goes on with the mail earlier runs left unsent.
constexpr int kResumeSeconds = 5;

bool IsReportKey(const std::string& key)
{
    return key == "u.grupa" || key == "u.raport";
}

void RequireRight(Context& ctx, std::int64_t right)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    if (!OperatorHasRight(ctx, ctx.session().operatorId, right))
        throw EngineError(kMsgNoRight);
}

// The stored form of an execution time sent in the operator's date format
// ("dd-mm-yyyy HH:MM:SS" or "yyyy-mm-dd HH:MM:SS").
std::string StampOf(const std::string& text)
{
    const std::size_t blank = text.find(' ');
    const std::optional<std::string> day = DayToIso(text.substr(0, blank));
    std::optional<std::string> stamp;
    if (day && blank != std::string::npos)
        stamp = CheckedStamp(*day + text.substr(blank));
    if (!stamp)
        throw EngineError("Niepoprawny czas wykonania zadania");
    return *stamp;
}

std::string StampForOperator(Context& ctx, const std::string& stored)
{
    if (stored.size() < 10)
        return stored;
    return DayForOperator(ctx, stored.substr(0, 10)) + stored.substr(10);
}

struct Task
{
    std::string name, description, body, when, repeatValue;
    std::int64_t report = 0, element = 0, account = 0, period = 1;
};

// The task as its dialog sends it, checked whole before anything is written.
Task TaskOf(Context& ctx, const Request& item)
{
    Task t;
    t.name = item.attr("NAZWA");
    if (t.name.empty())
        throw EngineError("Podaj nazwę zadania");
    if (t.name.size() > kMostName)
        throw EngineError("Nazwa zadania jest za długa");
    t.description = item.childValue("OPIS");
    t.body = item.childValue("MAIL_TRESC");
    if (t.description.size() > kMostText || t.body.size() > kMostText)
        throw EngineError("Tekst zadania jest za długi");
    t.report = item.attrInt("ID_WZORZEC");
    if (t.report == 0)
        throw EngineError("Wybierz raport");
    const TemplateRecord tpl = ReadTemplate(ctx, t.report);
    if (!IsReportKey(tpl.key) || tpl.status != 1)
        throw EngineError("Wybrany wzorzec nie jest raportem");
    RequireTemplateRun(ctx, tpl);
    t.element = tpl.key == "u.grupa" ? item.attrInt("ID_ELEMENT") : 0;
    if (tpl.key == "u.grupa")
    {
        Query g(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        g.bind(1, t.element);
        if (t.element == 0 || !g.step())
            throw EngineError("Wybierz grupę");
    }
    t.period = item.attrInt("POWTARZANIE", 1);
    if (t.period < 1 || t.period > 4)
        throw EngineError("Niepoprawny okres powtarzania");
    t.repeatValue = item.attr("WARTOSC");
    if (t.period == static_cast<std::int64_t>(Repeat::None))
        t.repeatValue.clear();
    else
    {
        std::int64_t v = 0;
        if (!ParseStrictInteger(t.repeatValue, v) || v < 1 || v > kMostRepeat)
            throw EngineError("Podaj wartość powtarzania");
        t.repeatValue = std::to_string(v);
    }
    t.when = StampOf(item.attr("CZAS_WYKONANIA"));
    if (t.when <= NowText())
        throw EngineError("Czas wykonania powinien być późniejszy niż chwila bieżąca");
    t.account = item.attrInt("ID_MAIL_KONTO");
    if (!ActiveMailAccount(ctx, t.account))
        throw EngineError("Wybierz konto mail dla wysyłki");
    return t;
}

// The recipients given replace the task's: operators with an address, each once.
void StoreRecipients(Context& ctx, std::int64_t task, const Request& list)
{
    Query(ctx, "DELETE FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ?")
        .bind(1, kRecipientLink)
        .bind(2, task)
        .exec();
    std::vector<std::int64_t> seen;
    for (const Request& op : list.children("OPERATOR"))
    {
        std::int64_t id = 0;
        if (!ParseStrictInteger(op.attr("ID"), id) || id <= 0)
            throw EngineError("Niepoprawny identyfikator operatora: " + op.attr("ID"));
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        Query known(ctx, "SELECT E_MAIL FROM OPERATOR WHERE ID_OPERATOR = ?");
        known.bind(1, id);
        if (!known.step())
            throw EngineError("Nie ma operatora " + std::to_string(id));
        if (known.text(0).empty())
            throw EngineError("Wybrany operator nie posiada przypisanego adresu e-mail");
        Query add(ctx, "INSERT INTO POLACZENIE (TYP, ID_ELEMENT1, ID_ELEMENT2, STATUS) VALUES (?, ?, ?, 1)");
        add.bind(1, kRecipientLink).bind(2, task).bind(3, id).exec();
    }
}

// An active task of the logged-in operator, or any one for an administrator.
void RequireOwnTask(Context& ctx, std::int64_t id, const char* refusal)
{
    Query q(ctx, "SELECT ID_OPERATOR FROM HARMONOGRAM WHERE ID_HARMONOGRAM = ? AND STATUS = 1");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    if (!IsAdministrator(ctx.session()) && q.integer(0) != ctx.session().operatorId)
        throw EngineError(refusal);
}

// What a stored task sends and to whom, as one text.
std::string SendingOf(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ID_WZORZEC, ID_ELEMENT, ID_MAIL_KONTO, NAZWA, MAIL_TRESC FROM HARMONOGRAM "
                 "WHERE ID_HARMONOGRAM = ?");
    q.bind(1, id);
    if (!q.step())
        return {};
    std::string out = q.text(0) + "|" + q.text(1) + "|" + q.text(2) + "|" + std::to_string(q.text(3).size()) +
                      ":" + q.text(3) + q.text(4) + "|";
    Query to(ctx,
             "SELECT ID_ELEMENT2 FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ? ORDER BY ID_ELEMENT2");
    to.bind(1, kRecipientLink).bind(2, id);
    while (to.step())
        out += to.text(0) + ",";
    return out;
}

// An operator's name as the task's page shows it: the names, else the log-in.
std::string OperatorLabel(Context& ctx, std::int64_t id)
{
    if (std::string name = OperatorName(ctx, id); !name.empty())
        return name;
    Query q(ctx, "SELECT USER_NAME FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, id);
    return q.step() ? q.text(0) : std::string();
}

// HARMONOGRAM TYP_AKCJI="DANE" ID_HARMONOGRAM: one task, its time in the
// operator's date format, with its report's description (WZORZEC).
Answer HarmonogramDane(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT h.ID_HARMONOGRAM, h.NAZWA, h.ID_WZORZEC, h.ID_ELEMENT, h.ID_MAIL_KONTO, h.ID_OPERATOR, "
            "h.OPIS, h.MAIL_TRESC, h.CZAS_WYKONANIA, h.POWTARZANIE, h.WARTOSC, h.STAN, h.OSTATNIE, h.WYNIK, "
            "h.ZMIANA_NR, h.ID_OPERATOR_ZMIANA, h.CZAS_ZMIANY, COALESCE(w.OPIS, '') AS WZORZEC FROM "
            "HARMONOGRAM h LEFT JOIN WZORZEC w ON "
            "w.ID_WZORZEC = h.ID_WZORZEC WHERE h.ID_HARMONOGRAM = ? AND h.STATUS = 1");
    q.bind(1, req.attrInt("ID_HARMONOGRAM"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Fields f;
    for (const char* name :
         {"ID_HARMONOGRAM", "NAZWA", "ID_WZORZEC", "ID_ELEMENT", "ID_MAIL_KONTO", "ID_OPERATOR", "OPIS",
          "MAIL_TRESC", "POWTARZANIE", "WARTOSC", "STAN", "WYNIK", "ZMIANA_NR", "WZORZEC"})
        f.push_back({name, q.text(name)});
    f.push_back({"CZAS_WYKONANIA", StampForOperator(ctx, q.text("CZAS_WYKONANIA"))});
    f.push_back({"OSTATNIE", StampForOperator(ctx, q.text("OSTATNIE"))});
    // Who changed what it sends last (the owner until another did).
    const std::int64_t owner = q.integer("ID_OPERATOR");
    const std::int64_t changer =
        q.integer("ID_OPERATOR_ZMIANA") != 0 ? q.integer("ID_OPERATOR_ZMIANA") : owner;
    f.push_back({"ID_OPERATOR_ZMIANA", std::to_string(changer)});
    f.push_back({"WLASCICIEL", OperatorLabel(ctx, owner)});
    f.push_back({"ZMIENIL", OperatorLabel(ctx, changer)});
    f.push_back({"CZAS_ZMIANY", StampForOperator(ctx, q.text("CZAS_ZMIANY"))});
    return Answer::Record(f, "HARMONOGRAM");
}

// HARMONOGRAM TYP_AKCJI="LISTA_ROZW" STATUS: the tasks with their report's
// description (WZORZEC) and their state in WARTOSC (-1 done).
Answer HarmonogramListaRozw(Context& ctx, const Request&)
{
    Query q(ctx,
            "SELECT h.ID_HARMONOGRAM, h.NAZWA, COALESCE(w.OPIS, '') AS WZORZEC, h.POWTARZANIE, "
            "h.CZAS_WYKONANIA, h.STAN, h.WYNIK FROM HARMONOGRAM h LEFT JOIN WZORZEC w ON "
            "w.ID_WZORZEC = h.ID_WZORZEC WHERE h.STATUS = 1 ORDER BY h.CZAS_WYKONANIA, h.ID_HARMONOGRAM");
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3), StampForOperator(ctx, q.text(4)),
                        q.text(5), q.text(6)});
    return Answer::Table({{"ID_HARMONOGRAM", kTypeInteger},
                          {"NAZWA", kTypeText},
                          {"WZORZEC", kTypeText},
                          {"POWTARZANIE", kTypeInteger},
                          {"CZAS_WYKONANIA", kTypeText},
                          {"WARTOSC", kTypeInteger},
                          {"WYNIK", kTypeText}},
                         rows);
}

// HARMONOGRAM TYP_AKCJI="ZAPIS" holding HARMONOGRAM_DODAJ, HARMONOGRAM_EDYTUJ
// ID_HARMONOGRAM ZMIANA_NR or HARMONOGRAM_USUN ID_HARMONOGRAM, and
// MAIL_OPERATOR (the recipients) after the first two.
Answer HarmonogramZapis(Context& ctx, const Request& req)
{
    if (const Request drop = req.child("HARMONOGRAM_USUN"); drop.valid())
    {
        RequireRight(ctx, kRightScheduledTaskDelete);
        const std::int64_t id = drop.attrInt("ID_HARMONOGRAM");
        RequireOwnTask(ctx, id, kMsgOthersTaskDelete);
        Query q(ctx, "UPDATE HARMONOGRAM SET STATUS = 0 WHERE ID_HARMONOGRAM = ? AND STATUS = 1");
        q.bind(1, id).exec();
        if (ctx.db().changes() == 0)
            throw EngineError(kMsgNotFound);
        Query(ctx, "DELETE FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ?")
            .bind(1, kRecipientLink)
            .bind(2, id)
            .exec();
        return Answer::Ok();
    }
    Request item = req.child("HARMONOGRAM_DODAJ");
    const bool add = item.valid();
    if (!add)
        item = req.child("HARMONOGRAM_EDYTUJ");
    if (!item.valid())
        throw EngineError("Brak zadania do zapisu");
    RequireRight(ctx, add ? kRightScheduledTaskAdd : kRightScheduledTaskEdit);
    std::int64_t id = item.attrInt("ID_HARMONOGRAM");
    if (!add)
        RequireOwnTask(ctx, id, kMsgOthersTaskEdit);
    const Task t = TaskOf(ctx, item);
    const std::string sentBefore = add ? std::string() : SendingOf(ctx, id);
    if (add)
    {
        Query q(ctx, "INSERT INTO HARMONOGRAM (ID_OPERATOR) VALUES (?)");
        q.bind(1, ctx.session().operatorId).exec();
        id = ctx.db().lastInsertId();
    }
    // An edited task waits again for its new time; its owner stays.
    Query q(ctx,
            "UPDATE HARMONOGRAM SET NAZWA = ?, ID_WZORZEC = ?, ID_ELEMENT = ?, ID_MAIL_KONTO = ?, OPIS = ?, "
            "MAIL_TRESC = ?, CZAS_WYKONANIA = ?, POWTARZANIE = ?, WARTOSC = ?, STAN = ? "
            "WHERE ID_HARMONOGRAM = ? AND STATUS = 1");
    q.bind(1, t.name).bind(2, t.report).bind(3, t.element).bind(4, t.account).bind(5, t.description);
    q.bind(6, t.body).bind(7, t.when).bind(8, t.period).bind(9, t.repeatValue).bind(10, kStateWaiting);
    q.bind(11, id).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    StoreRecipients(ctx, id, req.child("MAIL_OPERATOR"));
    // A change of what it sends or to whom makes the task run with the
    // rights of this operator, through an account she may send through.
    if (add || SendingOf(ctx, id) != sentBefore)
    {
        RequireMailAccountUse(ctx, t.account, MailAccountUse::Send);
        Query who(ctx,
                  "UPDATE HARMONOGRAM SET ID_OPERATOR_ZMIANA = ?, CZAS_ZMIANY = ? WHERE ID_HARMONOGRAM = ?");
        who.bind(1, ctx.session().operatorId).bind(2, NowText()).bind(3, id).exec();
    }
    return Answer::Id(id);
}

// Whether the operator the task runs as may run the template now (his
// rights, not the workstation's operator's).
bool OwnerMayRun(Context& ctx, std::int64_t owner, const TemplateRecord& t)
{
    Query op(ctx, "SELECT TYP, STATUS FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, owner);
    if (!op.step() || op.integer(1) != 1)
        return false;
    if ((op.integer(0) & kAdministratorBit) != 0 || !RightsControlOn(ctx))
        return true;
    if (TemplateLocked(ctx, owner, t.id))
        return false;
    const TemplateKindItems items = TemplateKindRights(t.key);
    return items.first == 0 || OperatorHasRight(ctx, owner, items.first) ||
           (items.second != 0 && OperatorHasRight(ctx, owner, items.second));
}

constexpr const char* kTaskOutbox = "HARMONOGRAM";

// The summary stored with a task once its mail went to everyone it could.
std::string SentSummary(Context& ctx, const std::string& key)
{
    const Outbox::Counts counts = Outbox::CountsOf(ctx, key);
    std::string result = "Wysłano: " + std::to_string(counts.delivered) + " z " + std::to_string(counts.all);
    Query first(ctx,
                "SELECT WYNIK FROM SZK_DO_WYSLANIA WHERE KLUCZ = ? AND STAN IN (?, ?) ORDER BY NR LIMIT 1");
    first.bind(1, key).bind(2, Outbox::kRefused).bind(3, Outbox::kCancelled);
    if (first.step())
        result += "; " + first.text(0);
    return result;
}

// Sends a task's report to its operators over one connection.
class TaskMailSender : public OutboxSender
{
public:
    TaskMailSender(Context& ctx, const OutboxMessage& message) : message_(message)
    {
        pugi::xml_document doc;
        if (!doc.load_string(message.payload.c_str()))
            throw EngineError("Uszkodzona wiadomość do wysłania");
        const pugi::xml_node m = doc.child("HARMONOGRAM");
        task_ = m.attribute("ID_HARMONOGRAM").as_llong();
        owner_ = m.attribute("ID_OPERATOR").as_llong();
        // Mail queued before the sender was stored goes as its owner's.
        sender_ = m.attribute("ID_OPERATOR_WYSYLKI").as_llong(owner_);
        account_ = m.attribute("ID_MAIL_KONTO").as_llong();
        Query a(ctx, "SELECT ADRES_SERWERA, PORT, SZYFROWANIE, UZYTKOWNIK, ADRES_E_MAIL, NAZWA_KONTA FROM "
                     "MAIL_KONTO WHERE ID_MAIL_KONTO = ? AND STATUS = 1");
        a.bind(1, account_);
        if (!a.step())
            throw EngineError("Błąd: nie znaleziono konta mail");
        MailServer server;
        server.host = a.text(0);
        server.port = static_cast<long>(a.integer(1));
        server.security = static_cast<int>(a.integer(2));
        server.user = a.text(3);
        server.password = StoredMailPassword(ctx, account_, server);
        content_.senderAddress = a.text(4);
        content_.senderName = a.text(5);
        content_.subject = m.child("TEMAT").text().get();
        content_.text = m.child("TRESC_TXT").text().get();
        content_.html = m.child("TRESC").text().get();
        content_.attachments = ReadAttachments(m);
        smtp_ = std::make_unique<SmtpConnection>(server);
        Engine& engine = ctx.engine();
        smtp_->setStop([&engine] { return engine.stopRequested(); });
        smtp_->setDeadline(message.deadline);
        const auto at = content_.senderAddress.rfind('@');
        domain_ = at == std::string::npos ? "localhost" : content_.senderAddress.substr(at + 1);
    }

    OutboxOutcome deliver(const OutboxItem& item) override
    {
        const std::string id = "<" + message_.key + "." + std::to_string(item.number) + "@" + domain_ + ">";
        return smtp_->outcome(smtp_->send({item.recipient}, item.recipient, {}, content_, id), id);
    }

    // The account is checked again for the operator the task ran as: it
    // may have been given since to another operator.
    std::string refusal(Context& ctx, const OutboxItem&) override
    {
        return SendingRefusal(ctx, sender_, account_);
    }

    void recorded(Context& ctx, const OutboxItem& item, const OutboxOutcome& outcome) override
    {
        if (outcome.result != OutboxOutcome::Delivered)
            return;
        Query rec(ctx, "INSERT INTO WIADOMOSC_WYSLANA (RODZAJ, DATA, ID_OPERATOR, ID_KLIENT, ADRES, TEMAT, "
                       "ID_MAIL_KONTO) VALUES (?, ?, ?, 0, ?, ?, ?)");
        rec.bind(1, kMailKind).bind(2, NowText()).bind(3, owner_);
        rec.bind(4, item.recipient).bind(5, content_.subject).bind(6, account_).exec();
    }

    void finished(Context& ctx) override
    {
        Query store(ctx, "UPDATE HARMONOGRAM SET WYNIK = ? WHERE ID_HARMONOGRAM = ?");
        store.bind(1, SentSummary(ctx, message_.key)).bind(2, task_).exec();
    }

    void postponed(Context& ctx, const OutboxOutcome& outcome) override
    {
        Query store(ctx, "UPDATE HARMONOGRAM SET WYNIK = ? WHERE ID_HARMONOGRAM = ?");
        store.bind(1, SentSummary(ctx, message_.key) + "; " + outcome.text).bind(2, task_).exec();
    }

private:
    OutboxMessage message_;
    std::int64_t task_ = 0, owner_ = 0, sender_ = 0, account_ = 0;
    MailContent content_;
    std::string domain_;
    std::unique_ptr<SmtpConnection> smtp_;
};

std::unique_ptr<OutboxSender> OpenTaskMail(Context& ctx, const OutboxMessage& message)
{
    return std::make_unique<TaskMailSender>(ctx, message);
}

// The task's mail cannot go at all (its account is gone): the task says why.
void TaskMailUnsent(Context& ctx, const OutboxMessage& message)
{
    pugi::xml_document doc;
    if (!doc.load_string(message.payload.c_str()))
        return;
    Query store(ctx, "UPDATE HARMONOGRAM SET WYNIK = ? WHERE ID_HARMONOGRAM = ?");
    store.bind(1, SentSummary(ctx, message.key))
        .bind(2, static_cast<std::int64_t>(doc.child("HARMONOGRAM").attribute("ID_HARMONOGRAM").as_llong()))
        .exec();
}

const OutboxKindRegistrar kTaskMailKind({kTaskOutbox, &OpenTaskMail, &TaskMailUnsent});

namespace SZK_LOCAL
{
// The extension of a report's file by its template's format (1 HTML, 4 form, 5 text).
std::string ReportExtension(int format)
{
    return format == 4 ? ".xml" : format == 5 ? ".txt" : ".html";
}
} // namespace SZK_LOCAL

// Builds the report and queues its mail to the task's operators under the
// key of this run (`key`); the result as stored with the task until the
// mail is sent ("" when it was queued).
std::string QueueTask(Context& ctx, Query& task, const std::string& key)
{
    const std::int64_t id = task.integer("ID_HARMONOGRAM");
    const std::int64_t runAs = task.integer("ID_OPERATOR_ZMIANA") != 0 ? task.integer("ID_OPERATOR_ZMIANA")
                                                                       : task.integer("ID_OPERATOR");
    std::string html;
    int format = 1;
    try
    {
        const TemplateRecord t = ReadTemplate(ctx, task.integer("ID_WZORZEC"));
        if (!IsReportKey(t.key) || t.status != 1)
            return "Błąd: wzorzec raportu został usunięty";
        if (!OwnerMayRun(ctx, runAs, t))
            return runAs == task.integer("ID_OPERATOR")
                       ? "Błąd: właściciel zadania nie ma prawa do raportu"
                       : "Błąd: operator, który ostatnio zmienił zadanie, nie ma prawa do raportu";
        const tpl::Record record =
            tpl::RecordFor(ctx, t.key, t.key == "u.grupa" ? task.integer("ID_ELEMENT") : -1, Request{});
        html = tpl::FillText(ctx, t.text, t.format, record);
        format = t.format;
    }
    catch (const EngineError& e)
    {
        return std::string("Błąd: ") + e.what();
    }
    // An account given since to another operator carries the task's mail no more.
    const std::int64_t account = task.integer("ID_MAIL_KONTO");
    if (!ActiveMailAccount(ctx, account))
        return "Błąd: nie znaleziono konta mail";
    if (!MaySendThrough(ctx, runAs, account))
        return "Błąd: nie można wysyłać z konta mail innego operatora";

    Query to(
        ctx,
        "SELECT o.ID_OPERATOR, o.E_MAIL FROM POLACZENIE p JOIN OPERATOR o ON o.ID_OPERATOR = "
        "p.ID_ELEMENT2 WHERE p.TYP = ? AND p.ID_ELEMENT1 = ? AND o.E_MAIL <> '' ORDER BY p.ID_POLACZENIE");
    to.bind(1, kRecipientLink).bind(2, id);
    std::vector<Outbox::Recipient> recipients;
    while (to.step())
        recipients.push_back({to.text(1), to.text(1), {}, to.integer(0), false, Outbox::kWaiting, {}});
    if (recipients.empty())
        return "Błąd: zadanie nie ma adresatów";

    pugi::xml_document doc;
    pugi::xml_node m = doc.append_child("HARMONOGRAM");
    m.append_attribute("ID_HARMONOGRAM") = static_cast<long long>(id);
    m.append_attribute("ID_OPERATOR") = static_cast<long long>(task.integer("ID_OPERATOR"));
    m.append_attribute("ID_OPERATOR_WYSYLKI") = static_cast<long long>(runAs);
    m.append_attribute("ID_MAIL_KONTO") = static_cast<long long>(task.integer("ID_MAIL_KONTO"));
    // The report goes as a file named after the task (a slash in it no path),
    // the task's text as the body.
    std::string fileName = task.text("NAZWA");
    std::replace(fileName.begin(), fileName.end(), '/', '-');
    std::replace(fileName.begin(), fileName.end(), '\\', '-');
    const MailAttachment report{AttachmentName(fileName + SZK_LOCAL::ReportExtension(format)), html};
    std::string text = task.text("MAIL_TRESC");
    if (text.empty())
        text = "Raport w załączniku: " + report.name;
    m.append_child("TEMAT").text() = task.text("NAZWA").c_str();
    m.append_child("TRESC_TXT").text() = text.c_str();
    m.append_child("TRESC").text() = ("<p>" + HtmlEscape(text) + "</p>").c_str();
    WriteAttachments(m, {report});
    std::ostringstream payload;
    doc.save(payload, "", pugi::format_raw);
    Outbox::Queue(ctx, kTaskOutbox, key, payload.str(), recipients);
    return {};
}

// HARMONOGRAM TYP_AKCJI="WYKONAJ": runs every task due now once; a task
// that another workstation claimed first is left to it. Each task claimed
// has its report built and its mail queued in this write; the mail leaves
// after the commit (core/Outbox.h), and so does what an earlier run, here
// or on a workstation that is gone, left unsent. Answers the tasks run
// here with their results that the sender may read: his own, or all with
// the tasks' page right (an administrator's too).
Answer HarmonogramWykonaj(Context& ctx, const Request&)
{
    const std::string now = NowText();
    const bool readsAll = OperatorHoldsAnyRight(ctx, {kRightScheduledTasks});
    Query due(ctx,
              "SELECT ID_HARMONOGRAM, NAZWA, ID_WZORZEC, ID_ELEMENT, ID_MAIL_KONTO, ID_OPERATOR, MAIL_TRESC, "
              "CZAS_WYKONANIA, POWTARZANIE, WARTOSC FROM HARMONOGRAM WHERE STATUS = 1 AND STAN = ? AND "
              "CZAS_WYKONANIA <= ? ORDER BY CZAS_WYKONANIA, ID_HARMONOGRAM");
    due.bind(1, kStateWaiting).bind(2, now);
    struct Claim
    {
        std::int64_t id;
        std::string when, next;
        std::int64_t state;
    };
    std::vector<Claim> claims;
    while (due.step())
    {
        std::int64_t value = 0;
        ParseStrictInteger(due.text("WARTOSC"), value);
        const std::optional<std::string> next =
            NextRun(due.text("CZAS_WYKONANIA"), static_cast<Repeat>(due.integer("POWTARZANIE")), value, now);
        claims.push_back({due.integer("ID_HARMONOGRAM"), due.text("CZAS_WYKONANIA"),
                          next.value_or(due.text("CZAS_WYKONANIA")), next ? kStateWaiting : kStateDone});
    }
    struct Ran
    {
        std::int64_t id;
        std::string name, key;
        bool shown;
    };
    auto ran = std::make_shared<std::vector<Ran>>();
    for (const Claim& c : claims)
    {
        // The claim: only the workstation whose update finds the task still
        // due at that time runs it.
        Query claim(ctx, "UPDATE HARMONOGRAM SET CZAS_WYKONANIA = ?, STAN = ?, OSTATNIE = ? WHERE "
                         "ID_HARMONOGRAM = ? AND STATUS = 1 AND STAN = ? AND CZAS_WYKONANIA = ?");
        claim.bind(1, c.next)
            .bind(2, c.state)
            .bind(3, now)
            .bind(4, c.id)
            .bind(5, kStateWaiting)
            .bind(6, c.when);
        claim.exec();
        if (ctx.db().changes() == 0)
            continue;
        Query task(ctx, "SELECT ID_HARMONOGRAM, NAZWA, ID_WZORZEC, ID_ELEMENT, ID_MAIL_KONTO, ID_OPERATOR, "
                        "MAIL_TRESC, ID_OPERATOR_ZMIANA FROM HARMONOGRAM WHERE ID_HARMONOGRAM = ?");
        task.bind(1, c.id);
        if (!task.step())
            continue;
        // One run of a task is one message: its due time names it.
        const std::string key = Md5Hex("HARMONOGRAM:" + std::to_string(c.id) + ":" + c.when);
        const std::string failed = QueueTask(ctx, task, key);
        Query store(ctx, "UPDATE HARMONOGRAM SET WYNIK = ? WHERE ID_HARMONOGRAM = ?");
        store.bind(1, failed.empty() ? std::string("Wysyłanie") : failed).bind(2, c.id).exec();
        ran->push_back({c.id, task.text("NAZWA"), failed.empty() ? key : std::string(),
                        readsAll || task.integer("ID_OPERATOR") == ctx.session().operatorId});
    }
    ctx.afterCommit(
        [ran](Context& c, Answer& answer)
        {
            for (const Ran& r : *ran)
                if (!r.key.empty())
                    Outbox::Deliver(c, r.key);
            // What is left unsent by runs that did not finish, for a few seconds.
            Outbox::ResumeWaiting(c, {}, kResumeSeconds);
            std::vector<Row> rows;
            for (const Ran& r : *ran)
            {
                if (!r.shown)
                    continue;
                Transaction tx(c, Transaction::kReadTx);
                Query q(c, "SELECT WYNIK FROM HARMONOGRAM WHERE ID_HARMONOGRAM = ?");
                q.bind(1, r.id);
                rows.push_back({std::to_string(r.id), r.name, q.step() ? q.text(0) : std::string()});
                tx.commit();
            }
            answer = Answer::Table(
                {{"ID_HARMONOGRAM", kTypeInteger}, {"NAZWA", kTypeText}, {"WYNIK", kTypeText}}, rows);
        });
    return Answer::Ok();
}

constexpr AccessRule TaskWrites()
{
    return RightOf(kRightScheduledTaskAdd, kRightScheduledTaskEdit, kRightScheduledTaskDelete);
}

const Handler kHandlers[] = {
    {"HARMONOGRAM", "DANE", &HarmonogramDane, kRead | RightOf(kRightScheduledTasks)},
    {"HARMONOGRAM", "LISTA_ROZW", &HarmonogramListaRozw, kRead | RightOf(kRightScheduledTasks)},
    // The right of each element (adding, editing, deleting) is checked by the save.
    {"HARMONOGRAM", "ZAPIS", &HarmonogramZapis, kWrite | Counted(TaskWrites(), "HARMONOGRAM")},
    // Sent by every workstation's main window; claims each task it runs
    // inside its own write.
    {"HARMONOGRAM", "WYKONAJ", &HarmonogramWykonaj, kWrite | ReadsInsideWrite(AnyOperator())},
};

const Registrar kRegistrar(kHandlers);

// The tasks: read by the page's operators, written only by the save.
const FamilyRule kFamilies[] = {
    {"HARMONOGRAM", RightOf(kRightScheduledTasks), AdminOnly()},
};
const Registrar kFamilyRegistrar(kFamilies);

} // namespace

} // namespace szk::engine
