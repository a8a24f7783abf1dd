/*
 * Turns the text attributes of a request into checked values and throws an EngineError at the
 * first fault, without touching the database. ParseTrainingItem is strict, as its result is
 * stored; ParseTrainingFilter lets values be absent, which leaves that part of the list open. Days
 * become ISO text in both, so later code can compare them as strings.
 */
#include "training/PracticalTrainingRules.h"

#include "core/HandlerSupport.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{
namespace
{
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
constexpr std::int64_t kFirstYear = 1900;
constexpr std::int64_t kLastYear = 2999;
constexpr std::int64_t kMaxHours = 9999;
constexpr std::int64_t kUnprintedCode = 100;
constexpr std::int64_t kPrintedCode = 101;
constexpr std::size_t kMaxKinds = 16;

// True for an empty text as well, so callers that need a value test for that separately. The cast
// matters: isdigit is undefined for a negative char.
bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Day(const Request& el, const char* attr, bool required)
{
    const std::string text = el.attr(attr);
    // An absent optional day is returned empty, meaning an open end; a required one goes on to the
    // conversion and its refusal.
    if (text.empty() && !required)
        return {};
    const std::optional<std::string> iso = DayToIso(text);
    if (!iso)
        throw EngineError("Niepoprawna data: " + text);
    return *iso;
}
} // namespace

bool GradeCodeValid(std::string_view code)
{
    // Compared as text, so "05" is no grade. The empty code is valid and means no grade yet.
    static constexpr std::string_view kCodes[] = {"", "1", "2", "3", "4", "5", "6", "100", "101"};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

bool SchoolPeriodValid(std::int64_t code)
{
    // Accepts 101900 to 102999 and 201900 to 202999. So 102024 passes, while 2024 and 150000 do
    // not.
    for (std::int64_t base : {kAutumnBase, kSpringBase})
    {
        if (code >= base + kFirstYear && code <= base + kLastYear)
            return true;
    }
    return false;
}

TrainingItem ParseTrainingItem(const Request& el)
{
    TrainingItem item;
    item.pupil = el.attrInt("ID_UCZEN");
    if (item.pupil <= 0)
        throw EngineError(kMsgNoPupil);
    item.employer = el.attrInt("ID_PRACODAWCA");
    if (item.employer <= 0)
        throw EngineError(kMsgNoEmployer);
    item.kind = el.attrInt("TYP");
    // The raw text is tested besides the number, so a value such as "+1" is refused however
    // attrInt reads it.
    if (item.kind < 1 || item.kind > 3 || !AllDigits(el.attr("TYP")))
        throw EngineError("Niepoprawny typ zajęć");
    item.period = el.attrInt("ID_OKRES");
    if (!SchoolPeriodValid(item.period) || !AllDigits(el.attr("ID_OKRES")))
        throw EngineError("Okres szkolny nie jest określony");
    item.from = Day(el, "DATA_OD", true);
    item.to = Day(el, "DATA_DO", true);
    // ISO days order correctly as text: "2024-09-30" is less than "2024-10-01". Equal days pass,
    // for an item of one day.
    if (item.to < item.from)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    const std::string hours = el.attr("LICZBA_GODZIN");
    // The tests run left to right: emptiness, length and digits come before stoll, which would
    // throw its own exceptions on other text. "0040" is stored as 40, "0000" is refused.
    if (hours.empty() || hours.size() > 4 || !AllDigits(hours) || std::stoll(hours) <= 0 ||
        std::stoll(hours) > kMaxHours)
        throw EngineError("Liczba godzin nie jest określona");
    item.hours = std::stoll(hours);
    item.semester = el.attr("SEMESTR");
    // May be empty; otherwise one or two digits, kept as text.
    if (item.semester.size() > 2 || !AllDigits(item.semester))
        throw EngineError("Niepoprawny semestr nauki");
    item.grade = el.attr("OCENA");
    if (!GradeCodeValid(item.grade))
        throw EngineError("Niepoprawna ocena");
    // Falls back to "0" when no position is given; six digits at most keep stoll within range.
    const std::string position = el.attr("ARKUSZ_POZYCJA", "0");
    if (position.empty() || position.size() > 6 || !AllDigits(position))
        throw EngineError("Niepoprawna pozycja na arkuszu ocen");
    item.sheetPosition = std::stoll(position);
    return item;
}

TrainingFilter ParseTrainingFilter(const Request& req)
{
    TrainingFilter f;
    f.pupil = req.attrInt("ID_UCZEN");
    f.employer = req.attrInt("ID_PRACODAWCA");
    f.period = req.attrInt("ID_OKRES");
    f.group = req.attrInt("UCZEN_ID_GRUPA");
    f.startFrom = Day(req, "ZAKRES_DATA_OD_START", false);
    f.startTo = Day(req, "ZAKRES_DATA_OD_KONIEC", false);
    f.endFrom = Day(req, "ZAKRES_DATA_DO_START", false);
    f.endTo = Day(req, "ZAKRES_DATA_DO_KONIEC", false);
    const std::string printed = req.attr("ARKUSZ_WYDRUKOWANA");
    if (printed == std::to_string(kUnprintedCode))
        f.printed = PrintedFilter::Unprinted;
    else if (printed == std::to_string(kPrintedCode))
        f.printed = PrintedFilter::Printed;
    else if (!printed.empty())
        throw EngineError("Niepoprawny stan wydruku: " + printed);
    if (Request kinds = req.child("TYPY"); kinds.valid())
    {
        // Set before the loop, so a TYPY without children yields an empty list and not an absent
        // one; List treats the two differently.
        f.kinds.emplace();
        for (const Request& k : kinds.children("TYP"))
        {
            // Tested before adding: 16 kinds pass, the next throws.
            if (f.kinds->size() >= kMaxKinds)
                throw EngineError("Zbyt wiele typów zajęć");
            f.kinds->push_back(k.attrInt("WARTOSC"));
        }
    }
    return f;
}

bool SwapAllowed(bool firstPrinted, bool secondPrinted)
{
    // One printed item is enough to refuse, because a swap rewrites the order of both.
    return !firstPrinted && !secondPrinted;
}
} // namespace szk::engine
