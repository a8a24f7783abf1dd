// ARKUSZ_OCEN: the elements of a pupil's grade sheet, one per printed
// section. LISTA lists them in stored order, TEKST answers one element's
// page document, TEKST_STRONY the documents of every element on one page
// joined into one, ZAPIS stores a new element (ELEMENT_NOWY), replaces one
// (ELEMENT_EDYTUJ) or deletes one (ELEMENT_USUN): only the pupil's last
// element, or a note printed onto the title page wherever it stands.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "templates/TemplateAccess.h"

#include <algorithm>
#include <array>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoElement = "Nie znaleziono elementu arkusza ocen";
constexpr const char* kMsgNoPupil = "Nie znaleziono ucznia";
constexpr const char* kMsgNoSection = "Nie podano sekcji arkusza ocen";
constexpr const char* kMsgBadPage = "Niepoprawny numer strony";
constexpr const char* kMsgBadDay = "Niepoprawna data wydruku";
constexpr const char* kMsgNotGradeSheet = "Wzorzec nie jest formularzem arkusza ocen";
constexpr const char* kMsgNotLast =
    "Usunięcie elementu wybranego typu możliwe jest tylko pod warunkiem gdy jest on ostatni na liście";
constexpr const char* kMsgEnvelope = "Polecenie nie zawiera danych elementu arkusza ocen";

constexpr const char* kGradeSheetKey = "u.arkusz_ocen";
constexpr std::int64_t kFormTemplate = 4;
constexpr std::size_t kMaxSectionName = 100;
constexpr std::size_t kMaxLabel = 200;
constexpr std::int64_t kMaxPage = 10000;

namespace SZK_LOCAL
{
// The notes printed onto the title page (sections 1 to 10): deleted
// wherever they stand in the list.
constexpr std::array<std::string_view, 10> kTitlePageNotes = {
    "IndywidualnyProgram",   "Innowacje",
    "SprostowanieIndeksu",   "WydanoSwiadectwo",
    "WydanoDuplikat",        "SporzadzonoOdpis",
    "DataOpuszczeniaSzkoly", "PrzedluzenieOkresuNauki",
    "NaukaPozaSzkola",       "SprostowanieSwiadectwa"};

std::string_view SectionOf(std::string_view name)
{
    return name.substr(0, name.find('#'));
}

bool IsTitlePageNote(std::string_view name)
{
    const std::string_view section = SectionOf(name);
    return std::find(kTitlePageNotes.begin(), kTitlePageNotes.end(), section) != kTitlePageNotes.end();
}

// A page number as sent: digits only, "02" is 2.
std::int64_t PageNumber(const Request& req, std::string_view attr)
{
    std::int64_t page = 0;
    const std::string text = req.attr(attr, "0");
    if (!ParseStrictInteger(text, page) || page < 0 || page > kMaxPage)
        throw EngineError(kMsgBadPage);
    return page;
}

void RequirePupil(Context& ctx, std::int64_t pupil)
{
    Query q(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, pupil);
    if (pupil <= 0 || !q.step())
        throw EngineError(kMsgNoPupil);
}

// Elements are printed from a form template of the grade-sheet kind.
void RequireGradeSheetTemplate(Context& ctx, std::int64_t id)
{
    const TemplateRecord t = ReadTemplate(ctx, id);
    if (t.key != kGradeSheetKey || t.format != kFormTemplate)
        throw EngineError(kMsgNotGradeSheet);
}

struct StoredElement
{
    std::int64_t pupil = 0;
    std::string section;
};

StoredElement ReadElement(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ID_UCZEN, SEKCJA FROM SZK_ARKUSZ_OCEN WHERE ID_ARKUSZ_OCEN = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNoElement);
    return {q.integer("ID_UCZEN"), q.text("SEKCJA")};
}

std::string BoundedText(const Request& item, std::string_view attr, std::size_t most)
{
    std::string text = item.attr(attr);
    if (text.size() > most)
        throw EngineError(std::string("Zbyt długa wartość pola ") + std::string(attr));
    return text;
}

// The values of ELEMENT_NOWY / ELEMENT_EDYTUJ, checked.
struct ElementValues
{
    std::int64_t templateId = 0;
    std::string section;
    std::string label;
    std::string day;
    std::int64_t pupil = 0;
    std::int64_t page = 0;
    std::int64_t pages = 0;
    std::int64_t period = 0;
    std::string document;
};

