// Small helpers shared by the command handlers: dates, options and rights of
// the logged-in operator.
#pragma once

#include "core/DomainCodes.h"
#include "core/EngineCore.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace szk::engine
{

// Local time as "YYYY-MM-DD HH:MM:SS" and today as "YYYY-MM-DD".
std::string NowText();
std::string TodayText();
// A day given as "dd-mm-yyyy" or "yyyy-mm-dd" (anything after the date is
// ignored) as "YYYY-MM-DD"; nullopt when it is no valid day.
std::optional<std::string> DayToIso(std::string_view text);
// Whether DayToIso reads the text.
bool IsDay(std::string_view text);
// A day of an imported file as the office's programs write it:
// "dd.mm.yyyy", "d.m.yyyy", "dd-mm-yyyy" or "yyyy-mm-dd" (anything after the
// date but a digit is ignored), as "YYYY-MM-DD"; nullopt when it is no valid
// day or a form that reads two ways (a two-digit year, "/" between the parts).
std::optional<std::string> ImportedDayToIso(std::string_view text);
// The forms it takes, for the refusal.
inline constexpr const char* kDayForms = "DD.MM.RRRR, DD-MM-RRRR lub RRRR-MM-DD";
// The request's ZAKRES_DAT_OD and ZAKRES_DAT_DO as ISO days, an end empty
// (or "0") left empty; false when an end given is no valid day.
bool RequestDayRange(const Request& req, std::string& from, std::string& to);
// The birth day a PESEL encodes ("YYYY-MM-DD"), empty when the number fails
// the weighted checksum or names no real day.
std::string PeselBirthDay(std::string_view pesel);

inline constexpr int kAdministratorBit = 2;
bool IsAdministrator(const Session& session);

// Option value: scope 'S' the system options, 'O' an operator's own options
// (falling back to their defaults); empty when the option is unknown.
std::string OptionValue(Context& ctx, char scope, std::int64_t operatorId, std::string_view name);
// The client's reading of a flag option: "1" and any text but "0" and "".
bool OptionFlag(std::string_view value);
bool RightsControlOn(Context& ctx);
// The operator has to change his password before he works: the change is
// forced, or the password is past the validity the system options set.
bool PasswordChangeDue(Context& ctx, std::int64_t operatorId);
// Whether this command took the operator's rights without reading their
// version (a server's write checks it with its statements); they are read
// for the rest of the command when so: a refusal made on them is made
// again on what is read.
bool ReadRightsAgain(Context& ctx);

// True when the operator holds the right: granted by the rights profile
// (or the operator's own list without a profile) and not locked for the
// operator's unit.
bool OperatorHasRight(Context& ctx, std::int64_t operatorId, std::int64_t right);
// The operator's administration level: that of his rights profile (or his
// own list without a profile), 0 without one; an administrator's is above
// every stored level.
std::int64_t OperatorAdminLevel(Context& ctx, std::int64_t operatorId);
// Refuses a write that leaves the database without an active administrator.
void RequireActiveAdministrator(Context& ctx);
// True when the operator has the rights list he works under: his active
// profile, or his own active list without one, holding at least one row.
bool OperatorHasRightsList(Context& ctx, std::int64_t operatorId);

// "Imię Nazwisko" of an operator, empty when there is none.
std::string OperatorName(Context& ctx, std::int64_t operatorId);

// The text of a GLOBAL parameter, empty when absent.
std::string GlobalParameter(Context& ctx, std::string_view name);

// The official NIP checksum over ten digits (blanks and dashes between them allowed).
bool NipValid(std::string_view text);

inline constexpr const char* kMsgNoRight = "Brak uprawnień do wykonania tej operacji";
// Throws kMsgNoRight unless the logged-in operator may use the right
// (administrators and everyone while rights control is off may).
// A password as the client sends it: the 32 hex digits of its digest.
bool IsPasswordDigest(std::string_view digest);

void RequireOperatorRight(Context& ctx, std::int64_t right);
// Whether the logged-in operator may use one of the rights (administrators
// and everyone while rights control is off may).
bool OperatorHoldsAnyRight(Context& ctx, std::initializer_list<std::int64_t> rights);

// Learner status name (KLIENT.STATUS of a person), the code itself when it
// has none.
std::string LearnerStatusName(std::int64_t code);
// Name of a client kind (KLIENT.TYP), empty when it has none.
std::string ClientKindName(std::int64_t kind);
// The kinds a search of persons of the command's kinds takes from the
// kinds sent: none sent, every one of the command's; a kind sent outside
// them is refused, so that no search finds persons of another kind.
std::vector<std::int64_t> SearchedKinds(std::vector<std::int64_t> sent, KindSet kinds);
// Category names from the top of its tree down to id, "/"-separated; empty
// when there is no such category. A loop of parents ends where it meets itself.
std::string CategoryPathText(Context& ctx, std::int64_t id);
// The categories of the subtree under id, id first, at most 64 levels down.
// Read before a count of the subtree's persons, which then names them as
// values (CategoryMarks): a server's planner sees how few clients they hold
// instead of guessing a large subtree and walking every client.
std::vector<std::int64_t> CategorySubtree(Context& ctx, std::int64_t id);
// The groups an operator serves (OPERATOR.OBSLUGA_GRUP, a comma list of
// ids kept from his served directions and what lies below them); empty:
// every group.
std::set<std::int64_t> OperatorServedGroups(Context& ctx, std::int64_t operatorId);
// Refuses with message a group outside the logged-in operator's served groups.
void RequireServedGroup(Context& ctx, std::int64_t group, const char* message);
// The served-groups text of ids: ascending, comma-separated.
std::string ServedGroupsText(const std::set<std::int64_t>& ids);
// The kind of an operator's list of served directions (KTG_LISTA.TYP, the
// operator in ID_ELEMENT).
inline constexpr std::int64_t kServedDirectionList = 1;
// The served-groups text of served directions: each with all below it;
// none: every group (empty).
std::string ServedGroupsOfDirections(Context& ctx, const std::set<std::int64_t>& directions);
// After a change of the tree: the served groups of every operator whose
// served directions name one of groups, computed again from them.
void RefreshServedGroups(Context& ctx, const std::set<std::int64_t>& groups);
// "?, ?, ..." of a list of n values (n at least 1).
std::string CategoryMarks(std::size_t n);
// The condition on the client rows of alias of a read of the persons of
// the kinds in group's tree (0: the whole school): the tree's categories
// as values, and the kinds' "+" keeps a planner from walking every person
// of the kinds instead, so that the read is proportional to the group.
std::string GroupTreeClientsSql(Context& ctx, std::string_view alias, KindSet kinds, std::int64_t group);
// A page without the heading, for the short panel above the main page.
std::string HtmlPanelPage(std::string_view title, std::string_view body);
// A stored day ("YYYY-MM-DD...") in the operator's date format; other texts
// as they stand.
std::string DayForOperator(Context& ctx, std::string_view stored);
// The same in two steps, for pages of many dates: the operator's choice read once.
bool OperatorWritesDayFirst(Context& ctx);
std::string DayText(std::string_view stored, bool dayFirst);
// A stored moment ("YYYY-MM-DD HH:MM:SS") with its day in the operator's
// format and its time after it as stored.
std::string StampForOperator(Context& ctx, std::string_view stored);
// The same with the operator's choice read once (DayText's two steps).
std::string StampText(std::string_view stored, bool dayFirst);
// The query's rows as a table whose named columns (stored days, in either
// form) read in the operator's date format.
Answer TableWithOperatorDays(Context& ctx, Query& q, std::initializer_list<std::string_view> dayColumns);

// The ids of a list's ELEMENT ID="n" children, in order, each once; more
// than `most` distinct ids or an id not above 0 is refused.
std::vector<std::int64_t> EntryIds(const Request& list, std::string_view element, std::size_t most);
// The id of a record's own list in FAMILY (owned through the column OWNER):
// the one named by the FAMILY_EDYTUJ child, which must be the client's list
// of that type (else `foreign` is the refusal), or a new list made by the
// FAMILY_NOWA child of that type.
std::int64_t OwnList(Context& ctx, const Request& list, std::string_view family, std::string_view owner,
                     std::int64_t client, std::int64_t type, const char* foreign);

// TRANSAKCJA TYP="KLIENT_LISTA" by a group, a list of persons or whole names
// (or as a page): the client list the person operations read, which the
// duplicate search hands over.
bool IsPersonListByFilter(const Request& req);
Answer PersonListByFilter(Context& ctx, const Request& req);

} // namespace szk::engine