ElementValues ReadValues(Context& ctx, const Request& item, const Request& envelope)
{
    ElementValues v;
    v.templateId = item.attrInt("ID_WZORZEC");
    RequireGradeSheetTemplate(ctx, v.templateId);
    v.section = BoundedText(item, "SEKCJA", kMaxSectionName);
    if (SectionOf(v.section).empty())
        throw EngineError(kMsgNoSection);
    v.label = BoundedText(item, "OPIS", kMaxLabel);
    const std::string dayText = item.attr("DATA_WYDRUKU");
    if (dayText.empty())
        v.day = TodayText();
    else if (const auto day = DayToIso(dayText))
        v.day = *day;
    else
        throw EngineError(kMsgBadDay);
    v.pupil = item.attrInt("ID_UCZEN");
    RequirePupil(ctx, v.pupil);
    v.page = PageNumber(item, "STRONA");
    v.pages = PageNumber(item, "ILOSC_STRON");
    v.period = item.attrInt("ID_OKRES");
    // The document follows the element (or sits inside it).
    const Request inner = item.child("TEKST");
    v.document = inner.valid() ? inner.text() : envelope.childValue("TEKST");
    return v;
}

// New and edited elements need the pupil's grade-sheet item; a group's run
// writes new ones under its own item.
void RequireWriteRight(Context& ctx, bool groupRunAllowed)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    if (OperatorHasRight(ctx, s.operatorId, kRightPupilGradeSheet))
        return;
    if (groupRunAllowed && OperatorHasRight(ctx, s.operatorId, kRightGroupGradeSheet))
        return;
    throw EngineError(kMsgNoRight);
}

// A printed grade-sheet element carries the pupil's practical training as it
// stands: the items not printed yet are locked from now on, with the day and
// the operator of the print.
void MarkTrainingPrinted(Context& ctx, const ElementValues& v)
{
    Query q(ctx,
            "UPDATE PRAKTYKA SET ARKUSZ_WYDRUKOWANA = 1, ARKUSZ_DATA_WYDRUKU = ?, ARKUSZ_ID_OPERATOR = ? "
            "WHERE ID_UCZEN = ? AND ARKUSZ_WYDRUKOWANA = 0");
    q.bind(1, v.day).bind(2, ctx.session().operatorId).bind(3, v.pupil).exec();
}

std::int64_t InsertElement(Context& ctx, const ElementValues& v)
{
    Query q(
        ctx,
        "INSERT INTO SZK_ARKUSZ_OCEN (ID_WZORZEC, SEKCJA, OPIS, DATA_WYDRUKU, ID_UCZEN, STRONA, "
        "ILOSC_STRON, ID_OKRES, TEKST, ID_OPERATOR, CZAS_WPISU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, v.templateId)
        .bind(2, v.section)
        .bind(3, v.label)
        .bind(4, v.day)
        .bind(5, v.pupil)
        .bind(6, v.page)
        .bind(7, v.pages)
        .bind(8, v.period)
        .bind(9, v.document)
        .bind(10, ctx.session().operatorId)
        .bind(11, NowText())
        .exec();
    const std::int64_t id = ctx.db().lastInsertId();
    MarkTrainingPrinted(ctx, v);
    return id;
}

void UpdateElement(Context& ctx, std::int64_t id, const ElementValues& v)
{
    const StoredElement stored = ReadElement(ctx, id);
    if (stored.pupil != v.pupil)
        throw EngineError(kMsgNoElement);
    Query q(ctx,
            "UPDATE SZK_ARKUSZ_OCEN SET ID_WZORZEC = ?, SEKCJA = ?, OPIS = ?, DATA_WYDRUKU = ?, STRONA = ?, "
            "ILOSC_STRON = ?, ID_OKRES = ?, TEKST = ?, ID_OPERATOR = ?, CZAS_WPISU = ? "
            "WHERE ID_ARKUSZ_OCEN = ?");
    q.bind(1, v.templateId)
        .bind(2, v.section)
        .bind(3, v.label)
        .bind(4, v.day)
        .bind(5, v.page)
        .bind(6, v.pages)
        .bind(7, v.period)
        .bind(8, v.document)
        .bind(9, ctx.session().operatorId)
        .bind(10, NowText())
        .bind(11, id)
        .exec();
}

void DeleteElement(Context& ctx, std::int64_t id)
{
    const StoredElement stored = ReadElement(ctx, id);
    if (!IsTitlePageNote(stored.section))
    {
        Query last(ctx, "SELECT MAX(ID_ARKUSZ_OCEN) AS OSTATNI FROM SZK_ARKUSZ_OCEN WHERE ID_UCZEN = ?");
        last.bind(1, stored.pupil);
        if (!last.step() || last.integer("OSTATNI") != id)
            throw EngineError(kMsgNotLast);
    }
    Query q(ctx, "DELETE FROM SZK_ARKUSZ_OCEN WHERE ID_ARKUSZ_OCEN = ?");
    q.bind(1, id).exec();
}
} // namespace SZK_LOCAL

// ARKUSZ_OCEN LISTA ID_UCZEN: the pupil's elements in stored order, each
// with the counter its regeneration sends.
Answer ArkuszOcenLista(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT ID_ARKUSZ_OCEN, ID_WZORZEC, SEKCJA, OPIS, DATA_WYDRUKU, ID_UCZEN, STRONA, ILOSC_STRON, "
            "ID_OKRES, ZMIANA_NR FROM SZK_ARKUSZ_OCEN WHERE ID_UCZEN = ? ORDER BY ID_ARKUSZ_OCEN");
    q.bind(1, req.attrInt("ID_UCZEN"));
    return TableWithOperatorDays(ctx, q, {"DATA_WYDRUKU"});
}

// ARKUSZ_OCEN TEKST ID_ARKUSZ_OCEN: the element's page document.
Answer ArkuszOcenTekst(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT TEKST FROM SZK_ARKUSZ_OCEN WHERE ID_ARKUSZ_OCEN = ?");
    q.bind(1, req.attrInt("ID_ARKUSZ_OCEN"));
    if (!q.step())
        throw EngineError(kMsgNoElement);
    return Answer::Text(q.text("TEKST"));
}

// ARKUSZ_OCEN TEKST_STRONY ID_UCZEN STRONA: the documents of every element
// of the pupil that starts on the page, in stored order, as one page.
Answer ArkuszOcenTekstStrony(Context& ctx, const Request& req)
{
    const std::int64_t page = SZK_LOCAL::PageNumber(req, "STRONA");
    Query q(ctx,
            "SELECT TEKST FROM SZK_ARKUSZ_OCEN WHERE ID_UCZEN = ? AND STRONA = ? ORDER BY ID_ARKUSZ_OCEN");
    q.bind(1, req.attrInt("ID_UCZEN")).bind(2, page);
    std::string joined;
    bool any = false;
    while (q.step())
    {
        joined += q.text("TEKST");
        any = true;
    }
    if (!any)
        throw EngineError(kMsgNoElement);
    return Answer::Text(std::move(joined));
}

// ARKUSZ_OCEN ZAPIS holding ELEMENT_NOWY, ELEMENT_EDYTUJ (each with its
// document in TEKST; an edit with the element's ZMIANA_NR as LISTA
// answered it) or ELEMENT_USUN.
Answer ArkuszOcenZapis(Context& ctx, const Request& req)
{
    std::int64_t written = 0;
    bool any = false;
    for (const Request& item : req.children())
    {
        const std::string_view name = item.name();
        if (name == "ELEMENT_NOWY")
        {
            SZK_LOCAL::RequireWriteRight(ctx, true);
            written = SZK_LOCAL::InsertElement(ctx, SZK_LOCAL::ReadValues(ctx, item, req));
            ctx.rememberId("ID_ARKUSZ_OCEN", written);
            any = true;
        }
        else if (name == "ELEMENT_EDYTUJ")
        {
            SZK_LOCAL::RequireWriteRight(ctx, false);
            written = item.attrInt("ID_ARKUSZ_OCEN");
            SZK_LOCAL::UpdateElement(ctx, written, SZK_LOCAL::ReadValues(ctx, item, req));
            any = true;
        }
        else if (name == "ELEMENT_USUN")
        {
            SZK_LOCAL::RequireWriteRight(ctx, false);
            SZK_LOCAL::DeleteElement(ctx, item.attrInt("ID_ARKUSZ_OCEN"));
            any = true;
        }
    }
    if (!any)
        throw EngineError(kMsgEnvelope);
    return written != 0 ? Answer::Id(written) : Answer::Ok();
}

const Handler kGradeSheetHandlers[] = {
    {"ARKUSZ_OCEN", "LISTA", &ArkuszOcenLista, kRead | RightOf(kRightPupilGradeSheet, kRightGroupGradeSheet)},
    {"ARKUSZ_OCEN", "TEKST", &ArkuszOcenTekst, kRead | RightOf(kRightPupilGradeSheet, kRightGroupGradeSheet)},
    {"ARKUSZ_OCEN", "TEKST_STRONY", &ArkuszOcenTekstStrony,
     kRead | RightOf(kRightPupilGradeSheet, kRightGroupGradeSheet)},
    {"ARKUSZ_OCEN", "ZAPIS", &ArkuszOcenZapis,
     kWrite | Counted(RightOf(kRightPupilGradeSheet, kRightGroupGradeSheet), "SZK_ARKUSZ_OCEN")},
};

const Registrar kGradeSheetRegistrar(kGradeSheetHandlers);

} // namespace

} // namespace szk::engine
